// Qt implementations of the timer, dialog, desktop and sound services (the tray: notify_shell.h).
#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "toolkit/desktop.h"
#include "toolkit/dialogs.h"
#include "toolkit/sound.h"
#include "toolkit/steady_time.h"
#include "toolkit/tick_rhythm.h"
#include "toolkit/timer_host.h"

class QTimer;

namespace platform_qt {

// Each timer is a one-shot precise QTimer set again after every tick at the
// time its rhythm says, so that ticks can be left out without moving it.
class QtTimerHost : public toolkit::TimerHost {
 public:
  // `steady_now`: nanoseconds on the steady clock; a test passes a clock it sets.
  explicit QtTimerHost(std::function<std::int64_t()> steady_now = toolkit::steady_ns)
      : steady_now_(std::move(steady_now)) {}
  ~QtTimerHost() override;
  Handle start(int interval_ms, std::function<void()> tick) override;
  void stop(Handle handle) override;
  bool skip(Handle handle, int ticks) override;
  // The Qt timer behind a handle, or nullptr.
  const QTimer* timer(Handle handle) const;

 private:
  struct Entry {
    QTimer* timer;
    toolkit::TickRhythm rhythm;  // in steady-clock nanoseconds
    std::function<void()> tick;
  };
  void fire(Handle handle);
  void arm(Entry& entry);

  std::function<std::int64_t()> steady_now_;
  std::map<Handle, Entry> timers_;
  Handle next_ = 1;
  // The timer whose tick runs now, and timers stopped from their own tick.
  QTimer* firing_ = nullptr;
  std::vector<QPointer<QTimer>> retired_;
};

class QtDialogs : public toolkit::Dialogs {
 public:
  std::optional<toolkit::ColorValue> choose_color(toolkit::ColorValue initial,
                                                  toolkit::CustomColors& custom,
                                                  bool full_open) override;
  void error_box(std::string_view title, std::string_view text) override;
};

class QtDesktop : public toolkit::Desktop {
 public:
  void set_application_title(std::string_view title) override;
  void set_taskbar_button_visible(bool visible) override;
  void bring_to_front() override;
  void process_pending_events() override;
  toolkit::Point cursor_pos() const override;
  std::vector<toolkit::Screen> screens() const override;
  toolkit::SystemColors system_colors() const override;
  std::string date_separator() const override;

  bool taskbar_button_visible() const { return taskbar_button_visible_; }
  // Called when the taskbar choice changes, so windows can re-flag.
  std::function<void(bool)> on_taskbar_change;
  // Prints the line on stderr unless it was printed before.
  void say_once(const std::string& line);

 private:
  bool taskbar_button_visible_ = true;
  std::set<std::string> said_;
};

// The separator a short date format puts between its fields: the first
// character that is neither a field letter, a quote nor a blank; "/" if none.
std::string date_separator_of(const QString& short_date_format);

// Beep through Qt; the chime through whatever player the program installs.
class QtSound : public toolkit::Sound {
 public:
  void play_chime() override {
    if (chime) chime();
  }
  void beep() override;
  std::function<void()> chime;
};

}  // namespace platform_qt
