// The alarm dialog TForm2 (layout unit "setting"): hour and minute fields, Set and Disable.
#pragma once

#include <functional>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace timekeeping {

// Created hidden at start, shown by the main window's alarm button. Set
// arms the alarm with the fields' texts; Disable disarms it; every close
// stores the two texts as they stand. Whoever owns the alarm (the main
// window) is reached through the two operations Program wires.
class TForm2 : public toolkit::Form {
 public:
  // `main_window`: where the dialog is placed from at each showing.
  TForm2(toolkit::Application& app, const toolkit::Form& main_window);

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

  // Arms the alarm at the hour and minute texts (checked as integer texts).
  std::function<void(const std::string& hour, const std::string& minute)> arm_alarm;
  std::function<void()> disarm_alarm;

 private:
  const toolkit::Form& main_;
};

}  // namespace timekeeping
