// The program entry on the model: title, windows in creation order, the first showing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "companion/event_editor.h"
#include "timekeeping/alarm_dialog.h"
#include "timekeeping/countdown_dialog.h"
#include "toolkit/application.h"

namespace app {

// What the front-end's main() drives: start(), bind its views, run(), then its
// own event loop until the application terminates.
class Program {
 public:
  explicit Program(toolkit::Application& app);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Sets the title and creates the windows, the main window first, then the
  // dialogs, hidden; each FormCreate runs here (an error in it goes to the
  // error box, and the window still comes up with what was set up before).
  void start();
  // Shows the main window (FormShow runs); the timers' ticks are the event
  // loop's from here on.
  void run();
  // Stores what a normal close stores, for a session that ends without one
  // (a signal, log-out): the main window's settings once it exists; before,
  // there is nothing of the user's to store and nothing is written. Nullopt
  // on success, else the error's message.
  std::optional<std::string> save_for_session_end();
  // The exit status of a program whose event loop ended: kExitUnsaved when
  // its values were not stored, so a script or a session manager can tell
  // that they were lost, else 0.
  int exit_status() const;
  static constexpr int kExitUnsaved = 1;

  toolkit::Application& application() { return app_; }
  TForm1& main() { return *main_; }
  companion::TForm4& event_editor() { return *form4_; }
  timekeeping::TForm2& alarm_dialog() { return *form2_; }
  timekeeping::TForm3& countdown_dialog() { return *form3_; }

 private:
  toolkit::Application& app_;
  // Destroyed bottom up: the dialogs, which are placed from the main window
  // and ask it for the alarm and the countdown, go first.
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<companion::TForm4> form4_;
  std::unique_ptr<timekeeping::TForm2> form2_;
  std::unique_ptr<timekeeping::TForm3> form3_;
};

}  // namespace app
