// The countdown dialog TForm3 (layout unit Unit3): the minutes field and Start (or Enter).
#pragma once

#include <functional>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace timekeeping {

// Shown by the main tick in countdown mode while no countdown runs. Start
// starts a countdown of the field's minutes through the operation Program
// wires to the main window; every close stores the field's text.
class TForm3 : public toolkit::Form {
 public:
  // `main_window`: where the dialog is placed from at each showing.
  TForm3(toolkit::Application& app, const toolkit::Form& main_window);

  toolkit::Image Image1;              // background: hourglass, title, the words round the field
  toolkit::Edit Edit1;                // minutes
  toolkit::SpeedButton SpeedButton1;  // "Start"
  toolkit::Button Button1;            // the Start action

  void FormCreate();
  void FormShow();
  void SpeedButton1Click();
  void FormKeyPress(char& key);
  void Button1Click();
  void FormCloseQuery(bool& can_close);

  // Starts a countdown of the minutes text (an integer text).
  std::function<void(const std::string& minutes)> start_countdown;

 private:
  const toolkit::Form& main_;
};

}  // namespace timekeeping
