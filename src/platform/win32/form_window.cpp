// A borderless Win32 popup per model form: styles, geometry, painting and raw input forwarding.
#include "platform/win32/form_window.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/win32/control_views.h"
#include "platform/win32/dpi.h"
#include "platform/win32/keyboard.h"
#include "platform/win32/text_convert.h"
#include "platform/win32/win32_services.h"
#include "toolkit/application.h"
#include "toolkit/screen_scale.h"

namespace platform_win32 {
namespace {

// Gives a model form its popup window and carries state both ways: window messages become mouse,
// wheel, key and activation calls on the form, while property changes arriving in changed() become
// window calls or repaints. window_proc finds the object through GWLP_USERDATA and hands the
// message to handle(). Input reaches the form through deliver(). register_class() must run before
// the first construction, since CreateWindowExW names that class. The bindings_ map ties model
// controls to their painted or native side for painting, focus and child notifications.
constexpr wchar_t kClassName[] = L"TindleWickForm";

toolkit::MouseButton button_of(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return toolkit::MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return toolkit::MouseButton::Middle;
    default:
      return toolkit::MouseButton::Left;
  }
}

// Windows 10's question for the size at a new DPI, before WM_DPICHANGED.
constexpr UINT kGetDpiScaledSize = 0x02E4;  // WM_GETDPISCALEDSIZE

// Where a form's place is on the monitors: its device top-left and scale.
struct DevicePlace {
  POINT top_left;
  int scale;
};

DevicePlace device_place(toolkit::Point place) {
  const std::vector<toolkit::DeviceScreen> screens = device_screens();
  const toolkit::DeviceScreen* screen = toolkit::screen_at_desktop(place, screens);
  const toolkit::Point p = toolkit::device_point(place, screens);
  return {{p.x, p.y}, screen ? std::max(screen->scale, 1) : 1};
}

// The wParam of a mouse message has bits for Shift and Control but none for Alt, so Alt comes from
// GetKeyState, which is negative while the key is down.
unsigned modifiers_of(WPARAM wparam) {
  unsigned m = 0;
  if (wparam & MK_SHIFT) m |= toolkit::kShift;
  if (wparam & MK_CONTROL) m |= toolkit::kControl;
  if (GetKeyState(VK_MENU) < 0) m |= toolkit::kAlt;
  return m;
}

}  // namespace

void FormWindow::register_class(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = window_proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(instance, L"MAINICON");
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);
}

FormWindow::FormWindow(toolkit::Form& form, Win32Desktop& desktop, FontCache& fonts)
    : form_(form), desktop_(desktop), fonts_(fonts) {
  const toolkit::Rect b = form.bounds();
  const DevicePlace at = device_place({b.left, b.top});
  scale_ = at.scale;
  hwnd_ =
      CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, wide_of(form.caption()).c_str(),
                      WS_POPUP | WS_CLIPCHILDREN, at.top_left.x, at.top_left.y, b.width * scale_,
                      b.height * scale_, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  for (toolkit::Control* c : form.controls())
    bindings_[c] = std::make_unique<ControlBinding>(*c, *this);
  for (auto& [control, binding] : bindings_) binding->changed(toolkit::Prop::Visible);
  form.bind_form_view(this);
  apply_styles();
  sync_bounds();
  sync_visible();
}

