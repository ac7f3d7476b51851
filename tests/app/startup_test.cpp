// Start-up of the main window: layout, first text and picture, timers, menu, midnight.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "display/compositor.h"
#include "resources/resources.h"
#include "toolkit/controls.h"

namespace app_test {
namespace {

using toolkit::Rect;

TEST_F(MainWindow, FirstStartOpensAt200x121In99x168WithTheDateTimeText) {
  app::TForm1& form = start();
  EXPECT_EQ(application.title(), "TindleWick");
  EXPECT_EQ(fake.desktop.title, "TindleWick");
  EXPECT_EQ(application.main_form(), &form);
  EXPECT_EQ(form.caption(), "TindleWick");
  EXPECT_EQ(form.bounds(), (Rect{200, 121, 99, 168}));
  // The packed value keeps red in its lowest byte, so this colour is 0x502A00.
  EXPECT_EQ(form.color(), toolkit::rgb_value(0, 42, 80));
  EXPECT_TRUE(form.visible());
  // TaskBar1 hides the button as it loads and after, then FormShow again.
  EXPECT_EQ(fake.desktop.taskbar_calls, (std::vector<bool>{false, false, false}));
  // Month and day have two digits, the hour has no leading zero, and a full stop ends the text.
  EXPECT_EQ(form.Edit1.text(), "06/19 PM 3:05.");
  EXPECT_TRUE(form.SpeedButton5.down());
  EXPECT_FALSE(form.SpeedButton2.down());
  EXPECT_FALSE(form.StayonTOP1.checked());
  EXPECT_FALSE(form.stay_on_top());
  EXPECT_EQ(form.hands, display::HandColors{});
  // Edit2 holds the focus although it is hidden and laid out at y 224, below the bottom of the
  // 168-pixel window.
  EXPECT_EQ(form.focused(), &form.Edit2);
  EXPECT_EQ(form.popup_menu, &form.PopupMenu1);
  EXPECT_TRUE(dialogs.error_boxes.empty());
}

// The message line is written by the tick inside FormCreate, so no view bound
// before the first showing can see the layout's "Edit1".
TEST_F(MainWindow, MessageLineHoldsTheDateTimeTextBeforeTheWindowIsShown) {
  // Uses program.start() directly because the text has to be read while the window is still
  // hidden.
  program.start();
  EXPECT_FALSE(program.main().visible());
  EXPECT_EQ(program.main().Edit1.text(), "06/19 PM 3:05.");
}

TEST_F(MainWindow, DateTimeTextUsesTheRegionalDateSeparator) {
  // Must be set before start(), as the text is first written during start-up.
  fake.desktop.separator = "-";
  EXPECT_EQ(start().Edit1.text(), "06-19 PM 3:05.");
}

TEST_F(MainWindow, LayoutPlacesEveryControlAtItsBounds) {
  app::TForm1& form = start();
  struct Row {
    const char* name;
    Rect bounds;
    bool visible;
  };
  // Rectangles are left, top, width, height. The picture starts at y 19, right under the 19-pixel
  // strip, and ends at 19 + 125 = 144; the mode buttons follow at 146.
  const Row rows[] = {
      {"hyouji", {0, 19, 99, 125}, true},        {"SpeedButton1", {3, 146, 18, 18}, true},
      {"SpeedButton2", {22, 146, 18, 18}, true}, {"SpeedButton3", {41, 146, 18, 18}, true},
      {"SpeedButton4", {60, 146, 18, 18}, true}, {"SpeedButton5", {79, 146, 18, 18}, true},
      {"Shape1", {0, 124, 1, 50}, true},         {"Shape2", {98, 108, 1, 60}, true},
      {"Shape3", {0, 167, 100, 1}, true},        {"Image3", {0, 0, 99, 19}, true},
      {"Label2", {5, 5, 11, 11}, true},          {"Label3", {83, 5, 11, 11}, true},
      {"Edit1", {10, 31, 79, 12}, true},         {"Image6", {184, 72, 99, 19}, false},
      {"Edit2", {24, 224, 49, 20}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    toolkit::Control* c = form.find(row.name);
    // Stops the test here, since the next lines dereference the pointer.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->bounds(), row.bounds);
    EXPECT_EQ(c->visible(), row.visible);
  }
  // Later rows lie above earlier ones: the message line over the picture.
  const auto& controls = form.controls();
  // The list runs from back to front, so the smaller position lies underneath. Edit1 was already
  // found in the loop above; a missing one would give end() and still pass this comparison.
  EXPECT_LT(std::find(controls.begin(), controls.end(), &form.hyouji),
            std::find(controls.begin(), controls.end(), &form.Edit1));

  // These controls must exist though they are not seen: the checks below read pictures, texts and
  // captions from some of them.
  for (const char* hidden : {"Image1", "kouho1", "kouho2", "ura", "Image5", "Image4", "alH", "alM",
                             "till", "Edit3", "Aisatu", "SpeedButton7", "Button1"}) {
    SCOPED_TRACE(hidden);
    ASSERT_NE(form.find(hidden), nullptr);
    EXPECT_FALSE(form.find(hidden)->visible());
  }
  EXPECT_EQ(form.Image5.picture().width(), 48);
  EXPECT_EQ(form.Image5.picture().height(), 48);
  EXPECT_EQ(form.alH.text(), "alH");
  EXPECT_EQ(form.alM.text(), "alM");
  EXPECT_EQ(form.till.text(), "0");
  EXPECT_EQ(form.Aisatu.caption(), "挨拶");
  EXPECT_EQ(form.SpeedButton7.caption(), "set記念日");

  EXPECT_TRUE(form.Edit1.read_only);
  EXPECT_FALSE(form.Edit1.border);
  EXPECT_EQ(form.Edit1.font->pixel_height, 10);
  for (toolkit::Control* c : form.controls()) {
    if (c->kind() == toolkit::ControlKind::Edit) {
      // The cast is valid only because kind() was checked first. Edit2 must be a tab stop and
      // every other edit must not be one, so tabbing cannot reach the message line.
      EXPECT_EQ(static_cast<toolkit::Edit*>(c)->tab_stop, c == &form.Edit2) << c->name();
    }
  }

  // Mode bar groups: 1 exclusive; the alarm button alone and free.
  for (auto* b : {&form.SpeedButton1, &form.SpeedButton3, &form.SpeedButton4, &form.SpeedButton5}) {
    EXPECT_EQ(b->group_index(), 1);
    EXPECT_FALSE(b->allow_all_up());
  }
  EXPECT_EQ(form.SpeedButton2.group_index(), 3);
  EXPECT_TRUE(form.SpeedButton2.allow_all_up());
  EXPECT_EQ(form.SpeedButton2.num_glyphs(), 4);
}

TEST_F(MainWindow, TimersRunAsLaidOutAndTheFirstTickSwitchesTheGreetingTimerOff) {
  app::TForm1& form = start();
  // Intervals are in milliseconds. The picture and midnight tests below count on these two running
  // timers: 420 for the tick and 100 for the dial redraw.
  EXPECT_EQ(form.Timer1.interval(), 420);
  EXPECT_TRUE(form.Timer1.enabled());
  EXPECT_EQ(form.Timer2.interval(), 30);
  EXPECT_FALSE(form.Timer2.enabled());
  EXPECT_EQ(form.Timer3.interval(), 100);
  EXPECT_TRUE(form.Timer3.enabled());
  EXPECT_EQ(form.Timer4.interval(), 60000);
  EXPECT_FALSE(form.Timer4.enabled());
}

TEST_F(MainWindow, PopupMenuItemsInOrderWithRealModeHidden) {
  app::TForm1& form = start();
  // Three parallel lists, compared whole, check the order of the items as well and show whether a
  // name, a caption or a visibility is off.
  std::vector<std::string> names, captions;
  std::vector<bool> visible;
  for (const toolkit::MenuItem* item : form.PopupMenu1.items()) {
    names.push_back(item->name());
    captions.push_back(item->caption());
    visible.push_back(item->visible());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"StayonTOP1", "N1", "N2", "N3", "OwnEvents1",
                                             "RealMode1", "QUIT1"}));
  EXPECT_EQ(captions, (std::vector<std::string>{"Stay on TOP", "秒針色", "長針色", "短針色",
                                                "Own Events", "Real Mode", "QUIT"}));
  // The one false belongs to RealMode1. The item is hidden, not removed, so its click can still be
  // driven from code.
  EXPECT_EQ(visible, (std::vector<bool>{true, true, true, true, true, false, true}));
}

// The first composition runs before any dial redraw: the picture shown is the
// character picture itself; the hands reach it with a later tick.
TEST_F(MainWindow, FirstPictureIsTheCharacterAndLaterTicksLayTheHandsIn) {
  app::TForm1& form = start();
  const toolkit::Bitmap character = resources::load_picture("character.png");
  // The sizes are asserted because the loop below reads this bitmap at the coordinates of the
  // shown picture.
  ASSERT_EQ(character.width(), 99);
  ASSERT_EQ(character.height(), 125);
  EXPECT_EQ(form.Image1.picture(), character);
  EXPECT_EQ(form.hyouji.picture(), character);

  fake.time.advance(420);  // a dial redraw at 100 ms, then a tick at 420 ms
  const toolkit::Bitmap& shown = form.hyouji.picture();
  // After a tick the visible picture equals the one held by the hidden control ura.
  EXPECT_EQ(shown, form.ura.picture());
  int changed_inside = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      // The dial block is 47 by 47 pixels with its right and bottom edges excluded. A pixel that
      // differs from the character picture must lie inside it; unchanged pixels may lie anywhere.
      const bool in_dial = x >= display::kDialLeft && x < display::kDialLeft + 47 &&
                           y >= display::kDialTop && y < display::kDialTop + 47;
      if (shown.pixel(x, y) == character.pixel(x, y)) continue;
      ASSERT_TRUE(in_dial) << x << "," << y;
      ++changed_inside;
    }
  // Without this the loop would also pass if no hand had been drawn, since no pixel would differ.
  EXPECT_GT(changed_inside, 0);
}

class MainWindowAtNewYearsEve : public MainWindow {
 protected:
  // The clock starts at 23:59:00.000, exactly 60,000 ms before midnight; the tick arithmetic below
  // depends on that.
  MainWindowAtNewYearsEve() : MainWindow({2026, 12, 31, 23, 59, 0, 0}) {}
};

TEST_F(MainWindowAtNewYearsEve, MidnightTurnsTheTextWithinOneTick) {
  app::TForm1& form = start();
  EXPECT_EQ(form.Edit1.text(), "12/31 PM 11:59.");
  // 142 ticks fit into this minute (142 × 420 = 59,640 ms), so at midnight itself the old text
  // must still stand.
  fake.time.advance(60'000);  // up to 00:00:00.000; the last tick was at 23:59:59.640
  EXPECT_EQ(form.Edit1.text(), "12/31 PM 11:59.");
  // The 143rd tick falls at 60,060 ms, 60 ms after midnight, and is the only one in this step; the
  // next would come at 60,480 ms. Midnight reads as 12 AM.
  fake.time.advance(420);
  EXPECT_EQ(form.Edit1.text(), "01/01 AM 12:00.");
}

}  // namespace
}  // namespace app_test
