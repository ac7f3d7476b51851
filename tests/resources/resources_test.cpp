// Checks the embedded pictures' sizes and rules, the chime's format and the loaders.
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using toolkit::Rgb;

struct Size {
  const char* name;
  int width;
  int height;
};

// One row for each picture, as its file name, width and height. glyph_alarm.png is 64 by 16
// because it holds four 16-pixel frames side by side, which the glyph test below addresses by
// frame.
constexpr Size kPictures[] = {
    {"character.png", 99, 125},        {"title.png", 99, 19},
    {"title_pressed.png", 99, 19},     {"glyph_greeting.png", 16, 16},
    {"glyph_anniversary.png", 16, 16}, {"glyph_countdown.png", 16, 16},
    {"glyph_datetime.png", 16, 16},    {"glyph_alarm.png", 64, 16},
    {"dialog_alarm.png", 150, 100},    {"dialog_countdown.png", 150, 100},
    {"dialog_events.png", 150, 100},   {"button_check.png", 16, 16},
    {"button_cross.png", 16, 16},      {"button_ok.png", 16, 16},
    {"icon_window.png", 32, 32},       {"icon_tray.png", 16, 16},
};

TEST(Resources, EveryPictureDecodesAtItsSize) {
  for (const Size& s : kPictures) {
    SCOPED_TRACE(s.name);
    // Both loaders are run on the same name, so a picture that decodes through one path but not
    // the other fails here.
    const toolkit::Bitmap plain = resources::load_picture(s.name);
    EXPECT_EQ(plain.width(), s.width);
    EXPECT_EQ(plain.height(), s.height);
    const resources::Picture full = resources::load_picture_with_alpha(s.name);
    EXPECT_EQ(full.rgb.width(), s.width);
    EXPECT_EQ(full.rgb.height(), s.height);
    // The alpha plane has one byte per pixel with no row padding, so later tests can index it as y
    // * width + x. For title.png that is 99 * 19 = 1881 bytes.
    EXPECT_EQ(full.alpha.size(), static_cast<std::size_t>(s.width) * s.height);
  }
}

TEST(Resources, UnknownNamesGiveNothing) {
  EXPECT_TRUE(resources::resource_bytes("nothing.png").empty());
  EXPECT_TRUE(resources::load_picture("nothing.png").empty());
  // An unknown name must give an empty alpha plane too, since callers can use that to tell a
  // failed load, as the glyph test does.
  EXPECT_TRUE(resources::load_picture_with_alpha("nothing.png").alpha.empty());
  // Bytes that are not a PNG decode to nothing rather than garbage.
  EXPECT_TRUE(resources::load_picture("ding.wav").empty());
}

// Windows speed buttons take the bottom-left pixel of each glyph as the
// transparent colour, so it must be background in every glyph and frame.
TEST(Resources, GlyphsAreTransparentAtTheirBottomLeftPixel) {
  const char* glyphs[] = {"glyph_greeting.png", "glyph_anniversary.png", "glyph_countdown.png",
                          "glyph_datetime.png", "button_check.png",      "button_cross.png",
                          "button_ok.png"};
  for (const char* name : glyphs) {
    SCOPED_TRACE(name);
    const resources::Picture p = resources::load_picture_with_alpha(name);
    // Stops the test when the glyph failed to load; indexing an empty plane on the next line would
    // be undefined behaviour.
    ASSERT_FALSE(p.alpha.empty());
    // Row 15 is the bottom of a 16-pixel glyph and column 0 its left edge, so the index is 240.
    // Zero alpha means fully transparent.
    EXPECT_EQ(p.alpha[15 * 16 + 0], 0);
  }
  const resources::Picture strip = resources::load_picture_with_alpha("glyph_alarm.png");
  ASSERT_EQ(strip.alpha.size(), 64u * 16u);
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    // Each frame has its own bottom-left pixel in the shared bottom row, so with a stride of 64
    // the indexes are 960, 976, 992 and 1008.
    EXPECT_EQ(strip.alpha[15 * 64 + frame * 16], 0);
  }
  // The disabled state (second frame) is blank.
  for (int y = 0; y < 16; ++y) {
    for (int x = 16; x < 32; ++x) EXPECT_EQ(strip.alpha[y * 64 + x], 0) << x << "," << y;
  }
}

