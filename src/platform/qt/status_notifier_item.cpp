// The StatusNotifierItem object, its registration with the watcher and the watcher's comings and
// goings.
#include "platform/qt/status_notifier_item.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QtEndian>
#include <utility>

#include "platform/qt/dbus_menu.h"
#include "platform/qt/dbus_properties.h"

namespace platform_qt {

namespace {
// Presents the tray icon on the session bus and tracks whether a panel shows it. The constructor
// exports the object, then registers it with the watcher; each new watcher triggers a new
// registration, and a successful one is followed by asking whether a host is there. Panels pull
// the state through Object, which reads the item's fields, while the setters store a value and
// then send a signal without data. Calls to the watcher are asynchronous except in
// host_runs_now(), and generation_ ties each answer to the watcher it was asked of.
constexpr const char* kItem = "org.kde.StatusNotifierItem";
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
// Qt keeps connections by name within the process, so a second item alive at the same time would
// share this connection instead of getting its own.
constexpr const char* kConnectionName = "tindlewick-tray";

// One picture as the protocol carries it: ARGB32 in network byte order.
struct Pixmap {
  int width = 0, height = 0;
  QByteArray data;
};
using Pixmaps = QList<Pixmap>;
struct ToolTip {
  QString icon_name;
  Pixmaps icons;
  QString title, text;
};

// The order written here gives the signature (iiay) that kIntrospection declares; change both
// together.
QDBusArgument& operator<<(QDBusArgument& arg, const Pixmap& p) {
  arg.beginStructure();
  arg << p.width << p.height << p.data;
  arg.endStructure();
  return arg;
}
// Nothing here reads pictures back, but qDBusRegisterMetaType() needs both operators.
const QDBusArgument& operator>>(const QDBusArgument& arg, Pixmap& p) {
  arg.beginStructure();
  arg >> p.width >> p.height >> p.data;
  arg.endStructure();
  return arg;
}
QDBusArgument& operator<<(QDBusArgument& arg, const ToolTip& t) {
  arg.beginStructure();
  arg << t.icon_name << t.icons << t.title << t.text;
  arg.endStructure();
  return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, ToolTip& t) {
  arg.beginStructure();
  arg >> t.icon_name >> t.icons >> t.title >> t.text;
  arg.endStructure();
  return arg;
}

// The rows go out back to back without padding: a 24 x 24 image gives 24 * 24 * 4 = 2304 bytes.
Pixmap pixmap_of(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  Pixmap p{argb.width(), argb.height(), {}};
  // Widened before multiplying, so that the product is not computed in int.
  p.data.resize(qsizetype(argb.width()) * argb.height() * 4);
  uchar* out = reinterpret_cast<uchar*>(p.data.data());
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    // Opaque red, 0xFFFF0000, becomes the bytes FF FF 00 00 whatever the machine's own byte order.
    for (int x = 0; x < argb.width(); ++x, out += 4) qToBigEndian<quint32>(row[x], out);
  }
  return p;
}

// Kept in step by hand with properties() and handleMessage(): a name or type changed there has to
// change here too.
const char* const kIntrospection = R"xml(<interface name="org.kde.StatusNotifierItem">
  <property name="Category" type="s" access="read"/>
  <property name="Id" type="s" access="read"/>
  <property name="Title" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="WindowId" type="i" access="read"/>
  <property name="IconThemePath" type="s" access="read"/>
  <property name="Menu" type="o" access="read"/>
  <property name="ItemIsMenu" type="b" access="read"/>
  <property name="IconName" type="s" access="read"/>
  <property name="IconPixmap" type="a(iiay)" access="read"/>
  <property name="OverlayIconName" type="s" access="read"/>
  <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
  <property name="AttentionIconName" type="s" access="read"/>
  <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
  <property name="AttentionMovieName" type="s" access="read"/>
  <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
  <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
  <signal name="NewTitle"/>
  <signal name="NewIcon"/>
  <signal name="NewAttentionIcon"/>
  <signal name="NewOverlayIcon"/>
  <signal name="NewToolTip"/>
  <signal name="NewStatus"><arg name="status" type="s"/></signal>
</interface>
)xml";
}  // namespace
}  // namespace platform_qt

