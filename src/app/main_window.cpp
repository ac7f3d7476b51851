// The main window's layout and its handlers: title strip, menu, mode bar and main tick.
#include "app/unit1.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "companion/anniversary.h"
#include "companion/greeting.h"
#include "display/compositor.h"
#include "resources/resources.h"
#include "runtime/date_format.h"
#include "runtime/error.h"
#include "timekeeping/alarm_match.h"
#include "toolkit/fingerprint.h"
#include "toolkit/settings_store.h"

namespace app {

using toolkit::MouseButton;
using toolkit::MouseEvent;

namespace {

constexpr int kTitleHeight = 19;
// Title strip plus mode-bar area below the picture.
constexpr int kChromeHeight = 43;
constexpr toolkit::ColorValue kBackground = toolkit::rgb_value(0, 42, 80);

toolkit::Bitmap picture(std::string_view file) {
  return resources::load_picture(file);
}

toolkit::IconImage icon_image(std::string_view file) {
  resources::Picture p = resources::load_picture_with_alpha(file);
  return {std::move(p.rgb), std::move(p.alpha)};
}

}  // namespace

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
  set_bounds({200, 121, 99, 168});
  font = toolkit::Font{.pixel_height = 12};
  popup_menu = &PopupMenu1;
  custom_colors_.fill(toolkit::rgb_value(255, 255, 255));

  // Pictures stored with the window.
  hyouji.auto_size = true;
  hyouji.set_picture(toolkit::Bitmap(99, 125));
  Image3.auto_size = true;
  Image3.set_picture(picture("title.png"));
  Image6.set_picture(Image3.picture());
  Image4.set_picture(picture("title_pressed.png"));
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
  for (toolkit::Control* c : std::initializer_list<toolkit::Control*>{
           &Image1, &kouho1, &kouho2, &ura, &Image5, &Image4, &Image6, &Edit2, &alH, &alM, &till,
           &Edit3, &Aisatu, &SpeedButton7, &Button1})
    c->set_visible(false);
  set_focused(&Edit2);

  on_create = [this] { FormCreate(); };
  on_show = [this] { FormShow(); };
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
  Timer1.on_timer = [this] { Timer1Timer(); };
  Timer2.on_timer = [this] { Timer2Timer(); };
  Timer3.on_timer = [this] { Timer3Timer(); };
  Timer4.on_timer = [this] { Timer4Timer(); };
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
  set_height(Image1.height() + kChromeHeight);
  set_width(Image1.width());
  SpeedButton5.set_down(true);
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
    } catch (const runtime::Error& e) {
      application().report(e);
    }
    return;
  }
  try {
    save_settings();
  } catch (const runtime::Error&) {
    close_save_failed_ = true;
    throw;
  }
}

std::optional<std::string> TForm1::save_for_session_end() {
  try {
    save_settings();
  } catch (const runtime::Error& e) {
    return std::string(e.message());
  }
  return std::nullopt;
}

// --- Settings key ----------------------------------------------------------------

void TForm1::restore_position() {
  toolkit::SettingsStore& store = services().settings;
  if (!store.open_existing(toolkit::kSettingsKey)) return;
  toolkit::OpenKey key(store);
  set_left(store.read_integer("l"));
  set_top(store.read_integer("t"));
  keep_title_strip_reachable();
}

void TForm1::keep_title_strip_reachable() {
  const std::vector<toolkit::Rect> screens = services().desktop.screens();
  // In 64 bits: a stored place may be anywhere in the 32-bit range, and its
  // distance to a screen need not fit.
  struct Box {
    std::int64_t left, top, right, bottom;
  };
  const Box strip{left(), top(), std::int64_t{left()} + width(),
                  std::int64_t{top()} + kTitleHeight};
  auto box_of = [](const toolkit::Rect& s) {
    return Box{s.left, s.top, std::int64_t{s.left} + s.width, std::int64_t{s.top} + s.height};
  };
  auto overlaps = [&](const toolkit::Rect& r) {
    const Box s = box_of(r);
    return strip.left < s.right && s.left < strip.right && strip.top < s.bottom &&
           s.top < strip.bottom;
  };
  if (screens.empty() || std::ranges::any_of(screens, overlaps)) return;
  // Onto the nearest screen, the whole strip inside it.
  auto place_on = [&](const toolkit::Rect& r) {
    const Box s = box_of(r);
    return std::pair{
        std::clamp(strip.left, s.left, std::max(s.left, s.right - (strip.right - strip.left))),
        std::clamp(strip.top, s.top, std::max(s.top, s.bottom - (strip.bottom - strip.top)))};
  };
  // Squared distances reach 2^65: compared as doubles, exact enough for
  // choosing a screen.
  auto distance = [&](const toolkit::Rect& s) {
    const auto [x, y] = place_on(s);
    const double dx = static_cast<double>(x - strip.left);
    const double dy = static_cast<double>(y - strip.top);
    return dx * dx + dy * dy;
  };
  const toolkit::Rect& nearest =
      *std::ranges::min_element(screens, {}, [&](const toolkit::Rect& s) { return distance(s); });
  const auto [x, y] = place_on(nearest);
  // Inside a screen, so back within 32 bits.
  set_bounds({static_cast<int>(x), static_cast<int>(y), width(), height()});
}

