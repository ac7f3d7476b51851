// Points and rectangles in pixels.
#pragma once

namespace toolkit {

struct Point {
  int x = 0, y = 0;
  friend bool operator==(Point, Point) = default;
};

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  // Half-open: with left 0 and width 10, x runs from 0 to 9, so rectangles sharing an edge never
  // both contain a pixel.
  bool contains(Point p) const {
    return p.x >= left && p.y >= top && p.x < right() && p.y < bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace toolkit
