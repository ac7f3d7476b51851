// The tray adapter: the shell's requests on a QSystemTrayIcon, Qt's clicks as the shell's events.
#include "platform/qt/notify_shell.h"

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <utility>

#include "platform/qt/installed_icon.h"
#include "platform/qt/tray_pictures.h"

namespace platform_qt {

namespace {
using Flag = toolkit::NotifyFlag;
using Mouse = toolkit::NotifyMouse;

// Qt's icon window, made anew whenever an XEmbed tray starts, is known by the
// object name Qt gives it.
bool is_icon_window(const QObject* object) {
  return object->objectName() == QLatin1String("QSystemTrayIconSys");
}

// Qt makes a press that follows a press of the same button within the
// double-click time a double click, and hands the window only that. Its
// XEmbed icon window reports a double click of the left button alone, so a
// right click soon after another (the menu closed, then asked for again)
// would open nothing.
class IconWindowWatch : public QObject {
 public:
  explicit IconWindowWatch(QtNotifyShell& shell) : shell_(shell) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick && is_icon_window(watched))
      shell_.double_clicked(static_cast<QMouseEvent*>(event)->button());
    return false;
  }

 private:
  QtNotifyShell& shell_;
};
}  // namespace

QtNotifyShell::QtNotifyShell(Fallback fallback)
    : fallback_allowed_(fallback == Fallback::Always ||
                        QGuiApplication::platformName() == QLatin1String("xcb")) {}

QtNotifyShell::~QtNotifyShell() = default;

void QtNotifyShell::apply(const toolkit::NotifyRecord& record) {
  const std::uint32_t flags = record.u32(toolkit::NotifyRecord::kFlags);
  if (flags & Flag::kMessage) {
    callbacks_on_ = true;
    callback_message_ = record.u32(toolkit::NotifyRecord::kCallback);
  }
  if (flags & Flag::kTip) {
    const auto tip = record.tip();
    tip_ = QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size()));
    if (tray_) tray_->setToolTip(tip_);
    item_->set_tip(tip_);
  }
  if (flags & Flag::kIcon) {
    QIcon icon;
    if (icon_for_handle) icon = icon_for_handle(record.u32(toolkit::NotifyRecord::kIcon));
    if (icon.isNull()) icon = QApplication::windowIcon();
    // The picture at its own size, drawn again at the sizes panels use.
    const QList<QSize> sizes = icon.availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.front();
    const QImage picture = icon.pixmap(size).toImage();
    icon_ = picture.isNull() ? icon : tray_icon_of(picture);
    if (tray_) tray_->setIcon(icon_);
    static const InstalledIcon installed =
        installed_icon(QStringLiteral(TW_APP_ID), QCoreApplication::applicationDirPath());
    item_->set_icon(tray_images(picture), installed.name, installed.theme_path);
  }
}

