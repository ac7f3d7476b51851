// The main window TForm1 (layout unit Unit1): layout, title strip, menu, mode bar, ticks, settings.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/dial_schedule.h"
#include "display/dial_renderer.h"
#include "runtime/random_source.h"
#include "timekeeping/countdown.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/dialogs.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/timer.h"
#include "tray/taskbar.h"

namespace app {

// The names of forms, controls and handlers are kept from the window layouts
// on purpose, so that each can be found by the name the layouts give it:
//   hyouji    the shown picture (character and dial)
//   Shape1-3  the thin borders left, right and at the foot of the window
//   alH, alM  the armed alarm's hour and minute texts
//   till      the countdown's minutes text
//   Edit3     the anniversary text before the message line shows it
//   ura       the compose buffer; kouho1/kouho2 the candidate base pictures
//   Aisatu    the greeting action; SpeedButton7 the anniversary action

// The clock's one visible window. Its source is split by concern:
// main_window.cpp (layout, start-up, close), main_window_settings.cpp,
// main_window_handlers.cpp (title strip, menu, mode bar, the operations the
// dialogs ask for) and main_window_ticks.cpp (the timers). Controls are
// public for the front-end's views and the tests; the dialogs never touch
// them, they ask through the operations below, which Program wires.
class TForm1 : public toolkit::Form {
 public:
  explicit TForm1(toolkit::Application& app);
  ~TForm1() override;

  // --- Visible layout, bottom of the stacking order first -----------------
  toolkit::Image hyouji;
  toolkit::SpeedButton SpeedButton1;  // greeting mode
  toolkit::SpeedButton SpeedButton2;  // alarm armed
  toolkit::SpeedButton SpeedButton3;  // anniversary mode
  toolkit::SpeedButton SpeedButton4;  // countdown mode
  toolkit::SpeedButton SpeedButton5;  // date/time mode
  toolkit::Shape Shape1;
  toolkit::Shape Shape2;
  toolkit::Shape Shape3;
  toolkit::Image Image3;  // the title strip
  toolkit::Label Label2;  // close mark
  toolkit::Label Label3;  // roll-up mark; its tag is the roll-up state
  toolkit::Edit Edit1;    // the message line

  // --- Hidden parts --------------------------------------------------------
  toolkit::Image Image1;  // base picture
  toolkit::Image kouho1;  // standard character picture
  toolkit::Image kouho2;  // Real Mode slot, holds no picture
  toolkit::Image ura;     // compose buffer
  toolkit::Image Image5;  // dial store
  toolkit::Image Image4;  // pressed title strip
  toolkit::Image Image6;  // normal title strip
  toolkit::Edit Edit2;    // focus sink
  toolkit::Edit alH;
  toolkit::Edit alM;
  toolkit::Edit till;
  toolkit::Edit Edit3;
  toolkit::Button Aisatu;             // greeting action
  toolkit::SpeedButton SpeedButton7;  // anniversary action
  toolkit::Button Button1;            // countdown reset

  toolkit::Timer Timer1;  // main tick
  toolkit::Timer Timer2;  // countdown step
  toolkit::Timer Timer3;  // dial redraw
  toolkit::Timer Timer4;  // greeting

  toolkit::PopupMenu PopupMenu1;
  toolkit::MenuItem StayonTOP1;
  toolkit::MenuItem N1;  // second hand colour
  toolkit::MenuItem N2;  // minute hand colour
  toolkit::MenuItem N3;  // hour hand colour
  toolkit::MenuItem OwnEvents1;
  toolkit::MenuItem RealMode1;
  toolkit::MenuItem QUIT1;

  tray::TTaskBar TaskBar1;  // the notification-area icon with PopupMenu1

  // --- Program-wide values -------------------------------------------------
  display::HandColors hands;  // tancolor, tyoucolor, byoucolor
  timekeeping::CountdownState countdown;
  std::string greeting;  // the phrase last chosen

  // --- Hooks for the windows that come with their own units -----------------
  // Makes the alarm dialog visible (SpeedButton2Click).
  std::function<void()> show_alarm_dialog;
  // Makes the countdown dialog visible (countdown mode step of the tick).
  std::function<void()> show_countdown_dialog;
  // Makes the event list editor visible ("Own Events").
  std::function<void()> show_event_editor;
  // The event list grid's row count; the anniversary search reads its rows
  // 1 .. n-1 from the settings key.
  std::function<int()> event_list_row_count;

