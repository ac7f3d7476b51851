// Hears Qt's Wayland platform give up on a broken compositor connection, before it ends the
// program.
#pragma once

namespace platform_linux {
class ExitGuard;
}

namespace platform_qt {

// Qt's Wayland platform ends the program with _exit(1) when the compositor
// connection breaks, which runs no exit() handler; the one thing it does
// first is to say so through Qt's message handler. Installed, this hears
// that message and ends the program through the guard's save instead, on
// the model's thread: a call on another thread (Qt's event reader) waits
// there, so it never ends the program first, and asks the model's thread.
void end_through_guard_on_wayland_loss(platform_linux::ExitGuard& guard);

}  // namespace platform_qt
