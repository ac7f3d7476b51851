// The model's pictures as Qt images: bitmaps, and icons with their coverage.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <span>

#include "toolkit/bitmap.h"
#include "toolkit/icon.h"

namespace platform_qt {

// A QImage view of a bitmap's pixels (valid while the bitmap is unchanged).
QImage image_of(const toolkit::Bitmap& bitmap);
// An icon's pixels as a Qt icon; a null QIcon for no image.
QIcon qicon_of(const toolkit::IconImage* image);
// A picture with its coverage (255 = opaque; missing bytes count as opaque).
QPixmap qpixmap_of(const toolkit::Bitmap& rgb, std::span<const std::uint8_t> alpha);

}  // namespace platform_qt
