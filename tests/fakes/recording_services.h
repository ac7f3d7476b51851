// Recording fakes of the sound, dialog, desktop and notify-shell services.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/desktop.h"
#include "toolkit/dialogs.h"
#include "toolkit/notify_shell.h"
#include "toolkit/sound.h"

namespace fakes {

class RecordingSound : public toolkit::Sound {
 public:
  void play_chime() override { ++chimes; }
  void beep() override { ++beeps; }
  int chimes = 0;
  int beeps = 0;
};

struct ErrorBoxCall {
  std::string title, text;
};

// Colour dialog answers are scripted: each call takes the next answer
// (empty = cancel); with none left it cancels.
class RecordingDialogs : public toolkit::Dialogs {
 public:
  std::optional<toolkit::ColorValue> choose_color(toolkit::ColorValue initial,
                                                  toolkit::CustomColors& custom,
                                                  bool full_open) override;
  void error_box(std::string_view title, std::string_view text) override {
    error_boxes.push_back({std::string(title), std::string(text)});
  }

  std::deque<std::optional<toolkit::ColorValue>> color_answers;
  // What each colour dialog was opened with.
  std::vector<toolkit::ColorValue> color_initials;
  std::vector<bool> color_full_open;
  // Custom colours a scripted user adds on the next dialog, if set.
  std::optional<toolkit::CustomColors> custom_edit;
  std::vector<ErrorBoxCall> error_boxes;
};

class RecordingDesktop : public toolkit::Desktop {
 public:
  void set_application_title(std::string_view t) override { title = t; }
  void set_taskbar_button_visible(bool v) override { taskbar_calls.push_back(v); }
  void bring_to_front() override { ++brought_to_front; }
  void process_pending_events() override { ++processed_events; }
  toolkit::Point cursor_pos() const override { return cursor; }
  std::vector<toolkit::Screen> screens() const override { return screen_list; }
  toolkit::SystemColors system_colors() const override { return colors; }
  std::string date_separator() const override { return separator; }

  std::string title;
  std::vector<bool> taskbar_calls;
  int brought_to_front = 0;
  int processed_events = 0;
  toolkit::Point cursor{};
  // One full-HD screen with no panel (built by count: GCC 12 misreads an
  // initializer list here).
  std::vector<toolkit::Screen> screen_list =
      std::vector<toolkit::Screen>(1, toolkit::Screen{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}});
  toolkit::SystemColors colors{};
  std::string separator = "/";
};

// Behaves as the shell does: an add of an icon that is there, or a modify or
// delete of one that is not, is refused; while no shell runs, everything is.
class RecordingShell : public toolkit::NotifyShell {
 public:
  bool notify(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record) override;
  void set_callback(std::function<void(std::uint32_t, std::uint32_t)> cb) override {
    callback = std::move(cb);
  }
  void set_restart_callback(std::function<void()> cb) override { restart_callback = std::move(cb); }
  void set_menu(toolkit::PopupMenu* m) override { menu = m; }
  // A new shell starts with no icons and says so.
  void restart() {
    running = true;
    icon_present = false;
    if (restart_callback) restart_callback();
  }

  struct Call {
    toolkit::NotifyRequest request;
    toolkit::NotifyRecord record;
    bool accepted;
  };
  std::vector<Call> calls;
  bool icon_present = false;
  bool running = true;
  std::function<void(std::uint32_t, std::uint32_t)> callback;
  std::function<void()> restart_callback;
  toolkit::PopupMenu* menu = nullptr;
};

}  // namespace fakes
