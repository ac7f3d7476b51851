// The countdown dialog's layout, loading, Start and the save on close.
#include "timekeeping/countdown_dialog.h"

#include "resources/resources.h"
#include "runtime/integer_text.h"
#include "timekeeping/dialog_texts.h"
#include "toolkit/application.h"
#include "toolkit/dialog_placement.h"
#include "toolkit/settings_names.h"

namespace timekeeping {

namespace {

// Builds a small dialog around one minutes field, loading the field's stored text at each showing
// and storing it again on closing. SpeedButton1 and the Enter key both go through Button1's click
// to Button1Click, which makes sure the text is an integer text, hands it to start_countdown and
// closes the form. The close query then saves whatever the field holds.
constexpr int kDialogWidth = 150;
constexpr int kDialogHeight = 100;
constexpr char kEnter = 13;
// The minutes a first run shows, before the settings key exists.
constexpr char kFirstRunMinutes[] = "3";

}  // namespace

TForm3::TForm3(toolkit::Application& app, const toolkit::Form& main_window)
    : toolkit::Form(app, "Form3"),
      Image1(*this, "Image1", {0, 0, kDialogWidth, kDialogHeight}),
      Edit1(*this, "Edit1", {77, 45, 20, 18}, kFirstRunMinutes),
      SpeedButton1(*this, "SpeedButton1", {80, 72, 54, 17}),
      Button1(*this, "Button1", {96, 104, 41, 17}, "Button1"),
      main_(main_window) {
  set_caption("Form3");
  set_bounds({0, 0, kDialogWidth, kDialogHeight});
  set_stay_on_top(true);
  font = toolkit::Font{.pixel_height = 12};
  key_preview = true;
  Image1.set_picture(resources::load_picture("dialog_countdown.png"));
  Edit1.max_length = 2;
  SpeedButton1.font = toolkit::Font{.bold = true};
  SpeedButton1.set_caption("Start");
  SpeedButton1.set_glyph(resources::load_picture("button_check.png"));
  // Placed at y 104, below the 100-pixel form, and hidden: it is clicked from code, by
  // SpeedButton1Click and FormKeyPress.
  Button1.set_visible(false);
  set_focused(&Edit1);
  accessible_name = "カウントダウン設定";
  Image1.accessible_name = "カウントダウン設定";
  Edit1.accessible_name = "設定時間（分）";
  SpeedButton1.accessible_name = "スタート";

  on_create = [this] { FormCreate(); };
  on_show = [this] { FormShow(); };
  on_close_query = [this](bool& can_close) { FormCloseQuery(can_close); };
  on_key_press = [this](char& key) { FormKeyPress(key); };
  SpeedButton1.on_click = [this] { SpeedButton1Click(); };
  Button1.on_click = [this] { Button1Click(); };
}

void TForm3::FormCreate() {
  set_width(kDialogWidth);
  set_height(kDialogHeight);
}

void TForm3::FormShow() {
  toolkit::place_dialog(*this, main_);
  // Without a settings key this leaves the field alone, so a first run keeps the constructor's
  // "3".
  load_field_texts(*this, {{toolkit::setting_names::kCountdownMinutes, &Edit1}});
}

void TForm3::SpeedButton1Click() {
  Button1.click();
}

void TForm3::FormKeyPress(char& key) {
  if (key == kEnter) Button1.click();
}

void TForm3::Button1Click() {
  // countdown_step throws on a text that is no integer. "0" gives it 0 * 60 seconds plus an
  // adjustment of at most 0, which ends the countdown on its first tick.
  if (!runtime::is_integer_text(Edit1.text())) {
    application().services().sound.beep();
    Edit1.set_text("0");
  }
  // Calling an empty std::function would throw, hence the test.
  if (start_countdown) start_countdown(Edit1.text());
  close();
}

void TForm3::FormCloseQuery(bool& can_close) {
  can_close = true;
  store_field_texts(*this, {{toolkit::setting_names::kCountdownMinutes, &Edit1}});
}

}  // namespace timekeeping
