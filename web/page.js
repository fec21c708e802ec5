// The page's side of the front end: one node per element, made, placed and
// changed only when web/main.cpp asks, and the page's events handed to it.
// Nothing here knows the quiz; the kinds' looks are in web/shell.html.
var quizPage = (function () {
  'use strict';
  var windows = new Map();  // window name -> {root, client, bar, popup, nodes}
  var desk = null;
  var notice = null;
  var asking = false;
  var calls = null;
  var KINDS = ['label', 'button', 'textbox', 'frame', 'shape', 'menu', 'menuitem', 'group'];

  function domId(window, name) { return window + '-' + name; }

  function find(window, name) {
    var win = windows.get(window);
    if (!win) return null;
    return name ? win.nodes.get(name) || null : win.root;
  }

  function tag(el, window, name, kind) {
    el.id = domId(window, name);
    el.dataset.window = window;
    el.dataset.name = name;
    el.dataset.kind = kind;
  }

  function pixels(font) {
    var m = /(\d+)px/.exec(font);
    return m ? Number(m[1]) : 12;
  }

  // A caption that does not fit its button is set smaller, half a point at a
  // time, down to 6 pt (8 px), as the desktop's buttons do.
  function fitCaption(button) {
    if (button.hidden || !button.isConnected || !button.dataset.font) return;
    var cap = button.firstChild;
    var size = pixels(button.dataset.font) * 72 / 96;
    cap.style.fontSize = '';
    while (size - 0.5 >= 6 &&
           (cap.scrollHeight > cap.clientHeight || cap.scrollWidth > cap.clientWidth)) {
      size -= 0.5;
      cap.style.fontSize = size + 'pt';
    }
  }

  function openMenu(win, open) {
    if (!win.popup) return;
    win.popup.hidden = !open;
    win.bar.firstChild.setAttribute('aria-expanded', open ? 'true' : 'false');
    if (open) {
      var first = win.popup.querySelector('[role=menuitem]');
      if (first) first.focus();
    }
  }

  function openPopupOf(el) {
    var win = windows.get(el.dataset.window);
    return win && win.popup && !win.popup.hidden ? win : null;
  }

  var page = {
    openWindow: function (window, role, name) {
      var root = document.createElement('div');
      root.className = 'window';
      root.id = window;
      root.hidden = true;
      if (role === 1) {
        root.setAttribute('role', 'alertdialog');
        root.setAttribute('aria-modal', 'true');
      } else {
        root.setAttribute('role', 'region');
      }
      if (name) root.setAttribute('aria-label', name);
      var client = document.createElement('div');
      client.className = 'client';
      root.appendChild(client);
      var win = {root: root, client: client, bar: null, popup: null, nodes: new Map(),
                 backdrop: null};
      if (role === 1) {
        // Nothing under a modal question takes the mouse.
        win.backdrop = document.createElement('div');
        win.backdrop.className = 'backdrop';
        win.backdrop.hidden = true;
        desk.appendChild(win.backdrop);
      }
      windows.set(window, win);
      desk.appendChild(root);
    },
    closeWindow: function (window) {
      var win = windows.get(window);
      if (!win) return;
      windows.delete(window);
      if (win.backdrop) win.backdrop.remove();
      win.root.remove();
    },
    addNode: function (window, name, kind, parent) {
      var win = windows.get(window);
      var k = KINDS[kind];
      var el;
      if (k === 'menu') {
        win.bar = document.createElement('div');
        win.bar.className = 'menubar';
        win.bar.setAttribute('role', 'menubar');
        el = document.createElement('button');
        el.type = 'button';
        el.className = 'menu';
        el.setAttribute('role', 'menuitem');
        el.setAttribute('aria-haspopup', 'menu');
        el.setAttribute('aria-expanded', 'false');
        win.bar.appendChild(el);
        win.popup = document.createElement('div');
        win.popup.className = 'popup';
        win.popup.setAttribute('role', 'menu');
        win.popup.hidden = true;
        win.bar.appendChild(win.popup);
        win.root.insertBefore(win.bar, win.client);
        tag(el, window, name, k);
        win.popup.id = domId(window, name) + '-popup';
        el.setAttribute('aria-controls', win.popup.id);
        win.nodes.set(name, el);
        return;
      }
      if (k === 'menuitem') {
        el = document.createElement('div');
        el.className = 'menuitem';
        el.setAttribute('role', 'menuitem');
        el.tabIndex = -1;
        tag(el, window, name, k);
        win.popup.appendChild(el);
        win.nodes.set(name, el);
        return;
      }
      if (k === 'button') {
        el = document.createElement('button');
        el.type = 'button';
        el.appendChild(document.createElement('span')).className = 'cap';
      } else if (k === 'textbox') {
        el = document.createElement('input');
        el.type = 'text';
        el.readOnly = true;
      } else if (k === 'frame') {
        el = document.createElement('div');
        el.edge = el.appendChild(document.createElement('div'));
        el.edge.className = 'edge';
        el.legend = el.appendChild(document.createElement('span'));
        el.legend.className = 'legend';
      } else if (k === 'group') {
        el = document.createElement('div');
        el.setAttribute('role', 'group');
      } else {
        el = document.createElement('div');
      }
      el.classList.add(k);
      tag(el, window, name, k);
      (parent ? win.nodes.get(parent) : win.client).appendChild(el);
      win.nodes.set(name, el);
    },
    placeWindow: function (window, left, top, width, height, menu, font) {
      var win = windows.get(window);
      var s = win.root.style;
      s.left = left + 'px';
      s.top = (top - menu) + 'px';
      s.width = width + 'px';
      s.height = (height + menu) + 'px';
      win.client.style.top = menu + 'px';
      win.client.style.width = width + 'px';
      win.client.style.height = height + 'px';
      if (win.bar) {
        win.bar.style.height = menu + 'px';
        win.bar.style.font = font;
      }
    },
    placeNode: function (window, name, left, top, width, height, font) {
      var el = find(window, name);
      var s = el.style;
      s.left = left + 'px';
      s.top = top + 'px';
      s.width = width + 'px';
      s.height = height + 'px';
      if (!font) return;
      s.font = font;
      el.dataset.font = font;
      if (el.dataset.kind === 'frame') {
        el.legend.style.font = font;
        el.edge.style.top = Math.floor(pixels(font) * 1.2 / 2) + 'px';
      } else if (el.dataset.kind === 'button') {
        fitCaption(el);
      }
    },
    setVisible: function (window, name, visible) {
      var el = find(window, name);
      el.hidden = !visible;
      if (!name) {
        var win = windows.get(window);
        if (win.backdrop) win.backdrop.hidden = !visible;
        if (!visible) openMenu(win, false);
        if (visible) win.root.querySelectorAll('button.button').forEach(fitCaption);
      } else if (visible && el.dataset.kind === 'button') {
        fitCaption(el);
      } else if (visible && el.dataset.kind === 'group') {
        el.querySelectorAll('button').forEach(fitCaption);
      }
    },
    setEnabled: function (window, name, enabled) {
      var el = find(window, name);
      var k = el.dataset.kind;
      if (k === 'button' || k === 'textbox' || k === 'menu') {
        el.disabled = !enabled;
      } else if (k === 'menuitem') {
        if (enabled) el.removeAttribute('aria-disabled'); else el.setAttribute('aria-disabled', 'true');
      } else {
        el.classList.toggle('off', !enabled);
      }
    },
    setColours: function (window, name, back, fore) {
      var el = name ? find(window, name) : windows.get(window).client;
      el.style.backgroundColor = back;
      el.style.color = fore;
      if (el.dataset.kind === 'frame') el.legend.style.backgroundColor = back;
    },
    setText: function (window, name, text) {
      var el = find(window, name);
      var k = el.dataset.kind;
      if (k === 'textbox') {
        el.value = text;
      } else if (k === 'button') {
        el.firstChild.textContent = text;
        fitCaption(el);
      } else if (k === 'frame') {
        el.legend.textContent = text;
        el.legend.hidden = text === '';
      } else if (el.dataset.spoken !== undefined) {
        el.firstChild.textContent = text;
      } else {
        el.textContent = text;
      }
    },
    setAria: function (window, name, attribute, value) {
      var el = find(window, name);
      if (attribute === 'data-border') {
        el.style.borderColor = value;
        return;
      }
      if (attribute === 'aria-labelledby' || attribute === 'aria-describedby') {
        value = value && domId(window, value);
      }
      if (value) el.setAttribute(attribute, value); else el.removeAttribute(attribute);
    },
    // The caption stays on screen and out of the reading; the sentence is
    // read and not seen.
    setSpoken: function (window, name, sentence) {
      var el = find(window, name);
      if (el.dataset.spoken === undefined) {
        var shown = el.textContent;
        el.textContent = '';
        var cap = el.appendChild(document.createElement('span'));
        cap.setAttribute('aria-hidden', 'true');
        cap.textContent = shown;
        el.appendChild(document.createElement('span')).className = 'unseen';
      }
      el.dataset.spoken = '';
      el.lastChild.textContent = sentence;
    },
    focus: function (window, name) {
      var el = find(window, name);
      if (el && document.activeElement !== el) el.focus({preventScroll: true});
    },
    announce: function (text) {
      notice.textContent = text;
    },
    askBeforeLeaving: function (ask) {
      if (ask === asking) return;
      asking = ask;
      if (ask) window.addEventListener('beforeunload', beforeUnload);
      else window.removeEventListener('beforeunload', beforeUnload);
    },
    end: function () {
      windows.forEach(function (win) {
        if (win.backdrop) win.backdrop.remove();
        win.root.remove();
      });
      windows.clear();
      document.body.classList.add('ended');
      // A page may close only a tab that a script opened; elsewhere it
      // stays, empty.
      window.close();
    },
    started: function () {
      calls = {
        viewport: Module.cwrap('quiz_viewport', null, ['number', 'number']),
        keyDown: Module.cwrap('quiz_key_down', 'number', ['number', 'number', 'string', 'string']),
        keyUp: Module.cwrap('quiz_key_up', null, ['number']),
        blur: Module.cwrap('quiz_blur', null, []),
        mouseDown: Module.cwrap('quiz_mouse_down', 'number', ['string', 'string']),
        activate: Module.cwrap('quiz_activate', null, ['string', 'string', 'number']),
        focused: Module.cwrap('quiz_focused', null, ['string', 'string'])
      };
      listen();
      calls.viewport(desk.clientWidth, desk.clientHeight);
    }
  };

  function beforeUnload(event) {
    event.preventDefault();
    event.returnValue = '';
  }

  // Return, the keypad's Enter, Space, Escape, Tab, Shift+Tab.
  function keyOf(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return -1;
    if (event.key === 'Enter') return event.code === 'NumpadEnter' ? 1 : 0;
    if (event.key === ' ' || event.code === 'Space') return 2;
    if (event.key === 'Escape') return 3;
    if (event.key === 'Tab') return event.shiftKey ? 5 : 4;
    return -1;
  }

  function nodeOf(target) {
    return target && target.closest ? target.closest('[data-name]') : null;
  }

  function menuKey(event, el) {
    var win = windows.get(el.dataset.window);
    if (el.dataset.kind === 'menu') {
      if (event.key === 'ArrowDown' || event.key === 'Enter' || event.key === ' ') {
        if (!event.repeat) openMenu(win, true);
        return true;
      }
      return false;
    }
    var items = Array.prototype.slice.call(win.popup.querySelectorAll('[role=menuitem]'));
    var at = items.indexOf(el);
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      var step = event.key === 'ArrowDown' ? 1 : items.length - 1;
      items[(at + step) % items.length].focus();
      return true;
    }
    if (event.key === 'Escape' || event.key === 'Tab') {
      openMenu(win, false);
      win.bar.firstChild.focus();
      return true;
    }
    return false;
  }

  function listen() {
    document.addEventListener('keydown', function (event) {
      document.body.classList.add('keys');
      var el = nodeOf(document.activeElement);
      if (event.key === 'F10' && !event.repeat) {
        var hub = Array.from(windows.values()).find(function (w) {
          return w.bar && !w.root.hidden;
        });
        if (hub) {
          event.preventDefault();
          hub.bar.firstChild.focus();
          return;
        }
      }
      if (el && (el.dataset.kind === 'menu' || el.dataset.kind === 'menuitem') &&
          menuKey(event, el)) {
        event.preventDefault();
        return;
      }
      var key = keyOf(event);
      if (key < 0) return;
      var handled = calls.keyDown(key, event.repeat ? 1 : 0, el ? el.dataset.window : '',
                                  el ? el.dataset.name : '');
      var owner = el && el.dataset.kind === 'menuitem' ? windows.get(el.dataset.window) : null;
      if (owner && key <= 2) openMenu(owner, false);
      if (handled) event.preventDefault();
    }, true);
    document.addEventListener('keyup', function (event) {
      var key = keyOf(event);
      if (key >= 0 && key <= 2) {
        calls.keyUp(key);
        event.preventDefault();
      }
    }, true);
    document.addEventListener('mousedown', function (event) {
      var el = nodeOf(event.target);
      windows.forEach(function (win) {
        if (win.popup && !win.popup.hidden && !(el && win.bar.contains(el))) openMenu(win, false);
      });
      if (!el || el.dataset.kind !== 'button') return;
      if (!calls.mouseDown(el.dataset.window, el.dataset.name)) event.preventDefault();
    }, true);
    document.addEventListener('click', function (event) {
      var el = nodeOf(event.target);
      if (!el) return;
      var k = el.dataset.kind;
      if (k === 'menu') {
        var win = windows.get(el.dataset.window);
        openMenu(win, win.popup.hidden);
      } else if (k === 'menuitem') {
        openMenu(windows.get(el.dataset.window) || {}, false);
        calls.activate(el.dataset.window, el.dataset.name, event.detail > 0 ? 1 : 0);
      } else if (k === 'button') {
        calls.activate(el.dataset.window, el.dataset.name, event.detail > 0 ? 1 : 0);
      }
    }, true);
    document.addEventListener('focusin', function (event) {
      var el = nodeOf(event.target);
      if (el) calls.focused(el.dataset.window, el.dataset.name);
    });
    window.addEventListener('blur', function () { calls.blur(); });
    window.addEventListener('resize', function () {
      calls.viewport(desk.clientWidth, desk.clientHeight);
    });
  }

  desk = document.getElementById('desk');
  notice = document.getElementById('notice');
  return page;
})();