TEST(Resources, TransparentPixelsTakeTheGivenBackground) {
  const Rgb background{1, 2, 3};
  const resources::Picture p = resources::load_picture_with_alpha("glyph_greeting.png");
  const toolkit::Bitmap laid = resources::load_picture("glyph_greeting.png", background);
  // These flags prove that both branches below ran. Without them a glyph that is wholly clear or
  // wholly opaque would pass with half the rule untested.
  bool saw_clear = false, saw_opaque = false;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Only the two extreme alpha values have an exact expected colour here. Pixels with a value
      // from 1 to 254 are passed over, so this test sets no rule for how they blend.
      const std::uint8_t a = p.alpha[y * 16 + x];
      if (a == 0) {
        EXPECT_EQ(laid.at(x, y), background);
        saw_clear = true;
      } else if (a == 255) {
        EXPECT_EQ(laid.at(x, y), p.rgb.at(x, y));
        saw_opaque = true;
      }
    }
  }
  EXPECT_TRUE(saw_clear && saw_opaque);
}

// light() and dark() are not opposites: a channel from 128 to 199 satisfies neither, so a mid grey
// fails whichever of the two a test expects. All three channels must qualify, which also rules out
// strong colours such as pure red.
bool light(Rgb c) {
  return c.r >= 200 && c.g >= 200 && c.b >= 200;
}
bool dark(Rgb c) {
  return c.r < 128 && c.g < 128 && c.b < 128;
}

// GoogleTest builds a new fixture object for each TEST_F, so the picture is loaded afresh every
// time and the tests share no state.
class CharacterPicture : public ::testing::Test {
 protected:
  const toolkit::Bitmap pic = resources::load_picture("character.png");
};

TEST_F(CharacterPicture, MessageLineSitsOnPlainWhite) {
  for (int y = 12; y <= 23; ++y) {
    for (int x = 10; x <= 88; ++x) EXPECT_EQ(pic.pixel(x, y), toolkit::kWhite) << x << "," << y;
  }
}

// The dial's hands are ANDed in around (48, 94) and reach 20 pixels out; they
// only show where the face below them is light.
TEST_F(CharacterPicture, ClockFaceIsLightWhereTheHandsTurn) {
  EXPECT_TRUE(dark(pic.pixel(48, 94)));
  for (int y = 94 - 20; y <= 94 + 20; ++y) {
    for (int x = 48 - 20; x <= 48 + 20; ++x) {
      // Comparing squared distances keeps the circle test in whole numbers. The corner (68, 114)
      // gives 400 + 400 = 800, which is over 400, so it is skipped, while (68, 94) gives exactly
      // 400 and is checked. The lower bound of 2 leaves out the 3 by 3 block round the centre,
      // whose corners give 1 + 1.
      const int d2 = (x - 48) * (x - 48) + (y - 94) * (y - 94);
      if (d2 <= 2 || d2 > 20 * 20) continue;  // the centre dot, or outside the hands' reach
      EXPECT_TRUE(light(pic.pixel(x, y))) << x << "," << y;
    }
  }
  // An hour dot on the rim at twelve, three, six and nine o'clock.
  EXPECT_TRUE(dark(pic.pixel(48, 94 - 21)));
  // The rim dots lie 21 pixels from the centre, one beyond the hands' reach of 20, so this does
  // not clash with the light area required above.
  EXPECT_TRUE(dark(pic.pixel(48 + 21, 94)));
  EXPECT_TRUE(dark(pic.pixel(48, 94 + 21)));
  EXPECT_TRUE(dark(pic.pixel(48 - 21, 94)));
}