void TForm1::read_stored_options() {
  toolkit::SettingsStore& store = services().settings;
  if (!store.open_existing(toolkit::kSettingsKey)) return;
  toolkit::OpenKey key(store);
  hands.hour = static_cast<toolkit::ColorValue>(store.read_integer("tancolor"));
  hands.minute = static_cast<toolkit::ColorValue>(store.read_integer("tyoucolor"));
  hands.second = static_cast<toolkit::ColorValue>(store.read_integer("byoucolor"));
  // Through the handlers, so the marks and the window always agree.
  const bool top = store.read_bool("top");
  StayonTOP1.set_checked(!top);
  StayonTOP1Click();
  const bool realmode = store.read_bool("realmode");
  RealMode1.set_checked(!realmode);
  RealMode1Click();
}

void TForm1::save_settings() {
  toolkit::SettingsStore& store = services().settings;
  // A key that did not open makes the first write fail, which is the report.
  store.open_or_create(toolkit::kSettingsKey);
  toolkit::OpenKey key(store);
  store.write_integer("l", left());
  store.write_integer("t", top());
  const toolkit::SystemColors system = services().desktop.system_colors();
  store.write_integer("tancolor", static_cast<std::int32_t>(toolkit::rgb_of(hands.hour, system)));
  store.write_integer("tyoucolor",
                      static_cast<std::int32_t>(toolkit::rgb_of(hands.minute, system)));
  store.write_integer("byoucolor",
                      static_cast<std::int32_t>(toolkit::rgb_of(hands.second, system)));
  store.write_bool("top", StayonTOP1.checked());
  store.write_bool("realmode", RealMode1.checked());
  key.close();
}

int TForm1::OptionCommand(std::string_view command) {
  if (command == "yomikomi") {
    read_stored_options();
  } else if (command == "set") {
    const std::optional<toolkit::ColorValue> chosen = choose_hand_color();
    return chosen ? static_cast<int>(*chosen) : kColorCancelled;
  }
  return 0;
}

std::optional<toolkit::ColorValue> TForm1::choose_hand_color() {
  const auto chosen =
      services().dialogs.choose_color(color_dialog_color_, custom_colors_, /*full_open=*/true);
  if (chosen) color_dialog_color_ = *chosen;
  return chosen;
}

// --- Title strip and window --------------------------------------------------------

void TForm1::Image3MouseDown(const MouseEvent& e) {
  if (e.button == MouseButton::Left) start_system_move();
}

void TForm1::Image3MouseUp(const MouseEvent&) {
  Image3.set_picture(Image6.picture());
}

void TForm1::Label2MouseDown(const MouseEvent&) {
  Image3.set_picture(Image4.picture());
}

void TForm1::Label2MouseUp(const MouseEvent&) {
  Image3.set_picture(Image6.picture());
}

void TForm1::Label2Click() {
  close();
}

void TForm1::Label3Click() {
  if (Label3.tag == 0) {
    set_height(Image3.height());
    Label3.tag = 1;
  } else {
    set_height(Image1.height() + kChromeHeight);
    Label3.tag = 0;
  }
}

void TForm1::hyoujiMouseUp(const MouseEvent&) {
  Image3.set_picture(Image6.picture());
}

void TForm1::hyoujiClick() {
  Edit2.set_focus();
}

void TForm1::FormMouseMove(int, int) {
  Image4.set_picture(Image3.picture());
}

// --- Context menu ----------------------------------------------------------------

void TForm1::StayonTOP1Click() {
  set_stay_on_top(!StayonTOP1.checked());
  StayonTOP1.set_checked(!StayonTOP1.checked());
}

void TForm1::QUIT1Click() {
  close();
}

void TForm1::N1Click() {
  const int c = OptionCommand("set");
  if (c != kColorCancelled) hands.second = static_cast<toolkit::ColorValue>(c);
}

void TForm1::N2Click() {
  const int c = OptionCommand("set");
  if (c != kColorCancelled) hands.minute = static_cast<toolkit::ColorValue>(c);
}

void TForm1::N3Click() {
  const int c = OptionCommand("set");
  if (c != kColorCancelled) hands.hour = static_cast<toolkit::ColorValue>(c);
}

