// Qt implementations of the timer, dialog, desktop, sound and tray services.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <functional>
#include <map>
#include <memory>

#include "toolkit/desktop.h"
#include "toolkit/dialogs.h"
#include "toolkit/notify_shell.h"
#include "toolkit/sound.h"
#include "toolkit/timer_host.h"

class QTimer;

namespace qtfe {

class QtTimerHost : public toolkit::TimerHost {
 public:
  ~QtTimerHost() override;
  Handle start(int interval_ms, std::function<void()> tick) override;
  void stop(Handle handle) override;
  // The Qt timer behind a handle, or nullptr.
  const QTimer* timer(Handle handle) const;

 private:
  std::map<Handle, QTimer*> timers_;
  Handle next_ = 1;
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
  std::vector<toolkit::Rect> screens() const override;
  toolkit::SystemColors system_colors() const override;
  std::string date_separator() const override;

  bool taskbar_button_visible() const { return taskbar_button_visible_; }
  // Called when the taskbar choice changes, so windows can re-flag.
  std::function<void(bool)> on_taskbar_change;

 private:
  bool taskbar_button_visible_ = true;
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

// The notification-area icon on QSystemTrayIcon. Refusals follow the shell's
// rules: add of a present icon, modify or delete of an absent one.
class QtNotifyShell : public toolkit::NotifyShell {
 public:
  QtNotifyShell();
  ~QtNotifyShell() override;
  bool notify(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record) override;
  void set_callback(std::function<void(std::uint32_t, std::uint32_t)> callback) override;
  // The picture for an icon handle in a record (handles are the program's).
  std::function<QIcon(std::uint32_t)> icon_for_handle;

 private:
  void apply(const toolkit::NotifyRecord& record);
  std::unique_ptr<QSystemTrayIcon> tray_;
  std::function<void(std::uint32_t, std::uint32_t)> callback_;
};

}  // namespace qtfe
