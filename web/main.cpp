// The page's entrance: a session, its front end over the page's nodes, and
// the functions the page calls with its events (web/page.js).

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <cmath>
#include <string>

#include "core/quiz.h"
#include "core/session.h"
#include "web/web_desktop.h"

namespace {

// The page's side of each call, in web/page.js. Strings cross as UTF-8.
EM_JS(void, js_open_window, (const char* window, int role, const char* name),
      { quizPage.openWindow(UTF8ToString(window), role, UTF8ToString(name)); });
// UTF8ToString copies the bytes into a JavaScript string during the call, so the page keeps no
// pointer into the program's memory and the C++ text may be freed right after.
EM_JS(void, js_close_window, (const char* window), { quizPage.closeWindow(UTF8ToString(window)); });
// The kind crosses as a plain number, so the page has to number the kinds in the order of
// Dom::Node, from kLabel as 0 to kGroup as 7. A kind inserted in the middle shifts those after it.
EM_JS(void, js_add_node, (const char* window, const char* name, int kind, const char* parent),
      { quizPage.addNode(UTF8ToString(window), UTF8ToString(name), kind, UTF8ToString(parent)); });
EM_JS(void, js_place_window,
      (const char* window, int left, int top, int width, int height, int menu, const char* font), {
        quizPage.placeWindow(UTF8ToString(window), left, top, width, height, menu,
                             UTF8ToString(font));
      });
EM_JS(void, js_place_node,
      (const char* window, const char* name, int left, int top, int width, int height,
       const char* font),
      {
        quizPage.placeNode(UTF8ToString(window), UTF8ToString(name), left, top, width, height,
                           UTF8ToString(font));
      });
EM_JS(void, js_set_visible, (const char* window, const char* name, int visible),
      { quizPage.setVisible(UTF8ToString(window), UTF8ToString(name), visible != 0); });
EM_JS(void, js_set_enabled, (const char* window, const char* name, int enabled),
      { quizPage.setEnabled(UTF8ToString(window), UTF8ToString(name), enabled != 0); });
EM_JS(void, js_set_colours,
      (const char* window, const char* name, const char* back, const char* fore), {
        quizPage.setColours(UTF8ToString(window), UTF8ToString(name), UTF8ToString(back),
                            UTF8ToString(fore));
      });
EM_JS(void, js_set_text, (const char* window, const char* name, const char* text),
      { quizPage.setText(UTF8ToString(window), UTF8ToString(name), UTF8ToString(text)); });
EM_JS(void, js_set_aria,
      (const char* window, const char* name, const char* attribute, const char* value), {
        quizPage.setAria(UTF8ToString(window), UTF8ToString(name), UTF8ToString(attribute),
                         UTF8ToString(value));
      });
EM_JS(void, js_set_spoken, (const char* window, const char* name, const char* sentence),
      { quizPage.setSpoken(UTF8ToString(window), UTF8ToString(name), UTF8ToString(sentence)); });
EM_JS(void, js_focus, (const char* window, const char* name),
      { quizPage.focus(UTF8ToString(window), UTF8ToString(name)); });
EM_JS(void, js_announce, (const char* text), { quizPage.announce(UTF8ToString(text)); });
EM_JS(void, js_ask_before_leaving, (int ask), { quizPage.askBeforeLeaving(ask != 0); });
EM_JS(void, js_end, (), { quizPage.end(); });
EM_JS(void, js_set_title, (const char* title), { document.title = UTF8ToString(title); });

using quiz::web::Dom;
using quiz::web::PixelBox;

// Carries each Dom call over to the page's script: texts become zero-terminated copies,
// enumerators and flags become integers. It keeps no state, so what the page shows depends on the
// calls and their order alone.
class PageDom final : public Dom {
 public:
  // The role crosses by its position in the enum: 0 for kRegion, 1 for kAlertDialog.
  void OpenWindow(std::string_view window, Role role, std::string_view name) override {
    js_open_window(S(window).c_str(), static_cast<int>(role), S(name).c_str());
  }
  void CloseWindow(std::string_view window) override { js_close_window(S(window).c_str()); }
  void AddNode(std::string_view window, std::string_view name, Node kind,
               std::string_view parent) override {
    js_add_node(S(window).c_str(), S(name).c_str(), static_cast<int>(kind), S(parent).c_str());
  }
  void PlaceWindow(std::string_view window, const PixelBox& client, int menu_height,
                   std::string_view menu_font) override {
    js_place_window(S(window).c_str(), client.left, client.top, client.width, client.height,
                    menu_height, S(menu_font).c_str());
  }
  void PlaceNode(std::string_view window, std::string_view name, const PixelBox& box,
                 std::string_view font) override {
    js_place_node(S(window).c_str(), S(name).c_str(), box.left, box.top, box.width, box.height,
                  S(font).c_str());
  }
  void SetVisible(std::string_view window, std::string_view name, bool visible) override {
    js_set_visible(S(window).c_str(), S(name).c_str(), visible ? 1 : 0);
  }
  void SetEnabled(std::string_view window, std::string_view name, bool enabled) override {
    js_set_enabled(S(window).c_str(), S(name).c_str(), enabled ? 1 : 0);
  }
  void SetColours(std::string_view window, std::string_view name, std::string_view back,
                  std::string_view fore) override {
    js_set_colours(S(window).c_str(), S(name).c_str(), S(back).c_str(), S(fore).c_str());
  }
  void SetText(std::string_view window, std::string_view name, std::string_view text) override {
    js_set_text(S(window).c_str(), S(name).c_str(), S(text).c_str());
  }
  void SetAria(std::string_view window, std::string_view name, std::string_view attribute,
               std::string_view value) override {
    js_set_aria(S(window).c_str(), S(name).c_str(), S(attribute).c_str(), S(value).c_str());
  }
  void SetSpoken(std::string_view window, std::string_view name,
                 std::string_view sentence) override {
    js_set_spoken(S(window).c_str(), S(name).c_str(), S(sentence).c_str());
  }
  void Focus(std::string_view window, std::string_view name) override {
    js_focus(S(window).c_str(), S(name).c_str());
  }
  void Announce(std::string_view text) override { js_announce(S(text).c_str()); }
  void AskBeforeLeaving(bool ask) override { js_ask_before_leaving(ask ? 1 : 0); }
  void End() override { js_end(); }

