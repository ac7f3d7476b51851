// Shared set-up of the main-window scenarios: fake services, the program, helpers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "memory_settings_store.h"
#include "recording_services.h"
#include "simulated_time.h"
#include "toolkit/application.h"

namespace app_test {

// A log that fakes and views append to, to check the order of effects.
using EventLog = std::vector<std::string>;

// Records the custom colours each colour dialog was opened with; runs a
// scripted action while an error box is open.
class CustomColorDialogs : public fakes::RecordingDialogs {
 public:
  void error_box(std::string_view title, std::string_view text) override {
    RecordingDialogs::error_box(title, text);
    if (while_error_box_open) while_error_box_open();
  }
  std::optional<toolkit::ColorValue> choose_color(toolkit::ColorValue initial,
                                                  toolkit::CustomColors& custom,
                                                  bool full_open) override {
    customs_seen.push_back(custom);
    return RecordingDialogs::choose_color(initial, custom, full_open);
  }
  std::vector<toolkit::CustomColors> customs_seen;
  std::function<void()> while_error_box_open;
};

class LoggingSound : public fakes::RecordingSound {
 public:
  explicit LoggingSound(EventLog& log) : log_(log) {}
  void play_chime() override {
    RecordingSound::play_chime();
    log_.push_back("chime");
  }

 private:
  EventLog& log_;
};

class MainWindow : public ::testing::Test {
 protected:
  explicit MainWindow(const runtime::LocalDateTime& start = {2026, 6, 19, 15, 5, 0, 0}) {
    fake.time.set_local(start);
  }

  // Starts the program as the front-end does: start(), then run().
  app::TForm1& start() {
    program.start();
    program.run();
    return program.main();
  }

  // A user action or tick as the event loop delivers it (errors to the box).
  template <typename F>
  void deliver(F&& f) {
    application.deliver(std::forward<F>(f));
  }

  std::vector<std::string> error_texts() const {
    std::vector<std::string> texts;
    for (const auto& call : dialogs.error_boxes) texts.push_back(call.text);
    return texts;
  }

  // The fakes the scenarios share with other tests; the sound and the
  // dialogs are the fixture's own below.
  struct {
    fakes::SimulatedTime time;
    fakes::MemorySettingsStore settings;
    fakes::RecordingDesktop desktop;
    fakes::RecordingShell shell;
  } fake;
  EventLog log;
  LoggingSound sound{log};
  CustomColorDialogs dialogs;
  toolkit::Services services{fake.time, fake.time,    fake.settings, sound,
                             dialogs,   fake.desktop, fake.shell};
  toolkit::Application application{services};
  app::Program program{application};
};

}  // namespace app_test
