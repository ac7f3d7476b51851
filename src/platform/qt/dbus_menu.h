// A QMenu's actions exported over D-Bus as com.canonical.dbusmenu, for tray panels.
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QSet>

namespace platform_qt {

// Exports one flat QMenu at a path: its actions in order, each with its label,
// visibility, enabling and check mark; a separator as a separator. Changes
// are told to the panel once per event-loop round: a changed action with
// ItemsPropertiesUpdated, which panels apply in place, an added or removed
// one with LayoutUpdated, after which they build the menu anew. A "clicked" event triggers the
// action after the call is answered, so a pick that ends the program still answers the panel.
class DBusMenu : public QDBusVirtualObject {
 public:
  static constexpr const char* kInterface = "com.canonical.dbusmenu";
  DBusMenu(QDBusConnection connection, QString path, QMenu& menu);
  ~DBusMenu() override;
  DBusMenu(const DBusMenu&) = delete;
  DBusMenu& operator=(const DBusMenu&) = delete;

  const QString& path() const { return path_; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
  QString introspect(const QString& path) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int id_of(QAction* action);
  QAction* action_of(int id) const;
  QVariantMap properties_of(QAction* action) const;
  QDBusArgument layout(int id, int depth) const;
  // Null for an action added or removed.
  void changed(QAction* action);
  void tell();

  QDBusConnection connection_;
  QString path_;
  QPointer<QMenu> menu_;
  // Ids stay with their action for as long as it lives; 0 is the menu itself.
  QHash<QAction*, int> ids_;
  int next_id_ = 1;
  uint revision_ = 1;
  bool change_posted_ = false;
  bool layout_changed_ = false;
  QSet<QAction*> changed_;
};

}  // namespace platform_qt
