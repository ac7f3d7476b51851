// Block-scaled and smoothly scaled copies of the tray picture.
#include "platform/qt/tray_pictures.h"

#include <QPixmap>
#include <algorithm>

namespace platform_qt {

namespace {
QImage at_size(const QImage& picture, int size) {
  const int base = std::max(1, std::max(picture.width(), picture.height()));
  const int blocks = (size + base - 1) / base;
  // Nearest neighbour at a whole factor is the picture in exact blocks.
  QImage big =
      picture.scaled(base * blocks, base * blocks, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (big.width() != size)
    big = big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return big.convertToFormat(QImage::Format_ARGB32);
}
}  // namespace

std::vector<QImage> tray_images(const QImage& picture) {
  std::vector<QImage> images;
  if (picture.isNull()) return images;
  for (int size : kTraySizes) images.push_back(at_size(picture, size));
  return images;
}

QIcon tray_icon_of(const QImage& picture) {
  QIcon icon;
  for (const QImage& image : tray_images(picture)) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

}  // namespace platform_qt
