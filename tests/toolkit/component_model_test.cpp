// Semantics of the component model that the program relies on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake_services.h"
#include "runtime/error.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/timer.h"

namespace {

using namespace toolkit;

// Pins down the toolkit behaviour the program builds on: button groups, view notifications,
// timers, form events, menus and errors raised in handlers. This form supplies the controls: three
// buttons sharing group 1, one in group 3 that may be up, one with no group, an image and an edit.
// Tests act on them directly or advance the simulated clock, which runs the timer ticks that fall
// due. Handlers append to logs, and comparing a whole log checks the order and the number of calls
// together.
struct TestForm : Form {
  explicit TestForm(Application& app) : Form(app, "Form1") {}
  SpeedButton mode1{*this, "Mode1", {0, 0, 18, 18}, 1};
  SpeedButton mode2{*this, "Mode2", {18, 0, 18, 18}, 1};
  SpeedButton mode3{*this, "Mode3", {36, 0, 18, 18}, 1};
  SpeedButton alarm{*this, "Alarm", {54, 0, 18, 18}, 3, true};
  SpeedButton plain{*this, "Plain", {72, 0, 18, 18}};
  Image image{*this, "Image1", {0, 20, 10, 10}};
  Edit edit{*this, "Edit1", {0, 40, 50, 12}, "Edit1"};
};

// The form needs the application and the application needs the fakes, so the members stand in that
// order; destruction then runs the other way.
class ComponentModel : public ::testing::Test {
 protected:
  fakes::FakeServices fake;
  Application app{fake.services};
  TestForm form{app};
  std::vector<std::string> log;

