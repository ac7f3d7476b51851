// The tray menu's dbusmenu object: layout, properties, events and change signals.
#include "platform/qt/dbus_menu.h"

#include <QAction>
#include <QActionEvent>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMetaObject>
#include <utility>

#include "platform/qt/dbus_properties.h"

namespace platform_qt {

namespace {
// Qt marks a mnemonic with '&', dbusmenu with '_'.
QString dbus_label(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // "&Open" becomes "_Open" and "Save && Quit" becomes "Save & Quit". An '&' at the very end has
    // nothing to mark and is kept as it is. A literal '_' is doubled below, so it is not taken for
    // a mnemonic.
    if (c == u'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != u'&') out += u'_';
      out += text[i];
    } else if (c == u'_') {
      out += QStringLiteral("__");
    } else {
      out += c;
    }
  }
  return out;
}

void put_map(QDBusArgument& arg, const QVariantMap& map) {
  // The key and value types are declared up front, so even an empty map goes out with the
  // signature a{sv}.
  arg.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QDBusVariant>());
  for (auto it = map.begin(); it != map.end(); ++it) {
    arg.beginMapEntry();
    arg << it.key() << QDBusVariant(it.value());
    arg.endMapEntry();
  }
  arg.endMap();
}

// One item's id and properties, as GetGroupProperties lists them.
struct ItemProperties {
  int id = 0;
  QVariantMap properties;
};
// The order of writing makes the signature (ia{sv}), which has to match the introspection text and
// the reading operator below.
QDBusArgument& operator<<(QDBusArgument& arg, const ItemProperties& item) {
  arg.beginStructure();
  arg << item.id << item.properties;
  arg.endStructure();
  return arg;
}
// qDBusRegisterMetaType needs both directions, so the reading operator must exist although this
// object only sends the type.
const QDBusArgument& operator>>(const QDBusArgument& arg, ItemProperties& item) {
  arg.beginStructure();
  arg >> item.id >> item.properties;
  arg.endStructure();
  return arg;
}

// Properties an item no longer has, as ItemsPropertiesUpdated lists them.
struct RemovedProperties {
  int id = 0;
  QStringList names;
};
QDBusArgument& operator<<(QDBusArgument& arg, const RemovedProperties& item) {
  arg.beginStructure();
  arg << item.id << item.names;
  arg.endStructure();
  return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, RemovedProperties& item) {
  arg.beginStructure();
  arg >> item.id >> item.names;
  arg.endStructure();
  return arg;
}

// An array from the bus may arrive as a QDBusArgument not yet unpacked, or already as a list; both
// end up as plain ints.
QList<int> ints_of(const QVariant& v) {
  if (v.canConvert<QDBusArgument>()) return qdbus_cast<QList<int>>(v.value<QDBusArgument>());
  return v.value<QList<int>>();
}

// Written by hand, as a virtual object has no slots for Qt to describe. The signatures must agree
// with what handleMessage reads and sends.
const char* const kIntrospection = R"xml(<interface name="com.canonical.dbusmenu">
  <method name="GetLayout"><arg type="i" direction="in"/><arg type="i" direction="in"/>
    <arg type="as" direction="in"/><arg type="u" direction="out"/>
    <arg type="(ia{sv}av)" direction="out"/></method>
  <method name="GetGroupProperties"><arg type="ai" direction="in"/><arg type="as" direction="in"/>
    <arg type="a(ia{sv})" direction="out"/></method>
  <method name="GetProperty"><arg type="i" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method>
  <method name="Event"><arg type="i" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="in"/><arg type="u" direction="in"/></method>
  <method name="EventGroup"><arg type="a(isvu)" direction="in"/><arg type="ai" direction="out"/></method>
  <method name="AboutToShow"><arg type="i" direction="in"/><arg type="b" direction="out"/></method>
  <method name="AboutToShowGroup"><arg type="ai" direction="in"/><arg type="ai" direction="out"/>
    <arg type="ai" direction="out"/></method>
  <signal name="ItemsPropertiesUpdated"><arg type="a(ia{sv})"/><arg type="a(ias)"/></signal>
  <signal name="LayoutUpdated"><arg type="u"/><arg type="i"/></signal>
  <signal name="ItemActivationRequested"><arg type="i"/><arg type="u"/></signal>
  <property name="Version" type="u" access="read"/>
  <property name="TextDirection" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="IconThemePath" type="as" access="read"/>
</interface>
)xml";
}  // namespace
}  // namespace platform_qt

// The macro must stand at global scope and before the first QVariant that holds these types, which
// is why the namespace closes and opens again around it.
Q_DECLARE_METATYPE(platform_qt::ItemProperties)
Q_DECLARE_METATYPE(platform_qt::RemovedProperties)

