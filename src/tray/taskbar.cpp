// The tray icon's shell requests, its mouse callbacks and its life cycle.
#include "tray/taskbar.h"

#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/text_cut.h"

namespace tray {

namespace {

using toolkit::NotifyRecord;
// Named by the shell's own numbers, so every platform's adapter speaks them.
using Mouse = toolkit::NotifyMouse;

}  // namespace

TTaskBar::TTaskBar(toolkit::Form& owner, bool designing)
    : app_(owner.application()),
      designing_(designing),
      Icon_(app_.icons()),
      worker_(std::make_unique<TTm>(*this, app_.services().timers)) {
  app_.services().shell.set_callback(
      [this](std::uint32_t message, std::uint32_t lparam) { TrayWndProc(message, lparam); });
  app_.services().shell.set_restart_callback([this] { ShellRestarted(); });
  Icon_.on_change = [this] { IconChanged(); };
}

TTaskBar::~TTaskBar() {
  worker_.reset();
  ClearFrames();
  DeleteTrayIcon();
  Icon_.on_change = nullptr;  // released silently with the member
  app_.services().shell.set_callback(nullptr);
  app_.services().shell.set_restart_callback(nullptr);
  if (!designing_) app_.services().shell.set_menu(nullptr);
  // The menu links withdraw their release notices as members go.
}

void TTaskBar::Loaded() {
  if (EnableTaskTray_) AddTrayIcon();
  SetEnableTaskBar(EnableTaskBar_);
}

void TTaskBar::SetIcon(const toolkit::Icon& icon) {
  Icon_.assign(icon);
}

void TTaskBar::SetPopupMenuRight(toolkit::PopupMenu* menu) {
  PopupMenuRight_.reset(menu);
  if (!designing_) app_.services().shell.set_menu(menu);
}

void TTaskBar::SetEnableTaskBar(bool value) {
  EnableTaskBar_ = value;
  if (!designing_) app_.services().desktop.set_taskbar_button_visible(value);
}

void TTaskBar::SetEnableTaskTray(bool value) {
  EnableTaskTray_ = value;
  if (value) {
    AddTrayIcon();
    if (worker_) worker_->Wake();
  } else {
    DeleteTrayIcon();
  }
}

void TTaskBar::SetTips(std::string_view text) {
  Tips_ = toolkit::cut_utf8(text, kMaxTipsBytes);
  ModifyTrayIcon();
}

toolkit::IconHandle TTaskBar::ShownIconHandle() const {
  return Icon_.empty() ? app_.icon().handle() : Icon_.handle();
}

void TTaskBar::FillTipAndIcon() {
  record_.set_u32(NotifyRecord::kIcon, ShownIconHandle());
  // The record carries the tip in the shell's encoding, cut there to fit,
  // so a tip of wide characters keeps as many as the shell's bytes hold.
  record_.set_tip(app_.services().shell.tip_bytes(Tips_, NotifyRecord::kTipBytes - 1));
}

void TTaskBar::Send(toolkit::NotifyRequest request) {
  // Refusals (an add of a present icon, a modify before any add) are the
  // shell's rules and change nothing here, so the answer is not looked at.
  (void)app_.services().shell.notify(request, record_);
}

void TTaskBar::AddTrayIcon() {
  if (designing_) return;
  wanted_ = true;
  record_.set_u32(NotifyRecord::kCbSize, NotifyRecord::kSize);
  record_.set_u32(NotifyRecord::kId, kIconId);
  record_.set_u32(NotifyRecord::kWnd, kMessageWindow);
  record_.set_u32(NotifyRecord::kFlags, kFlags);
  record_.set_u32(NotifyRecord::kCallback, kCallbackMessage);
  FillTipAndIcon();
  Send(toolkit::NotifyRequest::Add);
}

void TTaskBar::ModifyTrayIcon() {
  FillTipAndIcon();
  if (EnableTaskTray_) Send(toolkit::NotifyRequest::Modify);
}

void TTaskBar::DeleteTrayIcon() {
  wanted_ = false;
  Send(toolkit::NotifyRequest::Delete);
}

void TTaskBar::ShellRestarted() {
  if (wanted_) AddTrayIcon();
}

void TTaskBar::TrayWndProc(std::uint32_t message, std::uint32_t lparam) {
  if (message != kCallbackMessage) return;  // nothing else is ours to handle
  // The pointer where the message came; read for a release only, since the
  // shell sends a message for every move over the icon too.
  const bool release =
      lparam == Mouse::kLeftUp || lparam == Mouse::kMiddleUp || lparam == Mouse::kRightUp;
  const toolkit::Point cursor = release ? app_.services().desktop.cursor_pos() : toolkit::Point{};
  // A failure in the event or a menu goes to the error box; the icon stays.
  app_.deliver([&] {
    if (OnTrayClick) {
      if (lparam == Mouse::kLeftDown) OnTrayClick(toolkit::MouseButton::Left);
      if (lparam == Mouse::kRightDown) OnTrayClick(toolkit::MouseButton::Right);
      if (lparam == Mouse::kMiddleDown) OnTrayClick(toolkit::MouseButton::Middle);
    }
    if (lparam == Mouse::kLeftUp) PopupAt(PopupMenuLeft_, cursor);
    if (lparam == Mouse::kMiddleUp) PopupAt(PopupMenuMiddle_, cursor);
    if (lparam == Mouse::kRightUp) PopupAt(PopupMenuRight_, cursor);
  });
}

void TTaskBar::PopupAt(MenuLink& menu, toolkit::Point cursor) {
  if (!menu.get()) return;
  toolkit::Desktop& desktop = app_.services().desktop;
  desktop.bring_to_front();
  desktop.process_pending_events();
  // The pending events may have released the menu.
  if (toolkit::PopupMenu* m = menu.get()) m->popup(cursor);
}

void TTaskBar::AddFrame(const toolkit::Icon& icon, std::int32_t delay_ms) {
  std::unique_ptr<TAnimationFrame> frame(
      new TAnimationFrame{toolkit::Icon(app_.icons()), delay_ms});
  frame->icon.assign(icon);
  frames_.push_back(std::move(frame));
  if (worker_) worker_->Wake();
}

void TTaskBar::ClearFrames() {
  if (worker_) worker_->Suspend();
  while (!frames_.empty()) frames_.pop_back();  // last to first
}

}  // namespace tray
