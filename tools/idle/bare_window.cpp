// The yardstick for start-up and memory: one empty 99 x 168 Qt window and nothing else.
//
// Usage: tw_bare_window [repaints per second]
// With a rate, a 99 x 125 block of the window is repainted that often.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("bare");
  window.setFixedSize(99, 168);
  window.show();
  QTimer repaint;
  const int rate = argc > 1 ? std::atoi(argv[1]) : 0;
  if (rate > 0) {
    QObject::connect(&repaint, &QTimer::timeout, &window,
                     [&window] { window.update(0, 19, 99, 125); });
    repaint.start(1000 / rate);
  }
  return QApplication::exec();
}
