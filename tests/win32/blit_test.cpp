// Pictures reach a device context unscaled, top row first, red and blue in their places.
#include <gtest/gtest.h>

#include "platform/win32/win32_services.h"

namespace platform_win32 {
namespace {

// An 8 x 6 white 24-bit surface; a 5 x 3 picture (rows of 15 bytes need the
// DIB's padding to 16) goes to 2,1 on it, whole or a part of it.
class Blit : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        picture.put(x, y,
                    {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7});
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, 8, -6, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    dc = CreateCompatibleDC(nullptr);
    surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(surface, nullptr);
    old = SelectObject(dc, surface);
    PatBlt(dc, 0, 0, 8, 6, WHITENESS);
  }
  void TearDown() override {
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
  }
  // Every pixel of the surface: the picture's inside `shown` (surface
  // coordinates), white elsewhere.
  void expect_shown(const toolkit::Rect& shown) {
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const COLORREF want =
            shown.contains({x, y}) ? RGB((x - 2) * 50, (y - 1) * 100, 7) : RGB(255, 255, 255);
        EXPECT_EQ(GetPixel(dc, x, y), want) << x << "," << y;
      }
  }

  toolkit::Bitmap picture{5, 3};
  HDC dc = nullptr;
  HBITMAP surface = nullptr;
  HGDIOBJ old = nullptr;
};

TEST_F(Blit, CopiesEveryPixelToItsPlaceOnA24BitSurface) {
  blit(dc, 2, 1, picture);
  expect_shown({2, 1, 5, 3});
}

TEST_F(Blit, APartGoesToItsOwnPlaceAndIsCutToThePicture) {
  const struct {
    toolkit::Rect part;   // in the picture
    toolkit::Rect shown;  // on the surface
  } cases[] = {
      {{1, 1, 3, 2}, {3, 2, 3, 2}},
      {{3, 0, 9, 9}, {5, 1, 2, 3}},    // past the right and bottom edges
      {{-2, -1, 3, 2}, {2, 1, 1, 1}},  // before the left and top ones
      {{5, 0, 2, 2}, {}},              // outside
  };
  for (const auto& c : cases) {
    PatBlt(dc, 0, 0, 8, 6, WHITENESS);
    blit(dc, 2, 1, picture, c.part);
    SCOPED_TRACE(::testing::Message() << c.part.left << "," << c.part.top << " " << c.part.width
                                      << "x" << c.part.height);
    expect_shown(c.shown);
  }
}

}  // namespace
}  // namespace platform_win32
