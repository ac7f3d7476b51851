// A window's place from the X server, in Qt's scaled screen coordinates.
#include "platform/qt/x11_window_origin.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

namespace platform_qt {

std::optional<QPoint> x11_window_origin(QWidget& window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !window.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
  // The offscreen platform offers the X11 interface with no connection.
  xcb_connection_t* c = x11->connection();
  if (!c) return std::nullopt;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  auto* reply = xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(window.winId()), root, 0, 0),
      nullptr);
  if (!reply) return std::nullopt;
  const QPoint native(reply->dst_x, reply->dst_y);
  std::free(reply);
  // Qt scales each screen about its top-left, which both systems share.
  const QScreen* screen = window.screen();
  if (!screen) return native;
  const QPoint origin = screen->geometry().topLeft();
  return origin + (QPointF(native - origin) / screen->devicePixelRatio()).toPoint();
}

}  // namespace platform_qt
