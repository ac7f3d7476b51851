// Qt service implementations: QTimer ticks, dialogs, desktop queries, the beep.
#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <utility>

#include "platform/qt/qt_convert.h"

namespace platform_qt {

// Carries out the model's timer, dialog, desktop and sound requests through Qt. A timer runs in a
// circle: start stores an entry and arms it, the timeout reaches fire by handle, and fire runs the
// tick, then arms the entry again unless the tick stopped or re-armed it. The host owns its
// QTimers by raw pointer, so they are deleted here, with those stopped in their own tick that the
// event loop has not yet deleted. Dialogs block in an event loop of their own, in which timers go
// on ticking.
QtTimerHost::~QtTimerHost() {
  for (auto& [handle, entry] : timers_) delete entry.timer;
  for (const QPointer<QTimer>& timer : retired_) delete timer.data();
}

toolkit::TimerHost::Handle QtTimerHost::start(int interval_ms, std::function<void()> tick) {
  auto* timer = new QTimer;
  // Coarse timers may slip 5 %: the 420 ms tick would come up to 441 ms apart.
  timer->setTimerType(Qt::PreciseTimer);
  timer->setSingleShot(true);
  const Handle h = next_++;
  // Captures the handle, not the entry, so that fire can find out whether the timer is still
  // registered.
  QObject::connect(timer, &QTimer::timeout, [this, h] { fire(h); });
  const std::int64_t interval = toolkit::ns_of_ms(interval_ms);
  Entry& entry =
      timers_
          .emplace(h, Entry{timer, toolkit::TickRhythm(steady_now_(), interval), std::move(tick)})
          .first->second;
  arm(entry);
  return h;
}

void QtTimerHost::arm(Entry& entry) {
  const std::int64_t now = steady_now_();
  const std::chrono::nanoseconds wait(entry.rhythm.arm(now) - now);
  // Rounded up, since a truncated wait would end before the tick is due: 419.2 ms left waits 420
  // ms, not 419. Starting a running QTimer replaces its old wait.
  entry.timer->start(std::chrono::ceil<std::chrono::milliseconds>(wait));
}

void QtTimerHost::fire(Handle handle) {
  auto it = timers_.find(handle);
  if (it == timers_.end()) return;
  it->second.rhythm.fire(steady_now_());
  // The tick may stop this timer or skip its next ticks.
  const std::function<void()> tick = it->second.tick;
  // A tick that opens a dialog lets other timers fire inside it, so the outer timer is kept and
  // put back afterwards.
  QTimer* const outer = std::exchange(firing_, it->second.timer);
  tick();
  firing_ = outer;
  // Looked up afresh, because the tick may have erased the entry. An active timer was already
  // armed by skip during the tick.
  it = timers_.find(handle);
  if (it != timers_.end() && !it->second.timer->isActive()) arm(it->second);
}

bool QtTimerHost::skip(Handle handle, int ticks) {
  auto it = timers_.find(handle);
  if (it == timers_.end()) return true;
  it->second.rhythm.skip(ticks);
  arm(it->second);
  return true;
}

const QTimer* QtTimerHost::timer(Handle handle) const {
  auto it = timers_.find(handle);
  return it == timers_.end() ? nullptr : it->second.timer;
}

void QtTimerHost::stop(Handle handle) {
  auto it = timers_.find(handle);
  if (it == timers_.end()) return;
  QTimer* timer = it->second.timer;
  // Destroys the stored tick as well; fire runs a copy, so a tick can stop its own timer.
  timers_.erase(it);
  timer->stop();
  if (timer != firing_) {
    delete timer;
    return;
  }
  // Stopped from its own tick, inside its signal: deleted once the signal
  // returns, or with the host when no event loop runs any more.
  timer->deleteLater();
  // Drops the pointers whose timers are already gone, so the list does not grow with each timer
  // stopped this way.
  std::erase_if(retired_, [](const QPointer<QTimer>& t) { return t.isNull(); });
  retired_.emplace_back(timer);
}

std::optional<toolkit::ColorValue> QtDialogs::choose_color(toolkit::ColorValue initial,
                                                           toolkit::CustomColors& custom,
                                                           bool full_open) {
  // The smaller of the two counts, so that neither Qt's custom slots nor the model's array is
  // overrun.
  const int n = std::min<int>(QColorDialog::customCount(), static_cast<int>(custom.size()));
  for (int i = 0; i < n; ++i) QColorDialog::setCustomColor(i, qcolor(custom[i]));
  QColorDialog dialog(qcolor(initial));
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  // Qt's dialog always shows its custom section; full_open needs nothing more.
  (void)full_open;
  const bool ok = dialog.exec() == QDialog::Accepted;
  // Copied back before the result is looked at: custom colours changed in the dialog are kept even
  // when it is cancelled.
  for (int i = 0; i < n; ++i) custom[i] = model_color(QColorDialog::customColor(i));
  if (!ok) return std::nullopt;
  return model_color(dialog.selectedColor());
}

void QtDialogs::error_box(std::string_view title, std::string_view text) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(title.data(), title.size()),
                  QString::fromUtf8(text.data(), text.size()), QMessageBox::Ok);
  box.setObjectName("ErrorBox");
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.exec();
}

