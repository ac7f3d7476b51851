// The main window TForm1: layout, title strip, menu, mode bar, main tick, settings.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "display/dial_painter.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/dialogs.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/timer.h"
#include "tray/taskbar.h"

namespace app {

// The clock's one visible window. Controls are public: the dialogs reach
// into them (alH, alM, till, the mode bar, Timer2), as do the front-end's views.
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

  // --- Hooks for the windows that come with their own units -----------------
  // Makes the alarm dialog visible (SpeedButton2Click).
  std::function<void()> show_alarm_dialog;
  // Makes the countdown dialog visible (countdown mode step of the tick).
  std::function<void()> show_countdown_dialog;
  // Makes the event list editor visible ("Own Events").
  std::function<void()> show_event_editor;
  // One countdown step (Timer2Timer).
  std::function<void()> countdown_step;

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
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Timer4Timer();

  // The compositor: base picture and dial store into ura, shown in hyouji.
  void drow();
  // Rings once when the current hour and minute texts equal alH and alM and
  // the alarm button is down.
  void alarm_check();

  // "set": runs the colour dialog; the chosen colour, or kColorCancelled.
  // "yomikomi": loads colours and options from the settings key; result 0.
  int OptionCommand(std::string_view command);
  static constexpr int kColorCancelled = -1;

  // Writes the window's settings as the close does, for a session that ends
  // without closing the window. Nullopt on success, else the error's message.
  std::optional<std::string> save_for_session_end();

 private:
  void restore_position();
  void load_options();
  void save_settings();
  toolkit::Services& services() const;

  // ColorDialog1: one dialog for all three hands, for the whole run.
  toolkit::ColorValue color_dialog_color_ = 0;
  toolkit::CustomColors custom_colors_;

  display::DialRenderer renderer_;
};

}  // namespace app
