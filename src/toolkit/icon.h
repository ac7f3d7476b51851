// Icons: pictures with coverage, known to the platform by handles never given twice.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "toolkit/bitmap.h"

namespace toolkit {

using IconHandle = std::uint32_t;

// An icon's pixels: alpha has width * height bytes, row by row, 255 = opaque.
struct IconImage {
  Bitmap rgb;
  std::vector<std::uint8_t> alpha;
};

// The application's icons by handle. A handle is never given out twice, so a
// record that still names a released icon can never show a different one.
class IconTable {
 public:
  IconHandle add(IconImage image);
  void remove(IconHandle handle);
  // Null for 0, a released handle or one never given out.
  const IconImage* find(IconHandle handle) const;

 private:
  std::map<IconHandle, IconImage> images_;
  IconHandle next_ = 1;
};

// An icon object: empty, or one picture under its own handle.
class Icon {
 public:
  explicit Icon(IconTable& table) : table_(table) {}
  ~Icon();
  Icon(const Icon&) = delete;
  Icon& operator=(const Icon&) = delete;

  bool empty() const { return handle_ == 0; }
  // 0 while empty.
  IconHandle handle() const { return handle_; }
  // Null while empty.
  const IconImage* image() const { return table_.find(handle_); }

  // Takes a new picture under a new handle (an empty picture empties the icon).
  void set_image(IconImage image);
  // Copies another icon's picture under a new handle of this icon's own.
  void assign(const Icon& other);
  void clear();

  // Runs after every change of picture.
  std::function<void()> on_change;

 private:
  void release();
  IconTable& table_;
  IconHandle handle_ = 0;
};

}  // namespace toolkit
