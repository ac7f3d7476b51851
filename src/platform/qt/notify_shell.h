// The notification-area icon on QSystemTrayIcon, behind the model's notify-shell service.
#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/qt/tray_menu.h"
#include "toolkit/notify_shell.h"

namespace platform_qt {

// The notification-area icon on QSystemTrayIcon. Refusals follow the shell's
// rules: add of a present icon, modify or delete of an absent one. An added
// icon stays added while no tray runs, and Qt docks it whenever one appears.
// The menu set for panels is the icon's context menu, which Qt exports when it
// put the icon on a panel over D-Bus; on an XEmbed tray, where Qt would pop
// that menu up itself, a right press goes to the model instead.
class QtNotifyShell : public toolkit::NotifyShell {
 public:
  QtNotifyShell();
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

  // The Qt icon while ours is added, else null.
  QSystemTrayIcon* tray_icon() const { return tray_.get(); }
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
  void post(std::array<std::uint32_t, 2> events);
  bool carry_out(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record);
  struct Deferred {
    toolkit::NotifyRequest request;
    toolkit::NotifyRecord record;
  };
  bool deferring_ = false;
  bool noted_present_ = false;
  std::vector<Deferred> deferred_;
  // Made with the first menu and kept: Qt's exported menu refers to it for
  // as long as the icon lives. It goes after the icon.
  std::unique_ptr<QMenu> panel_menu_;
  std::unique_ptr<TrayMenu> panel_items_;
  std::unique_ptr<QSystemTrayIcon> tray_;
  // Watches Qt's icon window for double clicks and right presses while ours is added.
  std::unique_ptr<QObject> icon_window_watch_;
  std::function<void(std::uint32_t, std::uint32_t)> callback_;
  std::uint32_t callback_message_ = 0;
  bool callbacks_on_ = false;
  // Posted callbacks die with the shell.
  QObject posted_;
};

}  // namespace platform_qt
