// The main window's settings: position restore, option load, save at close and at session end.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "fake_services.h"

namespace app_test {
namespace {

using Value = fakes::MemorySettingsStore::Value;
using toolkit::Rect;

const char* const kSeven[] = {"l", "t", "tancolor", "tyoucolor", "byoucolor", "top", "realmode"};

class Settings : public MainWindow {
 protected:
  // A complete key as a previous close leaves it.
  void store_full_key() {
    fake.settings.set("l", 300);
    fake.settings.set("t", 40);
    fake.settings.set("tancolor", 0x0000FF);
    fake.settings.set("tyoucolor", 0x00FF00);
    fake.settings.set("byoucolor", 0xFF0000);
    fake.settings.set("top", 1);
    fake.settings.set("realmode", 1);
  }
  void expect_key_closed() const { EXPECT_FALSE(fake.settings.is_open()); }
};

TEST_F(Settings, NoKeyStartsWithTheInitialValuesAndReportsNothing) {
  app::TForm1& form = start();
  EXPECT_EQ(form.bounds(), (Rect{200, 121, 99, 168}));
  EXPECT_EQ(form.hands, display::HandColors{});
  EXPECT_FALSE(form.StayonTOP1.checked());
  EXPECT_FALSE(form.RealMode1.checked());
  EXPECT_EQ(form.Image1.picture(), form.kouho1.picture());
  EXPECT_TRUE(dialogs.error_boxes.empty());
  EXPECT_FALSE(fake.settings.key_exists());
}

TEST_F(Settings, FullKeyRestoresEverything) {
  store_full_key();
  app::TForm1& form = start();
  EXPECT_EQ(form.bounds(), (Rect{300, 40, 99, 168}));
  EXPECT_EQ(form.hands, (display::HandColors{0x0000FF, 0x00FF00, 0xFF0000}));
  EXPECT_TRUE(form.StayonTOP1.checked());
  EXPECT_TRUE(form.stay_on_top());
  EXPECT_TRUE(form.RealMode1.checked());
  EXPECT_TRUE(form.Image1.picture().empty());
  EXPECT_TRUE(dialogs.error_boxes.empty());
  expect_key_closed();
}

// A failing read stops the creation at that value: what came before stays
// loaded, nothing after it is; the window still comes up.
TEST_F(Settings, EachFailingValueLoadsExactlyTheValuesBeforeIt) {
  struct Failure {
    Value stored;  // or missing
    bool missing;
    const char* pattern;
  };
  const Failure failures[] = {
      {0, true, "'%s' の取得に失敗しました."},
      {std::string("100"), false, "'%s' のﾃﾞｰﾀ型が不正です."},
      {fakes::MemorySettingsStore::Other{}, false, "'%s' のﾃﾞｰﾀ型が不正です."},
  };
  for (int failing = 0; failing < 7; ++failing) {
    for (const Failure& failure : failures) {
      const std::string name = kSeven[failing];
      SCOPED_TRACE(name + (failure.missing ? " missing" : " of another type"));
      fakes::FakeServices f;
      CustomColorDialogs d;
      fakes::RecordingSound s;
      toolkit::Services services{f.time, f.time, f.settings, s, d, f.desktop, f.shell};
      toolkit::Application a(services);
      app::Program p(a);
      f.settings.set("l", 300);
      f.settings.set("t", 40);
      f.settings.set("tancolor", 0x0000FF);
      f.settings.set("tyoucolor", 0x00FF00);
      f.settings.set("byoucolor", 0xFF0000);
      f.settings.set("top", 1);
      f.settings.set("realmode", 1);
      if (failure.missing)
        f.settings.erase(name);
      else
        f.settings.set(name, failure.stored);

      p.start();
      p.run();
      app::TForm1& form = p.main();
      auto loaded = [&](int i) { return i < failing; };
      EXPECT_EQ(form.left(), loaded(0) ? 300 : 200);
      EXPECT_EQ(form.top(), loaded(1) ? 40 : 121);
      EXPECT_EQ(form.hands.hour, loaded(2) ? 0x0000FFu : 0u);
      EXPECT_EQ(form.hands.minute, loaded(3) ? 0x00FF00u : 0u);
      EXPECT_EQ(form.hands.second, loaded(4) ? 0xFF0000u : 0u);
      EXPECT_EQ(form.StayonTOP1.checked(), loaded(5));
      EXPECT_EQ(form.stay_on_top(), loaded(5));
      EXPECT_EQ(form.RealMode1.checked(), loaded(6));
      EXPECT_EQ(form.Image1.picture().empty(), loaded(6));

      std::string text = failure.pattern;
      text.replace(text.find("%s"), 2, name);
      ASSERT_EQ(d.error_boxes.size(), 1u);
      EXPECT_EQ(d.error_boxes[0].title, "TindleWick");
      EXPECT_EQ(d.error_boxes[0].text, text);
      // The creation's earlier steps stand and the window comes up.
      EXPECT_TRUE(form.visible());
      EXPECT_EQ(form.height(), 168);
      EXPECT_EQ(form.Edit1.text(), "06/19 PM 3:05.");
      EXPECT_FALSE(f.settings.is_open());
    }
  }
}

// A key that only a dialog has written: the missing l is reported, and the
// next close writes all seven values, so the following start is silent.
TEST_F(Settings, KeyWithOnlyAlarmTextsReportsLThenHealsAtTheNextClose) {
  fake.settings.set("almji", std::string("7"));
  fake.settings.set("almfun", std::string("30"));
  app::TForm1& form = start();
  EXPECT_EQ(error_texts(), std::vector<std::string>{"'l' の取得に失敗しました."});
  EXPECT_EQ(form.bounds(), (Rect{200, 121, 99, 168}));
  EXPECT_EQ(form.hands, display::HandColors{});
  deliver([&] { form.QUIT1.click(); });
  for (const char* name : kSeven) EXPECT_TRUE(fake.settings.get(name)) << name;
  EXPECT_EQ(fake.settings.get("almji"), Value(std::string("7")));
}

TEST_F(Settings, FirstCloseWritesExactlyTheSevenValuesInOrder) {
  app::TForm1& form = start();
  deliver([&] { form.set_bounds({300, 40, 99, 168}); });
  deliver([&] { form.Label3.click(); });  // rolled up: the top-left is what counts
  deliver([&] { form.StayonTOP1.click(); });
  form.hands = {0x0000FF, 0x00FF00, 0xFF0000};
  deliver([&] { form.Label2.click(); });

  EXPECT_TRUE(application.terminated());
  EXPECT_EQ(fake.settings.written, std::vector<std::string>(std::begin(kSeven), std::end(kSeven)));
  const std::map<std::string, Value, std::less<>> expected{{"l", 300},
                                                           {"t", 40},
                                                           {"tancolor", 0x0000FF},
                                                           {"tyoucolor", 0x00FF00},
                                                           {"byoucolor", 0xFF0000},
                                                           {"top", 1},
                                                           {"realmode", 0}};
  EXPECT_EQ(fake.settings.values(), expected);
  expect_key_closed();
}

// Partly off-screen places are kept as stored; a place that leaves the whole
// title strip off every screen moves onto the nearest one, inside the part
// its panels leave free (a taskbar at the bottom of the first screen, a
// panel at the top of the second).
TEST_F(Settings, PositionIsRestoredAsStoredUnlessTheTitleStripIsOffEveryScreen) {
  struct Case {
    int l, t;
    Rect expected;
  };
  const Case cases[] = {
      {-50, 40, {-50, 40, 99, 168}},
      {-98, -18, {-98, -18, 99, 168}},
      {1900, 1000, {1900, 1000, 99, 168}},
      {2100, 1079, {2100, 1079, 99, 168}},
      // Under the taskbar, but on the screen: kept.
      {1500, 1070, {1500, 1070, 99, 168}},
      {-99, 40, {0, 40, 99, 168}},
      {-50, 2500, {0, 1021, 99, 168}},
      {4000, 100, {2901, 100, 99, 168}},
      {4000, 0, {2901, 30, 99, 168}},
      {1500, -19, {1500, 0, 99, 168}},
      // The ends of the stored range: the distances exceed 32 bits.
      {INT32_MIN, 40, {0, 40, 99, 168}},
      {INT32_MAX, 40, {2901, 40, 99, 168}},
      {100, INT32_MIN, {100, 0, 99, 168}},
      {100, INT32_MAX, {1920, 1901, 99, 168}},
      {INT32_MIN, INT32_MIN, {0, 0, 99, 168}},
      {INT32_MAX, INT32_MAX, {2901, 1901, 99, 168}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.l) + "," + std::to_string(c.t));
    fakes::FakeServices f;
    f.desktop.screen_list = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
                             {{1920, 0, 1080, 1920}, {1920, 30, 1080, 1890}}};
    toolkit::Application a(f.services);
    app::Program p(a);
    f.settings.set("l", c.l);
    f.settings.set("t", c.t);
    p.start();
    EXPECT_EQ(p.main().bounds(), c.expected);
    a.deliver([&] { p.main().QUIT1.click(); });
    EXPECT_EQ(f.settings.get("l"), Value(c.expected.left));
  }
}

