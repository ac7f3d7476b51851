// The main window's handlers: title strip, menu, mode bar, actions, and what the dialogs ask.
#include "app/main_window.h"
#include "companion/anniversary.h"
#include "companion/greeting.h"
#include "runtime/datetime.h"

namespace app {

using toolkit::MouseButton;
using toolkit::MouseEvent;

// --- Title strip and window --------------------------------------------------------

void TForm1::Image3MouseDown(const MouseEvent& e) {
  // Other buttons do not start a move.
  if (e.button == MouseButton::Left) start_system_move();
}

void TForm1::Image3MouseUp(const MouseEvent&) {
  Image3.set_picture(Image6.picture());
}

void TForm1::Label2MouseDown(const MouseEvent&) {
  // Image4's picture stays in the strip until one of the mouse-up handlers puts Image6's back.
  Image3.set_picture(Image4.picture());
}

void TForm1::Label2MouseUp(const MouseEvent&) {
  Image3.set_picture(Image6.picture());
}

void TForm1::Label2Click() {
  // Closing leads to FormClose, which saves the settings, so this must not be replaced by a direct
  // exit.
  close();
}

void TForm1::Label3Click() {
  // The tag holds the state: 0 is full height, 1 is rolled up to the title strip. Both branches
  // must set it along with the height, or the next click would repeat the same step.
  if (Label3.tag == 0) {
    set_height(Image3.height());
    Label3.tag = 1;
  } else {
    // Back to the height FormCreate set: 125 + 43 = 168.
    set_height(Image1.height() + kChromeHeight);
    Label3.tag = 0;
  }
}

void TForm1::hyoujiMouseUp(const MouseEvent&) {
  // A release over the picture restores the normal strip too, as on Image3 and Label2.
  Image3.set_picture(Image6.picture());
}

void TForm1::hyoujiClick() {
  Edit2.set_focus();
}

void TForm1::FormMouseMove(int, int) {
  Image4.set_picture(Image3.picture());
}

// --- Context menu ----------------------------------------------------------------

void TForm1::StayonTOP1Click() {
  // Both lines work from the old check mark, so the window is changed first: unchecked gives true
  // here and then a check mark. In reverse order the window would get the opposite of what the
  // menu shows.
  set_stay_on_top(!StayonTOP1.checked());
  StayonTOP1.set_checked(!StayonTOP1.checked());
}

void TForm1::QUIT1Click() {
  close();
}

void TForm1::N1Click() {
  const int c = OptionCommand("set");
  // Cancelling gives -1, tested before the cast so that it is not stored as a colour and the hand
  // keeps its old one.
  if (c != kColorCancelled) hands.second = static_cast<toolkit::ColorValue>(c);
}

// Shares its dialog with the other two hands, so it opens with the colour last confirmed for any
// of them, not with this hand's current colour.
void TForm1::N2Click() {
  const int c = OptionCommand("set");
  if (c != kColorCancelled) hands.minute = static_cast<toolkit::ColorValue>(c);
}

void TForm1::N3Click() {
  const int c = OptionCommand("set");
  if (c != kColorCancelled) hands.hour = static_cast<toolkit::ColorValue>(c);
}

void TForm1::OwnEvents1Click() {
  // Calling an empty std::function throws, so without a wired editor the menu item does nothing.
  if (show_event_editor) show_event_editor();
}

// Swaps the base picture and flips the check mark. The menu item is created invisible, but reading
// the stored options also comes through here. kouho2 holds no picture, so real mode leaves Image1
// without the character.
void TForm1::RealMode1Click() {
  if (!RealMode1.checked()) {
    Image1.set_picture(kouho2.picture());
    RealMode1.set_checked(true);
  } else {
    Image1.set_picture(kouho1.picture());
    RealMode1.set_checked(false);
  }
}

// --- Mode bar ----------------------------------------------------------------------

void TForm1::SpeedButton1Click() {
  // Stops the countdown steps before the mode's first tick. The greeting is clicked last, so its
  // text replaces whatever the tick left in the message line.
  Timer2.set_enabled(false);
  Timer1Timer();
  Aisatu.click();
}

void TForm1::SpeedButton2Click() {
  if (show_alarm_dialog) show_alarm_dialog();
}

// Same order as for the greeting: the anniversary text is written after the tick. A failing stored
// row leaves this handler as an exception, once the text is shown.
void TForm1::SpeedButton3Click() {
  Timer2.set_enabled(false);
  Timer1Timer();
  SpeedButton7.click();
}

void TForm1::SpeedButton4Click() {
  // The tick's countdown step opens the countdown dialog. Timer2 is left alone here;
  // start_countdown starts it.
  Timer1Timer();
}

void TForm1::SpeedButton5Click() {
  Timer2.set_enabled(false);
  Timer1Timer();
  Edit2.set_focus();
}

// --- Asked by the dialogs ---------------------------------------------------------

void TForm1::arm_alarm(const std::string& hour, const std::string& minute) {
  // Both texts are in place before the button goes down, so the alarm is not armed with the
  // previous time.
  alH.set_text(hour);
  alM.set_text(minute);
  SpeedButton2.set_down(true);
}

void TForm1::disarm_alarm() {
  SpeedButton2.set_down(false);
}

// Sets minutes, mode and timer first, then restarts the count through Button1, whose handler
// resets the countdown state.
void TForm1::start_countdown(const std::string& minutes) {
  till.set_text(minutes);
  SpeedButton4.set_down(true);
  Timer2.set_enabled(true);
  Button1.click();
}

// --- Hidden actions ------------------------------------------------------------------

void TForm1::Button1Click() {
  timekeeping::restart_countdown(countdown);
}

void TForm1::AisatuClick() {
  greeting = std::string(companion::choose_greeting(random_, services().clock));
  Edit1.set_text(greeting);
}

void TForm1::SpeedButton7Click() {
  show_anniversary(/*report_failure=*/true);
}

void TForm1::show_anniversary(bool report_failure) {
  const runtime::LocalDateTime today = services().clock.now();
  // A count of 7 stands for stored rows 1 to 6; 0, used when no list is wired, leaves no rows to
  // read.
  const int rows = event_list_row_count ? event_list_row_count() : 0;
  const companion::AnniversaryAnswer answer =
      companion::next_anniversary(today, services().settings, rows);
  // Noted before the throw below, so a failing row still counts as computed for this day. The time
  // of day is dropped: 10:10 and 23:59 give the same number.
  anniversary_day_ = runtime::day_number(runtime::encode_date(today.year, today.month, today.day));
  // Edit3 composes the text; the message line shows it.
  if (answer.text) {
    Edit3.set_text(*answer.text);
    Edit1.set_text(Edit3.text());
  }
  // Comes last so that a bad row does not keep the text found from being shown.
  if (answer.failure && report_failure) throw *answer.failure;
}

}  // namespace app
