// Windows console program: draws every figure with GDI into a 24-bit DIB section, one PPM each.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "figures.h"

namespace {

using gdi_check::Figure;
using gdi_check::Op;

// A COLORREF holds red in its lowest byte: Rgb{200, 0, 0} becomes 0x000000C8.
COLORREF colorref(toolkit::Rgb c) {
  return RGB(c.r, c.g, c.b);
}

// SRCERASE combines the source with the inverted target, source AND NOT target; the other three
// are plain copy, AND and XOR.
DWORD rop_code(Op::Rop op) {
  switch (op) {
    case Op::kCopy:
      return SRCCOPY;
    case Op::kAnd:
      return SRCAND;
    case Op::kErase:
      return SRCERASE;
    case Op::kInvert:
      return SRCINVERT;
  }
  return SRCCOPY;
}

// A top-down 24-bit DIB section selected into its own memory DC, white at first.
class Dib {
 public:
  Dib(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down, which row() relies on for y = 0 to
    // be the top row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<BYTE*>(bits);
    // Stops before anything is selected, so old_bitmap_ stays null and the destructor releases
    // just what was created.
    if (!dc_ || !bitmap_ || !bits_) return;
    old_bitmap_ = SelectObject(dc_, bitmap_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_ * 3; ++x) row(y)[x] = 0xFF;
  }
  // The bitmap must be out of the DC before it is deleted, so the original one is selected back
  // first.
  ~Dib() {
    if (old_bitmap_) SelectObject(dc_, old_bitmap_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  // A copy would delete the same handles a second time.
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;

  bool ok() const { return bits_ != nullptr; }
  HDC dc() const { return dc_; }
  // Rows are padded to four bytes; pixels are B, G, R.
  BYTE* row(int y) { return bits_ + static_cast<size_t>(y) * ((width_ * 3 + 3) & ~3); }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
  BYTE* bits_ = nullptr;
};

// Replaces the object selected into dc by a new one and deletes the one it replaced
// (never the stock object the DC started with).
class Selection {
 public:
  explicit Selection(HDC dc) : dc_(dc) {}
  ~Selection() { set(nullptr); }
  void set(HGDIOBJ object) {
    if (object) {
      // The new object goes in before the old one is deleted, because GDI objects mustn't be
      // deleted while selected. The first call returns the DC's own object, which is kept for the
      // destructor to put back.
      HGDIOBJ previous = SelectObject(dc_, object);
      if (!stock_) stock_ = previous;
    } else if (stock_) {
      SelectObject(dc_, stock_);
    }
    if (current_) DeleteObject(current_);
    current_ = object;
  }

 private:
  HDC dc_;
  HGDIOBJ stock_ = nullptr;
  HGDIOBJ current_ = nullptr;
};

void fill_pattern(Dib& dib, const Figure& f, int seed) {
  // GDI may batch calls, so pending drawing has to reach the bitmap before its memory is written
  // directly; otherwise it could land on top of the pattern.
  GdiFlush();
  for (int y = 0; y < f.height; ++y) {
    BYTE* p = dib.row(y);
    for (int x = 0; x < f.width; ++x, p += 3) {
      p[0] = gdi_check::pattern_byte(seed, x, y, 2);
      p[1] = gdi_check::pattern_byte(seed, x, y, 1);
      p[2] = gdi_check::pattern_byte(seed, x, y, 0);
    }
  }
}

bool draw(const Figure& f, const std::string& path) {
  Dib target(f.width, f.height), source(f.width, f.height);
  if (!target.ok() || !source.ok()) return false;
  HDC dc = target.dc();
  // The fill rule that Op::kPolygon asks for.
  SetPolyFillMode(dc, ALTERNATE);
  // Declared after the Dibs, so both are destroyed first, while the DC still exists. They can
  // share the DC because SelectObject replaces only an object of the same type.
  Selection pen(dc), brush(dc);
  for (const Op& op : f.ops) {
    const int* v = op.v;
    switch (op.kind) {
      case Op::kPen:
        pen.set(CreatePen(PS_SOLID, v[0], colorref(op.color)));
        break;
      case Op::kBrush:
        brush.set(CreateSolidBrush(colorref(op.color)));
        break;
      case Op::kFillRect: {
        const RECT r{v[0], v[1], v[2], v[3]};
        // FillRect needs its brush as an argument; taking the selected one makes it follow the
        // latest kBrush op.
        FillRect(dc, &r, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
        break;
      }
      case Op::kRectangle:
        Rectangle(dc, v[0], v[1], v[2], v[3]);
        break;
      case Op::kEllipse:
        Ellipse(dc, v[0], v[1], v[2], v[3]);
        break;
      case Op::kPolygon: {
        std::vector<POINT> points;
        for (const toolkit::Point& p : op.points) points.push_back({p.x, p.y});
        Polygon(dc, points.data(), static_cast<int>(points.size()));
        break;
      }
      case Op::kMoveTo:
        MoveToEx(dc, v[0], v[1], nullptr);
        break;
      case Op::kLineTo:
        LineTo(dc, v[0], v[1]);
        break;
      case Op::kPattern:
        fill_pattern(v[1] ? source : target, f, v[0]);
        break;
      case Op::kBlit:
        // With from_self the DC is both source and target, and GDI handles the overlap.
        BitBlt(dc, v[0], v[1], v[2], v[3], op.from_self ? dc : source.dc(), v[4], v[5],
               rop_code(op.rop));
        break;
    }
  }
  // The pixels are read straight from memory below, so batched calls must be finished first.
  GdiFlush();

  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::fprintf(out, "P6\n%d %d\n255\n", f.width, f.height);
  // PPM rows have no padding, so each row is repacked to width * 3 bytes, with B, G, R turned into
  // R, G, B.
  std::vector<unsigned char> line(static_cast<size_t>(f.width) * 3);
  for (int y = 0; y < f.height; ++y) {
    const BYTE* p = target.row(y);
    for (int x = 0; x < f.width; ++x) {
      line[x * 3] = p[x * 3 + 2];
      line[x * 3 + 1] = p[x * 3 + 1];
      line[x * 3 + 2] = p[x * 3];
    }
    std::fwrite(line.data(), 1, line.size(), out);
  }
  // Closing writes out what is still buffered, so a failure here also counts as a failed file.
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gdi_draw <output folder>\n");
    return 2;
  }
  int failures = 0;
  for (const Figure& f : gdi_check::all_figures()) {
    // gdi_compare looks for this same name in its GDI folder. A failed figure doesn't stop the
    // others; it only changes the exit status.
    const std::string path = std::string(argv[1]) + "/" + f.name + ".ppm";
    if (!draw(f, path)) {
      std::fprintf(stderr, "gdi_draw: could not draw or write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
