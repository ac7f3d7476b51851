// Pictures reach a device context top row first, red and blue in their places, grown in whole
// blocks.
#include <gtest/gtest.h>

#include "platform/win32/block_pixels.h"
#include "platform/win32/win32_services.h"

namespace platform_win32 {
namespace {

// A 20 x 12 white 24-bit surface; a 5 x 3 picture (rows of 15 bytes need the
// DIB's padding to 16) goes to 2,1 on it, whole or a part of it.
constexpr int kWidth = 20, kHeight = 12;
class Blit : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        picture.put(x, y,
                    {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7});
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, kWidth, -kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    dc = CreateCompatibleDC(nullptr);
    surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(surface, nullptr);
    old = SelectObject(dc, surface);
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
  }
  void TearDown() override {
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
  }
  // Every pixel of the surface: inside `shown` (surface coordinates) the
  // picture's pixel whose scale x scale block it lies in, white elsewhere.
  void expect_shown(const toolkit::Rect& shown, int scale = 1) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const COLORREF want = shown.contains({x, y})
                                  ? RGB((x - 2) / scale * 50, (y - 1) / scale * 100, 7)
                                  : RGB(255, 255, 255);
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
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    blit(dc, 2, 1, picture, c.part);
    SCOPED_TRACE(::testing::Message() << c.part.left << "," << c.part.top << " " << c.part.width
                                      << "x" << c.part.height);
    expect_shown(c.shown);
  }
}

TEST_F(Blit, EachPixelBecomesAnExactBlockOfTheScale) {
  const struct {
    int scale;
    toolkit::Rect part;   // in the picture
    toolkit::Rect shown;  // on the surface
  } cases[] = {
      {1, {0, 0, 5, 3}, {2, 1, 5, 3}},
      {2, {0, 0, 5, 3}, {2, 1, 10, 6}},
      {3, {0, 0, 5, 3}, {2, 1, 15, 9}},
      // A part keeps its place at the scale: an odd-sized one, rows of
      // 18 bytes padded to 20.
      {2, {1, 1, 3, 2}, {4, 3, 6, 4}},
      {3, {4, 2, 9, 9}, {14, 7, 3, 3}},
  };
  for (const auto& c : cases) {
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    blit(dc, 2, 1, picture, c.part, c.scale);
    SCOPED_TRACE(::testing::Message() << "x" << c.scale << " " << c.part.left << "," << c.part.top
                                      << " " << c.part.width << "x" << c.part.height);
    expect_shown(c.shown, c.scale);
  }
}

TEST(PixelsCovering, APixelPartlyInTheDeviceBoxIsIn) {
  const struct {
    int scale;
    toolkit::Rect device;
    toolkit::Rect pixels;
  } cases[] = {
      {1, {3, 1, 2, 2}, {3, 1, 2, 2}},     {2, {4, 2, 4, 2}, {2, 1, 2, 1}},  // whole blocks
      {2, {3, 1, 2, 2}, {1, 0, 2, 2}},      // halves of four blocks
      {3, {-1, -4, 2, 1}, {-1, -2, 2, 1}},  // left of and above the picture
      {3, {5, 5, 0, 0}, {1, 1, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pixels_covering(c.device, c.scale), c.pixels)
        << "x" << c.scale << " " << c.device.left << "," << c.device.top;
}

}  // namespace
}  // namespace platform_win32
