// Golden image of the composite at 10:10:45 with black hands and fixed scheme colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/compositor.h"
#include "display/dial_renderer.h"
#include "image_files.h"

namespace display {
namespace {

using toolkit::Bitmap;
using toolkit::Rgb;
using toolkit::SystemColors;

// A stand-in for the character picture: light grey, a paler clock face
// centred on (48, 94) and the black line along the top, left and right edges.
Bitmap synthetic_base() {
  Bitmap b(kPictureWidth, kPictureHeight, Rgb{200, 200, 200});
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const int dx = x - 48, dy = y - 94;
      if (dx * dx + dy * dy <= 22 * 22) b.put(x, y, Rgb{236, 232, 220});
      if (y == 0 || x == 0 || x == b.width() - 1) b.put(x, y, toolkit::kBlack);
    }
  return b;
}

TEST(CompositeGolden, At101045WithBlackHands) {
  const SystemColors system{{255, 255, 255}, {240, 240, 240}, {160, 160, 160}};
  Bitmap store(48, 48);
  DialRenderer renderer;
  renderer.draw(store, HandColors{}, system, {10, 10, 45});
  Bitmap ura(kPictureWidth, kPictureHeight);
  compose(synthetic_base(), store, ura);

  const std::string golden =
      std::string(TW_SOURCE_DIR) + "/tests/display/golden/composite_101045.ppm";
  // Pictures for looking at go to the build folder; only an asked-for update
  // of the golden itself writes into the source tree.
  const std::filesystem::path out = std::filesystem::path(TW_BINARY_DIR) / "out";
  // An update compares nothing, so it never passes: a run left with the
  // variable set must not look like a green comparison.
  if (std::getenv("TW_UPDATE_GOLDEN")) {
    ASSERT_TRUE(testing_support::write_ppm(golden, ura)) << "cannot write " << golden;
    std::filesystem::create_directories(out);
    testing_support::write_png_scaled((out / "composite_101045.x4.png").string(), ura, 4);
    FAIL() << "TW_UPDATE_GOLDEN is set: wrote " << golden
           << " and compared nothing; check it and run again without the variable";
  }
  const auto want = testing_support::read_ppm(golden);
  ASSERT_TRUE(want.has_value()) << "cannot read " << golden;
  if (*want != ura) {
    std::filesystem::create_directories(out);
    testing_support::write_ppm((out / "composite_101045.actual.ppm").string(), ura);
    testing_support::write_png_scaled((out / "composite_101045.actual.x4.png").string(), ura, 4);
    ADD_FAILURE() << "composite differs from " << golden << "; actual written to " << out;
  }
}

}  // namespace
}  // namespace display
