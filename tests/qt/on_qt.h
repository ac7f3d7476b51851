// A model form on the real Qt front-end, with fake services but Qt's desktop.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "fake_services.h"
#include "platform/qt/form_window.h"
#include "platform/qt/frontend.h"
#include "platform/qt/qt_services.h"
#include "qt_app.h"
#include "toolkit/application.h"

template <class F>
class OnQt : public ::testing::Test {
 protected:
  void SetUp() override { qt_app(); }
  // The form's window, bound and made on first use.
  platform_qt::FormWindow& window() {
    frontend.bind_forms();
    return *frontend.window_of(&form);
  }
  template <class W>
  W* widget(const std::string& name) {
    platform_qt::FormWindow& w = window();
    return w.findChild<W*>(QString::fromStdString(name));
  }

  fakes::FakeServices fake;
  platform_qt::QtDesktop desktop;
  toolkit::Services services{fake.time,    fake.time, fake.settings, fake.sound,
                             fake.dialogs, desktop,   fake.shell};
  toolkit::Application app{services};
  F form{app};
  platform_qt::Frontend frontend{app, desktop};
};
