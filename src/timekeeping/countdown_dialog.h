// The countdown dialog TForm3: the minutes field and Start (or Enter).
#pragma once

#include "app/unit1.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace timekeeping {

// Shown by the main tick in countdown mode while no countdown runs. Start
// puts the minutes into the main window's `till`, keeps countdown mode,
// starts Timer2 and resets the count; every close stores the field's text.
class TForm3 : public toolkit::Form {
 public:
  TForm3(toolkit::Application& app, app::TForm1& main_window);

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

 private:
  app::TForm1& main_;
};

}  // namespace timekeeping
