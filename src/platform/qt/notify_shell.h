// The notification-area icon on QSystemTrayIcon, behind the model's notify-shell service.
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/qt/status_notifier_item.h"
#include "platform/qt/tray_menu.h"
#include "toolkit/notify_shell.h"

namespace platform_qt {

// The notification-area icon, shown one way at a time: as our own
// StatusNotifierItem while a watcher with a host took it, else (on X11) as
// Qt's XEmbed icon, which Qt docks whenever an XEmbed tray appears. Qt's own
// tray picks its kind once per process, when its first icon is made, so the
// item is ours and Qt's icon is only ever made while no host runs. Refusals
// follow the shell's rules: add of a present icon, modify or delete of an
// absent one. An added icon stays added while no tray runs. The menu set for
// panels is exported with the item; on an XEmbed tray a right press goes to
// the model.
class QtNotifyShell : public toolkit::NotifyShell {
 public:
  // Where Qt's icon may stand in for the item: on X11 only (elsewhere Qt's
  // icon would be a second item), or everywhere, for tests on any platform.
  enum class Fallback { OnX11, Always };
  explicit QtNotifyShell(Fallback fallback = Fallback::OnX11);
  ~QtNotifyShell() override;
  bool notify(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record) override;
  // From now until the event loop runs, requests are answered as they will
  // be and carried out then: the icon is not needed before the main window
  // is up, and making it costs a session-bus round (or a bus's start).
  void defer_until_event_loop();
  void set_callback(std::function<void(std::uint32_t, std::uint32_t)> callback) override;
  void set_menu(toolkit::PopupMenu* menu) override;
  // Runs a menu item picked in a panel, as the front-end runs a pick in its
  // own menus.
  std::function<void(toolkit::MenuItem&)> pick_item;
  // The picture for an icon handle in a record; a null QIcon for a handle it
  // does not know, which shows the application's window icon instead.
  std::function<QIcon(std::uint32_t)> icon_for_handle;

  // The Qt icon while ours is added and shown that way, else null.
  QSystemTrayIcon* tray_icon() const { return tray_.get(); }
  // The item while ours is added, else null.
  StatusNotifierItem* item() const { return item_.get(); }
  // The menu panels are handed, once a model menu was set; else null.
  QMenu* panel_menu() const { return panel_menu_.get(); }
  // What Qt reports, as the shell's mouse events: Qt tells of presses only,
  // so each is replayed as the press and then the release. They are posted,
  // not called: a menu they open runs its own event loop, and a tray that
  // goes away meanwhile takes Qt's icon window, which must then not be
  // inside its own press handler.
  void activated(QSystemTrayIcon::ActivationReason reason);
  // A double click of the right or middle button on Qt's icon window, which
  // Qt reports to no one: as the shell's double-click event and the release.
  void double_clicked(Qt::MouseButton button);

 private:
  void apply(const toolkit::NotifyRecord& record);
  // Makes or drops Qt's icon as the item is hosted or not.
  void follow_host();
  void make_tray_icon();
  void post(std::array<std::uint32_t, 2> events);
  bool carry_out(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record);
  struct Deferred {
    toolkit::NotifyRequest request;
    toolkit::NotifyRecord record;
  };
  bool deferring_ = false;
  bool noted_present_ = false;
  std::vector<Deferred> deferred_;
  // Made with the first menu and kept: the item's exported menu refers to it
  // for as long as the item lives. It goes after the item.
  std::unique_ptr<QMenu> panel_menu_;
  std::unique_ptr<TrayMenu> panel_items_;
  std::unique_ptr<StatusNotifierItem> item_;
  std::unique_ptr<QSystemTrayIcon> tray_;
  bool fallback_allowed_;
  bool added_ = false;
  // The icon as last set, for Qt's icon made later.
  QString tip_;
  QIcon icon_;
  // Watches Qt's icon window for double clicks while Qt's icon is made.
  std::unique_ptr<QObject> icon_window_watch_;
  std::function<void(std::uint32_t, std::uint32_t)> callback_;
  std::uint32_t callback_message_ = 0;
  bool callbacks_on_ = false;
  // Posted callbacks die with the shell.
  QObject posted_;
};

}  // namespace platform_qt
