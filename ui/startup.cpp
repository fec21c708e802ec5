#include "ui/startup.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QList>
#include <QPair>
#include <QProxyStyle>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "core/quiz.h"
#ifdef Q_OS_WIN
#include "ui/own_look.h"
#endif

namespace quiz::ui {

namespace {

void SayNoDisplay(const char* reason) {
  std::fprintf(stderr,
               "veldran-quiz: нет графического дисплея / no graphical display available (%s)\n",
               reason);
}

// The platform the user named in QT_QPA_PLATFORM, if any.
QByteArray chosen_platform;

QtMessageHandler previous_handler = nullptr;
QList<QPair<QtMsgType, QString>> held_messages;

void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    held_messages.append({type, message});
    return;
  }
  if (chosen_platform.isEmpty()) {
    SayNoDisplay("cannot connect to the display");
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

bool ChoosePlatform() {
  chosen_platform = qgetenv("QT_QPA_PLATFORM");
  if (!chosen_platform.isEmpty()) return true;
#ifdef Q_OS_WIN
  // Windows names no display: its desktop is always there.
  return true;
#else
  const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (!x11 && !wayland) {
    SayNoDisplay("DISPLAY is not set");
    return false;
  }
  // Wayland clients cannot place their own windows; through XWayland the
  // windows can be centred.
  if (x11 && wayland) qputenv("QT_QPA_PLATFORM", "xcb");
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