void QtNotifyShell::make_tray_icon() {
  tray_ = std::make_unique<QSystemTrayIcon>();
  tray_->setObjectName("TrayIcon");
  icon_window_watch_ = std::make_unique<IconWindowWatch>(*this);
  tray_->setToolTip(tip_);
  tray_->setIcon(icon_);
  QObject::connect(tray_.get(), &QSystemTrayIcon::activated,
                   [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
  // With no tray running yet Qt keeps the icon and docks it as soon as
  // a tray appears, and again when the tray restarts.
  tray_->show();
}

void QtNotifyShell::follow_host() {
  // Qt's icon is made only while no host runs: made with one, it would be
  // another item, and Qt would keep to that kind for good.
  const bool want =
      added_ && fallback_allowed_ && !item_->hosted() && !StatusNotifierItem::host_runs_now();
  if (want && !tray_) make_tray_icon();
  if (!want && tray_ && item_->hosted()) {
    tray_.reset();
    icon_window_watch_.reset();
  }
}

void QtNotifyShell::defer_until_event_loop() {
  if (deferring_) return;
  deferring_ = true;
  noted_present_ = added_;
  QMetaObject::invokeMethod(
      &posted_,
      [this] {
        deferring_ = false;
        std::vector<Deferred> requests;
        requests.swap(deferred_);
        for (const Deferred& d : requests) carry_out(d.request, d.record);
      },
      Qt::QueuedConnection);
}

bool QtNotifyShell::notify(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record) {
  if (!deferring_) return carry_out(request, record);
  // The answer the shell will give when the requests are carried out in order.
  const bool add = request == toolkit::NotifyRequest::Add;
  // Add needs an absent icon, the other two a present one. With none noted, Modify compares false
  // with false and is refused; Add compares true with false and is queued, and a Modify after it
  // passes.
  if (add == noted_present_) return false;
  noted_present_ = request != toolkit::NotifyRequest::Delete;
  deferred_.push_back({request, record});
  return true;
}

bool QtNotifyShell::carry_out(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record) {
  switch (request) {
    case toolkit::NotifyRequest::Add:
      if (added_) return false;
      added_ = true;
      item_ = std::make_unique<StatusNotifierItem>();
      item_->on_activate = [this] { activated(QSystemTrayIcon::Trigger); };
      item_->on_secondary = [this] { activated(QSystemTrayIcon::MiddleClick); };
      item_->on_context = [this] { activated(QSystemTrayIcon::Context); };
      item_->on_hosted = [this](bool) { follow_host(); };
      item_->set_menu(panel_menu_.get());
      callbacks_on_ = false;
      apply(record);
      follow_host();
      return true;
    case toolkit::NotifyRequest::Modify:
      if (!added_) return false;
      apply(record);
      return true;
    case toolkit::NotifyRequest::Delete:
      if (!added_) return false;
      added_ = false;
      tray_.reset();
      icon_window_watch_.reset();
      item_.reset();
      return true;
  }
  return false;
}

void QtNotifyShell::activated(QSystemTrayIcon::ActivationReason reason) {
  std::array<std::uint32_t, 2> events{};
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      events[0] = Mouse::kLeftDown, events[1] = Mouse::kLeftUp;
      break;
    case QSystemTrayIcon::Context:
      events[0] = Mouse::kRightDown, events[1] = Mouse::kRightUp;
      break;
    case QSystemTrayIcon::MiddleClick:
      events[0] = Mouse::kMiddleDown, events[1] = Mouse::kMiddleUp;
      break;
    case QSystemTrayIcon::DoubleClick:
      // The second press of a double click, as the shell reports it.
      events[0] = Mouse::kLeftDouble, events[1] = Mouse::kLeftUp;
      break;
    case QSystemTrayIcon::Unknown:
      return;
  }
  post(events);
}

void QtNotifyShell::double_clicked(Qt::MouseButton button) {
  // The left button's double click comes as an activation already.
  if (button == Qt::RightButton) post({Mouse::kRightDouble, Mouse::kRightUp});
  if (button == Qt::MiddleButton) post({Mouse::kMiddleDouble, Mouse::kMiddleUp});
}

void QtNotifyShell::post(std::array<std::uint32_t, 2> events) {
  if (!callback_ || !callbacks_on_) return;
  QMetaObject::invokeMethod(
      &posted_,
      [this, message = callback_message_, events] {
        for (std::uint32_t event : events)
          if (callback_) callback_(message, event);
      },
      Qt::QueuedConnection);
}

void QtNotifyShell::set_menu(toolkit::PopupMenu* menu) {
  if (panel_items_ && panel_items_->menu() == menu) return;
  panel_items_.reset();
  if (!menu) return;  // the panel's menu stays, empty, while the icon does
  if (!panel_menu_) {
    panel_menu_ = std::make_unique<QMenu>();
    panel_menu_->setObjectName("PanelMenu");
    if (item_) item_->set_menu(panel_menu_.get());
  }
  panel_items_ = std::make_unique<TrayMenu>(*panel_menu_, *menu, [this](toolkit::MenuItem& item) {
    if (pick_item) pick_item(item);
  });
}

void QtNotifyShell::set_callback(std::function<void(std::uint32_t, std::uint32_t)> callback) {
  callback_ = std::move(callback);
}

}  // namespace platform_qt
