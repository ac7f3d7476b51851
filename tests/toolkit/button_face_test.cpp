// Speed-button faces and shapes: frame, dither, glyph cell, transparency, caption place.
#include "toolkit/button_face.h"

#include <gtest/gtest.h>

#include "fake_services.h"
#include "toolkit/application.h"
#include "toolkit/form.h"

namespace {

using namespace toolkit;

constexpr Rgb kKey{255, 0, 255};
const Rgb kCell[4] = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}};

// Four 4 x 4 cells of one colour each; the bottom-left pixel is the
// transparent key, so it shows in no cell.
Bitmap glyph_strip() {
  Bitmap strip(16, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) strip.put(x, y, kCell[x / 4]);
  strip.put(0, 3, kKey);
  for (int cell = 1; cell < 4; ++cell) strip.put(cell * 4, 3, kKey);
  return strip;
}

class ButtonFace : public ::testing::Test {
 protected:
  ButtonFace() { button.set_glyph(glyph_strip(), 4); }
  Rect draw(ButtonLook look = {}, int caption_width = 0) {
    return draw_speed_button(button, look, colors, caption_width, out);
  }
  // The glyph's top-left pixel for a 4 x 4 glyph centred in 10 x 10.
  Rgb glyph_pixel(int shift = 0) const { return out.pixel(3 + shift, 3 + shift); }

  fakes::FakeServices fake;
  Application app{fake.services};
  Form form{app, "Form1"};
  SpeedButton button{form, "B", {0, 0, 10, 10}, 3, true};
  SystemColors colors{{255, 255, 255}, {200, 200, 200}, {100, 100, 100}, {250, 250, 250}};
  Bitmap out;
};

TEST_F(ButtonFace, AFlatButtonShowsItsFrameOnlyWhenHotOrSunken) {
  draw();
  EXPECT_EQ(out.width(), 10);
  EXPECT_EQ(out.pixel(0, 0), colors.button_face);
  EXPECT_EQ(out.pixel(9, 9), colors.button_face);
  draw({.hot = true});
  EXPECT_EQ(out.pixel(0, 0), colors.button_highlight);
  EXPECT_EQ(out.pixel(9, 9), colors.button_shadow);
  draw({.hot = true, .pressing = true});
  EXPECT_EQ(out.pixel(0, 0), colors.button_shadow);
  EXPECT_EQ(out.pixel(9, 9), colors.button_highlight);
  button.flat = false;
  draw();
  EXPECT_EQ(out.pixel(0, 0), colors.button_highlight);
}

// Each state shows its own cell, sunken states one pixel down and right;
// the transparent colour leaves the face showing.
TEST_F(ButtonFace, EachStateShowsItsGlyphCell) {
  draw();
  EXPECT_EQ(glyph_pixel(), kCell[0]);
  EXPECT_EQ(out.pixel(3, 6), colors.button_face);  // the key pixel
  draw({.pressing = true});
  EXPECT_EQ(glyph_pixel(1), kCell[2]);
  button.set_down(true);
  draw();
  EXPECT_EQ(glyph_pixel(1), kCell[3]);
  // Held down: the dither of face and highlight around the glyph.
  EXPECT_EQ(out.pixel(1, 2), colors.button_highlight);
  EXPECT_EQ(out.pixel(2, 2), colors.button_face);
  button.set_enabled(false);
  draw();
  EXPECT_EQ(glyph_pixel(1), kCell[1]);
}

TEST_F(ButtonFace, GlyphAndCaptionAreCentredTogether) {
  button.set_bounds({0, 0, 40, 10});
  EXPECT_EQ(draw({}, 0), (Rect{}));  // no caption
  button.set_caption("Set");
  // 4 glyph + 4 spacing + 20 text = 28, centred in 40: glyph at 6, text at 14.
  EXPECT_EQ(draw({}, 20), (Rect{14, 0, 20, 10}));
  EXPECT_EQ(out.pixel(6, 3), kCell[0]);
  EXPECT_EQ(draw({.pressing = true}, 20), (Rect{15, 1, 20, 10}));
}

// A caption wider than the layouts planned for (a substitute font, made bold
// by the platform) still shows whole: the gap gives way, then the glyph.
TEST_F(ButtonFace, AWideCaptionShowsWholeAtTheGlyphsCost) {
  button.set_bounds({0, 0, 40, 10});
  button.set_caption("Disable");
  const struct {
    int caption_width;
    bool pressing;
    Rect text;
    int glyph_left;
  } cases[] = {
      {34, false, {6, 0, 34, 10}, 0},   // a gap of 2 is left
      {34, true, {6, 1, 34, 10}, 0},    // sunken, but not pushed out
      {36, false, {4, 0, 36, 10}, 0},   // no gap
      {38, false, {2, 0, 38, 10}, -2},  // the glyph's left side goes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.caption_width << (c.pressing ? " pressing" : ""));
    EXPECT_EQ(draw({.pressing = c.pressing}, c.caption_width), c.text);
    const int cell = c.pressing ? 2 : 0;
    const int shift = c.pressing ? 1 : 0;
    // The glyph's top-right pixel, and the face just right of the glyph.
    EXPECT_EQ(out.pixel(c.glyph_left + 3, 3 + shift), kCell[cell]);
    if (c.text.left > c.glyph_left + 4) {
      EXPECT_NE(out.pixel(c.glyph_left + 4, 3 + shift), kCell[cell]);
    }
  }
}

TEST(ShapeFace, BrushInsideAPenOutline) {
  fakes::FakeServices fake;
  Application app{fake.services};
  Form form{app, "Form1"};
  Shape shape{form, "S", {0, 0, 4, 3}, rgb_value(1, 2, 3), rgb_value(9, 9, 9)};
  Bitmap out;
  draw_shape(shape, out);
  EXPECT_EQ(out.width(), 4);
  EXPECT_EQ(out.pixel(0, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(out.pixel(3, 2), (Rgb{1, 2, 3}));
  EXPECT_EQ(out.pixel(1, 1), (Rgb{9, 9, 9}));
}

}  // namespace

namespace {

// The keyboard's focus: every other pixel of the rectangle 2 inside the
// edges is inverted, over the glyph as over the face; nothing else changes.
TEST_F(ButtonFace, TheFocusMarkInvertsADottedRectangleInsideTheFace) {
  draw();
  const Bitmap plain = out;
  draw({.focus_mark = true});
  auto inverted = [](Rgb c) {
    return Rgb{static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
               static_cast<std::uint8_t>(255 - c.b)};
  };
  int changed = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool on_ring =
          (x == 2 || x == 7 || y == 2 || y == 7) && x >= 2 && x <= 7 && y >= 2 && y <= 7;
      const bool dot = on_ring && (x + y) % 2 == 0;
      EXPECT_EQ(out.pixel(x, y), dot ? inverted(plain.pixel(x, y)) : plain.pixel(x, y))
          << x << "," << y;
      changed += dot;
    }
  EXPECT_EQ(changed, 10);
  EXPECT_TRUE(focus_mark_dots(4, 4).empty());
}

}  // namespace
