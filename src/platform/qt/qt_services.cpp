// Qt service implementations: QTimer ticks, dialogs, desktop queries, tray.
#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace qtfe {

QtTimerHost::~QtTimerHost() {
  for (auto& [handle, timer] : timers_) delete timer;
}

toolkit::TimerHost::Handle QtTimerHost::start(int interval_ms, std::function<void()> tick) {
  auto* timer = new QTimer;
  // Coarse timers may slip 5 %: the 420 ms tick would come up to 441 ms apart.
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(interval_ms);
  QObject::connect(timer, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
  timer->start();
  const Handle h = next_++;
  timers_[h] = timer;
  return h;
}

const QTimer* QtTimerHost::timer(Handle handle) const {
  auto it = timers_.find(handle);
  return it == timers_.end() ? nullptr : it->second;
}

void QtTimerHost::stop(Handle handle) {
  auto it = timers_.find(handle);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();  // the timer may be the one ticking right now
  timers_.erase(it);
}

static QColor to_qcolor(toolkit::ColorValue v) {
  const auto c = toolkit::to_rgb(v);
  return QColor(c.r, c.g, c.b);
}

static toolkit::ColorValue from_qcolor(const QColor& c) {
  return toolkit::rgb_value(static_cast<std::uint8_t>(c.red()),
                            static_cast<std::uint8_t>(c.green()),
                            static_cast<std::uint8_t>(c.blue()));
}

std::optional<toolkit::ColorValue> QtDialogs::choose_color(toolkit::ColorValue initial,
                                                           toolkit::CustomColors& custom,
                                                           bool full_open) {
  const int n = std::min<int>(QColorDialog::customCount(), static_cast<int>(custom.size()));
  for (int i = 0; i < n; ++i) QColorDialog::setCustomColor(i, to_qcolor(custom[i]));
  QColorDialog dialog(to_qcolor(initial));
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  // Qt's dialog always shows its custom section; full_open needs nothing more.
  (void)full_open;
  const bool ok = dialog.exec() == QDialog::Accepted;
  for (int i = 0; i < n; ++i) custom[i] = from_qcolor(QColorDialog::customColor(i));
  if (!ok) return std::nullopt;
  return from_qcolor(dialog.selectedColor());
}

void QtDialogs::error_box(std::string_view title, std::string_view text) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(title.data(), title.size()),
                  QString::fromUtf8(text.data(), text.size()), QMessageBox::Ok);
  box.setObjectName("ErrorBox");
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.exec();
}

void QtDesktop::set_application_title(std::string_view title) {
  QApplication::setApplicationDisplayName(QString());
  QApplication::setApplicationName(QString::fromUtf8(title.data(), title.size()));
}

void QtDesktop::set_taskbar_button_visible(bool visible) {
  taskbar_button_visible_ = visible;
  if (on_taskbar_change) on_taskbar_change(visible);
}

void QtDesktop::bring_to_front() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) {
      w->raise();
      w->activateWindow();
    }
}

void QtDesktop::process_pending_events() {
  QApplication::processEvents();
}

toolkit::Point QtDesktop::cursor_pos() const {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

std::vector<toolkit::Rect> QtDesktop::screens() const {
  std::vector<toolkit::Rect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect r = screen->geometry();
    areas.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  return areas;
}

static toolkit::Rgb to_rgb(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}

toolkit::SystemColors QtDesktop::system_colors() const {
  const QPalette p = QApplication::palette();
  return {to_rgb(p.color(QPalette::Base)), to_rgb(p.color(QPalette::Button)),
          to_rgb(p.color(QPalette::Dark)), to_rgb(p.color(QPalette::Light))};
}

std::string date_separator_of(const QString& format) {
  bool quoted = false;
  for (QChar c : format) {
    if (c == '\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted || c.isLetter() || c.isSpace()) continue;
    return QString(c).toStdString();
  }
  return "/";
}

std::string QtDesktop::date_separator() const {
  return date_separator_of(QLocale::system().dateFormat(QLocale::ShortFormat));
}

void QtSound::beep() {
  QApplication::beep();
}

QtNotifyShell::QtNotifyShell() = default;
QtNotifyShell::~QtNotifyShell() = default;

void QtNotifyShell::apply(const toolkit::NotifyRecord& record) {
  const auto tip = record.tip();
  tray_->setToolTip(QString::fromLocal8Bit(tip.data(), static_cast<qsizetype>(tip.size())));
  if (icon_for_handle) tray_->setIcon(icon_for_handle(record.u32(toolkit::NotifyRecord::kIcon)));
}

bool QtNotifyShell::notify(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record) {
  switch (request) {
    case toolkit::NotifyRequest::Add: {
      if (tray_) return false;
      if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
      tray_ = std::make_unique<QSystemTrayIcon>();
      apply(record);
      const std::uint32_t message = record.u32(toolkit::NotifyRecord::kCallback);
      QObject::connect(tray_.get(), &QSystemTrayIcon::activated,
                       [this, message](QSystemTrayIcon::ActivationReason reason) {
                         if (!callback_) return;
                         // Qt reports whole clicks; replay them as press and release.
                         if (reason == QSystemTrayIcon::Context) {
                           callback_(message, 516);
                           callback_(message, 517);
                         } else if (reason == QSystemTrayIcon::Trigger) {
                           callback_(message, 513);
                           callback_(message, 514);
                         } else if (reason == QSystemTrayIcon::MiddleClick) {
                           callback_(message, 519);
                           callback_(message, 520);
                         }
                       });
      tray_->show();
      return true;
    }
    case toolkit::NotifyRequest::Modify:
      if (!tray_) return false;
      apply(record);
      return true;
    case toolkit::NotifyRequest::Delete:
      if (!tray_) return false;
      tray_.reset();
      return true;
  }
  return false;
}

void QtNotifyShell::set_callback(std::function<void(std::uint32_t, std::uint32_t)> callback) {
  callback_ = std::move(callback);
}

}  // namespace qtfe
