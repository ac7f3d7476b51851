// Window creation for the model's forms, TrackPopupMenu menus and the end of the message loop.
#include "platform/win32/frontend.h"

#include "platform/win32/dpi.h"
#include "platform/win32/form_window.h"
#include "platform/win32/text_convert.h"
#include "platform/win32/win32_services.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"

namespace platform_win32 {

// Both hooks stay installed on objects held only by reference, so the destructor has to clear
// them. Quitting goes through the thread's message queue: PostQuitMessage makes GetMessageW return
// 0, which ends the loop in WinMain.
Frontend::Frontend(toolkit::Application& app, Win32Desktop& desktop, HWND app_window)
    : app_(app), desktop_(desktop), app_window_(app_window) {
  app_.on_terminate = [] { PostQuitMessage(0); };
  desktop_.on_taskbar_change = [this] {
    for (auto& w : windows_) w->apply_styles();
  };
}

// The application and the desktop can outlive this object, and the taskbar hook captures this;
// left in place, it would walk a destroyed window list.
Frontend::~Frontend() {
  app_.on_terminate = nullptr;
  desktop_.on_taskbar_change = nullptr;
}

void Frontend::bind_forms() {
  for (toolkit::Form* form : app_.forms()) {
    // A form that already has its window is skipped, so a repeated call binds just the new forms.
    if (window_of(form)) continue;
    windows_.push_back(std::make_unique<FormWindow>(*form, desktop_, fonts_));
    if (toolkit::PopupMenu* menu = form->popup_menu)
      menu->presenter = [this, menu](toolkit::Point p) {
        // The model gives the point in desktop units, while present_menu takes device pixels.
        const toolkit::Point at = toolkit::device_point(p, device_screens());
        present_menu(*menu, {at.x, at.y});
      };
  }
  if (!windows_.empty()) desktop_.front_window = windows_.front()->hwnd();
}

FormWindow* Frontend::window_of(const toolkit::Form* form) const {
  for (auto& w : windows_)
    if (&w->form() == form) return w.get();
  return nullptr;
}

void Frontend::present_menu(toolkit::PopupMenu& menu, POINT at) {
  HMENU native = CreatePopupMenu();
  std::vector<toolkit::MenuItem*> shown;
  for (toolkit::MenuItem* item : menu.items()) {
    if (!item->visible()) continue;
    shown.push_back(item);
    // The command id is the item's position in shown counted from 1, since TrackPopupMenu returns
    // 0 when nothing is chosen. With items A, hidden B and C, C gets id 2 and is found again as
    // shown[1].
    AppendMenuW(native, MF_STRING | (item->checked() ? MF_CHECKED : MF_UNCHECKED), shown.size(),
                wide_of(item->caption()).c_str());
  }
  HWND owner = desktop_.front_window ? desktop_.front_window : app_window_;
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      native, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
  // The menu closes properly when the owner next gets a message.
  PostMessageW(owner, WM_NULL, 0, 0);
  DestroyMenu(native);
  if (chosen == 0 || chosen > shown.size()) return;
  toolkit::MenuItem* item = shown[chosen - 1];
  app_.deliver([item] { item->click(); });
}

}  // namespace platform_win32
