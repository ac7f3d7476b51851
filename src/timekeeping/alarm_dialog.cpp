// The alarm dialog's layout, loading, Set, Disable and the save on close.
#include "timekeeping/alarm_dialog.h"

#include "resources/resources.h"
#include "runtime/integer_text.h"
#include "timekeeping/dialog_texts.h"
#include "toolkit/application.h"
#include "toolkit/dialog_placement.h"
#include "toolkit/settings_names.h"

namespace timekeeping {

namespace {

namespace setting_names = toolkit::setting_names;

// Lets the user set or clear the alarm through two small text fields. Each showing places the
// dialog and loads the stored texts; each close query writes them back under the same setting
// names. The visible buttons pass their clicks to hidden ones, whose handlers call the operation
// wired in from outside and then close the dialog. The alarm itself is not kept here.
constexpr int kDialogWidth = 150;
constexpr int kDialogHeight = 100;

}  // namespace

// The main window is held by reference and must outlive the dialog. The initial "24" is a valid
// integer text but matches no hour from 0 to 23, so alarm_match cannot ring on it.
TForm2::TForm2(toolkit::Application& app, const toolkit::Form& main_window)
    : toolkit::Form(app, "Form2"),
      Image1(*this, "Image1", {0, 0, kDialogWidth, kDialogHeight}),
      Edit1(*this, "Edit1", {51, 44, 18, 18}, "24"),
      Edit2(*this, "Edit2", {78, 44, 18, 18}, "24"),
      SpeedButton1(*this, "SpeedButton1", {77, 72, 65, 17}),
      SpeedButton2(*this, "SpeedButton2", {8, 72, 65, 17}),
      Button1(*this, "Button1", {88, 104, 49, 17}, "Button1"),
      BitBtn1(*this, "BitBtn1", {40, 104, 41, 17}, "BitBtn1"),
      main_(main_window) {
  set_caption("Dialog");
  set_bounds({0, 0, kDialogWidth, kDialogHeight});
  set_stay_on_top(true);
  font = toolkit::Font{.pixel_height = 12};
  Image1.set_picture(resources::load_picture("dialog_alarm.png"));
  // Two characters still leave room for forms such as "+7" and "$7", which the integer text rule
  // accepts.
  for (toolkit::Edit* e : {&Edit1, &Edit2}) {
    e->max_length = 2;
    e->ime_off = true;
  }
  for (toolkit::SpeedButton* b : {&SpeedButton1, &SpeedButton2})
    b->font = toolkit::Font{.bold = true};
  SpeedButton1.set_caption("Set");
  SpeedButton1.set_glyph(resources::load_picture("button_check.png"));
  SpeedButton2.set_caption("Disable");
  SpeedButton2.set_glyph(resources::load_picture("button_cross.png"));
  // The action buttons only carry handlers for the visible ones to click.
  Button1.set_visible(false);
  BitBtn1.set_visible(false);
  set_focused(&Edit1);
  accessible_name = "アラーム設定";
  Image1.accessible_name = "アラーム設定";
  Edit1.accessible_name = "アラームの時";
  Edit2.accessible_name = "アラームの分";
  SpeedButton1.accessible_name = "セット";
  SpeedButton2.accessible_name = "解除";

  // The handlers capture `this`, so they are tied to this very object and its address.
  on_create = [this] { FormCreate(); };
  on_show = [this] { FormShow(); };
  on_close_query = [this](bool& can_close) { FormCloseQuery(can_close); };
  SpeedButton1.on_click = [this] { SpeedButton1Click(); };
  SpeedButton2.on_click = [this] { SpeedButton2Click(); };
  Button1.on_click = [this] { Button1Click(); };
  BitBtn1.on_click = [this] { BitBtn1Click(); };
}

void TForm2::FormCreate() {
  set_width(kDialogWidth);
  set_height(kDialogHeight);
}

// Loading on each showing replaces whatever the fields held before.
void TForm2::FormShow() {
  toolkit::place_dialog(*this, main_);
  load_field_texts(*this,
                   {{setting_names::kAlarmHour, &Edit1}, {setting_names::kAlarmMinute, &Edit2}});
}

void TForm2::SpeedButton1Click() {
  Button1.click();
}

void TForm2::SpeedButton2Click() {
  BitBtn1.click();
}

// One bad text resets both fields, so "7" with an empty minute arms the alarm for 0:00. Only the
// integer rule is checked, not the range: "99" is passed on and never matches. The reset comes
// before arming and closing, so the alarm and the settings get the same texts.
void TForm2::Button1Click() {
  if (!runtime::is_integer_text(Edit1.text()) || !runtime::is_integer_text(Edit2.text())) {
    application().services().sound.beep();
    Edit1.set_text("0");
    Edit2.set_text("0");
  }
  if (arm_alarm) arm_alarm(Edit1.text(), Edit2.text());
  close();
}

// Closing still stores the field texts, and here they have not been checked.
void TForm2::BitBtn1Click() {
  if (disarm_alarm) disarm_alarm();
  close();
}

// Closing is never refused, whatever the fields hold.
void TForm2::FormCloseQuery(bool& can_close) {
  can_close = true;
  store_field_texts(*this,
                    {{setting_names::kAlarmHour, &Edit1}, {setting_names::kAlarmMinute, &Edit2}});
}

}  // namespace timekeeping
