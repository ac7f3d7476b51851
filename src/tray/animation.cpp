// The icon animation's steps, each one timer tick of the UI thread.
#include "tray/animation.h"

#include "tray/taskbar.h"

namespace tray {

void TTm::Resume() {
  if (resumed_) return;
  resumed_ = true;
  Wake();
}

void TTm::Suspend() {
  resumed_ = false;
  Disarm();
}

void TTm::Wake() {
  if (resumed_ && !Waiting()) Step();
}

void TTm::Disarm() {
  if (timer_ != 0) timers_.stop(timer_);
  timer_ = 0;
}

void TTm::Step() {
  Disarm();
  if (!resumed_ || bar_.frames_.empty() || !bar_.EnableTaskTray_) return;  // idle until woken
  const auto count = static_cast<std::int32_t>(bar_.frames_.size());
  if (++index_ >= count) index_ = 0;
  const TAnimationFrame& frame = *bar_.frames_[static_cast<std::size_t>(index_)];
  bar_.record_.set_u32(toolkit::NotifyRecord::kIcon, frame.icon.handle());
  bar_.Send(toolkit::NotifyRequest::Modify);
  // A zero or negative delay would spin the UI thread; wait at least 1 ms.
  const int delay = frame.delay_ms > 0 ? frame.delay_ms : 1;
  timer_ = timers_.start(delay, [this] { Step(); });
}

}  // namespace tray
