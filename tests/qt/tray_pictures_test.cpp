// The tray picture at the panels' sizes: exact blocks at whole multiples, filled slots elsewhere.
#include "platform/qt/tray_pictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include "qt_app.h"

namespace {

// A 16 px picture whose every pixel differs from its neighbours: a block
// scaling that smeared or shifted a pixel shows.
QImage checker() {
  QImage image(16, 16, QImage::Format_ARGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      image.setPixel(x, y, qRgba(x * 16, y * 16, (x + y) % 2 * 255, 255));
  return image;
}

TEST(TrayPictures, WholeMultiplesAreExactBlocks) {
  qt_app();
  const QImage picture = checker();
  const std::vector<QImage> images = platform_qt::tray_images(picture);
  ASSERT_EQ(images.size(), std::size(platform_qt::kTraySizes));
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = platform_qt::kTraySizes[i];
    EXPECT_EQ(images[i].size(), QSize(size, size));
    if (size % 16 != 0) continue;
    const int block = size / 16;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        ASSERT_EQ(images[i].pixel(x, y), picture.pixel(x / block, y / block))
            << size << " px at " << x << "," << y;
  }
}

// A slot between multiples is filled to its edges, not the picture in its middle.
TEST(TrayPictures, OtherSizesFillTheSlot) {
  qt_app();
  QImage opaque(16, 16, QImage::Format_ARGB32);
  opaque.fill(qRgba(10, 20, 30, 255));
  for (const QImage& image : platform_qt::tray_images(opaque)) {
    const int last = image.width() - 1;
    for (QPoint p : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
      EXPECT_EQ(qAlpha(image.pixel(p)), 255) << image.width() << " px at " << p.x() << "," << p.y();
  }
  EXPECT_TRUE(platform_qt::tray_images(QImage()).empty());
}

}  // namespace
