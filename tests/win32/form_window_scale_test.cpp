// A form window at a new DPI: its size, native field, font and mouse points follow the whole scale.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "fake_services.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form_window.h"
#include "platform/win32/program_font.h"
#include "platform/win32/win32_services.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/screen_scale.h"

// Found by the comparisons' argument lookup, beside RECT.
inline bool operator==(const RECT& a, const RECT& b) {
  return EqualRect(&a, &b) != FALSE;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
}

namespace platform_win32 {
namespace {

// A 60 x 40 form with a field and a picture that notes where it is pressed.
// The system never sends WM_DPICHANGED under Wine: the test sends it.
class FormWindowScale : public ::testing::Test {
 protected:
  FormWindowScale() {
    FormWindow::register_class(GetModuleHandleW(nullptr));
    form.set_bounds({100, 80, 60, 40});
    edit.font = toolkit::Font{12, false, false};
    picture.set_picture(toolkit::Bitmap(20, 10));
    picture.on_mouse_down = [this](const toolkit::MouseEvent& e) {
      pressed = toolkit::Point{e.x, e.y};
    };
    window.emplace(form, desktop, fonts);
    form.show();
  }

  // What the system sends when the window reaches a monitor of that DPI.
  void dpi_changed(int dpi, RECT suggested) {
    SendMessageW(window->hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
  }
  RECT window_rect() const {
    RECT r;
    GetWindowRect(window->hwnd(), &r);
    return r;
  }
  // The field's rectangle on the form window's client area.
  RECT edit_rect() const {
    HWND child = FindWindowExW(window->hwnd(), nullptr, L"EDIT", nullptr);
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window->hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  LONG edit_font_height() const {
    HWND child = FindWindowExW(window->hwnd(), nullptr, L"EDIT", nullptr);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
  }

  fakes::FakeServices fake;
  toolkit::Application app{fake.services};
  toolkit::Form form{app, "Form9"};
  toolkit::Edit edit{form, "Edit1", {5, 6, 30, 12}};
  toolkit::Image picture{form, "Image1", {2, 20, 20, 10}};
  std::optional<toolkit::Point> pressed;
  Win32Desktop desktop{nullptr};
  FontCache fonts;
  std::optional<FormWindow> window;
};

TEST_F(FormWindowScale, ANewDpiLaysTheWindowOutAgainAtItsWholeScale) {
  const struct {
    int dpi;
    int scale;
    RECT suggested;
  } cases[] = {
      {192, 2, {300, 200, 420, 280}},
      {96, 1, {310, 190, 370, 230}},
      {288, 3, {-400, 50, -220, 170}},  // a monitor left of the first one
      // The system's guess for 150 % is 1.5 times the size; the picture
      // grows by whole blocks, so the window by 2.
      {144, 2, {300, 200, 390, 260}},
  };
  LOGFONTW unscaled{};
  GetObjectW(fonts.get(edit.font), sizeof unscaled, &unscaled);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    const int n = c.scale;
    dpi_changed(c.dpi, c.suggested);
    EXPECT_EQ(window->scale(), n);
    EXPECT_EQ(window_rect(), (RECT{c.suggested.left, c.suggested.top, c.suggested.left + 60 * n,
                                   c.suggested.top + 40 * n}));
    RECT client;
    GetClientRect(window->hwnd(), &client);
    EXPECT_EQ(client, (RECT{0, 0, 60 * n, 40 * n}));
    EXPECT_EQ(edit_rect(), (RECT{5 * n, 6 * n, 35 * n, 18 * n}));
    EXPECT_EQ(edit_font_height(), unscaled.lfHeight * n);
    // The model's place is the new device top-left in desktop units.
    const toolkit::Point place =
        toolkit::desktop_point({c.suggested.left, c.suggested.top}, device_screens());
    EXPECT_EQ(form.bounds(), (toolkit::Rect{place.x, place.y, 60, 40}));
    // Every device pixel of a block is the layout pixel it shows.
    for (const POINT device : {POINT{7 * n, 23 * n}, POINT{7 * n + n - 1, 23 * n + n - 1}}) {
      pressed.reset();
      SendMessageW(window->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(device.x, device.y));
      SendMessageW(window->hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(device.x, device.y));
      EXPECT_EQ(pressed, (toolkit::Point{7 - 2, 23 - 20})) << device.x << "," << device.y;
    }
  }
}

TEST_F(FormWindowScale, AChangedPartOfAPictureIsAllThatIsPaintedAgain) {
  dpi_changed(192, {300, 200, 420, 280});
  UpdateWindow(window->hwnd());
  ValidateRect(window->hwnd(), nullptr);
  toolkit::Bitmap changed(20, 10);
  changed.put(4, 3, {1, 2, 3});
  picture.set_picture(changed, {4, 3, 2, 1});
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(window->hwnd(), &update, FALSE));
  EXPECT_EQ(update, (RECT{(2 + 4) * 2, (20 + 3) * 2, (2 + 6) * 2, (20 + 4) * 2}));
}

}  // namespace
}  // namespace platform_win32
