// The one QApplication of the Qt test program, shared by its files.
#pragma once

#include <QApplication>
#include <QtGlobal>

inline QApplication& qt_app() {
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down after main() returns races its own
  // static clean-up.
  static QApplication* app = [] {
    // The program run on its own, outside ctest, has no display to open.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}
