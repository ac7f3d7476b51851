// Mouse callbacks on the tray icon: presses to the event, releases pop menus up.
#include <gtest/gtest.h>

#include "runtime/error.h"
#include "tray_fixture.h"

namespace tray_test {
namespace {

// The tests play the shell's part by calling the callback the bar registered, passing a message
// number and a mouse event. Only this message number counts as the tray's. A press goes to
// OnTrayClick with its button, while a release brings the program to the front, runs pending
// events and opens that button's menu. The shared log records these steps in order, so one
// comparison checks both what happened and its sequence.
constexpr std::uint32_t kTrayMessage = 32868;

struct CallbackCase {
  const char* what;
  std::uint32_t message;
  std::uint32_t lparam;
  Log expected;
};

class Callback : public TrayBar, public ::testing::WithParamInterface<CallbackCase> {
 protected:
  Callback() {
    // Replaces each menu's presenter, so opening one writes a log line with its name and point.
    for (auto* m : {&left, &middle, &right}) log_popups(*m, log);
    bar.OnTrayClick = [this](toolkit::MouseButton b) {
      log.push_back("click " + std::to_string(static_cast<int>(b)));
    };
    bar.SetPopupMenuLeft(&left);
    bar.SetPopupMenuMiddle(&middle);
    bar.SetPopupMenuRight(&right);
    bar.Loaded();
    desktop.cursor = {30, 40};
  }

  // These are destroyed before the base fixture's bar, so each menu ends while the bar still
  // refers to it and relies on the release notice to clear the slot.
  toolkit::PopupMenu left{"Left"}, middle{"Middle"}, right{"Right"};
};

TEST_P(Callback, DoesWhatTheMouseEventAsks) {
  // The shell reaches the component through the callback it was given.
  fake.shell.callback(GetParam().message, GetParam().lparam);
  EXPECT_EQ(log, GetParam().expected) << GetParam().what;
}

// The expected log of a release: the desktop steps come before the menu, and the point is the
// cursor set in the fixture.
Log popped_up(const char* menu) {
  return {"front", "pending", std::string(menu) + " at 30,40"};
}

INSTANTIATE_TEST_SUITE_P(
    Events, Callback,
    ::testing::Values(CallbackCase{"left press", kTrayMessage, 513, {"click 0"}},
                      CallbackCase{"left release", kTrayMessage, 514, popped_up("Left")},
                      CallbackCase{"right press", kTrayMessage, 516, {"click 1"}},
                      CallbackCase{"right release", kTrayMessage, 517, popped_up("Right")},
                      CallbackCase{"middle press", kTrayMessage, 519, {"click 2"}},
                      CallbackCase{"middle release", kTrayMessage, 520, popped_up("Middle")},
                      CallbackCase{"move", kTrayMessage, 512, {}},
                      CallbackCase{"left double", kTrayMessage, 515, {}},
                      CallbackCase{"right double", kTrayMessage, 518, {}},
                      CallbackCase{"middle double", kTrayMessage, 521, {}},
                      CallbackCase{"no event", kTrayMessage, 0, {}},
                      CallbackCase{"another message", kTrayMessage - 1, 517, {}},
                      CallbackCase{"a message that is not the tray's", 0x0010, 513, {}}));

TEST_F(TrayBar, TheMenuOpensWhereThePointerWasWhenTheEventCame) {
  toolkit::PopupMenu menu{"Menu"};
  log_popups(menu, log);
  bar.SetPopupMenuRight(&menu);
  desktop.cursor = {30, 40};
  // Moves the pointer while pending events run, just before the menu opens. The log still shows
  // 30,40, so the position has to be read before those events are processed.
  desktop.pending = [&] { desktop.cursor = {500, 500}; };
  fake.shell.callback(32868, 517);
  EXPECT_EQ(log, (Log{"front", "pending", "Menu at 30,40"}));
}

TEST_F(TrayBar, WithoutEventOrMenusNoEventDoesAnything) {
  bar.Loaded();
  // Covers the move and the press, release and double click of all three buttons. With no menu
  // set, a release must stop before it touches the desktop.
  for (std::uint32_t lparam = 512; lparam <= 521; ++lparam) fake.shell.callback(32868, lparam);
  EXPECT_EQ(desktop.brought_to_front, 0);
  EXPECT_EQ(desktop.processed_events, 0);
}

TEST_F(TrayBar, AFailingEventGoesToTheErrorBoxAndTheIconStays) {
  application.set_title("TindleWick");
  bar.Loaded();
  bar.OnTrayClick = [](toolkit::MouseButton) { throw runtime::Error("broken"); };
  fake.shell.callback(32868, 516);
  // The exception must not leave the callback: it ends as one error box, with a full stop added to
  // the message. The single shell call is the add from loading.
  ASSERT_EQ(fake.dialogs.error_boxes.size(), 1u);
  EXPECT_EQ(fake.dialogs.error_boxes[0].title, "TindleWick");
  EXPECT_EQ(fake.dialogs.error_boxes[0].text, "broken.");
  EXPECT_TRUE(fake.shell.icon_present);
  EXPECT_EQ(fake.shell.calls.size(), 1u);
}

}  // namespace
}  // namespace tray_test