void TForm1::OwnEvents1Click() {
  if (show_event_editor) show_event_editor();
}

void TForm1::RealMode1Click() {
  if (!RealMode1.checked()) {
    Image1.set_picture(kouho2.picture());
    RealMode1.set_checked(true);
  } else {
    Image1.set_picture(kouho1.picture());
    RealMode1.set_checked(false);
  }
}

// --- Mode bar ----------------------------------------------------------------------

void TForm1::SpeedButton1Click() {
  Timer2.set_enabled(false);
  Timer1Timer();
  Aisatu.click();
}

void TForm1::SpeedButton2Click() {
  if (show_alarm_dialog) show_alarm_dialog();
}

void TForm1::SpeedButton3Click() {
  Timer2.set_enabled(false);
  Timer1Timer();
  SpeedButton7.click();
}

void TForm1::SpeedButton4Click() {
  Timer1Timer();
}

void TForm1::SpeedButton5Click() {
  Timer2.set_enabled(false);
  Timer1Timer();
  Edit2.set_focus();
}

// --- Timers ------------------------------------------------------------------------

namespace {

// Milliseconds from a reading to the next change of its second and minute.
std::int64_t to_next_second(const runtime::LocalDateTime& t) {
  return 1000 - t.millisecond;
}
std::int64_t to_next_minute(const runtime::LocalDateTime& t) {
  return (59 - t.second) * 1000 + to_next_second(t);
}

// A reading as milliseconds on one count across days.
std::int64_t local_ms(const runtime::LocalDateTime& t) {
  runtime::DateTime date = 0;
  runtime::try_encode_date(t.year, t.month, t.day, date);
  return runtime::day_number(date) * 86'400'000LL +
         ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

}  // namespace

std::uint64_t TForm1::main_tick_inputs() const {
  toolkit::Fingerprint f;
  for (const toolkit::Observable* o : std::initializer_list<const toolkit::Observable*>{
           &Image1, &Image5, &Edit1, &alH, &alM, &SpeedButton1, &SpeedButton2, &SpeedButton3,
           &SpeedButton4, &SpeedButton5})
    f.add(o->revision());
  return f.add(Timer2.enabled())
      .add(Timer4.enabled())
      .add(static_cast<std::uint64_t>(anniversary_day_.value_or(-1)))
      .value();
}

std::uint64_t TForm1::dial_inputs() const {
  return toolkit::Fingerprint()
      .add(hands.hour)
      .add(hands.minute)
      .add(hands.second)
      .add(Timer1.enabled())
      .value();
}

void TForm1::Timer1Timer() {
  // Whatever the tick shows, says or rings follows from these inputs, the
  // reading's minute and the dial's second: the text has no seconds, the
  // alarm compares hour and minute, the anniversary changes at midnight, and
  // the picture follows the dial store, an input, which this tick draws
  // itself while the redraw sleeps. A countdown dialog to show is the exception.
  const std::int64_t monotonic = services().clock.monotonic_ms();
  const runtime::LocalDateTime start = services().clock.now();
  const std::optional<std::int64_t> due = dial_due(monotonic);
  if (!SpeedButton4.down() || Timer2.enabled())
    Timer1.sleep_until(
        std::min(monotonic + to_next_minute(start), next_second_shown(due, monotonic, start)));

  if (SpeedButton5.down()) {
    Edit1.set_text(runtime::format_date_time(runtime::kDateTimeTextPattern, services().clock.now(),
                                             services().desktop.date_separator()));
  } else if (SpeedButton4.down()) {
    if (!Timer2.enabled() && show_countdown_dialog) show_countdown_dialog();
  } else if (SpeedButton1.down()) {
    Timer4.set_enabled(true);
  } else if (SpeedButton3.down() && anniversary_day_) {
    // After midnight the text counts from the new day; nobody is there to
    // read an error box then.
    const runtime::LocalDateTime now = services().clock.now();
    if (runtime::day_number(runtime::encode_date(now.year, now.month, now.day)) !=
        *anniversary_day_)
      show_anniversary(/*report_failure=*/false);
  }
  if (due) catch_up_dial(*due, monotonic, start);
  drow();
  alarm_check();
  if (!SpeedButton1.down()) Timer4.set_enabled(false);
  if (!SpeedButton3.down()) anniversary_day_.reset();
}

void TForm1::Button1Click() {
  // Every countdown takes a fresh base, so each runs its full length.
  countdown.adjustment = 0;
  countdown.base_known = false;
}

void TForm1::Timer2Timer() {
  const toolkit::Clock& clock = services().clock;
  const timekeeping::CountdownTick tick = timekeeping::countdown_step(
      countdown, till.text(), clock.now(), clock.monotonic_ms(), Timer2.interval());
  Edit1.set_text(tick.text);
  if (!tick.ended) return;
  SpeedButton5.set_down(true);
  Timer2.set_enabled(false);
  services().sound.play_chime();
}

void TForm1::Timer3Timer() {
  const std::int64_t monotonic = services().clock.monotonic_ms();
  const runtime::LocalDateTime now = services().clock.now();
  // The hands move once a second. Nobody sees the store but the main tick,
  // which draws each second it shows itself (catch_up_dial).
  if (Timer1.enabled())
    Timer3.sleep_until_woken();
  else
    Timer3.sleep_until(monotonic + to_next_second(now));
  dial_run_ = DialRun{Timer3.last_due(monotonic).value_or(monotonic), local_ms(now), hands};
  const toolkit::SystemColors sys = services().desktop.system_colors();
  const bool drew =
      renderer_.redraw(Image5.canvas(), hands, sys, {now.hour, now.minute, now.second});
  if (drew) Image5.repaint();
}

std::optional<std::int64_t> TForm1::dial_due(std::int64_t monotonic) const {
  // Inside a main tick, a redraw due at the same instant comes after it when
  // the main timer was started first.
  const bool tie_comes_after = Timer1.ticking() && Timer1.ticks_before(Timer3);
  return Timer3.last_due(tie_comes_after ? monotonic - 1 : monotonic);
}

std::int64_t TForm1::dial_reading(std::int64_t due, std::int64_t monotonic,
                                  const runtime::LocalDateTime& now) const {
  const std::int64_t wall = local_ms(now);
  const std::int64_t estimate = wall - (monotonic - due);
  if (!dial_run_) return estimate;
  // A wall clock that ran slower than the monotonic count (or stood still)
  // gives no earlier reading than the redraw's own, unless it now reads
  // earlier still (set back).
  return std::max(estimate, std::min(dial_run_->reading, wall));
}

void TForm1::catch_up_dial(std::int64_t due, std::int64_t monotonic,
                           const runtime::LocalDateTime& now) {
  // Running every tick, and for a tick it ran, the redraw keeps the store.
  if (!application().skip_idle_ticks || !dial_run_ || due == dial_run_->due) return;
  constexpr std::int64_t kDay = 86'400'000;
  const std::int64_t second = (dial_reading(due, monotonic, now) % kDay + kDay) % kDay / 1000;
  const display::DialTime time{static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                               static_cast<int>(second % 60)};
  const toolkit::SystemColors sys = services().desktop.system_colors();
  if (renderer_.redraw(Image5.canvas(), dial_run_->hands, sys, time)) Image5.repaint();
}

std::int64_t TForm1::next_second_shown(std::optional<std::int64_t> due, std::int64_t monotonic,
                                       const runtime::LocalDateTime& now) const {
  // With no redraw yet, its first one may change the store.
  const std::int64_t from =
      due ? *due + 1000 - (dial_reading(*due, monotonic, now) % 1000 + 1000) % 1000 : monotonic;
  const std::optional<std::int64_t> redraw = Timer3.next_due(from);
  if (!redraw) return std::numeric_limits<std::int64_t>::max();
  // A main tick due with that redraw comes before it when started first.
  return *redraw + (Timer1.ticks_before(Timer3) ? 1 : 0);
}

void TForm1::Timer4Timer() {
  Aisatu.click();
}

void TForm1::AisatuClick() {
  greeting = std::string(companion::choose_greeting(random_, services().clock));
  Edit1.set_text(greeting);
}

void TForm1::SpeedButton7Click() {
  show_anniversary(/*report_failure=*/true);
}

void TForm1::show_anniversary(bool report_failure) {
  const runtime::LocalDateTime today = services().clock.now();
  const int rows = event_list_row_count ? event_list_row_count() : 0;
  const companion::AnniversaryAnswer answer =
      companion::next_anniversary(today, services().settings, rows);
  anniversary_day_ = runtime::day_number(runtime::encode_date(today.year, today.month, today.day));
  // Edit3 composes the text; the message line shows it.
  if (answer.text) {
    Edit3.set_text(*answer.text);
    Edit1.set_text(Edit3.text());
  }
  if (answer.failure && report_failure) throw *answer.failure;
}

void TForm1::drow() {
  // Only a changed composite needs showing again; hyouji holds the last one.
  if (const display::Change change =
          display::compose(Image1.picture(), Image5.picture(), ura.canvas()))
    hyouji.set_picture(ura.picture(), change.area);
}

void TForm1::alarm_check() {
  if (!timekeeping::alarm_match(services().clock.now(), alH.text(), alM.text(),
                                SpeedButton2.down()))
    return;
  services().sound.play_chime();
  SpeedButton2.set_down(false);
}

}  // namespace app
