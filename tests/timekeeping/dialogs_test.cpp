// The alarm and countdown dialogs on the fakes: layout, placement, loading, Set, Disable, saving.
#include <gtest/gtest.h>

#include <string>

#include "app/app_fixture.h"
#include "runtime/error.h"

namespace app_test {
namespace {

using Value = fakes::MemorySettingsStore::Value;
using toolkit::Rect;

// Runs the alarm and countdown dialogs inside the whole started program, with fakes for settings,
// sound and message boxes. The fixture starts the main window first and then takes references to
// the two dialogs the program holds. Tests pass shows and clicks through deliver, as events, then
// read the edits, the main window's fields and buttons, the stored values, the beep count and the
// reported errors. The settings key links the steps: a save writes it, and the next showing reads
// it back.
class Dialogs : public MainWindow {
 protected:
  // Members initialise in declaration order, so start() has run before the two lines below ask the
  // program for its dialogs.
  app::TForm1& form = start();
  timekeeping::TForm2& alarm = program.alarm_dialog();
  timekeeping::TForm3& countdown = program.countdown_dialog();
};

TEST_F(Dialogs, CreatedHiddenAfterTheMainWindowWithTheirFirstRunTexts) {
  EXPECT_EQ(application.forms(),
            (std::vector<toolkit::Form*>{&form, &program.event_editor(), &alarm, &countdown}));
  // The casts give the braced list one element type; two different form pointer types would not
  // deduce.
  for (const toolkit::Form* d :
       {static_cast<toolkit::Form*>(&alarm), static_cast<toolkit::Form*>(&countdown)}) {
    EXPECT_FALSE(d->visible());
    EXPECT_TRUE(d->stay_on_top());
    EXPECT_EQ(d->width(), 150);
    EXPECT_EQ(d->height(), 100);
  }
  EXPECT_EQ(alarm.Edit1.text(), "24");
  EXPECT_EQ(alarm.Edit2.text(), "24");
  EXPECT_EQ(countdown.Edit1.text(), "3");
  // Two typed characters at most; the input method is off only for the alarm.
  EXPECT_EQ(alarm.Edit1.max_length, 2);
  EXPECT_EQ(alarm.Edit2.max_length, 2);
  EXPECT_EQ(countdown.Edit1.max_length, 2);
  EXPECT_TRUE(alarm.Edit1.ime_off && alarm.Edit2.ime_off);
  EXPECT_FALSE(countdown.Edit1.ime_off);
  EXPECT_TRUE(countdown.key_preview);
  EXPECT_FALSE(alarm.key_preview);
  EXPECT_EQ(alarm.focused(), &alarm.Edit1);
}

// Up and left of the main window, clamped at the screen's edges; placed
// again at every showing, not while shown.
TEST_F(Dialogs, PlacementFollowsTheMainWindowAtEachShowing) {
  struct Case {
    int left, top;
    Rect expected;
  };
  // The expected place is 70 left of and 30 above the main window, and not below zero: 200 - 70 =
  // 130 and 121 - 30 = 91, while 69 - 70 = -1 becomes 0 and 31 - 30 stays 1.
  const Case cases[] = {{200, 121, {130, 91, 150, 100}},
                        {20, 10, {0, 0, 150, 100}},
                        {69, 31, {0, 1, 150, 100}},
                        {500, 5, {430, 0, 150, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
    form.set_bounds({c.left, c.top, 99, 168});
    deliver([&] { alarm.show(); });
    deliver([&] { countdown.show(); });
    EXPECT_EQ(alarm.bounds(), c.expected);
    EXPECT_EQ(countdown.bounds(), c.expected);
    // The main window moves while the dialogs are up. Showing a visible dialog again is not a new
    // showing, so the bounds must still be those of the old place.
    form.set_left(c.left + 300);
    deliver([&] { alarm.show(); });
    EXPECT_EQ(alarm.bounds(), c.expected);
    // Without hiding, the next case's show would change nothing and its placement would not be
    // tested.
    alarm.hide();
    countdown.hide();
  }
}

TEST_F(Dialogs, ShowingLoadsTheStoredTextsWhenTheKeyExists) {
  fake.settings.set("almji", std::string("7"));
  fake.settings.set("almfun", std::string("30"));
  fake.settings.set("count", std::string("10"));
  deliver([&] { form.SpeedButton2.click(); });
  EXPECT_TRUE(alarm.visible());
  EXPECT_EQ(alarm.Edit1.text(), "7");
  EXPECT_EQ(alarm.Edit2.text(), "30");
  deliver([&] { form.SpeedButton4.click(); });
  EXPECT_TRUE(countdown.visible());
  EXPECT_EQ(countdown.Edit1.text(), "10");
  EXPECT_FALSE(fake.settings.is_open());

  // A key without the values gives empty fields.
  alarm.hide();
  // `count` is still stored, so the key exists and loading still runs; the absent values replace 7
  // and 30 with empty text.
  fake.settings.erase("almji");
  fake.settings.erase("almfun");
  deliver([&] { alarm.show(); });
  EXPECT_EQ(alarm.Edit1.text(), "");
  EXPECT_EQ(alarm.Edit2.text(), "");
  EXPECT_TRUE(dialogs.error_boxes.empty());
}

// Without the key the countdown dialog shows the first-run minutes; once the
// alarm dialog's save has made the key without `count`, the field is empty,
// like any missing text, and Start then beeps and counts "0".
TEST_F(Dialogs, AKeyWithoutCountShowsAnEmptyField) {
  ASSERT_FALSE(fake.settings.key_exists());
  deliver([&] { form.SpeedButton4.click(); });
  EXPECT_EQ(countdown.Edit1.text(), "3");
  countdown.hide();
  deliver([&] { alarm.show(); });
  deliver([&] { alarm.SpeedButton1.click(); });
  ASSERT_TRUE(fake.settings.key_exists());
  ASSERT_FALSE(fake.settings.get("count"));
  deliver([&] { form.SpeedButton4.click(); });
  EXPECT_TRUE(countdown.visible());
  EXPECT_EQ(countdown.Edit1.text(), "");
  EXPECT_FALSE(fake.settings.is_open());
  deliver([&] { countdown.SpeedButton1.click(); });
  EXPECT_EQ(sound.beeps, 1);
  EXPECT_EQ(fake.settings.get("count"), Value(std::string("0")));
  EXPECT_TRUE(dialogs.error_boxes.empty());
}

TEST_F(Dialogs, AWrongTypedStoredTextIsReportedAndTheDialogStillShows) {
  // A number where the load expects a text.
  fake.settings.set("almji", 7);
  deliver([&] { form.SpeedButton2.click(); });
  EXPECT_TRUE(alarm.visible());
  EXPECT_EQ(error_texts(), (std::vector<std::string>{"'almji' のﾃﾞｰﾀ型が不正です."}));
  // The store must be closed on the failing path too.
  EXPECT_FALSE(fake.settings.is_open());
}

TEST_F(Dialogs, SetArmsWithTheTextsAsTypedAndStoresThem) {
  deliver([&] { form.SpeedButton2.click(); });  // arms with "alH"/"alM", then the dialog
  // A leading zero and a leading blank both pass the check, and neither is tidied up on the way to
  // the main window or the store.
  alarm.Edit1.set_text("07");
  alarm.Edit2.set_text(" 5");
  deliver([&] { alarm.SpeedButton1.click(); });
  EXPECT_EQ(form.alH.text(), "07");
  EXPECT_EQ(form.alM.text(), " 5");
  EXPECT_TRUE(form.SpeedButton2.down());
  EXPECT_FALSE(alarm.visible());
  EXPECT_EQ(sound.beeps, 0);
  // Written in this order, and `count` is left alone, which is why a key can exist without it.
  EXPECT_EQ(fake.settings.written, (std::vector<std::string>{"almji", "almfun"}));
  EXPECT_EQ(fake.settings.get("almji"), Value(std::string("07")));
  EXPECT_EQ(fake.settings.get("almfun"), Value(std::string(" 5")));
}

// One bad field puts "0" in both, arms midnight and stores the zeros.
TEST_F(Dialogs, SetWithAnInvalidFieldBeepsAndArmsMidnight) {
  // Either field can spoil the pair. A trailing blank is refused, although the leading one in " 5"
  // is accepted.
  const char* const bad[][2] = {{"", "5"}, {"x", "5"}, {"1x", "5"}, {"7", "5 "}, {"7", "ab"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(std::string(b[0]) + ":" + b[1]);
    // The fake counts beeps across the whole loop, so each case compares with its own starting
    // count.
    const int beeps = sound.beeps;
    deliver([&] { alarm.show(); });
    alarm.Edit1.set_text(b[0]);
    alarm.Edit2.set_text(b[1]);
    deliver([&] { alarm.SpeedButton1.click(); });
    EXPECT_EQ(sound.beeps, beeps + 1);
    EXPECT_EQ(alarm.Edit1.text(), "0");
    EXPECT_EQ(alarm.Edit2.text(), "0");
    EXPECT_EQ(form.alH.text(), "0");
    EXPECT_EQ(form.alM.text(), "0");
    EXPECT_TRUE(form.SpeedButton2.down());
    EXPECT_EQ(fake.settings.get("almji"), Value(std::string("0")));
    // Bad input is answered with the beep alone, not with an error box.
    EXPECT_TRUE(error_texts().empty());
  }
}

TEST_F(Dialogs, DisableDisarmsKeepsTheArmedTextsAndStoresTheFieldsUnchecked) {
  form.alH.set_text("7");
  form.alM.set_text("5");
  // Setting the button down from code arms the alarm without running its click handler, so the
  // dialog is not opened by it.
  form.SpeedButton2.set_down(true);
  deliver([&] { alarm.show(); });
  // Set would beep and turn this into "0"; Disable stores it as it stands.
  alarm.Edit1.set_text("ab");
  deliver([&] { alarm.SpeedButton2.click(); });
  EXPECT_FALSE(form.SpeedButton2.down());
  EXPECT_FALSE(alarm.visible());
  EXPECT_EQ(form.alH.text(), "7");
  EXPECT_EQ(sound.beeps, 0);
  EXPECT_EQ(fake.settings.get("almji"), Value(std::string("ab")));
  // Typed after the save, so the next showing must overwrite it with the stored "ab".
  alarm.Edit1.set_text("changed");
  deliver([&] { alarm.show(); });
  EXPECT_EQ(alarm.Edit1.text(), "ab");
}

// A dialog that stays on top must never stick: a refused save is reported
// and the dialog goes all the same.
TEST_F(Dialogs, ARefusedSaveIsReportedAndTheDialogStillCloses) {
  // Only the second of the alarm's two values is refused, so the failure comes in the middle of
  // the save.
  fake.settings.refuse_write("almfun");
  fake.settings.refuse_write("count");
  deliver([&] { alarm.show(); });
  deliver([&] { alarm.SpeedButton1.click(); });
  EXPECT_FALSE(alarm.visible());
  // The failed save does not undo the arming; likewise the countdown's timer runs below.
  EXPECT_TRUE(form.SpeedButton2.down());
  deliver([&] { form.SpeedButton4.click(); });
  deliver([&] { countdown.SpeedButton1.click(); });
  EXPECT_FALSE(countdown.visible());
  EXPECT_TRUE(form.Timer2.enabled());
  // One report for each dialog, in the order the saves were made.
  EXPECT_EQ(error_texts(), (std::vector<std::string>{"'almfun' の設定に失敗しました.",
                                                     "'count' の設定に失敗しました."}));
  EXPECT_FALSE(fake.settings.is_open());
}

}  // namespace
}  // namespace app_test
