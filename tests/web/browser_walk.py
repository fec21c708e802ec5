#!/usr/bin/env python3
"""Plays the whole quiz in a real headless browser, from file://, with real
input events sent through the browser's remote protocol (Chromium: the
DevTools protocol; Firefox: WebDriver BiDi), and checks the page against the
rows that web_plan prints: rectangles and colours, the focus order, held
keys and double taps, the exit question, a reload mid-run, the final total,
what the accessibility tree holds (Chromium), and that a settled page keeps
no timer or animation frame.

  browser_walk.py --browser chromium|firefox --plan WEB_PLAN --page PAGE.html
"""
import argparse
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

DEADLINE = 20.0  # s to wait for any state
# Past the double-click interval in which a just-shown button refuses a press:
# the pace of a player, not a wait for a result.
PAST_GUARD = 0.45
GUARD_MS = 400

# Counts the page's timers and animation frames: those pending and those run.
INSTRUMENT = r"""
(() => {
  const t = {pending: new Set(), fired: 0, frames: 0, pendingFrames: new Set(), errors: []};
  window.__quizTimers = t;
  window.addEventListener('error', (e) => t.errors.push(String(e.message)));
  // When each node last appeared, and when the last press came, on the
  // page's clock: whether a second tap fell within the double-click
  // interval is the page's time, not the test's.
  t.shown = {};
  new MutationObserver((records) => {
    const now = performance.now();
    for (const r of records) if (r.target.id && !r.target.hidden) t.shown[r.target.id] = now;
  }).observe(document, {subtree: true, attributes: true, attributeFilter: ['hidden']});
  for (const type of ['keydown', 'mousedown'])
    window.addEventListener(type, (e) => { t.lastPress = e.timeStamp; }, true);
  const set = window.setTimeout, clear = window.clearTimeout;
  window.setTimeout = function (f, ms, ...rest) {
    const id = set(function () { t.pending.delete(id); t.fired++; f(...rest); }, ms);
    t.pending.add(id);
    return id;
  };
  window.clearTimeout = function (id) { t.pending.delete(id); clear(id); };
  window.setInterval = function () { throw new Error('setInterval'); };
  const raf = window.requestAnimationFrame;
  window.requestAnimationFrame = function (f) {
    const id = raf(function (x) { t.pendingFrames.delete(id); t.frames++; f(x); });
    t.pendingFrames.add(id);
    return id;
  };
})();
"""


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, probe, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.02)


class Chromium:
    name = "chromium"
    has_ax_tree = True

    def __init__(self, profile):
        port = free_port()
        self.proc = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu",
             "--no-first-run", "--no-default-browser-check", f"--user-data-dir={profile}",
             f"--remote-debugging-port={port}", "--window-size=1280,900",
             "--allow-file-access-from-files", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def page_url():
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=2) as r:
                    pages = [t for t in json.load(r) if t["type"] == "page"]
                return pages[0]["webSocketDebuggerUrl"] if pages else None
            except OSError:
                return None
        self.ws = websocket.create_connection(wait_for("Chromium's DevTools", page_url),
                                              timeout=DEADLINE, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Page.addScriptToEvaluateOnNewDocument", source=INSTRUMENT)

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def event(self, method):
        end = time.monotonic() + DEADLINE
        while True:
            for i, e in enumerate(self.events):
                if e.get("method") == method:
                    return self.events.pop(i)
            if time.monotonic() > end:
                raise Failure(f"timed out waiting for {method}")
            self.ws.settimeout(max(0.01, end - time.monotonic()))
            self.events.append(json.loads(self.ws.recv()))

    def open(self, url):
        self.call("Page.navigate", url=url)

    def eval(self, expression):
        # While a navigation or reload is under way the page has no context
        # to evaluate in: ask again once the new document has one.
        end = time.monotonic() + DEADLINE
        while True:
            try:
                result = self.call("Runtime.evaluate", expression=expression,
                                   returnByValue=True)
                break
            except Failure as failure:
                if "navigated or closed" not in str(failure) or time.monotonic() > end:
                    raise
                time.sleep(0.02)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def click(self, x, y, count=1):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=count)

    KEYS = {"Return": ("Enter", "Enter", 13, "\r"), "KP_Enter": ("Enter", "NumpadEnter", 13, "\r"),
            "space": (" ", "Space", 32, " "), "Escape": ("Escape", "Escape", 27, ""),
            "Tab": ("Tab", "Tab", 9, "")}

    def key_down(self, key, repeat=False, shift=False):
        k, code, vk, text = self.KEYS[key]
        self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", key=k,
                  code=code, windowsVirtualKeyCode=vk, text=text, autoRepeat=repeat,
                  modifiers=8 if shift else 0)

    def key_up(self, key, shift=False):
        k, code, vk, _ = self.KEYS[key]
        self.call("Input.dispatchKeyEvent", type="keyUp", key=k, code=code,
                  windowsVirtualKeyCode=vk, modifiers=8 if shift else 0)

    def viewport(self, width, height):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def reload_asks(self):
        """Reloads; returns whether the page asked before it went."""
        self.events.clear()
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": "Page.reload", "params": {}}))
        dialog = self.event("Page.javascriptDialogOpening")
        self.call("Page.handleJavaScriptDialog", accept=True)
        return dialog["params"]["type"] == "beforeunload"

    def reload(self):
        self.call("Page.reload")

    def ax_nodes(self):
        return self.call("Accessibility.getFullAXTree")["nodes"]

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.kill()
            self.proc.wait()


