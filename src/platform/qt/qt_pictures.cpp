// Model pictures as Qt images.
#include "platform/qt/qt_pictures.h"

namespace platform_qt {

// Wraps model bitmaps as QImage views without copying, or copies them pixel by pixel, with
// coverage, into pixmaps and icons that no longer depend on the bitmap.
QImage image_of(const toolkit::Bitmap& bitmap) {
  return QImage(bitmap.bytes().data(), bitmap.width(), bitmap.height(), bitmap.stride(),
                QImage::Format_RGB888);
}

QPixmap qpixmap_of(const toolkit::Bitmap& rgb, std::span<const std::uint8_t> alpha) {
  QImage out(rgb.width(), rgb.height(), QImage::Format_ARGB32);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const toolkit::Rgb c = rgb.at(x, y);
      // Coverage is packed row by row without padding: at width 16, pixel (3, 2) uses byte 2 * 16
      // + 3 = 35.
      const std::size_t i = static_cast<std::size_t>(y) * rgb.width() + x;
      out.setPixel(x, y, qRgba(c.r, c.g, c.b, i < alpha.size() ? alpha[i] : 255));
    }
  return QPixmap::fromImage(out);
}

QIcon qicon_of(const toolkit::IconImage* image) {
  if (!image || image->rgb.empty()) return {};
  return QIcon(qpixmap_of(image->rgb, image->alpha));
}

}  // namespace platform_qt