// Colours are written as plain RGB: a system colour as its current value,
// any other without its top byte.
TEST_F(Settings, HandColoursAreWrittenAsPlainRgb) {
  app::TForm1& form = start();
  fake.desktop.colors.button_face = {1, 2, 3};
  form.hands = {0xFF00000F, 0x80000005, 0x01ABCDEF};
  fake.desktop.colors.window = {7, 8, 9};
  deliver([&] { form.QUIT1.click(); });
  EXPECT_EQ(fake.settings.get("tancolor"), Value(0x030201));
  EXPECT_EQ(fake.settings.get("tyoucolor"), Value(0x090807));
  EXPECT_EQ(fake.settings.get("byoucolor"), Value(0xABCDEF));
}

TEST_F(Settings, OptionsAreBooleansAnyNonZeroTrueWrittenBackAsOne) {
  struct Case {
    std::int32_t stored;
    bool on;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{5, true}, Case{-1, true}}) {
    SCOPED_TRACE(c.stored);
    fakes::FakeServices f;
    toolkit::Application a(f.services);
    app::Program p(a);
    f.settings.set("l", 10);
    f.settings.set("t", 20);
    for (const char* colour : {"tancolor", "tyoucolor", "byoucolor"}) f.settings.set(colour, 0);
    f.settings.set("top", c.stored);
    f.settings.set("realmode", c.stored);
    p.start();
    p.run();
    EXPECT_EQ(p.main().stay_on_top(), c.on);
    EXPECT_EQ(p.main().StayonTOP1.checked(), c.on);
    EXPECT_EQ(p.main().RealMode1.checked(), c.on);
    a.deliver([&] { p.main().QUIT1.click(); });
    EXPECT_EQ(f.settings.get("top"), Value(c.on ? 1 : 0));
    EXPECT_EQ(f.settings.get("realmode"), Value(c.on ? 1 : 0));
  }
}