// The macro specialises a Qt template, so it must stand outside platform_qt, and before the first
// QVariant::fromValue() of these types. Pixmaps needs no line, since Qt covers lists of a declared
// type.
Q_DECLARE_METATYPE(platform_qt::Pixmap)
Q_DECLARE_METATYPE(platform_qt::ToolTip)

namespace platform_qt {

class StatusNotifierItem::Object : public QDBusVirtualObject {
 public:
  explicit Object(StatusNotifierItem& item) : item_(item) {}

  // Built afresh from the item's fields on each call, so a setter has no cached copy to refresh.
  // Without a menu, the path is /NO_DBUSMENU.
  QVariantMap properties() const {
    Pixmaps pixmaps;
    for (const QImage& image : item_.images_) pixmaps.push_back(pixmap_of(image));
    QString title = QGuiApplication::applicationDisplayName();
    if (title.isEmpty()) title = QCoreApplication::applicationName();
    return {
        {"Category", QStringLiteral("ApplicationStatus")},
        {"Id", QCoreApplication::applicationName()},
        {"Title", title},
        {"Status", QStringLiteral("Active")},
        // The clock's windows are not the item's: no window to raise.
        {"WindowId", 0},
        {"IconThemePath", item_.theme_path_},
        {"Menu", QVariant::fromValue(QDBusObjectPath(item_.menu_ ? kMenuPath : "/NO_DBUSMENU"))},
        {"ItemIsMenu", false},
        {"IconName", item_.icon_name_},
        {"IconPixmap", QVariant::fromValue(pixmaps)},
        {"OverlayIconName", QString()},
        {"OverlayIconPixmap", QVariant::fromValue(Pixmaps{})},
        {"AttentionIconName", QString()},
        {"AttentionIconPixmap", QVariant::fromValue(Pixmaps{})},
        {"AttentionMovieName", QString()},
        {"ToolTip", QVariant::fromValue(ToolTip{QString(), Pixmaps{}, item_.tip_, QString()})},
    };
  }

  // Returning false leaves the message unhandled, and Qt then answers the caller with an error.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString member = message.member();
    const QVariantList args = message.arguments();
    if (answer_properties(message, connection, properties())) return true;
    // Null means the member is no click; a pointer to an empty function means a known click that
    // nobody listens to, which still gets its reply.
    std::function<void()>* action = nullptr;
    if (member == QLatin1String("Activate")) action = &item_.on_activate;
    if (member == QLatin1String("SecondaryActivate")) action = &item_.on_secondary;
    if (member == QLatin1String("ContextMenu")) action = &item_.on_context;
    if (action == nullptr && member != QLatin1String("Scroll")) return false;
    // The reply goes first, so the panel does not wait while the action runs, however long that
    // takes.
    connection.send(message.createReply());
    if (action && *action) (*action)();
    return true;
  }
  QString introspect(const QString&) const override {
    return QString::fromLatin1(kIntrospection) + QLatin1String(kPropertiesIntrospection);
  }

 private:
  StatusNotifierItem& item_;
};

StatusNotifierItem::StatusNotifierItem()
    : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnectionName)) {
  qDBusRegisterMetaType<Pixmap>();
  qDBusRegisterMetaType<Pixmaps>();
  qDBusRegisterMetaType<ToolTip>();
  // object_ and watch_ stay null from here on; emit_signal(), set_menu() and the destructor test
  // object_ for this case.
  if (!bus_.isConnected()) return;
  object_ = std::make_unique<Object>(*this);
  // Exported before registering, because a panel may read the properties as soon as it hears of
  // the item.
  bus_.registerVirtualObject(kItemPath, object_.get(), QDBusConnection::SingleNode);
  // Watching starts before the check for a running watcher below; the other way round, one that
  // appeared in between would be missed.
  watch_ = std::make_unique<QDBusServiceWatcher>(kWatcher, bus_,
                                                 QDBusServiceWatcher::WatchForOwnerChange);
  connect(watch_.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& owner) { watcher_owner(owner); });
  for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
    bus_.connect(kWatcher, kWatcherPath, kWatcher, signal, this, SLOT(host_news()));
  if (bus_.interface()->isServiceRegistered(kWatcher)) register_item();
}

