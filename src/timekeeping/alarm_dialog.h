// The alarm dialog TForm2: hour and minute fields, Set and Disable.
#pragma once

#include "app/unit1.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace timekeeping {

// Created hidden at start, shown by the main window's alarm button. Set
// copies the fields into the main window's alH/alM and arms the alarm;
// Disable disarms it; every close stores the two texts as they stand.
class TForm2 : public toolkit::Form {
 public:
  TForm2(toolkit::Application& app, app::TForm1& main_window);

  toolkit::Image Image1;              // background: bell, title, the words round the fields
  toolkit::Edit Edit1;                // hour
  toolkit::Edit Edit2;                // minute
  toolkit::SpeedButton SpeedButton1;  // "Set"
  toolkit::SpeedButton SpeedButton2;  // "Disable"
  toolkit::Button Button1;            // the Set action
  toolkit::Button BitBtn1;            // the Disable action

  void FormCreate();
  void FormShow();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void Button1Click();
  void BitBtn1Click();
  void FormCloseQuery(bool& can_close);

 private:
  app::TForm1& main_;
};

}  // namespace timekeeping
