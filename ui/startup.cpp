#include "ui/startup.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QList>
#include <QPair>
#include <QProxyStyle>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/quiz.h"
#include "ui/startup_platform.h"
#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif
#ifdef Q_OS_WIN
#include "ui/own_look.h"
#endif

namespace quiz::ui {

namespace {

void Say(const PlatformPlan& plan) {
  std::fputs(NoDisplayLine(plan.reason, plan.plugin_missing).c_str(), stderr);
}

// The platform the user named in QT_QPA_PLATFORM, if any.
QByteArray chosen_platform;
// The displays the program's own choice of platforms was made from.
DisplayFacts display_facts;

QtMessageHandler previous_handler = nullptr;
QList<QPair<QtMsgType, QString>> held_messages;

void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    held_messages.append({type, message});
    return;
  }
  if (chosen_platform.isEmpty()) {
    Say(WhyNoneStarted(display_facts));
  } else {
    // The user's own choice failed: say which, and the toolkit's reason.
    std::fprintf(stderr,
                 "veldran-quiz: не удалось запустить платформу \"%s\" из QT_QPA_PLATFORM / "
                 "the platform \"%s\" named in QT_QPA_PLATFORM could not be started\n",
                 chosen_platform.constData(), chosen_platform.constData());
    for (const auto& held : held_messages) std::fprintf(stderr, "%s\n", qPrintable(held.second));
  }
  std::_Exit(1);
}

// Held while the application object connects to the display: a display
// that cannot be reached ends the program with the no-display line and
// status 1 instead of an abort. Other messages of that moment are passed on
// when the guard goes.
class DisplayGuard {
 public:
  DisplayGuard() { previous_handler = qInstallMessageHandler(HoldMessage); }
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
};

DisplayGuard::~DisplayGuard() {
  qInstallMessageHandler(previous_handler);
  // The program's own list started on Wayland after X: the held messages are
  // the failed X start's.
  if (chosen_platform.isEmpty() && !display_facts.x11.empty() &&
      QGuiApplication::platformName() == QLatin1String("wayland")) {
    held_messages.clear();
    std::fputs(FellBackToWaylandLine(display_facts).c_str(), stderr);
  }
  for (const auto& [type, message] : held_messages) {
    if (previous_handler != nullptr) {
      previous_handler(type, QMessageLogContext(), message);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(message));
    }
  }
  held_messages.clear();
}

}  // namespace

#ifndef Q_OS_WIN
namespace {

// Whether a compositor accepts connections on the Wayland display, found
// where the Wayland client library looks for it.
bool WaylandListening(const QByteArray& display) {
  QByteArray path = display;
  if (!path.startsWith('/')) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return false;
    path = runtime + '/' + display;
  }
  sockaddr_un address{};
  if (static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  const int socket_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_fd < 0) return false;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's own cast
  const bool connected =
      connect(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  close(socket_fd);
  return connected;
}

// Whether Qt will find its Wayland platform plugin (qt6-wayland), in the
// folders it looks in for platform plugins.
bool WaylandPluginInstalled() {
  QStringList folders;
  const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!own.isEmpty()) folders.append(own);
  for (const QString& path :
       qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
    folders.append(path + QStringLiteral("/platforms"));
  }
  folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
  return std::ranges::any_of(folders, [](const QString& folder) {
    return !QDir(folder).entryList({QStringLiteral("libqwayland-*")}, QDir::Files).isEmpty();
  });
}

DisplayFacts ReadDisplayFacts() {
  DisplayFacts facts{.x11 = qgetenv("DISPLAY").toStdString(),
                     .wayland = qgetenv("WAYLAND_DISPLAY").toStdString()};
  if (!facts.wayland.empty()) {
    facts.wayland_listening = WaylandListening(QByteArray::fromStdString(facts.wayland));
    facts.wayland_plugin = WaylandPluginInstalled();
  }
  return facts;
}

}  // namespace
#endif

bool ChoosePlatform() {
  chosen_platform = qgetenv("QT_QPA_PLATFORM");
  if (!chosen_platform.isEmpty()) return true;
#ifdef Q_OS_WIN
  // Windows names no display: its desktop is always there. The faces the
  // program carries are drawn by FreeType from Qt's own font database, as on
  // Linux: through the system's font mapper a bold Liberation Sans came out
  // regular.
  qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
  return true;
#else
  display_facts = ReadDisplayFacts();
  const PlatformPlan plan = PlanPlatform(display_facts);
  if (plan.platforms.empty()) {
    Say(plan);
    return false;
  }
  // Qt tries the platforms in the list's order until one starts.
  qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(plan.platforms));
  return true;
#endif
}

namespace {

// The quiz's top-level windows are windows to a screen reader, not fillers.
QAccessibleInterface* WindowAccessible(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("quiz::ui::WindowWidget") || !object->isWidgetType()) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// Fusion without the icon of the menu bar's extension button, which the
// menu bar makes at once though it never overflows: reading that icon's
// PNG loads every image-format plug-in (about 0.5 MB), and the quiz shows
// no other image.
class QuizStyle : public QProxyStyle {
 public:
  QuizStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton) return {};
    return QProxyStyle::standardIcon(icon, option, widget);
  }

  // The menu's mnemonic (Alt+М) is not underlined: "Меню" looks as it
  // always has.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_UnderlineShortcut) return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

void ConfigureApplication() {
  QApplication::setApplicationDisplayName(QString::fromUtf8(kAppTitle.data(), kAppTitle.size()));
  QApplication::setStyle(new QuizStyle);
  QApplication::setQuitOnLastWindowClosed(false);
  static bool factory_installed = false;
  if (!factory_installed) QAccessible::installFactory(WindowAccessible);
  factory_installed = true;
#ifdef Q_OS_WIN
  UseOwnLook();
#endif
}

std::unique_ptr<QApplication> CreateApplication(char* program) {
  if (!ChoosePlatform()) return nullptr;
  // QApplication keeps a reference to its argument count.
  static int argc = 1;
  static char* argv[] = {program, nullptr};
  std::unique_ptr<QApplication> app;
  {
    DisplayGuard guard;
    app = std::make_unique<QApplication>(argc, argv);
  }
  ConfigureApplication();
  return app;
}

}  // namespace quiz::ui