void QtDesktop::set_application_title(std::string_view title) {
  // An empty display name leaves Qt nothing to append to window titles.
  QApplication::setApplicationDisplayName(QString());
  QApplication::setApplicationName(QString::fromUtf8(title.data(), title.size()));
}

void QtDesktop::set_taskbar_button_visible(bool visible) {
  taskbar_button_visible_ = visible;
  // Called after the value is stored, and also when it is the same as before.
  if (on_taskbar_change) on_taskbar_change(visible);
}

void QtDesktop::say_once(const std::string& line) {
  // insert reports true only for a new line; the whole text is compared, so lines that differ in a
  // number are each printed.
  if (said_.insert(line).second) std::fprintf(stderr, "%s\n", line.c_str());
}

void QtDesktop::bring_to_front() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) {
      w->raise();
      w->activateWindow();
    }
}

void QtDesktop::process_pending_events() {
  // Handlers and timer ticks run before this returns, so the caller's state may have changed by
  // then.
  QApplication::processEvents();
}

toolkit::Point QtDesktop::cursor_pos() const {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

std::vector<toolkit::Screen> QtDesktop::screens() const {
  // Qt's device-independent pixels are the desktop units already: each
  // screen scaled about its top-left by its whole-number ratio.
  auto rect_of = [](const QRect& r) { return toolkit::Rect{r.x(), r.y(), r.width(), r.height()}; };
  std::vector<toolkit::Screen> areas;
  for (const QScreen* screen : QGuiApplication::screens())
    areas.push_back({rect_of(screen->geometry()), rect_of(screen->availableGeometry())});
  return areas;
}

toolkit::SystemColors QtDesktop::system_colors() const {
  const QPalette p = QApplication::palette();
  // The values are matched by position, so their order must follow that of SystemColors.
  return {model_rgb(p.color(QPalette::Base)),       model_rgb(p.color(QPalette::Button)),
          model_rgb(p.color(QPalette::Dark)),       model_rgb(p.color(QPalette::Light)),
          model_rgb(p.color(QPalette::Shadow)),     model_rgb(p.color(QPalette::Text)),
          model_rgb(p.color(QPalette::Highlight)),  model_rgb(p.color(QPalette::HighlightedText)),
          model_rgb(p.color(QPalette::ToolTipBase))};
}

std::string date_separator_of(const QString& format) {
  bool quoted = false;
  for (QChar c : format) {
    if (c == '\'') {
      quoted = !quoted;
      continue;
    }
    // In "d 'a.b' MM-yy" the letters, blanks and the quoted dot are passed over, and "-" is
    // returned.
    if (quoted || c.isLetter() || c.isSpace()) continue;
    return QString(c).toStdString();
  }
  // Reached by a format such as "ddMMyyyy", or an empty one.
  return "/";
}

std::string QtDesktop::date_separator() const {
  // Asks for the system's locale, not the default one a program can set with QLocale::setDefault.
  return date_separator_of(QLocale::system().dateFormat(QLocale::ShortFormat));
}

void QtSound::beep() {
  QApplication::beep();
}

}  // namespace platform_qt