TEST_F(CharacterPicture, BlackLinesAlongTopLeftAndRightOnWhite) {
  for (int x = 0; x < 99; ++x) EXPECT_EQ(pic.pixel(x, 0), toolkit::kBlack) << x;
  for (int y = 0; y < 125; ++y) {
    EXPECT_EQ(pic.pixel(0, y), toolkit::kBlack) << y;
    EXPECT_EQ(pic.pixel(98, y), toolkit::kBlack) << y;
  }
  // Two sample points just inside the side lines, halfway down, show that the lines do not spread
  // inwards and that the ground there is white.
  EXPECT_EQ(pic.pixel(2, 60), toolkit::kWhite);
  EXPECT_EQ(pic.pixel(96, 60), toolkit::kWhite);
}

TEST(Resources, PressedTitleStripDiffersOnlyInTheCloseBox) {
  const toolkit::Bitmap normal = resources::load_picture("title.png");
  const toolkit::Bitmap pressed = resources::load_picture("title_pressed.png");
  ASSERT_EQ(normal.width(), pressed.width());
  int differing = 0;
  for (int y = 0; y < 19; ++y) {
    for (int x = 0; x < 99; ++x) {
      // Equal pixels are skipped, so the rectangle check applies only where the strips differ. The
      // box covers 4 to 17 inclusive both ways, 14 by 14 pixels.
      if (normal.at(x, y) == pressed.at(x, y)) continue;
      ++differing;
      EXPECT_TRUE(x >= 4 && x <= 17 && y >= 4 && y <= 17) << x << "," << y;
    }
  }
  // Two identical strips would never reach the check in the loop, so at least one difference is
  // required for the pressed state to be visible.
  EXPECT_GT(differing, 0);
}

struct Place {
  const char* picture;
  int x, y, width, height;
};

// The dialogs' fields and buttons sit on these rectangles of their
// backgrounds; any drawing there would show round the controls.
constexpr Place kControlPlaces[] = {
    {"dialog_alarm.png", 51, 44, 18, 18},     {"dialog_alarm.png", 78, 44, 18, 18},
    {"dialog_alarm.png", 77, 72, 65, 17},     {"dialog_alarm.png", 8, 72, 65, 17},
    {"dialog_countdown.png", 77, 45, 20, 18}, {"dialog_countdown.png", 80, 72, 54, 17},
    {"dialog_events.png", 8, 27, 134, 49},    {"dialog_events.png", 88, 77, 54, 17},
};