  void SetUp() override {
    // The entry reads down() inside the handler, so "Mode2 down" also proves that a click changes
    // the state before it runs the handler.
    for (auto* b : {&form.mode1, &form.mode2, &form.mode3, &form.alarm, &form.plain})
      b->on_click = [this, b] { log.push_back(b->name() + (b->down() ? " down" : " up")); };
  }
  std::vector<bool> downs() const {
    return {form.mode1.down(), form.mode2.down(), form.mode3.down()};
  }
};

TEST_F(ComponentModel, ExclusiveGroupClickPutsDownReleasesOthersAndRunsHandler) {
  form.mode1.set_down(true);
  form.mode2.click();
  EXPECT_EQ(downs(), (std::vector<bool>{false, true, false}));
  form.mode2.click();  // the down button runs its handler again and stays down
  EXPECT_EQ(downs(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(log, (std::vector<std::string>{"Mode2 down", "Mode2 down"}));
}

TEST_F(ComponentModel, ExclusiveGroupFromCodeRunsNoHandlerAndCannotBeAllUp) {
  form.mode1.set_down(true);
  form.mode3.set_down(true);
  EXPECT_EQ(downs(), (std::vector<bool>{false, false, true}));
  form.mode3.set_down(false);  // no effect on an exclusive group
  EXPECT_EQ(downs(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(log.empty());
}

TEST_F(ComponentModel, FreeGroupFlipsOnEveryClickAndObeysCode) {
  // Put down first so that the end of the test can show group 3 leaving group 1 alone.
  form.mode1.set_down(true);
  form.alarm.click();
  form.alarm.click();
  EXPECT_EQ(log, (std::vector<std::string>{"Alarm down", "Alarm up"}));
  form.alarm.set_down(true);
  EXPECT_TRUE(form.alarm.down());
  form.alarm.set_down(false);
  EXPECT_FALSE(form.alarm.down());
  EXPECT_TRUE(form.mode1.down()) << "another group is not touched";
  // Still the two entries from the clicks: set_down on a free group runs no handler either.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ComponentModel, GroupZeroButtonOnlyRunsItsHandler) {
  form.plain.click();
  // Without a group there is no down state to hold, so this changes nothing and logs nothing.
  form.plain.set_down(true);
  EXPECT_FALSE(form.plain.down());
  EXPECT_EQ(log, (std::vector<std::string>{"Plain up"}));
}

struct Recorder : View {
  std::vector<Prop> seen;
  void changed(Prop p) override { seen.push_back(p); }
};

TEST_F(ComponentModel, PropertyChangesReachTheBoundViewOnlyWhenSomethingChanged) {
  Recorder view;
  form.edit.bind(&view);
  form.edit.set_text("Edit1");  // the text already shown
  form.edit.set_text("06/19 PM 3:05.");
  form.edit.set_text("06/19 PM 3:05.");
  // Three assignments, one notice: the first equals the initial text and the third repeats the
  // second.
  EXPECT_EQ(view.seen, (std::vector<Prop>{Prop::Text}));
}

TEST_F(ComponentModel, AssigningAPictureCopiesIt) {
  Bitmap source(4, 3, kBlack);
  // Set before the picture, so that assigning it resizes the 10 x 10 image to 4 x 3 while the
  // corner stays at 0,20.
  form.image.auto_size = true;
  form.image.set_picture(source);
  // Changes the source after the assignment; a shared bitmap would turn the image's pixel white.
  source.put(0, 0, kWhite);
  EXPECT_EQ(form.image.picture().pixel(0, 0), kBlack);
  EXPECT_EQ(form.image.bounds(), (Rect{0, 20, 4, 3}));
}

TEST_F(ComponentModel, TimerEnablingKeepsItsPeriodAndDisablingStopsIt) {
  int ticks = 0;
  Timer timer(form, "Timer4", 60000, false);
  timer.on_timer = [&] { ++ticks; };
  timer.set_enabled(true);
  fake.time.advance(30000);
  timer.set_enabled(true);  // already on: the period is not restarted
  fake.time.advance(30000);
  // 30000 + 30000 completes one period. Had the second enabling restarted it, the tick would be
  // due only at 90000.
  EXPECT_EQ(ticks, 1);
  timer.set_enabled(false);
  fake.time.advance(120000);
  EXPECT_EQ(ticks, 1);
  timer.set_enabled(true);  // off then on: a fresh period
  fake.time.advance(59999);
  EXPECT_EQ(ticks, 1);
  fake.time.advance(1);
  EXPECT_EQ(ticks, 2);
}

TEST_F(ComponentModel, TimersFireInTimeOrderWithTheClockAtEachTick) {
  std::vector<std::string> order;
  Timer fast(form, "Timer3", 100, true);
  Timer slow(form, "Timer1", 420, true);
  fast.on_timer = [&] { order.push_back("3@" + std::to_string(fake.time.elapsed_ms())); };
  slow.on_timer = [&] { order.push_back("1@" + std::to_string(fake.time.elapsed_ms())); };
  // One advance covers several ticks, yet each handler reads its own due time: the slow timer sees
  // 420, between 400 and 500, not the final 500.
  fake.time.advance(500);
  EXPECT_EQ(order,
            (std::vector<std::string>{"3@100", "3@200", "3@300", "3@400", "1@420", "3@500"}));
}

// A host that cannot leave ticks out: the timer drops them itself.
class NoSkipHost : public TimerHost {
 public:
  explicit NoSkipHost(fakes::SimulatedTime& time) : time_(time) {}
  // Only start and stop are passed on, to the same simulated clock, so both hosts tick in the same
  // time but this one offers no way to skip.
  Handle start(int interval_ms, std::function<void()> tick) override {
    return time_.start(interval_ms, std::move(tick));
  }
  void stop(Handle handle) override { time_.stop(handle); }

 private:
  fakes::SimulatedTime& time_;
};

// Sleeping: the ticks before the end are left out and the rhythm stays; a
// tick that changes the inputs wakes the sleeper, one that does not leaves it
// asleep, and any other event wakes it too. Ticks of the rhythm only, with a
// host that can leave ticks out and with one that cannot.
TEST_F(ComponentModel, ASleepingTimerKeepsItsRhythmAndWakesWhenItsInputsChange) {
  NoSkipHost no_skip(fake.time);
  for (TimerHost* host : std::initializer_list<TimerHost*>{&fake.time, &no_skip}) {
    SCOPED_TRACE(host == &no_skip ? "host cannot skip" : "host skips");
    // The clock is the same in both passes; just the timer host in the second place differs.
    Services services{fake.time,    *host,        fake.settings, fake.sound,
                      fake.dialogs, fake.desktop, fake.shell};
    Application application(services);
    TestForm f(application);
    // The clock is not reset between the passes, so times are taken relative to the start of each
    // one.
    const std::int64_t t0 = fake.time.elapsed_ms();
    std::vector<std::int64_t> ran;
    Timer sleeper(f, "Timer3", 100, true);
    // The sleeper depends on the edit's revision, which changes with its text; that is how the
    // set_text at 2000 reaches it.
    sleeper.inputs = [&] { return f.edit.revision(); };
    sleeper.on_timer = [&] {
      ran.push_back(fake.time.elapsed_ms() - t0);
      // The first run, at 100, sleeps until 550, and the next tick of the 100 ms rhythm is 600.
      // Later runs ask for 100 seconds, so only a wake can bring another tick.
      sleeper.sleep_until(fake.time.monotonic_ms() + (ran.size() == 1 ? 450 : 100'000));
    };
    Timer other(f, "Timer1", 1000, true);
    int other_ticks = 0;
    other.on_timer = [&] {
      if (++other_ticks == 2) f.edit.set_text("changed");  // at 2000: wakes the sleeper
    };
    fake.time.advance(2150);
    application.deliver([] {});  // at 2150: any event wakes it
    fake.time.advance(1000);
    // 100 and 600 come from the first sleep. The other timer's tick at 1000 changes nothing and
    // wakes nobody; its change at 2000 gives 2100, and the event at 2150 gives 2200. The tick at
    // 3000 again changes nothing.
    EXPECT_EQ(ran, (std::vector<std::int64_t>{100, 600, 2100, 2200}));
    EXPECT_TRUE(sleeper.sleeping());
    sleeper.on_timer = [&] { ran.push_back(fake.time.elapsed_ms() - t0); };
    // The delivered event itself wakes the sleeper, and the sleep asked for inside it is ignored.
    // The clock stands at 3150, so the next tick in rhythm is 3200.
    application.deliver([&] { sleeper.sleep_until(fake.time.monotonic_ms() + 100'000); });
    EXPECT_FALSE(sleeper.sleeping());  // outside its own tick a sleep means nothing
    fake.time.advance(100);
    EXPECT_EQ(ran.back(), 3200);
  }
}

TEST_F(ComponentModel, WithSkippingOffEveryTickRuns) {
  app.skip_idle_ticks = false;
  int ticks = 0;
  Timer timer(form, "Timer3", 100, true);
  timer.on_timer = [&] {
    ++ticks;
    timer.sleep_until(fake.time.monotonic_ms() + 100'000);
  };
  fake.time.advance(1000);
  // 1000 / 100 = 10: each tick asks for a long sleep and none is honoured.
  EXPECT_EQ(ticks, 10);
}

TEST_F(ComponentModel, AnErrorInAnEventShowsTheErrorBoxAndKeepsWhatWasDone) {
  app.set_title("TindleWick");
  Timer timer(form, "Timer1", 420, true);
  timer.on_timer = [&] {
    form.edit.set_text("before");
    // Thrown after the text was set: the error is caught around the event, and nothing already
    // done is rolled back.
    throw runtime::Error(runtime::fill_message(runtime::kReadFailed, "l"));
  };
  fake.time.advance(420);
  ASSERT_EQ(fake.dialogs.error_boxes.size(), 1u);
  EXPECT_EQ(fake.dialogs.error_boxes[0].title, "TindleWick");
  EXPECT_EQ(fake.dialogs.error_boxes[0].text, "'l' の取得に失敗しました.");
  EXPECT_EQ(form.edit.text(), "before");
  fake.time.advance(420);  // the program goes on
  EXPECT_EQ(fake.dialogs.error_boxes.size(), 2u);
}

struct SecondForm : Form {
  explicit SecondForm(Application& app) : Form(app, "Form2") {}
};

TEST_F(ComponentModel, FormEventsRunInOrderAndClosingTheMainFormEndsTheProgram) {
  SecondForm dialog(app);
  std::vector<std::string> events;
  dialog.on_create = [&] { events.push_back("create"); };
  dialog.on_show = [&] { events.push_back("show"); };
  // The handlers leave their reference arguments untouched, so the close goes through with its
  // defaults.
  dialog.on_close_query = [&](bool&) { events.push_back("close query"); };
  dialog.on_close = [&](CloseAction&) { events.push_back("close"); };
  dialog.create();
  dialog.show();
  dialog.show();  // already visible: no second show event
  dialog.close();
  EXPECT_EQ(events, (std::vector<std::string>{"create", "show", "close query", "close"}));
  EXPECT_FALSE(dialog.visible());
  EXPECT_FALSE(app.terminated()) << "a secondary form only hides";

  form.on_close = [](CloseAction&) {
    throw runtime::Error(runtime::fill_message(runtime::kWriteFailed, "l"));
  };
  // Sent through deliver so that the error is caught there; a direct close() would let it reach
  // the test.
  app.deliver([&] { form.close(); });
  EXPECT_FALSE(app.terminated()) << "an error in the close handler stops the close";
  form.on_close = nullptr;
  form.close();
  EXPECT_TRUE(app.terminated());
}

TEST_F(ComponentModel, MenuItemsKeepOrderAndPopupGoesThroughThePresenter) {
  PopupMenu menu("PopupMenu1");
  // Items join the menu as they are constructed, so declaration order is menu order.
  MenuItem a(menu, "A", "Stay on TOP");
  MenuItem b(menu, "B", "Real Mode", false);
  // A point the popup does not use, so the check below fails if the presenter is never called.
  Point shown{-1, -1};
  menu.presenter = [&](Point p) { shown = p; };
  menu.popup({300, 200});
  EXPECT_EQ(shown, (Point{300, 200}));
  ASSERT_EQ(menu.items().size(), 2u);
  EXPECT_EQ(menu.items()[1]->caption(), "Real Mode");
  // A hidden item still counts in items() and keeps its position.
  EXPECT_FALSE(menu.items()[1]->visible());
}

// Every property a view shows tells the view when it changes, once per
// change and not for the same value again.
TEST_F(ComponentModel, PropertiesTellTheirViewWhenTheyChange) {
  struct Recorder : View {
    void changed(Prop what) override { seen.push_back(what); }
    std::vector<Prop> seen;
  } view;
  form.edit.bind(&view);
  form.edit.read_only = true;
  form.edit.read_only = true;
  form.edit.max_length = 2;
  form.edit.ime_off = true;
  form.edit.font = Font{.pixel_height = 10};
  form.edit.color = rgb_value(1, 2, 3);
  form.edit.set_text("x");
  // The repeated read_only gives no second notice, while max_length and ime_off each report Style,
  // hence two in a row.
  EXPECT_EQ(view.seen, (std::vector<Prop>{Prop::ReadOnly, Prop::Style, Prop::Style, Prop::Font,
                                          Prop::Color, Prop::Text}));
  EXPECT_TRUE(form.edit.read_only);
  EXPECT_EQ(form.edit.font->pixel_height, 10);
  // The form outlives this local view, so the binding is cleared before the view goes.
  form.edit.bind(nullptr);

  // Emptied so that the button's notices are not mixed with the edit's.
  view.seen.clear();
  form.plain.bind(&view);
  form.plain.flat = false;
  form.plain.font = Font{.bold = true};
  EXPECT_EQ(view.seen, (std::vector<Prop>{Prop::Style, Prop::Font}));
  form.plain.bind(nullptr);
}

}  // namespace
