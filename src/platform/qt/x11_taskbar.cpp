// _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER for a top-level window on X11.
#include "platform/qt/x11_taskbar.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform_qt {
namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

// The X connection for a window that exists natively, or null.
xcb_connection_t* connection_for(QWidget& window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !window.testAttribute(Qt::WA_WState_Created)) return nullptr;
  // The offscreen platform offers the X11 interface with no connection.
  return x11->connection();
}

struct SkipAtoms {
  xcb_atom_t state, taskbar, pager;
};
SkipAtoms skip_atoms(xcb_connection_t* c) {
  return {atom(c, "_NET_WM_STATE"), atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
          atom(c, "_NET_WM_STATE_SKIP_PAGER")};
}

}  // namespace

void set_skip_taskbar_before_map(QWidget& window, bool skip) {
  xcb_connection_t* c = connection_for(window);
  if (!c) return;
  const auto win = static_cast<xcb_window_t>(window.winId());
  const SkipAtoms a = skip_atoms(c);
  // Other states in the property (Qt's stay on top) stay as they are.
  std::vector<xcb_atom_t> states;
  auto* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, win, a.state, XCB_ATOM_ATOM, 0, 1024), nullptr);
  if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    states.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  std::erase_if(states, [&](xcb_atom_t s) { return s == a.taskbar || s == a.pager; });
  if (skip) states.insert(states.end(), {a.taskbar, a.pager});
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, a.state, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(states.size()), states.data());
  xcb_flush(c);
}

void request_skip_taskbar(QWidget& window, bool skip) {
  xcb_connection_t* c = connection_for(window);
  if (!c) return;
  const SkipAtoms a = skip_atoms(c);
  // A mapped window's state belongs to the window manager: ask it.
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = static_cast<xcb_window_t>(window.winId());
  ev.type = a.state;
  ev.data.data32[0] = skip ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
  ev.data.data32[1] = a.taskbar;
  ev.data.data32[2] = a.pager;
  ev.data.data32[3] = 1;  // from a normal application
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  xcb_flush(c);
}

}  // namespace platform_qt