// The form lets go of its view first, so no property change can call into a half-destroyed object.
// The bindings go next, while the parent window still exists, because DestroyWindow also destroys
// child windows.
FormWindow::~FormWindow() {
  form_.bind_form_view(nullptr);
  bindings_.clear();
  if (hwnd_) {
    // With the pointer cleared, messages sent by DestroyWindow go to DefWindowProcW instead of
    // handle().
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

// Null for a control that was not on the form at construction, the only time bindings_ is filled,
// so callers must check.
ControlBinding* FormWindow::binding_of(const toolkit::Control* control) const {
  auto it = bindings_.find(control);
  return it == bindings_.end() ? nullptr : it->second.get();
}

void FormWindow::apply_styles() {
  // A tool window has no taskbar button.
  LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
  const LONG_PTR want = desktop_.taskbar_button_visible()
                            ? ((ex & ~WS_EX_TOOLWINDOW) | WS_EX_APPWINDOW)
                            : ((ex | WS_EX_TOOLWINDOW) & ~WS_EX_APPWINDOW);
  if (want != ex) SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, want);
  // SWP_FRAMECHANGED makes Windows take up the changed extended style; the zero position and size
  // are ignored because of SWP_NOMOVE and SWP_NOSIZE.
  SetWindowPos(hwnd_, form_.stay_on_top() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void FormWindow::invalidate(const toolkit::Rect& r) {
  if (r.width <= 0 || r.height <= 0) return;
  const toolkit::Rect d = toolkit::scaled(r, scale_);
  const RECT box{d.left, d.top, d.right(), d.bottom()};
  InvalidateRect(hwnd_, &box, FALSE);
}

void FormWindow::changed(toolkit::Prop what) {
  switch (what) {
    case toolkit::Prop::Bounds:
      sync_bounds();
      break;
    case toolkit::Prop::Visible:
      sync_visible();
      break;
    case toolkit::Prop::Caption:
      SetWindowTextW(hwnd_, wide_of(form_.caption()).c_str());
      break;
    case toolkit::Prop::StayOnTop:
      apply_styles();
      break;
    case toolkit::Prop::Focus:
      take_focus();
      break;
    default:
      InvalidateRect(hwnd_, nullptr, FALSE);
      break;
  }
  accessible_.form_changed(what);
}

void FormWindow::sync_bounds() {
  if (syncing_) return;
  const toolkit::Rect b = form_.bounds();
  // A place on another monitor takes that monitor's scale at once, so the
  // window arrives there at its size.
  const DevicePlace at = device_place({b.left, b.top});
  set_scale(at.scale);
  placing_ = true;
  SetWindowPos(hwnd_, nullptr, at.top_left.x, at.top_left.y, b.width * scale_, b.height * scale_,
               SWP_NOZORDER | SWP_NOACTIVATE);
  placing_ = false;
}

void FormWindow::set_scale(int n) {
  if (n < 1 || n == scale_) return;
  scale_ = n;
  for (auto& [control, binding] : bindings_) binding->rescaled();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void FormWindow::dpi_changed(int dpi, const RECT& suggested) {
  set_scale(toolkit::scale_for_dpi(dpi));
  const int width = form_.width() * scale_, height = form_.height() * scale_;
  // A move of our own keeps its place; any other (the user's drag onto
  // another monitor) goes where the system suggests, at the whole scale's
  // size rather than the system's fractional one.
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (placing_) flags |= SWP_NOMOVE;
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, width, height, flags);
}

void FormWindow::sync_visible() {
  const bool shown = IsWindowVisible(hwnd_) != FALSE;
  if (form_.visible() == shown) return;
  if (form_.visible()) {
    // A dialog opens at the scale of the monitor its place is on.
    sync_bounds();
    ShowWindow(hwnd_, SW_SHOW);
    take_focus();
  } else {
    ShowWindow(hwnd_, SW_HIDE);
  }
}

// mouse() captured the pointer on the press, and that capture must go before the system can run
// its own loop. handle() has no case for WM_NCLBUTTONDOWN, so DefWindowProcW runs the move and the
// call returns only when the drag ends.
void FormWindow::start_system_move() {
  // The caption's own move loop, as if the title strip were a caption.
  ReleaseCapture();
  SendMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void FormWindow::deliver(const std::function<void()>& event) {
  form_.application().deliver(event);
}

void FormWindow::mouse(UINT message, WPARAM wparam, POINT at) {
  const toolkit::Point p = toolkit::unscaled(toolkit::Point{at.x, at.y}, scale_);
  const unsigned modifiers = modifiers_of(wparam);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      SetCapture(hwnd_);
      deliver([&] { form_.mouse_press(button_of(message), p, modifiers); });
      break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (!(wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == hwnd_)
        ReleaseCapture();
      deliver([&] { form_.mouse_release(button_of(message), p, modifiers); });
      break;
    case WM_MOUSEMOVE:
      if (!tracking_leave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
        tracking_leave_ = TrackMouseEvent(&track) != FALSE;
      }
      deliver([&] { form_.mouse_move(p, modifiers); });
      break;
    default:
      break;
  }
}

void FormWindow::wheel(int delta, POINT screen) {
  ScreenToClient(hwnd_, &screen);
  wheel_rest_ += delta;
  const int notches = wheel_rest_ / WHEEL_DELTA;
  wheel_rest_ -= notches * WHEEL_DELTA;
  const toolkit::Point p = toolkit::unscaled(toolkit::Point{screen.x, screen.y}, scale_);
  if (notches != 0) deliver([&] { form_.mouse_wheel(p, notches); });
}

bool FormWindow::key_down(WPARAM virtual_key) {
  const std::optional<toolkit::Key> key = toolkit_key(virtual_key);
  drop_char_ = false;
  if (!key) return false;
  const bool used = form_.deliver_key_down(*key, held_modifiers());
  drop_char_ = used && (*key == toolkit::Key::Tab || *key == toolkit::Key::Enter ||
                        *key == toolkit::Key::Escape);
  return used;
}

bool FormWindow::key(wchar_t ch) {
  // Tab, Enter and Escape reached the model as keys (and the key preview
  // as 13 and 27) already.
  if (ch == L'\t' || ch == L'\r' || ch == 27) return !std::exchange(drop_char_, false);
  drop_char_ = false;
  return !form_.deliver_key_press(ch);
}

HWND FormWindow::focus_target() {
  ControlBinding* b = binding_of(form_.focused());
  // A hidden field (the main window's focus sink) keeps the model's focus,
  // but the keys come to this window: a native field would blink a caret
  // no one sees, twice a second, for as long as the clock runs.
  return b && b->child() && IsWindowVisible(b->child()) ? b->child() : hwnd_;
}

void FormWindow::take_focus() {
  // Never takes the focus from another active window; WM_ACTIVATE brings the form's focus up to
  // date later.
  if (!IsWindowVisible(hwnd_) || GetActiveWindow() != hwnd_) return;
  HWND target = focus_target();
  if (GetFocus() != target) SetFocus(target);
}

void FormWindow::paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client, box;
  GetClientRect(hwnd_, &client);
  // Only the invalid box is drawn, off screen first so the picture never
  // flickers; the rest of the kept picture is still right.
  if (IntersectRect(&box, &ps.rcPaint, &client)) {
    HDC memory = back_.get(dc, client.right, client.bottom);
    const int saved = SaveDC(memory);
    IntersectClipRect(memory, box.left, box.top, box.right, box.bottom);
    HBRUSH background = CreateSolidBrush(static_cast<COLORREF>(form_.color() & 0xFFFFFF));
    FillRect(memory, &box, background);
    DeleteObject(background);
    for (toolkit::Control* c : form_.controls()) {
      const toolkit::Rect b = toolkit::scaled(c->bounds(), scale_);
      const RECT place{b.left, b.top, b.right(), b.bottom()};
      RECT overlap;
      if (!IntersectRect(&overlap, &place, &box)) continue;
      if (ControlBinding* binding = binding_of(c)) binding->paint(memory, box);
    }
    RestoreDC(memory, saved);
    BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, memory, box.left,
           box.top, SRCCOPY);
  }
  EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK FormWindow::window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // CreateWindowExW has not returned yet, so hwnd_ must be set here for handlers that run during
    // creation.
    self->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->handle(message, wparam, lparam);
}

LRESULT FormWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      mouse(message, wparam,
            {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      return 0;
    case WM_MOUSELEAVE:
      tracking_leave_ = false;
      deliver([&] { form_.mouse_leave(); });
      return 0;
    case WM_KEYDOWN:
      if (key_down(wparam)) return 0;
      break;
    case WM_CHAR:
      key(static_cast<wchar_t>(wparam));
      return 0;
    case WM_CONTEXTMENU:
      // Shift+F10 or the menu key; a mouse's menu opens on the release.
      if (lparam == -1) form_.deliver_key_down(toolkit::Key::ContextMenu);
      return 0;
    case WM_MOUSEWHEEL:
      wheel(GET_WHEEL_DELTA_WPARAM(wparam),
            {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      return 0;
    case WM_ACTIVATE:
      // The default gives this window the focus (WM_SETFOCUS passes it on);
      // then the model re-reads which control has it.
      DefWindowProcW(hwnd_, message, wparam, lparam);
      if (LOWORD(wparam) != WA_INACTIVE) deliver([this] { form_.activated(); });
      return 0;
    case WM_SETFOCUS:
      if (HWND target = focus_target(); target != hwnd_) SetFocus(target);
      return 0;
    case WM_MOVE: {
      RECT r;
      GetWindowRect(hwnd_, &r);
      const toolkit::Point place = toolkit::desktop_point({r.left, r.top}, device_screens());
      syncing_ = true;
      form_.update_bounds_from_view({place.x, place.y, form_.width(), form_.height()});
      syncing_ = false;
      return 0;
    }
    case kGetDpiScaledSize: {
      // Asked so that the suggested rectangle of WM_DPICHANGED has the size
      // of the whole scale.
      const int n = toolkit::scale_for_dpi(LOWORD(wparam));
      auto* size = reinterpret_cast<SIZE*>(lparam);
      size->cx = form_.width() * n;
      size->cy = form_.height() * n;
      return TRUE;
    }
    case WM_DPICHANGED:
      dpi_changed(LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_CLOSE:
      // The model decides: a close request runs the form's close path.
      deliver([this] { form_.close(); });
      return 0;
    case WM_COMMAND:
      for (auto& [control, binding] : bindings_)
        if (binding->child() && binding->child() == reinterpret_cast<HWND>(lparam))
          binding->command(HIWORD(wparam));
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      for (auto& [control, binding] : bindings_)
        if (binding->child() == reinterpret_cast<HWND>(lparam))
          if (HBRUSH brush = binding->field_brush(reinterpret_cast<HDC>(wparam)))
            return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_GETOBJECT:
      if (LRESULT object; accessible_.answer(wparam, lparam, object)) return object;
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace platform_win32
