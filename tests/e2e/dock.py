#!/usr/bin/python3
# A panel for the end-to-end scripts: a dock window along the bottom of the
# screen that reserves its height there (_NET_WM_STRUT_PARTIAL), as a taskbar
# does, so that the window manager leaves it out of the work area. Runs until
# it is ended. Usage: dock.py HEIGHT
import sys

from Xlib import X, Xatom, display


def main():
    height = int(sys.argv[1])
    d = display.Display()
    screen = d.screen()
    width, bottom = screen.width_in_pixels, screen.height_in_pixels
    win = screen.root.create_window(0, bottom - height, width, height, 0, screen.root_depth,
                                    X.InputOutput, X.CopyFromParent,
                                    background_pixel=screen.black_pixel)
    atom = d.intern_atom
    # Set before the map: the window manager reads the type once, as it takes the window on.
    win.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                        [atom("_NET_WM_WINDOW_TYPE_DOCK")])
    # left, right, top, bottom; then the first and last pixel each edge's
    # strip covers, in the same order.
    win.change_property(atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                        [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1])
    win.change_property(atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32, [0, 0, 0, height])
    # On every desktop, as a panel is.
    win.change_property(atom("_NET_WM_DESKTOP"), Xatom.CARDINAL, 32, [0xFFFFFFFF])
    win.set_wm_name("e2e-dock")
    win.map()
    d.flush()
    while True:
        d.next_event()


if __name__ == "__main__":
    main()
