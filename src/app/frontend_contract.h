// What a front-end implements and what it calls, in one list for a new platform's author.
#pragma once

// Including this header brings every declaration the list names.
#include "app/program.h"
#include "app/start_up.h"
#include "toolkit/accessible.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/screen_scale.h"
#include "toolkit/services.h"
#include "toolkit/view.h"

// A front-end decides nothing a user could notice beyond what its platform
// does best; the model decides. It is a main() and the views of the model's
// controls.
//
// It implements:
// - the services of toolkit/services.h: Clock (the wall clock and a
//   monotonic count), TimerHost (ticks that may be left out: skip), the
//   SettingsStore, Sound (the chime and the beep), Dialogs (the colour
//   dialog, the error box), Desktop (screens and the cursor in desktop
//   units, see screen_scale.h; system colours; the taskbar button) and
//   NotifyShell (the tray, with the shell's own mouse numbers);
// - one window per toolkit::Form, bound with Form::bind_form_view: a
//   toolkit::FormView, which shows what View::changed(Prop) names (bounds,
//   caption, visibility, stay on top, focus), runs start_system_move and
//   may tell readers FormView::announce's live notices (a platform without
//   them leaves the default, which says nothing);
// - one toolkit::View per control, bound with Control::bind: pixel controls
//   and the grid drawn by the core (toolkit/button_face.h, grid_face.h) and
//   blitted in whole blocks at the screen's scale; edit fields native;
// - PopupMenu::presenter, which shows a menu at a point in desktop units;
// - Application::on_terminate, which ends the event loop;
// - the platform's accessible objects from toolkit/accessible.h, menus'
//   items included (toolkit::describe of a MenuItem), with no description
//   (layout names reach no reader).
//
// It calls, each event through Application::deliver (a timer's tick through
// Application::deliver_tick, which its TimerHost does):
// - app::start_up(program, notice, dialogs, hooks) once, binding its views in
//   StartUpHooks::bind_views, then its event loop when that returns true;
// - Form::mouse_press, mouse_release, mouse_move, mouse_leave and
//   mouse_wheel, in the window layout's pixels;
// - Form::deliver_key_down and deliver_key_press, which deliver themselves;
//   true means the native field must not act on the key;
// - Form::activated when the window becomes active again, and
//   Form::update_bounds_from_view when the window manager moved it;
// - Form::close for the window's close request;
// - Edit::set_text and StringGrid::set_edit_text with what the native field
//   holds after the user changed it;
// - toolkit::do_default_action for a screen reader's action;
// - the NotifyShell's callbacks with the shell's mouse numbers;
// - Program::save_for_session_end when the session ends without a close (a
//   signal, log-out, the display gone), and Program::exit_status for the
//   status the program ends with.
