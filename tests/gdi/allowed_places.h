// Where a figure may differ from GDI: the pixels that some kinds of its drawing calls cover.
#pragma once

#include <string>
#include <vector>

#include "figures.h"

namespace gdi_check {

// A kind of place where our pixels may differ from GDI's, for a stated reason.
enum class Place {
  kUnitBox,       // the one pixel of a rectangle's or an ellipse's 1 x 1 box
  kEllipseRing,   // an ellipse's outline ring: pixels within a pixel of its curve
  kPenFootprint,  // a line's footprint: pixel centres within half the pen's width
                  // and a pixel and a half of the line
};

std::string place_name(Place p);

// One flag per pixel of the figure (row by row): true where a drawing call of
// one of those kinds covers the pixel with its place.
std::vector<bool> allowed_places(const Figure& f, const std::vector<Place>& places);

}  // namespace gdi_check
