// Runs the widget tests inside one application object.

#include <gtest/gtest.h>

#include <QApplication>

#include "ui/startup.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Test discovery runs the binary outside CTest's environment too.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUIZ_LARGE_SCREEN);
  }
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  QApplication app(qt_argc, qt_argv);
  quiz::ui::ConfigureApplication();
  return RUN_ALL_TESTS();
}
