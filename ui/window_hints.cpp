#include "ui/window_hints.h"

#include <QApplication>

// The hints and the watch are X11's; elsewhere (Windows) both do nothing,
// and a tool window already stays off the task bar.
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace quiz::ui {

#if QT_CONFIG(xcb)

namespace {

xcb_connection_t* Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

xcb_window_t Root(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// _NET_WM_STATE and its skip-task-bar and skip-pager states. Atoms live as
// long as the X server, so they are interned once per connection, in one
// round trip, rather than on every show.
const std::array<xcb_atom_t, 3>& StateAtoms(xcb_connection_t* connection) {
  static xcb_connection_t* interned_on = nullptr;
  static std::array<xcb_atom_t, 3> atoms{};
  if (connection == interned_on) return atoms;
  constexpr std::array<const char*, 3> kNames = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
                                                 "_NET_WM_STATE_SKIP_PAGER"};
  std::array<xcb_intern_atom_cookie_t, 3> cookies{};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    cookies[i] =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(kNames[i])), kNames[i]);
  }
  for (std::size_t i = 0; i < cookies.size(); ++i) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
    atoms[i] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
  }
  if (atoms[0] != XCB_ATOM_NONE) interned_on = connection;
  return atoms;
}

}  // namespace

void AskToStayOffTaskBar(QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const auto& [state, skip_taskbar, skip_pager] = StateAtoms(connection);

  std::vector<xcb_atom_t> atoms;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
    if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
      const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
      atoms.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
  }
  for (xcb_atom_t atom : {skip_taskbar, skip_pager}) {
    if (atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) == atoms.end()) {
      atoms.push_back(atom);
    }
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(atoms.size()), atoms.data());
  xcb_flush(connection);
}

void OfferOnlyClosing(QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  static const xcb_atom_t hints_atom = Atom(connection, "_MOTIF_WM_HINTS");
  if (hints_atom == XCB_ATOM_NONE) return;
  // Flags (functions and decorations given), functions (closing only),
  // decorations (none), input mode, status.
  constexpr uint32_t kFunctions = 1U << 0U;
  constexpr uint32_t kDecorations = 1U << 1U;
  constexpr uint32_t kClose = 1U << 5U;
  const std::array<uint32_t, 5> hints = {kFunctions | kDecorations, kClose, 0, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      hints_atom, hints_atom, 32, static_cast<uint32_t>(hints.size()),
                      hints.data());
  xcb_flush(connection);
}

void BringBack(QWidget& window) {
  if (window.windowState() & Qt::WindowMinimized) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  }
  window.raise();
  window.activateWindow();
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  // A window hidden by the manager ("show desktop", or minimised without
  // the toolkit noticing) is still mapped in the toolkit's eyes.
  xcb_map_window(connection, id);
  static const xcb_atom_t active = Atom(connection, "_NET_ACTIVE_WINDOW");
  if (active != XCB_ATOM_NONE) {
    // Source 2: on the user's behalf; no timestamp of the user's to give.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = active;
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
  }
  xcb_flush(connection);
}

namespace {

// A native window the program destroys itself (a window that hides gives its
// native window back, a ticket window that closes goes with it) has left its
// widget by the time the window system reports it; one destroyed from
// outside still belongs to a widget.
class OutsideDestroyWatch : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      if (window->internalWinId() == gone) {
        std::fprintf(stderr,
                     "veldran-quiz: окно викторины уничтожено извне, викторина завершена / a "
                     "quiz window was destroyed from outside; the quiz has ended\n");
        std::fflush(stderr);
        std::_Exit(1);
      }
    }
    return false;
  }
};

}  // namespace

void EndWhenAWindowIsDestroyedFromOutside() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  static OutsideDestroyWatch watch;
  qApp->installNativeEventFilter(&watch);
}
#else
void AskToStayOffTaskBar(QWidget&) {}
void OfferOnlyClosing(QWidget&) {}
void BringBack(QWidget& window) {
  if (window.windowState() & Qt::WindowMinimized) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  }
  window.raise();
  window.activateWindow();
}
void EndWhenAWindowIsDestroyedFromOutside() {}
#endif

}  // namespace quiz::ui