// A refused save is shown and the window stays: the program keeps running,
// until a second close.
TEST_F(Settings, RefusedWriteKeepsTheProgramRunning) {
  app::TForm1& form = start();
  fake.settings.refuse_write("top");
  deliver([&] { form.QUIT1.click(); });
  EXPECT_EQ(error_texts(), std::vector<std::string>{"'top' の設定に失敗しました."});
  // None of the seven is stored: the values of one close land together.
  EXPECT_TRUE(fake.settings.written.empty());
  EXPECT_FALSE(application.terminated());
  EXPECT_TRUE(form.visible());
  expect_key_closed();
  fake.time.advance(420);  // still ticking
  EXPECT_EQ(form.Edit1.text(), "06/19 PM 3:05.");

  // A second close does not trap the user: the failure is shown, then the
  // program ends.
  fake.settings.fail_open = true;
  deliver([&] { form.Label2.click(); });
  EXPECT_EQ(error_texts().back(), "'l' の設定に失敗しました.");
  EXPECT_EQ(error_texts().size(), 2u);
  EXPECT_TRUE(application.terminated());
  expect_key_closed();
}

// The store refuses the seven at once (another copy holds the file): the box
// names the first, and the window stays.
TEST_F(Settings, AStoreRefusingTheWholeCloseNamesItsFirstValue) {
  store_full_key();
  app::TForm1& form = start();
  deliver([&] { form.set_bounds({310, 45, 99, 168}); });
  fake.settings.fail_close = true;
  deliver([&] { form.QUIT1.click(); });
  EXPECT_EQ(error_texts(), std::vector<std::string>{"'l' の設定に失敗しました."});
  EXPECT_EQ(fake.settings.get("l"), Value(300));
  EXPECT_FALSE(application.terminated());
  expect_key_closed();
  fake.settings.fail_close = false;
  deliver([&] { form.QUIT1.click(); });
  EXPECT_EQ(fake.settings.get("l"), Value(310));
  EXPECT_TRUE(application.terminated());
}

