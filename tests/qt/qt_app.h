// The one QApplication of the Qt test program, shared by its files.
#pragma once

#include <QApplication>

inline QApplication& qt_app() {
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down after main() returns races its own
  // static clean-up.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
