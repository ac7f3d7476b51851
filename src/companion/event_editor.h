// The event list editor TForm4 (layout unit Unit4): up to six own events, name and month/day each.
#pragma once

#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/string_grid.h"

namespace companion {

// The grid's cells as the editor shows them: columns of 74 and 40 pixels,
// rows of 14, a flat frame and the 12-pixel font. The grid's own tests lay
// out their grid with it, so that they test the editor's layout.
void lay_out_event_grid(toolkit::StringGrid& grid);

// Hidden from start-up to shutdown; "Own Events" shows it, "OK" stores every
// row in the settings key and hides it. The grid's row 0 is the header.
class TForm4 : public toolkit::Form {
 public:
  TForm4(toolkit::Application& app, const toolkit::Form& main_window);

  toolkit::Image Image1;  // background with the title
  toolkit::StringGrid Grid1;
  toolkit::SpeedButton SpeedButton2;  // "OK"

  // The grid's row count, noted at creation; the anniversary search reads
  // rows 1 to row_count - 1 of the stored list.
  int row_count = 0;

  void FormCreate();
  void FormShow();
  // The "OK" button's handler.
  void SpeedButton1Click();

 private:
  void load_rows();
  void store_rows();

  const toolkit::Form& main_window_;
};

}  // namespace companion
