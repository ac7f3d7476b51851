// A bare TTaskBar on a form of its own, with the recording shell and desktop.
#pragma once

#include <gtest/gtest.h>

#include <functional>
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

// Writes the component's desktop requests to the log, in order.
class LoggingDesktop : public fakes::RecordingDesktop {
 public:
  explicit LoggingDesktop(Log& log) : log_(log) {}
  void bring_to_front() override {
    RecordingDesktop::bring_to_front();
    log_.push_back("front");
  }
  void process_pending_events() override {
    RecordingDesktop::process_pending_events();
    log_.push_back("pending");
    if (pending) pending();
  }
  // Runs as a pending event, as a real event loop may run anything there.
  std::function<void()> pending;

 private:
  Log& log_;
};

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

  Log log;
  fakes::FakeServices fake;
  LoggingDesktop desktop{log};
  toolkit::Services services{fake.time,    fake.time, fake.settings, fake.sound,
                             fake.dialogs, desktop,   fake.shell};
  toolkit::Application application{services};
  toolkit::Form owner{application, "Owner"};
  tray::TTaskBar bar{owner};
};

}  // namespace tray_test
