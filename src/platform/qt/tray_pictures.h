// The tray picture at the sizes panels ask for.
#pragma once

#include <QIcon>
#include <QImage>
#include <vector>

namespace platform_qt {

// The slot sizes of the panels of today, and 48 for a panel at scale 2.
inline constexpr int kTraySizes[] = {16, 22, 24, 32, 48};

// The picture at each of kTraySizes, square, ARGB32. A size that is a whole
// multiple of the picture is the picture in exact blocks; any other is the
// next larger such block picture scaled down smoothly, so that a 16 px owl
// fills a 24 px slot rather than sitting small in its middle.
std::vector<QImage> tray_images(const QImage& picture);
// The same images as one icon, for a tray that picks its own size.
QIcon tray_icon_of(const QImage& picture);

}  // namespace platform_qt
