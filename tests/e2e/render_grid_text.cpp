// Renders a text whole in the program's font, as a grid cell should set it, for the end-to-end
// checks.
//
// Usage: render_grid_text <out.png> <scale> <width> <height> <font pixels> <text>
// Writes one cell of width x height pixels at `scale` device pixels each: the
// desktop's window colour with the text in its text colour, left after the
// grid's margin and centred from top to bottom. The text is drawn with room
// to spare, never elided, then cut to the cell; exit status 3 when any of it
// would fall outside the cell. Run it on the same display as the program.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/program_font.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_services.h"
#include "toolkit/grid_face.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s <out.png> <scale> <width> <height> <font pixels> <text>\n",
                 argv[0]);
    return 2;
  }
  const int scale = std::atoi(argv[2]), width = std::atoi(argv[3]), height = std::atoi(argv[4]);
  const QString text = QString::fromUtf8(argv[6]);
  const toolkit::SystemColors colors = platform_qt::QtDesktop().system_colors();
  const int room = width + 200;
  QImage whole(room * scale, height * scale, QImage::Format_RGB32);
  whole.setDevicePixelRatio(scale);
  whole.fill(platform_qt::qcolor(colors.window));
  QPainter p(&whole);
  p.setFont(platform_qt::program_font(toolkit::Font{.pixel_height = std::atoi(argv[5])}));
  p.setPen(platform_qt::qcolor(colors.window_text));
  p.drawText(QRect(toolkit::kGridTextMargin, 0, room, height), Qt::AlignLeft | Qt::AlignVCenter,
             text);
  p.end();
  const QRgb background = platform_qt::qcolor(colors.window).rgb();
  for (int y = 0; y < whole.height(); ++y)
    for (int x = width * scale; x < whole.width(); ++x)
      if (whole.pixel(x, y) != background) {
        std::fprintf(stderr, "\"%s\" does not fit %d pixels: ink at %d\n", argv[6], width,
                     x / scale);
        return 3;
      }
  QImage cell = whole.copy(0, 0, width * scale, height * scale);
  cell.setDevicePixelRatio(1);
  return cell.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
