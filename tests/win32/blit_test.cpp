// Pictures reach a device context unscaled, top row first, red and blue in their places.
#include <gtest/gtest.h>

#include "platform/win32/win32_services.h"

namespace platform_win32 {
namespace {

TEST(Blit, CopiesEveryPixelToItsPlaceOnA24BitSurface) {
  // 5 pixels wide: rows of 15 bytes need the DIB's padding to 16.
  toolkit::Bitmap picture(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      picture.put(x, y, {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7});
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, 8, -6, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(surface, nullptr);
  HGDIOBJ old = SelectObject(dc, surface);
  PatBlt(dc, 0, 0, 8, 6, WHITENESS);
  blit(dc, 2, 1, picture);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 7 && y >= 1 && y < 4;
      const COLORREF want = inside ? RGB((x - 2) * 50, (y - 1) * 100, 7) : RGB(255, 255, 255);
      EXPECT_EQ(GetPixel(dc, x, y), want) << x << "," << y;
    }
  SelectObject(dc, old);
  DeleteObject(surface);
  DeleteDC(dc);
}

}  // namespace
}  // namespace platform_win32
