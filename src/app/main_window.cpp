// The main window's layout: its controls, pictures, names and handlers wired; start-up and close.
#include "app/main_window.h"

#include <utility>

#include "resources/resources.h"
#include "runtime/error.h"

namespace app {

using toolkit::MouseEvent;

namespace {

constexpr toolkit::ColorValue kBackground = toolkit::rgb_value(0, 42, 80);

// Resource pictures that need no transparency come through here. The tray icon takes icon_image
// below instead, because it also needs the alpha plane.
toolkit::Bitmap picture(std::string_view file) {
  return resources::load_picture(file);
}

// Both planes are moved out of the local picture, so p must not be read after the return value is
// built.
toolkit::IconImage icon_image(std::string_view file) {
  resources::Picture p = resources::load_picture_with_alpha(file);
  return {std::move(p.rgb), std::move(p.alpha)};
}

}  // namespace

// The members are built in the order the class declares them, whatever the order of this list, and
// the header relies on that order for stacking, bottom first. Keep the two in step when adding a
// control. The body only fills in properties and stores handlers; FormCreate runs later, when
// on_create is raised.
TForm1::TForm1(toolkit::Application& app)
    : toolkit::Form(app, "Form1"),
      hyouji(*this, "hyouji", {0, 19, 99, 125}),
      SpeedButton1(*this, "SpeedButton1", {3, 146, 18, 18}, 1),
      SpeedButton2(*this, "SpeedButton2", {22, 146, 18, 18}, 3, true),
      SpeedButton3(*this, "SpeedButton3", {41, 146, 18, 18}, 1),
      SpeedButton4(*this, "SpeedButton4", {60, 146, 18, 18}, 1),
      SpeedButton5(*this, "SpeedButton5", {79, 146, 18, 18}, 1),
      Shape1(*this, "Shape1", {0, 124, 1, 50}),
      Shape2(*this, "Shape2", {98, 108, 1, 60}),
      Shape3(*this, "Shape3", {0, 167, 100, 1}),
      Image3(*this, "Image3", {0, 0, 99, 19}),
      Label2(*this, "Label2", {5, 5, 11, 11}),
      Label3(*this, "Label3", {83, 5, 11, 11}),
      Edit1(*this, "Edit1", {10, 31, 79, 12}, "Edit1"),
      Image1(*this, "Image1", {104, 19, 99, 125}),
      kouho1(*this, "kouho1", {208, 19, 99, 125}),
      kouho2(*this, "kouho2", {312, 19, 99, 125}),
      ura(*this, "ura", {416, 19, 99, 125}),
      Image5(*this, "Image5", {104, 148, 48, 48}),
      Image4(*this, "Image4", {184, 52, 99, 19}),
      Image6(*this, "Image6", {184, 72, 99, 19}),
      Edit2(*this, "Edit2", {24, 224, 49, 20}),
      alH(*this, "alH", {104, 200, 40, 20}, "alH"),
      alM(*this, "alM", {148, 200, 40, 20}, "alM"),
      till(*this, "till", {192, 200, 40, 20}, "0"),
      Edit3(*this, "Edit3", {236, 200, 120, 20}),
      Aisatu(*this, "Aisatu", {104, 224, 75, 25}, "挨拶"),
      SpeedButton7(*this, "SpeedButton7", {184, 224, 75, 25}),
      Button1(*this, "Button1", {264, 224, 75, 25}),
      Timer1(*this, "Timer1", 420, true),
      Timer2(*this, "Timer2", 30, false),
      Timer3(*this, "Timer3", 100, true),
      Timer4(*this, "Timer4", 60000, true),
      PopupMenu1("PopupMenu1"),
      StayonTOP1(PopupMenu1, "StayonTOP1", "Stay on TOP"),
      N1(PopupMenu1, "N1", "秒針色"),
      N2(PopupMenu1, "N2", "長針色"),
      N3(PopupMenu1, "N3", "短針色"),
      OwnEvents1(PopupMenu1, "OwnEvents1", "Own Events"),
      RealMode1(PopupMenu1, "RealMode1", "Real Mode", /*visible=*/false),
      QUIT1(PopupMenu1, "QUIT1", "QUIT"),
      TaskBar1(*this) {
  set_caption("TindleWick");
  // FormCreate sets the width and height again from Image1, so a change of size here has to agree
  // with Image1's layout and kChromeHeight.
  set_bounds({200, 121, 99, 168});
  font = toolkit::Font{.pixel_height = 12};
  popup_menu = &PopupMenu1;
  // Their handlers turn an option on or off and check the item to say so.
  StayonTOP1.set_toggle(true);
  RealMode1.set_toggle(true);
  // The class gives this member no initial value, so every slot is set to white here, before the
  // colour dialog can use it.
  custom_colors_.fill(toolkit::rgb_value(255, 255, 255));

  // Pictures stored with the window.
  hyouji.auto_size = true;
  // A blank picture of the same 99 by 125 size as the compose buffer ura below, since drow builds
  // the picture in ura and shows it here.
  hyouji.set_picture(toolkit::Bitmap(99, 125));
  Image3.auto_size = true;
  Image3.set_picture(picture("title.png"));
  // Takes the picture Image3 was just given, so it has to come after that load.
  Image6.set_picture(Image3.picture());
  Image4.set_picture(picture("title_pressed.png"));
  // Image1 gets its picture from this one in FormCreate, so kouho1 must be loaded before on_create
  // is raised. kouho2 is given none.
  kouho1.set_picture(picture("character.png"));
  ura.set_picture(toolkit::Bitmap(99, 125));
  Image5.set_picture(toolkit::Bitmap(48, 48));
  SpeedButton1.set_glyph(picture("glyph_greeting.png"));
  SpeedButton2.set_glyph(picture("glyph_alarm.png"), 4);
  SpeedButton3.set_glyph(picture("glyph_anniversary.png"));
  SpeedButton4.set_glyph(picture("glyph_countdown.png"));
  SpeedButton5.set_glyph(picture("glyph_datetime.png"));
  SpeedButton7.set_caption("set記念日");

  // What a screen reader says for the window and its visible controls.
  accessible_name = "時計";
  hyouji.accessible_name = "時計の絵";
  Image3.accessible_name = "タイトルバー";
  Label2.accessible_name = "閉じる";
  Label3.accessible_name = "巻き上げ";
  Edit1.accessible_name = "メッセージ";
  SpeedButton1.accessible_name = "挨拶モード";
  SpeedButton2.accessible_name = "アラーム";
  SpeedButton3.accessible_name = "記念日モード";
  SpeedButton4.accessible_name = "カウントダウンモード";
  SpeedButton5.accessible_name = "日付時刻モード";

  Edit1.read_only = true;
  Edit1.border = false;
  Edit1.auto_select = false;
  Edit1.font = toolkit::Font{.pixel_height = 10, .cell_height = true};
  // Only the focus sink is a tab stop, so the message line never gets a caret.
  for (toolkit::Edit* e : {&Edit1, &alH, &alM, &till, &Edit3}) e->tab_stop = false;
  // Hidden controls still work as storage and as actions: the images hold pictures for composing,
  // the edits hold texts such as the alarm's hour and minute, and the buttons carry click handlers
  // wired below.
  for (toolkit::Control* c : std::initializer_list<toolkit::Control*>{
           &Image1, &kouho1, &kouho2, &ura, &Image5, &Image4, &Image6, &Edit2, &alH, &alM, &till,
           &Edit3, &Aisatu, &SpeedButton7, &Button1})
    c->set_visible(false);
  set_focused(&Edit2);

  // The handlers capture this, so the form must stay at one address for as long as they can be
  // called.
  on_create = [this] { FormCreate(); };
  on_show = [this] { FormShow(); };
  // The close action is left untouched; FormClose can hold up a close only by letting an exception
  // out.
  on_close = [this](toolkit::CloseAction&) { FormClose(); };
  on_mouse_move = [this](int x, int y) { FormMouseMove(x, y); };
  Image3.on_mouse_down = [this](const MouseEvent& e) { Image3MouseDown(e); };
  Image3.on_mouse_up = [this](const MouseEvent& e) { Image3MouseUp(e); };
  Label2.on_mouse_down = [this](const MouseEvent& e) { Label2MouseDown(e); };
  Label2.on_mouse_up = [this](const MouseEvent& e) { Label2MouseUp(e); };
  Label2.on_click = [this] { Label2Click(); };
  Label3.on_click = [this] { Label3Click(); };
  hyouji.on_mouse_up = [this](const MouseEvent& e) { hyoujiMouseUp(e); };
  hyouji.on_click = [this] { hyoujiClick(); };
  StayonTOP1.on_click = [this] { StayonTOP1Click(); };
  N1.on_click = [this] { N1Click(); };
  N2.on_click = [this] { N2Click(); };
  N3.on_click = [this] { N3Click(); };
  OwnEvents1.on_click = [this] { OwnEvents1Click(); };
  RealMode1.on_click = [this] { RealMode1Click(); };
  QUIT1.on_click = [this] { QUIT1Click(); };
  SpeedButton1.on_click = [this] { SpeedButton1Click(); };
  SpeedButton2.on_click = [this] { SpeedButton2Click(); };
  SpeedButton3.on_click = [this] { SpeedButton3Click(); };
  SpeedButton4.on_click = [this] { SpeedButton4Click(); };
  SpeedButton5.on_click = [this] { SpeedButton5Click(); };
  Button1.on_click = [this] { Button1Click(); };
  // Timer1, Timer3 and Timer4 were built already enabled, so their handlers are set here, before
  // the constructor returns to the event loop.
  Timer1.on_timer = [this] { Timer1Timer(); };
  Timer2.on_timer = [this] { Timer2Timer(); };
  Timer3.on_timer = [this] { Timer3Timer(); };
  Timer4.on_timer = [this] { Timer4Timer(); };
  // Only these two timers get a fingerprint of their inputs. Anything new that changes what a main
  // tick or a dial redraw produces, other than the time, has to enter the matching function, or a
  // sleeping timer will not notice it.
  Timer1.inputs = [this] { return main_tick_inputs(); };
  Timer3.inputs = [this] { return dial_inputs(); };
  Aisatu.on_click = [this] { AisatuClick(); };
  SpeedButton7.on_click = [this] { SpeedButton7Click(); };

  // TaskBar1's stored settings, in the order the layout applies them, then
  // its after-load step: the icon goes to the tray with the tip, and the
  // program keeps no taskbar button.
  {
    toolkit::Icon stored(app.icons());
    stored.set_image(icon_image("icon_tray.png"));
    TaskBar1.SetIcon(stored);
  }
  TaskBar1.SetEnableTaskBar(false);
  TaskBar1.SetEnableTaskTray(true);
  TaskBar1.SetTips("Tindlewick");
  TaskBar1.SetPopupMenuRight(&PopupMenu1);
  TaskBar1.Loaded();
}

TForm1::~TForm1() = default;

toolkit::Services& TForm1::services() const {
  return application().services();
}

// --- Start-up and shutdown -----------------------------------------------------

void TForm1::FormCreate() {
  Image1.set_picture(kouho1.picture());
  set_color(kBackground);
  // With Image1 at its layout size of 99 by 125, the window becomes 125 + 43 = 168 high and 99
  // wide.
  set_height(Image1.height() + kChromeHeight);
  set_width(Image1.width());
  SpeedButton5.set_down(true);
  // Run by hand so the window has content before Timer1's first tick, 420 ms after it starts. The
  // date/time button goes down first because the tick depends on the mode. The stored hand colours
  // are loaded only by the last step.
  Timer1Timer();
  restore_position();
  OptionCommand("yomikomi");
}

void TForm1::FormShow() {
  services().desktop.set_taskbar_button_visible(false);
}

void TForm1::FormClose() {
  // The window has no taskbar button and no other way out: after one failed
  // save (the user may fix the folder and close again) a second close ends
  // the program once the failure is shown.
  if (close_save_failed_) {
    try {
      save_settings();
      ended_unsaved_ = false;
    } catch (const runtime::Error& e) {
      // Set before the error is shown, so ended_unsaved() already gives the right answer during
      // the report. The exception stops here, which lets the close go on.
      ended_unsaved_ = true;
      application().report(e);
    }
    return;
  }
  try {
    save_settings();
  } catch (const runtime::Error&) {
    // The flag must be set before the rethrow. The exception leaves FormClose and the window stays
    // open; ended_unsaved_ is not touched, since the program has not ended yet.
    close_save_failed_ = true;
    throw;
  }
}

// A failure comes back as text, with no exception and no error box, and does not count as a failed
// close. The message is copied into a string because the error object ends with the catch block.
std::optional<std::string> TForm1::save_for_session_end() {
  try {
    save_settings();
  } catch (const runtime::Error& e) {
    ended_unsaved_ = true;
    return std::string(e.message());
  }
  // A successful save clears the mark an earlier failed one may have left.
  ended_unsaved_ = false;
  return std::nullopt;
}

}  // namespace app
