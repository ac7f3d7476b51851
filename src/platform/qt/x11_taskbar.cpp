// _NET_WM_STATE_SKIP_TASKBAR for a top-level window on X11.
#include "platform/qt/x11_taskbar.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace platform_qt {
namespace {
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return a;
}
}  // namespace

void set_skip_taskbar(QWidget& window, bool skip) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !window.testAttribute(Qt::WA_WState_Created)) return;
  // The offscreen platform offers the X11 interface with no connection.
  xcb_connection_t* c = x11->connection();
  if (!c) return;
  const auto win = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t state = atom(c, "_NET_WM_STATE");
  const xcb_atom_t skip_taskbar = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
  if (window.isVisible()) {
    // A mapped window's state belongs to the window manager: ask it.
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = win;
    ev.type = state;
    ev.data.data32[0] = skip ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
    ev.data.data32[1] = skip_taskbar;
    ev.data.data32[3] = 1;  // from a normal application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
  } else if (skip) {
    xcb_change_property(c, XCB_PROP_MODE_APPEND, win, state, XCB_ATOM_ATOM, 32, 1, &skip_taskbar);
  }
  xcb_flush(c);
}

}  // namespace platform_qt
