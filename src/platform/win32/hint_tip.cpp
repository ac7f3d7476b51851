// A TOOLTIPS_CLASS window that watches the owner's mouse messages itself (TTF_SUBCLASS).
#include "platform/win32/hint_tip.h"

#include <commctrl.h>

#include "platform/win32/text_convert.h"

namespace platform_win32 {

namespace {

constexpr UINT_PTR kToolId = 1;

// The record borrows text's buffer through lpszText, so the string must live until the message
// that uses the record has been sent.
TTTOOLINFOW tool_info(HWND owner, const toolkit::Rect& area, std::wstring& text) {
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_SUBCLASS;
  info.hwnd = owner;
  info.uId = kToolId;
  info.rect = {area.left, area.top, area.right(), area.bottom()};
  info.lpszText = text.data();
  return info;
}

}  // namespace

HintTip::HintTip(HWND owner, HFONT font) : owner_(owner) {
  // The static makes the registration run once per process, at the first tip. WinMain registers
  // just the standard classes, and the tooltip class belongs to the bar classes.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)registered;
  // Topmost, like the stay-on-top forms it explains; shown for inactive
  // windows too.
  tip_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr,
                         WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr),
                         nullptr);
  set_font(font);
}

void HintTip::set_font(HFONT font) {
  if (tip_) SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

HintTip::~HintTip() {
  if (tip_) DestroyWindow(tip_);
}

void HintTip::set(const toolkit::Rect& area, const std::string& text) {
  if (!tip_) return;
  std::wstring wide = wide_of(text);
  // An unchanged hint leaves the registered tool alone. Because added_ is tested too, a tool that
  // failed to register is tried again on the next call with the same values.
  if (added_ && wide == text_ && area == area_) return;
  if (added_) {
    // The tooltip finds a tool by its owner and id, and kToolId is reused, so the old tool goes
    // before the new one is added.
    TTTOOLINFOW old = tool_info(owner_, area_, text_);
    SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&old));
    added_ = false;
  }
  area_ = area;
  text_ = std::move(wide);
  // With an empty text the old tool is already gone and added_ is false, so nothing is left to
  // show.
  if (text_.empty()) return;
  TTTOOLINFOW info = tool_info(owner_, area_, text_);
  added_ = SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
}

}  // namespace platform_win32