  // --- Operations the dialogs ask for (wired by Program) ----------------------
  // The alarm dialog's Set: alH and alM take the texts, the alarm button goes down.
  void arm_alarm(const std::string& hour, const std::string& minute);
  // The alarm dialog's Disable: the alarm button goes up.
  void disarm_alarm();
  // The countdown dialog's Start: `till` takes the minutes, countdown mode
  // stays, Timer2 starts and the count restarts (Button1).
  void start_countdown(const std::string& minutes);

  // --- Handlers --------------------------------------------------------------
  void FormCreate();
  void FormShow();
  void FormClose();
  void Image3MouseDown(const toolkit::MouseEvent& e);
  void Image3MouseUp(const toolkit::MouseEvent& e);
  void Label2MouseDown(const toolkit::MouseEvent& e);
  void Label2MouseUp(const toolkit::MouseEvent& e);
  void Label2Click();
  void Label3Click();
  void hyoujiMouseUp(const toolkit::MouseEvent& e);
  void hyoujiClick();
  void FormMouseMove(int x, int y);
  void StayonTOP1Click();
  void QUIT1Click();
  void N1Click();
  void N2Click();
  void N3Click();
  void OwnEvents1Click();
  void RealMode1Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void Button1Click();
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Timer4Timer();
  void AisatuClick();
  void SpeedButton7Click();

  // The compositor: base picture and dial store into ura, shown in hyouji.
  // The main tick runs it after catching the dial up, so the picture shows
  // the second the store now holds.
  void drow();
  // The alarm check (timekeeping/alarm.h) on alH, alM and the alarm button,
  // kept apart so the rule lives once, in timekeeping.
  void alarm_check();

  // One entry point for the option commands the menu handlers share: "set"
  // asks choose_hand_color() (the colour, or kColorCancelled); "yomikomi"
  // runs read_stored_options() and gives 0.
  int OptionCommand(std::string_view command);
  static constexpr int kColorCancelled = -1;
  // Loads the hand colours and applies the stored stay-on-top and real-mode
  // options through their menu handlers.
  void read_stored_options();
  // The one colour dialog of the run, preset to its last confirmed colour;
  // nothing when cancelled.
  std::optional<toolkit::ColorValue> choose_hand_color();

  // Writes the window's settings as the close does, for a session that ends
  // without closing the window. Nullopt on success, else the error's message.
  std::optional<std::string> save_for_session_end();
  // Whether the program ends without having stored what its close should
  // store (the second close, or the session's end, whose save failed).
  bool ended_unsaved() const { return ended_unsaved_; }

 private:
  // Title strip plus mode-bar area below the picture.
  static constexpr int kChromeHeight = 43;

  void restore_position();
  // A stored place with the whole title strip off every screen (a monitor
  // gone) moves into the nearest one's work area; partly visible places stay.
  void keep_title_strip_reachable();
  void save_settings();
  toolkit::Services& services() const;
  // Fingerprints of what besides the time decides the outcome of a main tick
  // and of a dial redraw: while they stay, the main tick sleeps until the
  // next minute or the next second it shows, and the redraw until woken.
  std::uint64_t main_tick_inputs() const;
  std::uint64_t dial_inputs() const;
  // For the main tick, while the redraw leaves its ticks out: draws into the
  // store what the redraw's tick due at `due` would have drawn
  // (dial_schedule.h).
  void catch_up_dial(std::int64_t due, std::int64_t monotonic, const runtime::LocalDateTime& now);
  // The anniversary text into Edit3 and the message line; a stored row that
  // fails is reported after the text is shown, when `report_failure`.
  void show_anniversary(bool report_failure);

  // The platform's random source, as the greetings draw from it.
  runtime::RandomSource random_;
  // The day the anniversary text was last computed for, while its mode is on.
  std::optional<int> anniversary_day_;

  // ColorDialog1: one dialog for all three hands, for the whole run.
  toolkit::ColorValue color_dialog_color_ = 0;
  bool close_save_failed_ = false;
  // The last save of an ending program failed: its values are lost.
  bool ended_unsaved_ = false;
  toolkit::CustomColors custom_colors_;

  display::DialRenderer renderer_;
  // The dial redraw's last run, for the main tick to catch up from.
  std::optional<DialRun> dial_run_;
};

}  // namespace app
