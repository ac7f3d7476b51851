// The tray icon as a StatusNotifierItem on the session bus, registered with whichever watcher runs.
#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMenu;

namespace platform_qt {

class DBusMenu;

// One item at /StatusNotifierItem on a session-bus connection of its own (so
// that it never meets Qt's own tray objects), with its menu at /MenuBar. It
// registers with org.kde.StatusNotifierWatcher when one is on the bus, and
// again whenever a new one takes the name; `hosted` says whether a watcher
// took it and has a host to show it, and `on_hosted` tells of each change.
// Every property a panel reads answers, with an empty or zero value where
// there is nothing to say.
class StatusNotifierItem : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";
  // A bus connection that failed leaves the item inert: never hosted.
  StatusNotifierItem();
  ~StatusNotifierItem() override;

  // Whether a watcher with a host runs now, asked of the bus and waited for:
  // for a decision that cannot wait for the answer to come in.
  static bool host_runs_now();

  bool hosted() const { return hosted_; }
  std::function<void(bool)> on_hosted;
  // The panel's clicks: the primary one, the secondary (middle) one, and a
  // request for a menu where the panel shows none of its own.
  std::function<void()> on_activate, on_secondary, on_context;

  void set_tip(const QString& tip);
  // The pictures, one per size; `name` the installed theme icon's name (and
  // `theme_path` where it lies outside the desktop's icon folders), if any.
  void set_icon(std::vector<QImage> images, const QString& name, const QString& theme_path);
  // The menu to export; null for none.
  void set_menu(QMenu* menu);

  // The bus name panels reach the item by.
  QString service() const;

 private slots:
  void host_news();

 private:
  class Object;
  void watcher_owner(const QString& owner);
  void register_item();
  void ask_hosted();
  void set_hosted(bool hosted);
  void emit_signal(const char* name);

  QDBusConnection bus_;
  std::unique_ptr<Object> object_;
  std::unique_ptr<DBusMenu> menu_;
  std::unique_ptr<QDBusServiceWatcher> watch_;
  bool hosted_ = false;
  // Answers from an earlier watcher are dropped.
  unsigned generation_ = 0;
  QString tip_;
  QString icon_name_, theme_path_;
  std::vector<QImage> images_;
};

}  // namespace platform_qt