namespace platform_qt {

DBusMenu::DBusMenu(QDBusConnection connection, QString path, QMenu& menu)
    : connection_(std::move(connection)), path_(std::move(path)), menu_(&menu) {
  // The lists are registered as well as their elements, since the lists are what gets sent. All of
  // it comes before the object is exported, so the first call can already be answered.
  qDBusRegisterMetaType<ItemProperties>();
  qDBusRegisterMetaType<QList<ItemProperties>>();
  qDBusRegisterMetaType<RemovedProperties>();
  qDBusRegisterMetaType<QList<RemovedProperties>>();
  menu.installEventFilter(this);
  connection_.registerVirtualObject(path_, this, QDBusConnection::SingleNode);
}

DBusMenu::~DBusMenu() {
  connection_.unregisterObject(path_);
  if (menu_) menu_->removeEventFilter(this);
}

// Numbers an action on first sight and keeps the number until the action leaves the menu. Id 0
// means the menu itself in layout(), and a lookup of an unnumbered action also yields 0, so
// numbering has to start above 0.
int DBusMenu::id_of(QAction* action) {
  auto it = ids_.find(action);
  if (it == ids_.end()) it = ids_.insert(action, next_id_++);
  return it.value();
}

// A pure lookup that numbers nothing: an action not yet seen by id_of would compare as 0.
QAction* DBusMenu::action_of(int id) const {
  if (!menu_) return nullptr;
  for (QAction* action : menu_->actions())
    if (ids_.value(action) == id) return action;
  return nullptr;
}

// A separator carries only its type and visibility. The toggle entries appear only for checkable
// actions, so their presence marks an item as checkable.
QVariantMap DBusMenu::properties_of(QAction* action) const {
  QVariantMap props;
  if (action->isSeparator()) {
    props["type"] = QStringLiteral("separator");
  } else {
    props["label"] = dbus_label(action->text());
    props["enabled"] = action->isEnabled();
    if (action->isCheckable()) {
      props["toggle-type"] = QStringLiteral("checkmark");
      props["toggle-state"] = action->isChecked() ? 1 : 0;
    }
  }
  props["visible"] = action->isVisible();
  return props;
}

// Builds (ia{sv}av): id, properties, then children, each a variant holding the same structure.
// Depth 0 gives no children and 1 the direct ones; -1 counts down to -2 and never meets 0, so it
// means no limit. The recursion still ends, because only id 0 lists children. An unknown id yields
// empty properties.
QDBusArgument DBusMenu::layout(int id, int depth) const {
  QDBusArgument arg;
  arg.beginStructure();
  arg << id;
  QVariantMap props;
  QList<QAction*> children;
  if (id == 0) {
    props["children-display"] = QStringLiteral("submenu");
    if (menu_ && depth != 0) children = menu_->actions();
  } else if (QAction* action = action_of(id)) {
    props = properties_of(action);
  }
  put_map(arg, props);
  arg.beginArray(QMetaType::fromType<QDBusVariant>());
  for (QAction* child : children)
    arg << QDBusVariant(QVariant::fromValue(layout(ids_.value(child), depth - 1)));
  arg.endArray();
  arg.endStructure();
  return arg;
}

bool DBusMenu::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  const QString member = message.member();
  const QVariantList args = message.arguments();
  auto reply = [&](const QVariantList& out) {
    connection.send(message.createReply(out));
    return true;
  };
  // Numbers the actions before any answer, because the code below only looks ids up. Without this
  // a new action would go out under id 0, the menu's own.
  if (menu_)
    for (QAction* action : menu_->actions()) id_of(action);
  // The C++ types decide the wire types: 3u goes out as u and the QStringList as an array of
  // strings, as the introspection declares.
  const QVariantMap props{{"Version", 3u},
                          {"TextDirection", QStringLiteral("ltr")},
                          {"Status", QStringLiteral("normal")},
                          {"IconThemePath", QStringList{}}};
  if (answer_properties(message, connection, props)) return true;
  if (member == QLatin1String("GetLayout") && args.size() >= 2) {
    return reply({revision_, QVariant::fromValue(layout(args[0].toInt(), args[1].toInt()))});
  }
  if (member == QLatin1String("GetGroupProperties") && !args.isEmpty()) {
    // An empty list asks for all items. Ids that match no action are left out of the answer rather
    // than reported.
    QList<int> ids = ints_of(args[0]);
    if (ids.isEmpty() && menu_)
      for (QAction* action : menu_->actions()) ids.push_back(ids_.value(action));
    QList<ItemProperties> items;
    for (int id : ids)
      if (QAction* action = action_of(id)) items.push_back({id, properties_of(action)});
    return reply({QVariant::fromValue(items)});
  }
  if (member == QLatin1String("GetProperty") && args.size() == 2) {
    QAction* action = action_of(args[0].toInt());
    // An unknown id gives an empty map, so it ends in the same error as an unknown property name.
    const QVariantMap props = action ? properties_of(action) : QVariantMap{};
    if (!props.contains(args[1].toString())) {
      connection.send(message.createErrorReply(QDBusError::InvalidArgs, "no such property"));
      return true;
    }
    // The QDBusVariant wrapper makes the reply a variant, as declared; the bare value would go out
    // under its own type.
    return reply({QVariant::fromValue(QDBusVariant(props[args[1].toString()]))});
  }
  // Both calls are reduced to one list of id and event name, then handled alike.
  if (member == QLatin1String("Event") || member == QLatin1String("EventGroup")) {
    QList<std::pair<int, QString>> events;
    if (member == QLatin1String("Event") && args.size() >= 2) {
      events.push_back({args[0].toInt(), args[1].toString()});
    } else if (!args.isEmpty() && args[0].canConvert<QDBusArgument>()) {
      // Keep this const: on a non-const argument, beginStructure() and the end calls would pick
      // the overloads for writing. The data and time fields go unused but must be read to reach
      // the next entry.
      const QDBusArgument in = args[0].value<QDBusArgument>();
      in.beginArray();
      while (!in.atEnd()) {
        int id = 0;
        QString name;
        QDBusVariant data;
        uint time = 0;
        in.beginStructure();
        in >> id >> name >> data >> time;
        in.endStructure();
        events.push_back({id, name});
      }
      in.endArray();
    }
    QList<int> unknown;
    for (const auto& [id, name] : events) {
      QPointer<QAction> action = action_of(id);
      if (!action) {
        unknown.push_back(id);
        continue;
      }
      if (name != QLatin1String("clicked")) continue;
      // Queued so that the reply goes out first; an action that opens a dialog would otherwise
      // keep the caller waiting. By the time it runs the action may be deleted or disabled, hence
      // the QPointer and the second test.
      QMetaObject::invokeMethod(
          menu_,
          [action] {
            if (action && action->isEnabled()) action->trigger();
          },
          Qt::QueuedConnection);
    }
    // Event is declared without a result, so an unknown id is reported only for EventGroup.
    if (member == QLatin1String("Event")) return reply({});
    return reply({QVariant::fromValue(unknown)});
  }
  // False says that nothing needs fetching again before the menu shows; changes are signalled as
  // they happen.
  if (member == QLatin1String("AboutToShow")) return reply({false});
  if (member == QLatin1String("AboutToShowGroup"))
    return reply({QVariant::fromValue(QList<int>{}), QVariant::fromValue(QList<int>{})});
  return false;
}

