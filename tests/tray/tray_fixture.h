// A bare TTaskBar on a form of its own, with the recording shell and desktop.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_services.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "tray/taskbar.h"

namespace tray_test {

using Log = std::vector<std::string>;

// A popup menu whose showing is written to the log with the point.
inline void log_popups(toolkit::PopupMenu& menu, Log& log) {
  menu.presenter = [&log, &menu](toolkit::Point p) {
    log.push_back(menu.name() + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
  };
}

class TrayBar : public ::testing::Test {
 protected:
  // An icon with a one-pixel picture of the given red.
  std::unique_ptr<toolkit::Icon> make_icon(std::uint8_t red = 200) {
    auto icon = std::make_unique<toolkit::Icon>(application.icons());
    icon->set_image({toolkit::Bitmap(1, 1, {red, 0, 0}), {255}});
    return icon;
  }

  std::vector<toolkit::NotifyRequest> requests() const {
    std::vector<toolkit::NotifyRequest> r;
    for (const auto& call : fake.shell.calls) r.push_back(call.request);
    return r;
  }
  const toolkit::NotifyRecord& last_record() const { return fake.shell.calls.back().record; }

  fakes::FakeServices fake;
  toolkit::Application application{fake.services};
  toolkit::Form owner{application, "Owner"};
  tray::TTaskBar bar{owner};
};

}  // namespace tray_test
