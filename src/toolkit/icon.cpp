// Icon handles: given once, released with their icon.
#include "toolkit/icon.h"

namespace toolkit {

IconHandle IconTable::add(IconImage image) {
  // 2^32 - 1 icons in one run is out of reach, so the counter never wraps.
  const IconHandle handle = next_++;
  images_.emplace(handle, std::move(image));
  return handle;
}

void IconTable::remove(IconHandle handle) {
  images_.erase(handle);
}

const IconImage* IconTable::find(IconHandle handle) const {
  auto it = images_.find(handle);
  return it == images_.end() ? nullptr : &it->second;
}

Icon::~Icon() {
  release();
}

void Icon::release() {
  if (handle_ != 0) table_.remove(handle_);
  handle_ = 0;
}

void Icon::set_image(IconImage image) {
  release();
  if (!image.rgb.empty()) handle_ = table_.add(std::move(image));
  if (on_change) on_change();
}

void Icon::assign(const Icon& other) {
  const IconImage* source = other.image();
  set_image(source ? *source : IconImage{});
}

void Icon::clear() {
  set_image({});
}

}  // namespace toolkit
