// Compares each figure's GDI pixels (drawn under Wine) with our raster's; reports differing pixels.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "../display/image_files.h"
#include "allowed_places.h"
#include "canvas_painter.h"
#include "display/dial_renderer.h"
#include "figures.h"

namespace {

using gdi_check::Figure;
using gdi_check::Place;
using toolkit::Bitmap;
using toolkit::Rgb;

// Where each figure may differ, and why. Every other pixel, and every pixel
// of the other figures, must match GDI's. The places come from the figure's
// calls, so a difference elsewhere fails even when others went away.
struct Allowance {
  // Passed to allowed_places(), which marks the pixels of this figure that may differ.
  std::vector<Place> places;
  // Printed in the report; it has no influence on whether the figure passes.
  const char* why;
};
constexpr const char* kEllipseSteps =
    "ellipse curve steps: GDI's ellipse stepping is undocumented; Wine's midpoint ellipse runs "
    "through the centres of the box's end pixels, ours takes the pixels whose centres lie "
    "inside the inscribed ellipse";
constexpr const char* kWidePen =
    "our wide pens stamp squares; GDI's PS_SOLID pens wider than 1 are geometric, with round "
    "caps and joins (Wine's wide-pen lines match Windows' pixels); the program draws with "
    "width 1 only";
// Keyed by Figure::name. A figure without an entry is compared with an empty list of places, so a
// key has to match its figure's name exactly for the allowance to take effect.
const std::map<std::string, Allowance> kAllowed = {
    {"rectangle",
     {{Place::kUnitBox},
      "a 1 x 1 box: GDI draws nothing, ours draws its one pixel as the box rule says"}},
    {"ellipse_small",
     {{Place::kUnitBox, Place::kEllipseRing},
      "the 1 x 1 box as in rectangle; Wine's thin ellipses (3x8, 4x7, 4x8) stop a row short "
      "of their box, against the documented figure height y2 - y1; ellipse curve steps as in "
      "ellipse_large"}},
    {"ellipse_large", {{Place::kEllipseRing}, kEllipseSteps}},
    {"ellipse_clipped", {{Place::kEllipseRing}, kEllipseSteps}},
    {"line_w2", {{Place::kPenFootprint}, kWidePen}},
    {"line_w3", {{Place::kPenFootprint}, kWidePen}},
    // The 48 minute ticks are 6 x 6 ellipses at this size, the hour ticks rectangles.
    {"dial_101045_300", {{Place::kEllipseRing}, kEllipseSteps}},
    {"dial_034015_300", {{Place::kEllipseRing}, kEllipseSteps}},
};

// Six hex digits in R, G, B order for the list of examples: Rgb{200, 0, 0} becomes "c80000".
std::string text(Rgb c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

// The dial figures must be what the renderer itself draws, or the comparison
// would check a copy that has drifted from it.
bool dial_figure_matches_renderer(const gdi_check::DialCase& c, const Bitmap& ours) {
  // The renderer runs in full, but its scratch picture is what gets compared, since dial_figure()
  // lists the calls for that W x H picture. Colours and time come from the same functions and the
  // same DialCase as the figure, so only a change in the drawing can separate the two.
  display::DialRenderer renderer;
  Bitmap store(c.size, c.size);
  renderer.draw(store,
                {gdi_check::dial_hour_color(), gdi_check::dial_minute_color(),
                 gdi_check::dial_second_color()},
                gdi_check::dial_system_colors(), {c.hour, c.minute, c.second});
  return renderer.scratch() == ours;
}

}  // namespace

// Exit status 2 means wrong arguments, 1 at least one failure and 0 none.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gdi_compare <folder of GDI figures> <folder for our figures>\n");
    return 2;
  }
  const std::string gdi_dir = argv[1], our_dir = argv[2];
  namespace files = display::testing_support;

  // Counts failures, not figures: a dial that has drifted from the renderer and also has pixels
  // outside its places adds two.
  int failures = 0;
  std::printf("%-20s %9s %10s %9s %8s\n", "figure", "size", "differing", "elsewhere", "place px");
  for (const Figure& f : gdi_check::all_figures()) {
    const Bitmap ours = gdi_check::paint_with_canvas(f);
    // Written before GDI's picture is looked for, so our drawing can be inspected even when the
    // other one is absent.
    files::write_ppm(our_dir + "/" + f.name + ".ppm", ours);
    // Dial cases and dial figures share their names, which is how a case finds its figure; the
    // primitives match no case.
    for (const gdi_check::DialCase& c : gdi_check::dial_cases())
      if (c.name == f.name && !dial_figure_matches_renderer(c, ours)) {
        std::printf("%s: the figure's calls no longer draw what DialRenderer draws\n",
                    f.name.c_str());
        ++failures;
      }

    const auto gdi = files::read_ppm(gdi_dir + "/" + f.name + ".ppm");
    // Both sizes must agree before the pixel loops, which use the figure's width and height to
    // index either picture.
    if (!gdi || gdi->width() != f.width || gdi->height() != f.height) {
      std::printf("%s: no GDI picture of %d x %d\n", f.name.c_str(), f.width, f.height);
      ++failures;
      continue;
    }
    const auto allowance = kAllowed.find(f.name);
    // One flag per pixel, row by row from the top. Pixel (3, 2) of a figure 48 wide has index 2 *
    // 48 + 3 = 99.
    const std::vector<bool> allowed = gdi_check::allowed_places(
        f, allowance == kAllowed.end() ? std::vector<Place>{} : allowance->second.places);
    // Every unequal pixel counts as differing; elsewhere is the part of them outside the allowed
    // places, and only that part decides the result.
    int differing = 0, elsewhere = 0;
    std::string examples;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        if (gdi->at(x, y) == ours.at(x, y)) continue;
        ++differing;
        if (allowed[static_cast<std::size_t>(y * f.width + x)]) continue;
        // The count goes on past 12, but only the first 12 pixels are described, to keep the
        // report readable when a whole shape is off.
        if (++elsewhere <= 12)
          examples += " (" + std::to_string(x) + "," + std::to_string(y) + ") gdi " +
                      text(gdi->at(x, y)) + " ours " + text(ours.at(x, y)) + ";";
      }
    // The size of the exempted area, shown beside the differences so that an allowance covering
    // too much of a figure stands out.
    const auto allowed_pixels = std::count(allowed.begin(), allowed.end(), true);
    std::printf("%-20s %4dx%-4d %10d %9d %8ld%s\n", f.name.c_str(), f.width, f.height, differing,
                elsewhere, static_cast<long>(allowed_pixels), elsewhere > 0 ? "  FAIL" : "");
    if (allowance != kAllowed.end()) {
      std::string names;
      for (Place p : allowance->second.places)
        names += (names.empty() ? "" : ", ") + gdi_check::place_name(p);
      std::printf("    allowed in %s: %s\n", names.c_str(), allowance->second.why);
    }
    if (elsewhere > 0) std::printf("    outside the allowed places:%s\n", examples.c_str());
    if (differing > 0) {
      // Small figures are enlarged so that single pixels can be seen: 48 wide becomes 384, while a
      // 300 wide dial becomes 600.
      const int scale = f.width <= 128 ? 8 : 2;
      // The picture pair is written for allowed differences too, so these can be looked at without
      // a failure.
      files::write_png_scaled(our_dir + "/" + f.name + ".gdi.png", *gdi, scale);
      files::write_png_scaled(our_dir + "/" + f.name + ".ours.png", ours, scale);
    }
    if (elsewhere > 0) ++failures;
  }
  std::printf("%s\n",
              failures == 0 ? "every difference lies in an allowed place" : "some figures differ");
  return failures == 0 ? 0 : 1;
}
