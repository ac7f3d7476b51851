// TTaskBar (unit TaskBar): one icon with a tip in the desktop's notification area.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/icon.h"
#include "toolkit/menu.h"
#include "toolkit/mouse.h"
#include "toolkit/notify_shell.h"
#include "tray/animation.h"
#include "tray/menu_link.h"

namespace toolkit {
class Application;
class Form;
}  // namespace toolkit

namespace tray {

// Called on a button press over the icon, with the button; no sender.
using TTrayEvent = std::function<void(toolkit::MouseButton Button)>;

// One picture of the icon animation and how long it stays, in ms.
struct TAnimationFrame {
  toolkit::Icon icon;
  std::int32_t delay_ms;
};

class TTaskBar {
 public:
  // The shell's values for our one icon.
  static constexpr std::uint32_t kIconId = 1;
  static constexpr std::uint32_t kFlags =
      toolkit::NotifyFlag::kMessage | toolkit::NotifyFlag::kIcon | toolkit::NotifyFlag::kTip;
  static constexpr std::uint32_t kCallbackMessage = 32868;  // WM_APP + 100
  // Our hidden message window. The shell holds one callback, which reaches
  // TrayWndProc, so the record names it by a fixed handle; a platform with
  // real windows puts its own window there.
  static constexpr std::uint32_t kMessageWindow = 1;
  static constexpr std::size_t kMaxTipsBytes = 255;

  // `designing`: hosted by a form designer, where it adds no icon and leaves
  // the taskbar button alone.
  explicit TTaskBar(toolkit::Form& owner, bool designing = false);
  ~TTaskBar();
  TTaskBar(const TTaskBar&) = delete;
  TTaskBar& operator=(const TTaskBar&) = delete;

  // The after-load step: the owner runs it once all settings are applied.
  void Loaded();

  // --- Published properties, in their published order ----------------------
  const toolkit::Icon& Icon() const { return Icon_; }
  // Copies the picture; the change notice sends the modify request.
  void SetIcon(const toolkit::Icon& icon);
  bool EnableTaskBar() const { return EnableTaskBar_; }
  void SetEnableTaskBar(bool value);
  bool EnableTaskTray() const { return EnableTaskTray_; }
  // True adds the icon, false deletes it, without looking at the old value.
  void SetEnableTaskTray(bool value);
  const std::string& Tips() const { return Tips_; }
  void SetTips(std::string_view text);
  TTrayEvent OnTrayClick;
  toolkit::PopupMenu* PopupMenuLeft() const { return PopupMenuLeft_.get(); }
  toolkit::PopupMenu* PopupMenuMiddle() const { return PopupMenuMiddle_.get(); }
  toolkit::PopupMenu* PopupMenuRight() const { return PopupMenuRight_.get(); }
  void SetPopupMenuLeft(toolkit::PopupMenu* menu) { PopupMenuLeft_.reset(menu); }
  void SetPopupMenuMiddle(toolkit::PopupMenu* menu) { PopupMenuMiddle_.reset(menu); }
  // The right button's menu is also the one a panel lists for the icon.
  void SetPopupMenuRight(toolkit::PopupMenu* menu);

  // --- Animation ---------------------------------------------------------------
  // Appends a frame with a copy of `icon`; the worker shows it once resumed.
  void AddFrame(const toolkit::Icon& icon, std::int32_t delay_ms);
  // Suspends the worker and releases every frame.
  void ClearFrames();
  TTm& Animation() { return *worker_; }
  std::size_t FrameCount() const { return frames_.size(); }

  // The message window's procedure: the shell's callback message carries the
  // mouse event in lParam.
  void TrayWndProc(std::uint32_t message, std::uint32_t lparam);
  // A new shell started and knows no icons: the icon the program wants is
  // added again as it now is, whatever the shell answered before (an add
  // made before the shell ran was refused).
  void ShellRestarted();

  // The record as last filled, for the platform and for tests.
  const toolkit::NotifyRecord& Record() const { return record_; }

 private:
  friend class TTm;
  void AddTrayIcon();
  void ModifyTrayIcon();
  void DeleteTrayIcon();
  void IconChanged() { ModifyTrayIcon(); }
  void PopupAt(MenuLink& menu, toolkit::Point cursor);
  void FillTipAndIcon();
  toolkit::IconHandle ShownIconHandle() const;
  void Send(toolkit::NotifyRequest request);

  toolkit::Application& app_;
  const bool designing_;
  // An add was asked for and no delete since: the program wants the icon.
  bool wanted_ = false;

  toolkit::NotifyRecord record_;
  bool EnableTaskBar_ = true;
  bool EnableTaskTray_ = true;
  toolkit::Icon Icon_;
  std::string Tips_;
  MenuLink PopupMenuLeft_;
  MenuLink PopupMenuMiddle_;
  MenuLink PopupMenuRight_;
  std::vector<std::unique_ptr<TAnimationFrame>> frames_;
  std::unique_ptr<TTm> worker_;
};

}  // namespace tray
