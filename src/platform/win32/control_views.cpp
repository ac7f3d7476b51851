// Painting pixel controls from the model, native EDIT fields and the grid's cell editor.
#include "platform/win32/control_views.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>

#include "platform/win32/block_pixels.h"
#include "platform/win32/form_window.h"
#include "platform/win32/grid_paint.h"
#include "platform/win32/hint_tip.h"
#include "platform/win32/program_font.h"
#include "platform/win32/text_convert.h"
#include "platform/win32/win32_services.h"
#include "toolkit/button_face.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/grid_face.h"
#include "toolkit/screen_scale.h"
#include "toolkit/string_grid.h"

namespace platform_win32 {

using toolkit::ControlKind;
using toolkit::Prop;

namespace {

COLORREF colorref(toolkit::ColorValue v) {
  // GDI gives the high byte of a COLORREF a meaning of its own, so only the three colour bytes
  // pass.
  return static_cast<COLORREF>(v & 0xFFFFFF);
}

RECT rect_of(const toolkit::Rect& r) {
  return {r.left, r.top, r.left + r.width, r.top + r.height};
}

// The core's focus dots, each an n x n block at the control's place on the
// window, inverting whatever lies beneath.
void invert_focus_mark(HDC dc, const toolkit::Rect& place, const toolkit::Rect& layout, int n) {
  // The dots are laid out in layout pixels and each is then stepped and sized by n, so the mark
  // grows with the picture. Inverting twice restores the pixels, so the mark must be drawn once
  // over a freshly painted control.
  for (const toolkit::Point& dot : toolkit::focus_mark_dots(layout.width, layout.height))
    PatBlt(dc, place.left + dot.x * n, place.top + dot.y * n, n, n, DSTINVERT);
}

// The changed part of a picture (in its pixels) on the window, inside the
// control's place.
toolkit::Rect changed_part(const toolkit::Rect& place, const toolkit::Rect& changed) {
  // The changed box is relative to the picture, so the place's corner is added before the two are
  // intersected. With a place at left 10, width 20, and a change at left 15, width 10, the result
  // runs from 25 to 30, not to 35.
  const int left = std::max(place.left, place.left + changed.left);
  const int top = std::max(place.top, place.top + changed.top);
  const int right = std::min(place.right(), place.left + changed.right());
  const int bottom = std::min(place.bottom(), place.top + changed.bottom());
  // Without an overlap the result is a zero-sized box, which FormWindow::invalidate ignores.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

std::string window_text(HWND hwnd) {
  const int n = GetWindowTextLengthW(hwnd);
  // GetWindowTextW also writes a terminating null, so the buffer has one unit more than the text;
  // the resize cuts it off again.
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  GetWindowTextW(hwnd, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(n));
  return utf8_of(text);
}

void draw_text(HDC dc, HFONT font, const std::string& text, RECT box, UINT format, COLORREF color) {
  if (text.empty()) return;
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  const std::wstring wide = wide_of(text);
  // DT_NOPREFIX draws an ampersand as itself instead of underlining the letter after it.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box, format | DT_NOPREFIX);
  SelectObject(dc, old);
}

// The push button's system frame as pixels, drawn at the layout's size so
// that it grows in blocks like every other picture.
toolkit::Bitmap push_frame(int width, int height, bool pushed) {
  toolkit::Bitmap out;
  if (width <= 0 || height <= 0) return out;
  BITMAPINFO info{};
  // The negative height makes the surface top-down, so row y starts at y * stride; a positive one
  // would store the bottom row first.
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // If no surface can be made, the function returns the same empty bitmap as for an empty size.
  if (surface) {
    HGDIOBJ old = SelectObject(dc, surface);
    RECT r{0, 0, width, height};
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    // GDI may batch its drawing, so it is flushed before the bits are read directly from memory.
    GdiFlush();
    out.reset(width, height);
    const int stride = dib_stride(width);
    for (int y = 0; y < height; ++y) {
      const auto* row =
          static_cast<const std::uint8_t*>(bits) + static_cast<std::size_t>(y) * stride;
      // The surface holds blue first while the bitmap takes red first, so bytes 2, 1 and 0 are
      // read in that order.
      for (int x = 0; x < width; ++x) out.put(x, y, {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
    }
    // The surface must be out of the device context before it is deleted, because GDI does not
    // delete a bitmap that is still selected.
    SelectObject(dc, old);
    DeleteObject(surface);
  }
  DeleteDC(dc);
  return out;
}

// Runs ahead of the field's own procedure. A case that breaks lets the field handle the message
// too, and one that returns keeps it from the field. The reference data is the FormWindow given in
// forward_child_input.
LRESULT CALLBACK child_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                            DWORD_PTR data) {
  auto* window = reinterpret_cast<FormWindow*>(data);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE: {
      POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      // The position arrives in the field's client coordinates, while FormWindow::mouse unscales
      // from the form window's own, so it is mapped first.
      MapWindowPoints(hwnd, window->hwnd(), &at, 1);
      window->mouse(message, wparam, at);
      break;  // the field still places its caret itself
    }
    case WM_CONTEXTMENU:
      // Shift+F10 or the menu key in a field: the form's menu, not the field's.
      if (lparam == -1) SendMessageW(GetParent(hwnd), message, wparam, lparam);
      return 0;  // a mouse's menu opens on the release instead
    case WM_MOUSEWHEEL:
      // Wheel positions are already screen coordinates, and FormWindow::wheel converts them
      // itself, so nothing is mapped here.
      window->wheel(GET_WHEEL_DELTA_WPARAM(wparam),
                    {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      return 0;
    case WM_KEYDOWN:
      // The model may close the field (the grid's editor) while it decides.
      if (window->key_down(wparam) || !IsWindow(hwnd)) return 0;
      break;
    case WM_CHAR:
      // The result has the opposite sense to key_down: false means the model used the character,
      // so the field must not insert it.
      if (!window->key(static_cast<wchar_t>(wparam))) return 0;
      break;
    case WM_NCDESTROY:
      // The subclass is taken off with the same procedure and id it was set with; the message
      // still goes on to the field below.
      RemoveWindowSubclass(hwnd, child_proc, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

}  // namespace

void forward_child_input(HWND child, FormWindow& window) {
  // The window is kept as a bare pointer, so it must outlive the child.
  SetWindowSubclass(child, child_proc, 1, reinterpret_cast<DWORD_PTR>(&window));
}

// The form window must already exist, as it is the parent of the field and of the tip;
// FormWindow's constructor creates its window before the bindings. A grid gets its tip here, but
// its editor only once a cell is being edited.
ControlBinding::ControlBinding(toolkit::Control& control, FormWindow& window)
    : control_(control), window_(window) {
  control_.bind(this);
  if (control_.kind() == ControlKind::Edit) make_child();
  if (control_.kind() == ControlKind::StringGrid) {
    const auto& grid = static_cast<const toolkit::StringGrid&>(control_);
    tip_ =
        std::make_unique<HintTip>(window_.hwnd(), window_.fonts().get(grid.font, window_.scale()));
    sync_grid_tip();
  }
}

ControlBinding::~ControlBinding() {
  // The control is unbound only while this is still its view, so a view bound later is not cut
  // off.
  if (control_.view() == this) control_.bind(nullptr);
  // FormWindow clears its bindings before destroying its own window, so the child is still there
  // to be destroyed here.
  if (child_) DestroyWindow(child_);
  if (brush_) DeleteObject(brush_);
}

void ControlBinding::make_child() {
  const RECT r = rect_of(toolkit::scaled(control_.bounds(), window_.scale()));
  // The field is created without WS_VISIBLE and so starts hidden; FormWindow's constructor then
  // sends Prop::Visible to every binding, which shows it if the control is visible.
  child_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL | ES_LEFT, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, window_.hwnd(), nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  forward_child_input(child_, window_);
  if (control_.kind() == ControlKind::Edit) sync_edit();
}

void ControlBinding::sync_edit() {
  auto& edit = static_cast<toolkit::Edit&>(control_);
  // Setting the text makes the field send EN_CHANGE, which command() ignores while this flag is
  // up; otherwise the model's own text would come back to it as typing.
  syncing_ = true;
  // Text is written only when it differs, because SetWindowTextW moves the caret to the start.
  // Typing that reaches the model and returns here unchanged leaves the caret where it was.
  if (window_text(child_) != edit.text()) SetWindowTextW(child_, wide_of(edit.text()).c_str());
  SendMessageW(child_, EM_SETREADONLY, edit.read_only ? TRUE : FALSE, 0);
  // A max_length of zero or less is sent as 0, which asks the field for its own largest limit
  // rather than for no text.
  SendMessageW(child_, EM_LIMITTEXT, edit.max_length > 0 ? edit.max_length : 0, 0);
  SendMessageW(child_, WM_SETFONT,
               reinterpret_cast<WPARAM>(window_.fonts().get(edit.font, window_.scale())), TRUE);
  SendMessageW(child_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  LONG_PTR style = GetWindowLongPtrW(child_, GWL_STYLE);
  const LONG_PTR want = edit.border ? (style | WS_BORDER) : (style & ~WS_BORDER);
  const LONG_PTR tab = edit.tab_stop ? (want | WS_TABSTOP) : (want & ~WS_TABSTOP);
  // Windows caches the frame, so a changed border shows only after SWP_FRAMECHANGED; when both
  // style bits already match, this step is skipped.
  if (tab != style) {
    SetWindowLongPtrW(child_, GWL_STYLE, tab);
    SetWindowPos(child_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  // The input method is kept off while the field has it switched off.
  if (edit.ime_off && !ime_off_) {
    // The call returns the context it replaces, kept for switching the input method back on. The
    // ime_off_ flag lets this run once per switch, since a second call would overwrite the saved
    // context with null.
    saved_context_ = ImmAssociateContext(child_, nullptr);
    ime_off_ = true;
  } else if (!edit.ime_off && ime_off_) {
    ImmAssociateContext(child_, saved_context_);
    ime_off_ = false;
  }
  InvalidateRect(child_, nullptr, TRUE);
  syncing_ = false;
}

// The accessible side hears of each change first. A native field is then updated and the method
// returns, since it repaints itself; other kinds invalidate their place on the form window.
void ControlBinding::changed(Prop what) {
  window_.accessible().control_changed(control_, what);
  const toolkit::Rect& b = control_.bounds();
  if (child_ && control_.kind() == ControlKind::Edit) {
    switch (what) {
      case Prop::Bounds: {
        const toolkit::Rect d = toolkit::scaled(b, window_.scale());
        SetWindowPos(child_, nullptr, d.left, d.top, d.width, d.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      }
      case Prop::Visible:
        // SW_SHOWNA shows the field without activating it, so the focus stays where it is.
        ShowWindow(child_, control_.visible() ? SW_SHOWNA : SW_HIDE);
        break;
      case Prop::Enabled:
        EnableWindow(child_, control_.enabled());
        break;
      case Prop::Focus:
        // Moving the native focus is left to FormWindow::take_focus, so the field itself has
        // nothing to update.
        break;
      case Prop::Selection:
        // The range from 0 to -1 selects the whole text.
        SendMessageW(child_, EM_SETSEL, 0, -1);
        break;
      default:
        sync_edit();
        break;
    }
    return;
  }
  if (control_.kind() == ControlKind::StringGrid) {
    // Any change to the grid may start, end or move its cell editing, so the editor is matched to
    // the model before the grid is repainted.
    sync_grid_editor();
    sync_grid_tip();
  }
  // Pixel controls: repaint the old and the new place; a new picture only
  // where it differs from the old.
  if (what == Prop::Picture && control_.kind() == ControlKind::Image)
    window_.invalidate(changed_part(b, static_cast<toolkit::Image&>(control_).changed_area()));
  else
    window_.invalidate(b);
  // The bounds read above are already the new ones and the old place is not kept, so the whole
  // window is invalidated to clear what the control left behind.
  if (what == Prop::Bounds || what == Prop::Visible) InvalidateRect(window_.hwnd(), nullptr, FALSE);
}

// FormWindow::set_scale stores the new scale before calling this, so rectangles and fonts fetched
// here are already the new ones. Kinds without native parts need nothing, as set_scale then
// invalidates the whole window.
void ControlBinding::rescaled() {
  if (control_.kind() == ControlKind::Edit && child_) {
    changed(Prop::Bounds);
    sync_edit();
  } else if (control_.kind() == ControlKind::StringGrid) {
    if (child_) style_grid_editor();
    sync_grid_editor();
    tip_->set_font(
        window_.fonts().get(static_cast<toolkit::StringGrid&>(control_).font, window_.scale()));
    sync_grid_tip();
  }
}

void ControlBinding::command(WORD code) {
  // Only a change made in the field itself goes on; one made by sync_edit or sync_grid_editor
  // arrives while syncing_ is set.
  if (syncing_ || code != EN_CHANGE) return;
  const std::string text = window_text(child_);
  if (control_.kind() == ControlKind::Edit) {
    auto& edit = static_cast<toolkit::Edit&>(control_);
    window_.deliver([&] { edit.set_text(text); });
  } else if (control_.kind() == ControlKind::StringGrid) {
    auto& grid = static_cast<toolkit::StringGrid&>(control_);
    window_.deliver([&] { grid.set_edit_text(text); });
  }
}

// The brush stays owned by the binding: the field paints with it after this returns, so it is kept
// until the colour changes or the binding goes. Null, as for a grid's editor, leaves the choice to
// the default window procedure.
HBRUSH ControlBinding::field_brush(HDC dc) {
  if (control_.kind() != ControlKind::Edit) return nullptr;
  const COLORREF want = colorref(static_cast<toolkit::Edit&>(control_).color);
  if (!brush_ || brush_color_ != want) {
    if (brush_) DeleteObject(brush_);
    brush_ = CreateSolidBrush(want);
    brush_color_ = want;
  }
  // The background colour fills behind the letters and the brush fills the rest of the field, so
  // both must match.
  SetBkColor(dc, want);
  return brush_;
}

// The bounds b are in layout pixels and place is in device pixels. Pictures are made at the
// layout's size and grown by blit, while text is drawn straight at device size with a font fetched
// for the scale.
void ControlBinding::paint(HDC dc, const RECT& area) {
  if (!control_.visible()) return;
  const int n = window_.scale();
  const toolkit::Rect& b = control_.bounds();
  const toolkit::Rect place = toolkit::scaled(b, n);
  const toolkit::Form& form = control_.owner();
  switch (control_.kind()) {
    case ControlKind::Image:
      // Only the pixels of the area: an idle tick changes the dial's block.
      blit(dc, place.left, place.top, static_cast<toolkit::Image&>(control_).picture(),
           pixels_covering({area.left - place.left, area.top - place.top, area.right - area.left,
                            area.bottom - area.top},
                           n),
           n);
      break;
    case ControlKind::Shape: {
      toolkit::Bitmap pixels;
      toolkit::draw_shape(static_cast<toolkit::Shape&>(control_), pixels);
      blit(dc, place.left, place.top, pixels, n);
      break;
    }
    case ControlKind::Label:
      draw_text(dc, window_.fonts().get(form.font, n),
                static_cast<toolkit::Label&>(control_).caption(), rect_of(place),
                DT_LEFT | DT_TOP | DT_SINGLELINE, GetSysColor(COLOR_WINDOWTEXT));
      // A clickable mark shows the keyboard's focus on whatever lies beneath.
      if (form.shows_focus_mark(&control_)) invert_focus_mark(dc, place, b, n);
      break;
    case ControlKind::SpeedButton: {
      auto& button = static_cast<toolkit::SpeedButton&>(control_);
      HFONT font = window_.fonts().get(button.font, n);
      int caption_width = 0;
      const std::wstring caption = wide_of(button.caption());
      if (!caption.empty()) {
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        // The face is laid out in the layout's pixels: the text's width in
        // them, a part of a pixel counted whole.
        caption_width = (size.cx + n - 1) / n;
        SelectObject(dc, old);
      }
      const toolkit::ButtonLook look{form.hot_control() == &button, form.pressing(&button),
                                     form.shows_focus_mark(&button)};
      toolkit::Bitmap face;
      // The face comes back with the box for its caption, relative to the button. The button's
      // corner is added in layout pixels before scaling, and a box without width means no caption
      // is drawn.
      const toolkit::Rect text = toolkit::draw_speed_button(
          button, look, window_.desktop().system_colors(), caption_width, face);
      blit(dc, place.left, place.top, face, n);
      if (text.width > 0)
        draw_text(dc, font, button.caption(),
                  rect_of(toolkit::scaled(
                      {b.left + text.left, b.top + text.top, text.width, text.height}, n)),
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE,
                  GetSysColor(button.enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
      break;
    }
    case ControlKind::Button: {
      auto& button = static_cast<toolkit::Button&>(control_);
      blit(dc, place.left, place.top, push_frame(b.width, b.height, form.pressing(&button)), n);
      draw_text(dc, window_.fonts().get(form.font, n), button.caption(), rect_of(place),
                DT_CENTER | DT_VCENTER | DT_SINGLELINE, GetSysColor(COLOR_BTNTEXT));
      // The mark inverts what is already there, so it comes after the frame and the caption.
      if (form.shows_focus_mark(&button)) invert_focus_mark(dc, place, b, n);
      break;
    }
    case ControlKind::StringGrid: {
      auto& grid = static_cast<toolkit::StringGrid&>(control_);
      paint_string_grid(dc, grid, window_.fonts().get(grid.font, n),
                        window_.desktop().system_colors(), n);
      break;
    }
    case ControlKind::Edit:
      // The native field paints itself, and WS_CLIPCHILDREN keeps the form's painting out of its
      // place.
      break;
  }
}

// Brings the native editor in line with the grid: it is destroyed when editing has ended, created
// when editing has begun, and otherwise moved and refilled as needed. It may run on any grid
// change, so repeating it without a difference must leave the text and caret alone.
void ControlBinding::sync_grid_editor() {
  auto& grid = static_cast<toolkit::StringGrid&>(control_);
  if (!grid.editing()) {
    if (child_) {
      HWND editor = child_;
      // The member is cleared before the focus moves, because SetFocus sends WM_SETFOCUS at once
      // and FormWindow::focus_target would otherwise pick the dying editor and hand the focus
      // straight back.
      child_ = nullptr;
      // The grid keeps the keys once its editor is gone.
      if (GetFocus() == editor) SetFocus(window_.hwnd());
      DestroyWindow(editor);
    }
    return;
  }
  const toolkit::Rect e = grid.editor_rect();
  // The editor's rectangle is relative to the grid, so the grid's corner is added before scaling
  // to the window.
  const toolkit::Rect r = toolkit::scaled(
      {grid.left() + e.left, grid.top() + e.top, e.width, e.height}, window_.scale());
  const int x = r.left, y = r.top;
  const bool opening = !child_;
  if (opening) {
    child_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL | ES_LEFT, x, y, r.width,
                             r.height, window_.hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
    forward_child_input(child_, window_);
    style_grid_editor();
  }
  // An empty rectangle only hides the editor; its window and text stay until the grid stops
  // editing.
  SetWindowPos(child_, HWND_TOP, x, y, r.width, r.height,
               SWP_NOACTIVATE | (r.width > 0 && r.height > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  // An open editor is refilled only when its text differs from the model's, since refilling puts
  // the caret at the end and would disturb typing in the middle.
  if (opening || window_text(child_) != grid.edit_text()) {
    syncing_ = true;
    SetWindowTextW(child_, wide_of(grid.edit_text()).c_str());
    const int end = GetWindowTextLengthW(child_);
    SendMessageW(child_, EM_SETSEL, end, end);
    syncing_ = false;
  }
  // This comes after the editor is shown, because focus_target picks a child only while it is
  // visible.
  if (opening && grid.focused()) window_.take_focus();
}

void ControlBinding::style_grid_editor() {
  const auto& grid = static_cast<const toolkit::StringGrid&>(control_);
  const int n = window_.scale();
  SendMessageW(child_, WM_SETFONT, reinterpret_cast<WPARAM>(window_.fonts().get(grid.font, n)),
               FALSE);
  // The typing starts where the cell's text starts.
  SendMessageW(child_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
               MAKELONG(toolkit::kGridTextMargin * n, 0));
}

void ControlBinding::sync_grid_tip() {
  const auto& grid = static_cast<const toolkit::StringGrid&>(control_);
  // A hidden grid gives the tip an empty text, whatever its hint.
  tip_->set(toolkit::scaled(control_.bounds(), window_.scale()),
            control_.visible() ? grid.hint.get() : std::string());
}

}  // namespace platform_win32