 private:
  // A string_view need not end in a zero, while UTF8ToString reads up to one. The temporary string
  // lives until the end of the full call expression, so the c_str() taken from it is valid
  // throughout the JavaScript call. A zero inside the text would cut it short there.
  static std::string S(std::string_view text) { return std::string(text); }
};

// The page's clock, from when the run started.
double start_ms = 0;
// Whole milliseconds, rounded down, so a deadline is not met early: started at 1000.2, a reading
// of 1234.9 gives 234.
std::int64_t Now() {
  return static_cast<std::int64_t>(std::floor(emscripten_get_now() - start_ms));
}

// The pending timeout, or 0 for none. Ring and Alarm keep it so that at most one is pending.
long alarm_id = 0;
quiz::web::WebDesktop* desktop = nullptr;

// The id is cleared before Wake because this timeout is spent and Wake may lead to a new Alarm.
// Cleared afterwards, it would wipe out the new timeout's id, and that timeout could no longer be
// cancelled.
void Ring(void*) {
  alarm_id = 0;
  if (desktop != nullptr) desktop->Wake();
}

// Replaces the pending alarm; without a wait it just cancels it. A wait of 0 still rings later,
// from the browser's event loop, and not inside this call.
void Alarm(std::optional<std::int64_t> wait) {
  if (alarm_id != 0) emscripten_clear_timeout(alarm_id);
  alarm_id = wait ? emscripten_set_timeout(Ring, static_cast<double>(*wait), nullptr) : 0;
}

// Building a string_view from a null pointer is undefined, so null becomes an empty name here,
// before any lookup.
std::string_view Text(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

extern "C" {

// C linkage keeps the plain name that the page calls, and EMSCRIPTEN_KEEPALIVE stops the linker
// from dropping a function that no C++ code uses.
EMSCRIPTEN_KEEPALIVE void quiz_viewport(int width, int height) { desktop->Viewport(width, height); }
// The key's number must be that of the Key enumerator. Returns 1 when the front end took the key,
// even if nothing was clicked.
EMSCRIPTEN_KEEPALIVE int quiz_key_down(int key, int repeat, const char* window, const char* name) {
  return desktop->KeyDown(static_cast<quiz::web::Key>(key), repeat != 0, Text(window), Text(name))
             ? 1
             : 0;
}
EMSCRIPTEN_KEEPALIVE void quiz_key_up(int key) { desktop->KeyUp(static_cast<quiz::web::Key>(key)); }
EMSCRIPTEN_KEEPALIVE void quiz_blur() { desktop->Blur(); }
EMSCRIPTEN_KEEPALIVE int quiz_mouse_down(const char* window, const char* name) {
  return desktop->MouseDown(Text(window), Text(name)) ? 1 : 0;
}
// For a mouse click, quiz_mouse_down must have accepted a press on the same button first;
// otherwise the click is dropped.
EMSCRIPTEN_KEEPALIVE void quiz_activate(const char* window, const char* name, int by_mouse) {
  desktop->Activate(Text(window), Text(name), by_mouse != 0);
}
EMSCRIPTEN_KEEPALIVE void quiz_focused(const char* window, const char* name) {
  desktop->Focused(Text(window), Text(name));
}

}  // extern "C"

// The objects are static because the page goes on calling the exports after main has returned. The
// front end holds references to the session and the dom, so both are built before it.
int main() {
  static PageDom dom;
  static quiz::Session session;
  // Set before the front end is built, as its constructor arms the alarm and can read the clock
  // while doing so.
  start_ms = emscripten_get_now();
  static quiz::web::WebDesktop front(session, dom, Now, Alarm);
  desktop = &front;
  js_set_title(std::string(quiz::kAppTitle).c_str());
  EM_ASM({ quizPage.started(); });
  // Comes last: by now the front end observes the session and the exports can reach it, so what
  // Start opens or changes is mirrored.
  session.Start();
  return 0;
}