class Firefox:
    name = "firefox"
    has_ax_tree = False

    def __init__(self, profile):
        port = free_port()
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            prefs.write('user_pref("remote.active-protocols", 1);\n')
        self.proc = subprocess.Popen(
            ["firefox-esr", "--headless", "--no-remote", "--profile", profile,
             f"--remote-debugging-port={port}", "--width=1280", "--height=900"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def connect():
            try:
                return websocket.create_connection(f"ws://127.0.0.1:{port}/session",
                                                   timeout=DEADLINE, suppress_origin=True)
            except OSError:
                return None
        self.ws = wait_for("Firefox's WebDriver BiDi", connect, 60)
        self.next_id = 0
        self.call("session.new", capabilities={})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.call("script.addPreloadScript", functionDeclaration=f"() => {{{INSTRUMENT}}}")
        self.pressed = set()

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise Failure(f"{method}: {message.get('error')}: {message.get('message')}")
                return message.get("result", {})

    def open(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def eval(self, expression):
        result = self.call("script.evaluate", expression=f"JSON.stringify({expression})",
                           target={"context": self.context}, awaitPromise=False)
        if result.get("type") == "exception":
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        value = result["result"].get("value")
        return None if value in (None, "undefined") else json.loads(value)

    def actions(self, source):
        self.call("input.performActions", context=self.context, actions=[source])

    def click(self, x, y, count=1):
        self.actions({"type": "pointer", "id": "mouse", "actions": [
            {"type": "pointerMove", "x": int(x), "y": int(y)},
            {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]})

    KEYS = {"Return": "\uE006", "KP_Enter": "\uE007", "space": " ", "Escape": "\uE00C",
            "Tab": "\uE004"}
    SHIFT = "\uE008"

    # A keyDown of a key that is already down is a repeat under WebDriver.
    def key_down(self, key, repeat=False, shift=False):
        steps = [{"type": "keyDown", "value": self.SHIFT}] if shift else []
        steps.append({"type": "keyDown", "value": self.KEYS[key]})
        self.actions({"type": "key", "id": "keyboard", "actions": steps})

    def key_up(self, key, shift=False):
        steps = [{"type": "keyUp", "value": self.KEYS[key]}]
        if shift:
            steps.append({"type": "keyUp", "value": self.SHIFT})
        self.actions({"type": "key", "id": "keyboard", "actions": steps})

    def viewport(self, width, height):
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height})

    def reload(self):
        self.call("browsingContext.reload", context=self.context, wait="complete")

    def reload_asks(self):
        # The remote agent turns beforeunload prompts off for every page.
        self.reload()
        return None

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.kill()
            self.proc.wait()


class Walk:
    def __init__(self, browser, plan, url):
        self.b = browser
        self.plan = plan
        self.url = url
        self.windows = {w["name"]: w for w in plan["windows"]}

    # What the page shows, read from its nodes.
    def js(self, body):
        return self.b.eval(f"(() => {{ {body} }})()")

    def visible(self, window, name=None):
        node = f"{window}-{name}" if name else window
        return self.js(f"const e = document.getElementById('{node}');"
                       "return !!e && e.offsetParent !== null || (!!e && e.getClientRects().length > 0);")

    def box(self, window, name):
        return self.js(f"const e = document.getElementById('{window}-{name}');"
                       "if (!e || !e.getClientRects().length) return null;"
                       "const r = e.getBoundingClientRect();"
                       f"const c = document.querySelector('#{window} > .client').getBoundingClientRect();"
                       "return [r.left - c.left, r.top - c.top, r.width, r.height, r.left + r.width / 2, r.top + r.height / 2];")

    def value(self, window, name):
        return self.js(f"return document.getElementById('{window}-{name}').value;")

    def focus(self):
        return self.js("const e = document.activeElement; return e && e.dataset.name ? "
                       "e.dataset.window + '-' + e.dataset.name : null;")

    def no_errors(self):
        errors = self.js("return window.__quizTimers.errors;")
        self.check(not errors, f"the page threw: {errors}")

    def at_rest(self):
        self.no_errors()
        return self.js("const t = window.__quizTimers;"
                       "return t.pending.size === 0 && t.pendingFrames.size === 0;")

    def within_guard(self, window, name):
        """Whether the last press came within the double-click interval of
        the node's appearing (with its window and its group)."""
        gap = self.js(f"const t = window.__quizTimers, e = document.getElementById('{window}-{name}');"
                      f"const ids = ['{window}', e.id, e.parentElement.id];"
                      "return t.lastPress - Math.max(...ids.map((i) => t.shown[i] || 0));")
        if gap >= GUARD_MS:
            print(f"note: the press on {window}-{name} came {gap:.0f} ms after it appeared, "
                  "past the interval: its refusal is not checked", file=sys.stderr)
        return gap < GUARD_MS

    def click(self, window, name, count=1):
        b = self.box(window, name)
        if b is None:
            raise Failure(f"{window}-{name} is not on the page")
        self.b.click(b[4], b[5], count)

    def press(self, key, shift=False):
        self.b.key_down(key, shift=shift)
        self.b.key_up(key, shift=shift)

    def check(self, condition, what):
        if not condition:
            raise Failure(what)

    def check_rows(self, window, shown):
        """Every visible element where its row puts it, in its row's colours."""
        for row in self.windows[window]["elements"]:
            if row["kind"] in ("timer", "menu", "menuitem") or row["name"] not in shown:
                continue
            b = self.box(window, row["name"])
            self.check(b is not None, f"{window}-{row['name']} is not shown")
            self.check([round(v) for v in b[:4]] == row["rect"],
                       f"{window}-{row['name']} at {b[:4]}, its row says {row['rect']}")
            colours = self.js(f"const s = getComputedStyle(document.getElementById('{window}-{row['name']}'));"
                              "return [s.backgroundColor, s.color];")
            if row["back"]:
                self.check(colours[0] == css_rgb(row["back"]),
                           f"{window}-{row['name']} back {colours[0]}, its row says {row['back']}")
            if row["fore"] and row["kind"] == "label":
                self.check(colours[1] == css_rgb(row["fore"]),
                           f"{window}-{row['name']} fore {colours[1]}, its row says {row['fore']}")

    def start(self):
        self.b.open(self.url)
        wait_for("the credits", lambda: self.visible("Form1", "Label1"))

    def menu_view(self):
        wait_for("the ticket grid", lambda: self.visible("Form1", self.plan["hub_buttons"][0]))

    def run(self):
        hub_buttons = self.plan["hub_buttons"]
        self.start()
        self.check(self.js("return document.title;") == self.windows["Form1"]["elements"][1]["caption"],
                   "the page's title is not the quiz's")
        self.check_rows("Form1", {"Label1"})
        self.menu_view()
        wait_for("the menu view to settle", self.at_rest)
        self.check_rows("Form1", {"Label2", "Label3", "Shape1", "Frame1", *hub_buttons,
                                  *[f"Text{i}" for i in range(1, 14)], "Text19"})
        if self.b.has_ax_tree:
            self.check_hub_tree()
        self.small_viewport()
        self.about()
        # Before any ticket, "Выход" ends the run at once, without asking.
        self.menu_item("end")
        wait_for("the page to empty", lambda: self.js("return document.querySelectorAll('.window').length === 0;"))
        self.b.reload()
        wait_for("the credits after the reload", lambda: self.visible("Form1", "Label1"))
        self.menu_view()

        # Ticket 1 by mouse, with a double click on an answer on the way.
        self.ticket_by_mouse(1, double_first=True)
        # A reload mid-run asks first, and starts afresh.
        asked = self.b.reload_asks()
        self.check(asked in (True, None), "reloading in mid-run did not ask first")
        wait_for("the credits after the reload", lambda: self.visible("Form1", "Label1"))
        self.menu_view()
        self.check(self.value("Form1", "Text1") == "0", "the reload kept the points")

        points = 0
        for k in range(1, 14):
            if k == 3:
                self.exit_question()
            if k % 2:
                self.ticket_by_mouse(k)
            else:
                self.ticket_by_keys(k, ("Return", "space", "KP_Enter")[k % 3])
            points += 3
            wait_for(f"ticket {k}'s points", lambda: self.value("Form1", f"Text{k}") == "3")
            notice = wait_for(f"ticket {k}'s notice",
                              lambda: self.js("return document.getElementById('notice').textContent;")
                              .startswith(f"Билет {k}:") and
                              self.js("return document.getElementById('notice').textContent;"))
            self.no_errors()
            self.check(k == 13 or f"Осталось билетов: {13 - k}" in notice,
                       f"notice after ticket {k}: {notice}")
            self.check(self.js(f"return getComputedStyle(document.getElementById('Form1-{hub_buttons[k - 1]}')).backgroundColor;")
                       == "rgb(255, 0, 0)", f"ticket {k}'s button is not red")

        wait_for("the final view", lambda: self.visible("Form1", "Command99"))
        wait_for("the total", lambda: self.js("return document.getElementById('Form1-Label23').firstChild.textContent;") == "39")
        self.check(self.value("Form1", "Text19") == "39", "the total box is not 39")
        self.check_rows("Form1", {"Frame2", "Label23", "Label24", "Label25", "Command99"})
        wait_for("the final view to settle", self.at_rest)
        self.check(self.focus() == "Form1-Command99", f"the final view's focus is on {self.focus()}")
        if self.b.has_ax_tree:
            exit_button = self.ax_find("button", "ВЫХОД")
            self.check(exit_button is not None, "no ВЫХОД button in the accessibility tree")
            self.check(ax_text(exit_button, "description") == "Окончательный результат: 39 из 39",
                       f"ВЫХОД is described as {ax_text(exit_button, 'description')!r}")
        time.sleep(PAST_GUARD)
        self.click("Form1", "Command99")
        wait_for("the page to empty", lambda: self.js("return document.querySelectorAll('.window').length === 0;"))

    def small_viewport(self):
        self.b.viewport(800, 600)
        try:
            box = wait_for("the hub to shrink", lambda: (lambda r: r if r[2] <= 800 else None)(
                self.js("const r = document.getElementById('Form1').getBoundingClientRect();"
                        "return [r.left, r.top, r.width, r.height];")))
            self.check(box[3] <= 600 and box[0] >= 0 and box[1] >= 0 and
                       abs(box[0] - (800 - box[2]) / 2) <= 1 and abs(box[1] - (600 - box[3]) / 2) <= 1,
                       f"the hub at {box} does not fit 800 × 600 centred")
            font = self.js("return getComputedStyle(document.getElementById('Form1-Label2')).fontSize;")
            self.check(font != "35px", "the title's font did not shrink with the window")
        finally:
            self.b.viewport(1280, 900)
        wait_for("the hub at full size", lambda: self.box("Form1", "Label2")[2] == self.windows["Form1"]["elements"][1]["rect"][2])

    def open_ticket(self, k):
        ticket = self.plan["tickets"][k - 1]
        wait_for(f"ticket {k}'s window", lambda: self.visible(ticket["window"]))
        self.check(not self.visible("Form1"), "the hub stays on the page under a ticket")
        return ticket

    def ticket_by_mouse(self, k, double_first=False):
        time.sleep(PAST_GUARD)
        self.click("Form1", self.plan["hub_buttons"][k - 1])
        ticket = self.open_ticket(k)
        w = ticket["window"]
        self.check_rows(w, {"Label1", "Label2", *ticket["questions"][0]["chain"]})
        for q, question in enumerate(ticket["questions"]):
            if double_first and q == 1:
                continue
            wait_for(f"question {q + 1}", lambda: self.visible(w, question["chain"][0]))
            time.sleep(PAST_GUARD)
            if q == 0:
                wait_for("the ticket to settle", self.at_rest)
            if self.b.has_ax_tree:
                self.check_question_tree(ticket, q)
            if double_first and q == 0:
                # The second click of a double one lands on the next
                # question's answer, which has just appeared: no answer.
                self.click(w, question["scoring"])
                nxt = ticket["questions"][1]
                wait_for("question 2", lambda: self.visible(w, nxt["chain"][0]))
                self.click(w, nxt["scoring"], 2)
                if self.within_guard(w, nxt["scoring"]):
                    self.check(self.visible(w, nxt["chain"][0]),
                               "a double click answered the question it brought up")
                    time.sleep(PAST_GUARD)
                    self.click(w, nxt["scoring"])
                continue
            if double_first and q == 1:
                continue
            self.click(w, question["scoring"])
        wait_for("Результаты", lambda: self.visible(w, ticket["results"]))
        time.sleep(PAST_GUARD)
        self.click(w, ticket["results"])
        wait_for("the hub", lambda: self.visible("Form1") and not self.visible(w))

    def ticket_by_keys(self, k, key):
        hub = self.plan["hub_buttons"]
        time.sleep(PAST_GUARD)
        # The focus is on the next ticket after the one just taken.
        wait_for(f"the focus on ticket {k}", lambda: self.focus() == f"Form1-{hub[k - 1]}")
        self.press(key)
        ticket = self.open_ticket(k)
        w = ticket["window"]
        for q, question in enumerate(ticket["questions"]):
            chain = question["chain"]
            wait_for(f"question {q + 1}'s first answer focused",
                     lambda: self.focus() == f"{w}-{chain[0]}")
            if q == 0:
                # Tab goes round the answers in the reading order of their cells.
                seen = []
                for _ in chain:
                    self.press("Tab")
                    seen.append(self.focus())
                self.check(seen == [f"{w}-{n}" for n in chain[1:] + chain[:1]],
                           f"Tab went {seen}, the cells say {chain}")
                self.press("Tab", shift=True)
                self.check(self.focus() == f"{w}-{chain[-1]}", "Shift+Tab did not go back")
                self.press("Tab")
            for _ in range(chain.index(question["scoring"])):
                self.press("Tab")
            self.check(self.focus() == f"{w}-{question['scoring']}", "Tab did not reach the answer")
            time.sleep(PAST_GUARD)
            if q == 1:
                # A held key presses once: its repeats, and a press while it
                # is still down, press nothing, also past the guard.
                self.b.key_down(key)
                nxt = ticket["questions"][2]["chain"][0]
                wait_for("question 3", lambda: self.visible(w, nxt))
                time.sleep(PAST_GUARD)
                for _ in range(5):
                    self.b.key_down(key, repeat=True)
                self.check(self.visible(w, nxt), "a held key answered the next question")
                self.b.key_up(key)
            else:
                self.press(key)
        wait_for("Результаты", lambda: self.visible(w, ticket["results"]))
        # A second tap at once falls on the button that has just appeared.
        self.press(key)
        if not self.within_guard(w, ticket["results"]):
            wait_for("the hub", lambda: self.visible("Form1") and not self.visible(w))
            return
        self.check(self.visible(w), "a double tap left the ticket")
        time.sleep(PAST_GUARD)
        self.check(self.focus() == f"{w}-{ticket['results']}", "Результаты has not the focus")
        self.press(key)
        wait_for("the hub", lambda: self.visible("Form1") and not self.visible(w))

    def menu_item(self, name):
        self.click("Form1", "Menu")
        wait_for("the menu", lambda: self.visible("Form1", name))
        self.click("Form1", name)

    def about(self):
        """"О программе" shows the credits again, "Скрыть" hides them."""
        self.menu_item("About")
        wait_for("the credits", lambda: self.visible("Form1", "Command1"))
        self.check(self.visible("Form1", "Label1") and not self.visible("Form1", self.plan["hub_buttons"][0]),
                   "О программе did not show the credits alone")
        wait_for("the credits to settle", self.at_rest)
        time.sleep(PAST_GUARD)
        self.click("Form1", "Command1")
        self.menu_view()
        self.check(not self.visible("Form1", "Label1"), "Скрыть left the credits")

    def exit_question(self):
        self.menu_item("end")
        wait_for("the exit question", lambda: self.visible("EndQuestion"))
        self.check(self.js("return document.getElementById('EndQuestion').getAttribute('role');")
                   == "alertdialog", "the exit question is no alertdialog")
        self.check(self.focus() == "EndQuestion-Command2", f"the question's focus is on {self.focus()}")
        seen = []
        for _ in range(3):
            self.press("Tab")
            seen.append(self.focus())
        self.check(seen == ["EndQuestion-Command1", "EndQuestion-Command2", "EndQuestion-Command1"],
                   f"Tab left the question: {seen}")
        # The hub takes no click while the question is open.
        self.click("Form1", self.plan["hub_buttons"][2])
        self.check(self.visible("EndQuestion") and self.visible("Form1"), "a click went past the question")
        if self.b.has_ax_tree:
            dialog = self.ax_find("alertdialog", "Выход")
            self.check(dialog is not None and ax_text(dialog, "description").startswith("Завершить викторину?"),
                       "the question is not an alertdialog named Выход and described by its words")
        self.press("Escape")
        wait_for("the question to go", lambda: not self.js("return !!document.getElementById('EndQuestion');"))
        wait_for("the focus back on the hub", lambda: (self.focus() or "").startswith("Form1-"))

    # The accessibility tree, as the browser gives it to a screen reader.
    def ax_find(self, role, name):
        for node in self.b.ax_nodes():
            if ax_text(node, "role") == role and ax_text(node, "name") == name and not node.get("ignored"):
                return node
        return None

    def check_hub_tree(self):
        for k in range(1, 14):
            self.check(self.ax_find("button", f"Билет {k}") is not None, f"no button Билет {k}")

    def check_question_tree(self, ticket, q):
        question = ticket["questions"][q]
        nodes = self.b.ax_nodes()
        by_id = {n["nodeId"]: n for n in nodes}
        wanted = re.sub(r"\s+", " ", f"Вопрос {q + 1} из 3. {question['text']}").strip()
        groups = [n for n in nodes if ax_text(n, "role") == "group" and not n.get("ignored")
                  and re.sub(r"\s+", " ", ax_text(n, "name")).strip() == wanted]
        self.check(len(groups) == 1, f"no group named {wanted!r}")
        answers = self.windows[ticket["window"]]["elements"]
        captions = {r["name"]: re.sub(r"\s+", " ", r["caption"]).strip() for r in answers}
        names = [re.sub(r"\s+", " ", ax_text(by_id[c], "name")).strip()
                 for c in groups[0].get("childIds", []) if ax_text(by_id[c], "role") == "button"]
        self.check(names == [captions[n] for n in question["chain"]],
                   f"the group's buttons read {names}, in the cells' order {question['chain']}")


def ax_text(node, field):
    return ((node or {}).get(field) or {}).get("value", "")


def css_rgb(colour):
    return f"rgb({int(colour[1:3], 16)}, {int(colour[3:5], 16)}, {int(colour[5:7], 16)})"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--browser", choices=["chromium", "firefox"], required=True)
    parser.add_argument("--plan", required=True)
    parser.add_argument("--page", required=True)
    args = parser.parse_args()
    plan = json.loads(subprocess.run([args.plan], check=True, capture_output=True, text=True).stdout)
    profile = tempfile.mkdtemp(prefix=f"quiz-{args.browser}-")
    browser = None
    try:
        browser = (Chromium if args.browser == "chromium" else Firefox)(profile)
        Walk(browser, plan, "file://" + os.path.abspath(args.page)).run()
    except Failure as failure:
        print(f"{args.browser}: FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.close()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"{args.browser}: the whole quiz played, 39 of 39")
    return 0


if __name__ == "__main__":
    sys.exit(main())
