// Win32 implementations of the clock, timer, sound, dialog and desktop services.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <span>

#include "toolkit/bitmap.h"
#include "toolkit/clock.h"
#include "toolkit/desktop.h"
#include "toolkit/dialogs.h"
#include "toolkit/sound.h"
#include "toolkit/tick_rhythm.h"
#include "toolkit/timer_host.h"

namespace platform_win32 {

class Win32Clock : public toolkit::Clock {
 public:
  runtime::LocalDateTime now() const override;
  std::uint32_t utc_ms_since_midnight() const override;
  std::int64_t monotonic_ms() const override;
};

// SetTimer timers on one hidden window of the user-interface thread. Each is
// set again after every tick for the time its rhythm says, so that ticks can
// be left out without waking the program for them.
class Win32TimerHost : public toolkit::TimerHost {
 public:
  explicit Win32TimerHost(HWND window) : window_(window) {}
  ~Win32TimerHost() override;
  Handle start(int interval_ms, std::function<void()> tick) override;
  void stop(Handle handle) override;
  bool skip(Handle handle, int ticks) override;
  // WM_TIMER of the window: runs the tick of that timer, if still running.
  void fire(UINT_PTR id);

 private:
  struct Entry {
    toolkit::TickRhythm rhythm;  // in steady-clock nanoseconds
    std::function<void()> tick;
    bool armed = false;
  };
  void arm(Handle handle, Entry& entry);

  HWND window_;
  std::map<Handle, Entry> timers_;
  Handle next_ = 1;
};

// The chime is the program's WAVE resource "DING".
class Win32Sound : public toolkit::Sound {
 public:
  void play_chime() override;
  void beep() override;
};

class Win32Dialogs : public toolkit::Dialogs {
 public:
  std::optional<toolkit::ColorValue> choose_color(toolkit::ColorValue initial,
                                                  toolkit::CustomColors& custom,
                                                  bool full_open) override;
  void error_box(std::string_view title, std::string_view text) override;
  // The window dialogs belong to (the main window once it exists).
  HWND owner = nullptr;
};

class Win32Desktop : public toolkit::Desktop {
 public:
  explicit Win32Desktop(HWND app_window) : app_window_(app_window) {}
  void set_application_title(std::string_view title) override;
  void set_taskbar_button_visible(bool visible) override;
  void bring_to_front() override;
  void process_pending_events() override;
  toolkit::Point cursor_pos() const override;
  std::vector<toolkit::Screen> screens() const override;
  toolkit::SystemColors system_colors() const override;
  std::string date_separator() const override;

  bool taskbar_button_visible() const { return taskbar_button_visible_; }
  // Called when the taskbar choice changes, so the windows can re-style.
  std::function<void()> on_taskbar_change;
  // The window brought to the foreground (the main window once it exists).
  HWND front_window = nullptr;

 private:
  HWND app_window_;
  bool taskbar_button_visible_ = true;
};

// Copies a bitmap to a device context with its top-left at device (x, y),
// each pixel an exact `scale` x `scale` block.
void blit(HDC dc, int x, int y, const toolkit::Bitmap& bitmap, int scale = 1);
// The same for only a part of it (in the bitmap's pixels), in its place.
void blit(HDC dc, int x, int y, const toolkit::Bitmap& bitmap, const toolkit::Rect& part,
          int scale = 1);

}  // namespace platform_win32