StatusNotifierItem::~StatusNotifierItem() {
  // The watch and the menu go while the connection is still up, and the path is freed before
  // object_ is destroyed with the members.
  watch_.reset();
  menu_.reset();
  if (object_) bus_.unregisterObject(kItemPath);
  QDBusConnection::disconnectFromBus(kConnectionName);
}

bool StatusNotifierItem::host_runs_now() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcher)) return false;
  QDBusMessage get =
      QDBusMessage::createMethodCall(kWatcher, kWatcherPath, kPropertiesInterface, "Get");
  get << QString::fromLatin1(kWatcher) << QStringLiteral("IsStatusNotifierHostRegistered");
  const QDBusMessage answer = bus.call(get, QDBus::Block, 2000);
  // Get wraps its result in a D-Bus variant, hence the two steps to the bool. An error, a timeout
  // after 2000 ms or an empty answer counts as no host.
  return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
         answer.arguments()[0].value<QDBusVariant>().variant().toBool();
}

QString StatusNotifierItem::service() const {
  return bus_.baseService();
}

void StatusNotifierItem::watcher_owner(const QString& owner) {
  // Counted on loss as well as on arrival: a reply asked for at generation 3 is dropped once this
  // makes it 4. In a direct handover, hosted_ keeps its value until the new watcher answers.
  ++generation_;
  if (owner.isEmpty()) {
    set_hosted(false);
    return;
  }
  register_item();
}

void StatusNotifierItem::register_item() {
  QDBusMessage call = QDBusMessage::createMethodCall(kWatcher, kWatcherPath, kWatcher,
                                                     "RegisterStatusNotifierItem");
  call << service();
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this,
          [this, pending, generation = generation_] {
            // Deferred, because the call watcher is still emitting finished().
            pending->deleteLater();
            if (generation != generation_) return;
            if (pending->isError()) {
              set_hosted(false);
              return;
            }
            // Being registered does not prove that a host is there to show the item.
            ask_hosted();
          });
}

void StatusNotifierItem::host_news() {
  // Asked anew rather than inferred from the signal: when one host leaves, another may remain.
  ask_hosted();
}

void StatusNotifierItem::ask_hosted() {
  QDBusMessage get =
      QDBusMessage::createMethodCall(kWatcher, kWatcherPath, kPropertiesInterface, "Get");
  get << QString::fromLatin1(kWatcher) << QStringLiteral("IsStatusNotifierHostRegistered");
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this,
          [this, pending, generation = generation_] {
            pending->deleteLater();
            if (generation != generation_) return;
            QDBusPendingReply<QDBusVariant> reply = *pending;
            set_hosted(!reply.isError() && reply.value().variant().toBool());
          });
}

void StatusNotifierItem::set_hosted(bool hosted) {
  if (hosted == hosted_) return;
  // Stored before the callback, so that hosted() already gives the new value inside it. As the
  // state starts false, a first answer of false is not reported.
  hosted_ = hosted;
  if (on_hosted) on_hosted(hosted);
}

void StatusNotifierItem::emit_signal(const char* name) {
  if (!object_) return;
  bus_.send(QDBusMessage::createSignal(kItemPath, kItem, name));
}

void StatusNotifierItem::set_tip(const QString& tip) {
  if (tip == tip_) return;
  tip_ = tip;
  emit_signal("NewToolTip");
}

void StatusNotifierItem::set_icon(std::vector<QImage> images, const QString& name,
                                  const QString& theme_path) {
  images_ = std::move(images);
  icon_name_ = name;
  theme_path_ = theme_path;
  emit_signal("NewIcon");
}

void StatusNotifierItem::set_menu(QMenu* menu) {
  // The old menu must leave kMenuPath first; assigning directly would construct the new one while
  // the old still held the path.
  menu_.reset();
  if (menu && object_) menu_ = std::make_unique<DBusMenu>(bus_, kMenuPath, *menu);
}

}  // namespace platform_qt
