// The whole-number scale rule and the mapping between device pixels and desktop units.
#include "toolkit/screen_scale.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "fake_services.h"
#include "toolkit/application.h"
#include "toolkit/dialog_placement.h"
#include "toolkit/form.h"

namespace {

using toolkit::DeviceScreen;
using toolkit::Point;
using toolkit::Rect;

TEST(ScreenScale, FactorsAndDpisRoundToTheNearestWholeNumberHalvesUp) {
  struct Case {
    double factor;
    int scale;
  };
  for (const Case c : {Case{0.5, 1}, Case{1.0, 1}, Case{1.25, 1}, Case{1.49, 1}, Case{1.5, 2},
                       Case{1.75, 2}, Case{2.0, 2}, Case{2.25, 2}, Case{2.5, 3}, Case{3.0, 3}}) {
    SCOPED_TRACE(c.factor);
    EXPECT_EQ(toolkit::whole_scale(c.factor), c.scale);
  }
  struct DpiCase {
    int dpi, scale;
  };
  for (const DpiCase c :
       {DpiCase{0, 1}, DpiCase{72, 1}, DpiCase{96, 1}, DpiCase{120, 1}, DpiCase{143, 1},
        DpiCase{144, 2}, DpiCase{168, 2}, DpiCase{192, 2}, DpiCase{240, 3}, DpiCase{288, 3}}) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(toolkit::scale_for_dpi(c.dpi), c.scale);
  }
}

// A 2x laptop panel (2880 x 1800, taskbar 80 device pixels) with a 1x
// monitor to its right and one to its left.
const std::vector<DeviceScreen> kMixed{
    {{0, 0, 2880, 1800}, {0, 0, 2880, 1720}, 2},
    {{2880, 0, 1920, 1080}, {2880, 0, 1920, 1040}, 1},
    {{-1920, 0, 1920, 1080}, {-1920, 0, 1920, 1080}, 1},
};

// A device point to the layout rounds down, so both pixels of a 2 x 2 block
// are the same layout pixel, and -1 stays outside the window.
TEST(ScreenScale, DevicePixelsToTheLayoutRoundDown) {
  struct Case {
    int device, scale, layout;
  };
  for (const Case c :
       {Case{0, 2, 0}, Case{1, 2, 0}, Case{2, 2, 1}, Case{-1, 2, -1}, Case{-2, 2, -1},
        Case{-3, 2, -2}, Case{5, 3, 1}, Case{5, 1, 5}, Case{5, 0, 5}}) {
    SCOPED_TRACE(std::to_string(c.device) + "/" + std::to_string(c.scale));
    EXPECT_EQ(toolkit::unscaled(c.device, c.scale), c.layout);
  }
  EXPECT_EQ(toolkit::unscaled(Point{397, -3}, 2), (Point{198, -2}));
}

TEST(ScreenScale, EachScreenShrinksAboutItsTopLeft) {
  EXPECT_EQ(toolkit::desktop_screen(kMixed[0]),
            (toolkit::Screen{{0, 0, 1440, 900}, {0, 0, 1440, 860}}));
  EXPECT_EQ(toolkit::desktop_screen(kMixed[1]),
            (toolkit::Screen{{2880, 0, 1920, 1080}, {2880, 0, 1920, 1040}}));
  const DeviceScreen right_of_1x{{1920, 0, 3840, 2160}, {1920, 40, 3840, 2080}, 2};
  EXPECT_EQ(toolkit::desktop_screen(right_of_1x),
            (toolkit::Screen{{1920, 0, 1920, 1080}, {1920, 20, 1920, 1040}}));
}

TEST(ScreenScale, PointsMapByTheScreenTheyAreOn) {
  // Back to device pixels, a point comes to the top-left of its block.
  struct Case {
    Point device, desktop, back;
  };
  // clang-format off
  const Case cases[] = {
      {{0, 0}, {0, 0}, {0, 0}},
      {{400, 242}, {200, 121}, {400, 242}},
      {{2879, 1799}, {1439, 899}, {2878, 1798}},
      {{2880, 10}, {2880, 10}, {2880, 10}},
      {{3000, 500}, {3000, 500}, {3000, 500}},
      {{-1920, 0}, {-1920, 0}, {-1920, 0}},
      {{-1, 5}, {-1, 5}, {-1, 5}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.device.x) + "," + std::to_string(c.device.y));
    EXPECT_EQ(toolkit::desktop_point(c.device, kMixed), c.desktop);
    EXPECT_EQ(toolkit::device_point(c.desktop, kMixed), c.back);
  }
  // Off every screen: by the nearest one, and saturated at the 32-bit ends.
  EXPECT_EQ(toolkit::desktop_point({1000, 3000}, kMixed), (Point{500, 1500}));
  EXPECT_EQ(toolkit::device_point({INT_MAX, INT_MIN}, std::vector<DeviceScreen>{kMixed[0]}),
            (Point{INT_MAX, INT_MIN}));
  EXPECT_EQ(toolkit::device_point({7, 8}, {}), (Point{7, 8}));
}

// The dialog's 70 and 30 are desktop units: on a 2x screen the dialog
// stands 140 and 60 device pixels from the clock, where 1x shows 70 and 30.
TEST(ScreenScale, ADialogStandsBesideTheClockAtTheSameSpotAtEveryScale) {
  struct Case {
    DeviceScreen screen;
    Point clock_device, dialog_device;
  };
  const Case cases[] = {
      {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1}, {200, 121}, {130, 91}},
      {{{0, 0, 3840, 2160}, {0, 0, 3840, 2080}, 2}, {400, 242}, {260, 182}},
      {{{0, 0, 5760, 3240}, {0, 0, 5760, 3120}, 3}, {600, 363}, {390, 273}},
      {{{0, 0, 3840, 2160}, {0, 0, 3840, 2080}, 2}, {100, 40}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.scale);
    const std::vector<DeviceScreen> screens{c.screen};
    fakes::FakeServices fake;
    toolkit::Application app(fake.services);
    toolkit::Form clock(app, "Form1"), dialog(app, "Form2");
    const Point at = toolkit::desktop_point(c.clock_device, screens);
    clock.set_bounds({at.x, at.y, 99, 168});
    toolkit::place_dialog(dialog, clock);
    EXPECT_EQ(toolkit::device_point({dialog.left(), dialog.top()}, screens), c.dialog_device);
  }
}

}  // namespace