TEST(Resources, DialogControlsSitOnPlainRectangles) {
  for (const Place& p : kControlPlaces) {
    SCOPED_TRACE(std::string(p.picture) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
    const toolkit::Bitmap bg = resources::load_picture(p.picture);
    // A failed load would give another width, so this stops the test before pixels are read. The
    // widest reach in the table is 77 + 65 = 142, inside the 150.
    ASSERT_EQ(bg.width(), 150);
    // The rectangle's own top-left pixel is the reference, so a background may use any colour as
    // long as the whole rectangle has it.
    const Rgb plain = bg.pixel(p.x, p.y);
    int other = 0;
    for (int y = p.y; y < p.y + p.height; ++y) {
      // The comparison adds 0 or 1, which gives one count per rectangle instead of a failure
      // message for each stray pixel.
      for (int x = p.x; x < p.x + p.width; ++x) other += bg.pixel(x, y) != plain;
    }
    EXPECT_EQ(other, 0);
  }
}

// Builds the value byte by byte, so it does not depend on the host's byte order or on alignment.
// The bytes 6C A3 00 00 give 41836. The top byte is widened to unsigned first, because shifting a
// promoted int of 128 or more by 24 would not fit a signed int.
std::uint32_t le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

TEST(Chime, IsMono8BitPcmAt22050WithTheExactDataLength) {
  const auto wav = resources::resource_bytes("ding.wav");
  ASSERT_GE(wav.size(), 12u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  // The RIFF size field counts what follows the tag and the field itself, hence 8 less than the
  // whole.
  EXPECT_EQ(le32(wav.data() + 4), wav.size() - 8);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);

  const std::uint8_t* fmt = nullptr;
  std::span<const std::uint8_t> data;
  // Walks the chunks from the first one after the 12-byte header. The condition guarantees that
  // the 8-byte tag and size can be read, and chunks other than the two wanted are stepped over, so
  // their order does not matter.
  for (std::size_t at = 12; at + 8 <= wav.size();) {
    const std::uint32_t size = le32(wav.data() + at + 4);
    // The body must end inside the file before subspan() may cut it out or the walk may move on.
    ASSERT_LE(at + 8 + size, wav.size());
    if (std::memcmp(wav.data() + at, "fmt ", 4) == 0) fmt = wav.data() + at + 8;
    if (std::memcmp(wav.data() + at, "data", 4) == 0) data = wav.subspan(at + 8, size);
    // RIFF pads odd-sized chunks to an even length without counting the pad byte: a size of 5
    // advances 8 + 5 + 1 = 14, a size of 6 also 14.
    at += 8 + size + (size & 1);
  }
  ASSERT_NE(fmt, nullptr);
  EXPECT_EQ(le16(fmt + 0), 1);       // PCM
  EXPECT_EQ(le16(fmt + 2), 1);       // one channel
  EXPECT_EQ(le32(fmt + 4), 22050u);  // samples per second
  EXPECT_EQ(le32(fmt + 8), 22050u);  // bytes per second
  EXPECT_EQ(le16(fmt + 12), 1);      // block align
  EXPECT_EQ(le16(fmt + 14), 8);      // bits per sample
  // At one byte per sample and 22050 samples a second this is about 1.9 seconds. Being fatal, it
  // also keeps front() and back() below from touching an empty span.
  ASSERT_EQ(data.size(), 41836u);

  // Starts and ends on silence (no click) and rings loud without clipping.
  EXPECT_EQ(data.front(), 128);
  // Eight-bit PCM samples are unsigned, so silence is the midpoint 128 and not 0.
  EXPECT_EQ(data.back(), 128);
  // Each bound starts at the opposite extreme, so the first sample replaces both.
  int lo = 255, hi = 0;
  for (std::uint8_t s : data) {
    lo = std::min<int>(lo, s);
    hi = std::max<int>(hi, s);
  }
  EXPECT_GT(lo, 0);
  EXPECT_LT(hi, 255);
  // Takes the larger swing from the midpoint on either side: a low of 18 or less, or a high of 238
  // or more, is enough.
  EXPECT_GE(std::max(128 - lo, hi - 128), 110);
}

TEST(Resources, IconFileHoldsTheSmallAndTheLargeIcon) {
  const auto ico = resources::resource_bytes("tindlewick.ico");
  // Room for the 6-byte header and two 16-byte directory entries, 38 bytes, so the fixed offsets
  // below stay in range.
  ASSERT_GE(ico.size(), 6u + 2 * 16u);
  EXPECT_EQ(le16(ico.data() + 0), 0);
  EXPECT_EQ(le16(ico.data() + 2), 1);  // icon, not cursor
  ASSERT_EQ(le16(ico.data() + 4), 2);
  // An entry's first byte is the image width, so the small icon must come first and the large one
  // second, at byte 22.
  EXPECT_EQ(ico[6], 16);
  EXPECT_EQ(ico[6 + 16], 32);
  for (int i = 0; i < 2; ++i) {
    const std::uint8_t* entry = ico.data() + 6 + 16 * i;
    // Offset 12 holds where the image data starts and offset 8 its length; together they must not
    // run past the end of the file.
    EXPECT_LE(le32(entry + 12) + le32(entry + 8), ico.size());
  }
}

}  // namespace