QString DBusMenu::introspect(const QString&) const {
  return QString::fromLatin1(kIntrospection) + QLatin1String(kPropertiesIntrospection);
}

bool DBusMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menu_) {
    const auto type = event->type();
    // The cast is valid for these three event types only, so other events leave the action null.
    QAction* action = type == QEvent::ActionAdded || type == QEvent::ActionRemoved ||
                              type == QEvent::ActionChanged
                          ? static_cast<QActionEvent*>(event)->action()
                          : nullptr;
    // Forgetting the id here means that a later action at the same address gets a fresh number.
    if (type == QEvent::ActionRemoved) ids_.remove(action);
    if (type == QEvent::ActionChanged) changed(action);
    if (type == QEvent::ActionAdded || type == QEvent::ActionRemoved) changed(nullptr);
  }
  return false;
}

// Null stands for a change of the list itself. The first change posts one tell() and later ones
// only add to the record, so three captions changed in one go make one signal.
void DBusMenu::changed(QAction* action) {
  if (action)
    changed_.insert(action);
  else
    layout_changed_ = true;
  if (change_posted_) return;
  change_posted_ = true;
  QMetaObject::invokeMethod(
      this, [this] { tell(); }, Qt::QueuedConnection);
}

void DBusMenu::tell() {
  // Cleared before sending, so a change that arrives from here on posts a new call.
  change_posted_ = false;
  const QSet<QAction*> actions = std::exchange(changed_, {});
  // A new layout makes clients read the items again with their properties, so the single changes
  // are dropped. The 0 in the signal names the root, meaning the whole menu.
  if (std::exchange(layout_changed_, false)) {
    ++revision_;
    QDBusMessage signal = QDBusMessage::createSignal(path_, kInterface, "LayoutUpdated");
    signal << revision_ << 0;
    connection_.send(signal);
    return;
  }
  QList<ItemProperties> updated;
  if (menu_)
    for (QAction* action : menu_->actions())
      if (actions.contains(action)) updated.push_back({id_of(action), properties_of(action)});
  if (updated.isEmpty()) return;
  QDBusMessage signal = QDBusMessage::createSignal(path_, kInterface, "ItemsPropertiesUpdated");
  // Hidden items stay listed with visible false: nothing is removed.
  signal << QVariant::fromValue(updated) << QVariant::fromValue(QList<RemovedProperties>{});
  connection_.send(signal);
}

}  // namespace platform_qt
