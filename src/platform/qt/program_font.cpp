// The program's font as a Qt font: the family list, the pixel size, no smoothing.
#include "platform/qt/program_font.h"

#include <QFontMetrics>
#include <QStringList>

namespace platform_qt {

QFont program_font(const toolkit::Font& font) {
  QFont f;
  f.setFamilies(
      {QString::fromUtf8("ＭＳ Ｐゴシック"), "MS PGothic", "IPAPGothic", "Noto Sans CJK JP"});
  f.setPixelSize(font.pixel_height);
  f.setBold(font.bold);
  f.setStyleStrategy(QFont::NoAntialias);
  // A cell height counts ascent and descent: take the largest size that fits.
  if (font.cell_height)
    for (int px = font.pixel_height; px > 1 && QFontMetrics(f).height() > font.pixel_height; --px)
      f.setPixelSize(px - 1);
  return f;
}

}  // namespace platform_qt