TEST_F(Settings, ReadOnlyKeyRefusesTheSave) {
  store_full_key();
  fake.settings.read_only = true;
  app::TForm1& form = start();
  EXPECT_EQ(form.left(), 300);  // reading works with read access
  deliver([&] { form.QUIT1.click(); });
  EXPECT_EQ(error_texts(), std::vector<std::string>{"'l' の設定に失敗しました."});
  EXPECT_FALSE(application.terminated());
}

TEST_F(Settings, SessionEndSavesLikeTheCloseWithoutClosing) {
  app::TForm1& form = start();
  deliver([&] { form.set_bounds({310, 45, 99, 168}); });
  deliver([&] { form.StayonTOP1.click(); });
  EXPECT_EQ(form.save_for_session_end(), std::nullopt);
  EXPECT_EQ(fake.settings.written, std::vector<std::string>(std::begin(kSeven), std::end(kSeven)));
  EXPECT_EQ(fake.settings.get("l"), Value(310));
  EXPECT_EQ(fake.settings.get("top"), Value(1));
  EXPECT_FALSE(application.terminated());
  expect_key_closed();
}

TEST_F(Settings, SessionEndReturnsTheFailureInsteadOfShowingIt) {
  app::TForm1& form = start();
  fake.settings.fail_write_after(2);
  EXPECT_EQ(form.save_for_session_end(),
            std::optional<std::string>("'tancolor' の設定に失敗しました"));
  EXPECT_TRUE(dialogs.error_boxes.empty());
  expect_key_closed();
}

// What the exit status says: 0 when the values the close stores were stored,
// else that they were lost, so a script or a session manager can tell.
TEST_F(Settings, TheExitStatusTellsALostSave) {
  struct Case {
    const char* what;
    // The program's end: closes (QUIT), then a session's end when set.
    int closes;
    bool fail_closes;
    bool recover_before_second;
    bool session_end;
    bool fail_session_end;
    int status;
  };
  const Case cases[] = {
      {"a normal close", 1, false, false, false, false, 0},
      {"a failed close, then a second that fails too", 2, true, false, false, false,
       app::Program::kExitUnsaved},
      {"a failed close, then a second that saves", 2, true, true, false, false, 0},
      {"a signal with a good save", 0, false, false, true, false, 0},
      {"a signal with a failed save", 0, false, false, true, true, app::Program::kExitUnsaved},
      {"a failed close, then a signal that saves", 1, true, true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes::FakeServices f;
    toolkit::Application a(f.services);
    app::Program p(a);
    p.start();
    p.run();
    f.settings.fail_open = c.fail_closes;
    for (int i = 0; i < c.closes; ++i) {
      if (i == 1 && c.recover_before_second) f.settings.fail_open = false;
      a.deliver([&] { p.main().QUIT1.click(); });
    }
    if (c.session_end) {
      f.settings.fail_open = c.fail_session_end;
      (void)p.save_for_session_end();
    }
    EXPECT_EQ(p.exit_status(), c.status);
  }
}

// The front-ends' entry for signals and log-out. Before the main window
// exists there is nothing of the user's to store: writing the initial values
// would overwrite the stored ones.
TEST_F(Settings, ProgramSessionEndBeforeStartWritesNothing) {
  store_full_key();
  EXPECT_EQ(program.save_for_session_end(), std::nullopt);
  EXPECT_TRUE(fake.settings.written.empty());
  EXPECT_EQ(fake.settings.open_count, 0);
  EXPECT_EQ(fake.settings.get("l"), Value(300));
}

// A session that ends while a start-up error box is open stores the main
// window's values of that moment: those read before the failing one, the
// initial ones from it on.
TEST_F(Settings, ProgramSessionEndDuringAStartupErrorBoxStoresTheValuesOfThatMoment) {
  store_full_key();
  fake.settings.set("tyoucolor", std::string("red"));
  std::vector<std::optional<std::string>> outcomes;
  dialogs.while_error_box_open = [&] { outcomes.push_back(program.save_for_session_end()); };
  program.start();
  ASSERT_EQ(outcomes, std::vector<std::optional<std::string>>{std::nullopt});
  EXPECT_EQ(fake.settings.written, std::vector<std::string>(std::begin(kSeven), std::end(kSeven)));
  const Value want[] = {300, 40, 0x0000FF, 0, 0, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(fake.settings.get(kSeven[i]), want[i]) << kSeven[i];
  expect_key_closed();
}

}  // namespace
}  // namespace app_test
