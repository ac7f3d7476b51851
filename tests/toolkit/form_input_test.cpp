// What raw mouse and key input means: targets, capture, clicks, move routing, menus, focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_services.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"

namespace {

using namespace toolkit;
using Log = std::vector<std::string>;

// A strip with a mark on it, a bare gap, a hidden and a disabled button, two fields.
struct InputForm : Form {
  explicit InputForm(Application& app) : Form(app, "Form1") { set_bounds({100, 50, 100, 80}); }
  Image strip{*this, "Strip", {0, 0, 100, 20}};
  Label mark{*this, "Mark", {5, 5, 10, 10}};
  SpeedButton hidden{*this, "Hidden", {0, 30, 20, 20}};
  Button disabled{*this, "Disabled", {30, 30, 20, 20}};
  SpeedButton button{*this, "Button", {60, 30, 20, 20}};
  Edit line{*this, "Line", {0, 60, 50, 12}};
  Edit input{*this, "Input", {50, 60, 50, 12}};
  PopupMenu menu{"Menu"};
};

class FormInput : public ::testing::Test {
 protected:
  void SetUp() override {
    form.hidden.set_visible(false);
    form.disabled.set_enabled(false);
    form.line.read_only = true;
    form.line.tab_stop = false;
    form.popup_menu = &form.menu;
    form.menu.presenter = [this](Point p) {
      add("menu@" + std::to_string(p.x) + "," + std::to_string(p.y));
    };
    for (Control* c : form.controls()) {
      c->on_mouse_down = [this, c](const MouseEvent& e) { add(c->name() + " down", e); };
      c->on_mouse_up = [this, c](const MouseEvent& e) { add(c->name() + " up", e); };
      c->on_mouse_move = [this, c](int x, int y) {
        add(c->name() + " move", {MouseButton::Left, x, y});
      };
      c->on_click = [this, c] { add(c->name() + " click"); };
    }
    form.on_mouse_down = [this](const MouseEvent& e) { add("form down", e); };
    form.on_mouse_up = [this](const MouseEvent& e) { add("form up", e); };
    form.on_mouse_move = [this](int x, int y) { add("form move", {MouseButton::Left, x, y}); };
  }
  void add(const std::string& what) { log.push_back(what); }
  void add(const std::string& what, const MouseEvent& e) {
    log.push_back(what + "@" + std::to_string(e.x) + "," + std::to_string(e.y));
  }
  void click_at(Point p, MouseButton b = MouseButton::Left) {
    form.mouse_press(b, p);
    form.mouse_release(b, p);
  }

  fakes::FakeServices fake;
  Application app{fake.services};
  InputForm form{app};
  Log log;
};

// The topmost visible, enabled control takes the input; hidden and disabled
// ones let it through to what lies below, or to the form.
TEST_F(FormInput, TargetsAreTheTopmostVisibleEnabledControl) {
  EXPECT_EQ(form.control_at({7, 7}), &form.mark);
  EXPECT_EQ(form.control_at({50, 10}), &form.strip);
  EXPECT_EQ(form.control_at({5, 35}), nullptr);    // hidden
  EXPECT_EQ(form.control_at({35, 35}), nullptr);   // disabled
  EXPECT_EQ(form.control_at({25, 40}), nullptr);   // a bare gap
  EXPECT_EQ(form.control_at({100, 10}), nullptr);  // right edge excluded
}

TEST_F(FormInput, PressAndReleaseOnOneControlClickBeforeTheUpEvent) {
  click_at({7, 7});
  EXPECT_EQ(log, (Log{"Mark down@2,2", "Mark click", "Mark up@2,2"}));
}

// The press captures the mouse: a release elsewhere goes to the pressed
// control, without a click; moves go there too.
TEST_F(FormInput, ThePressedControlHoldsTheMouseUntilTheRelease) {
  form.mouse_press(MouseButton::Left, {7, 7});
  form.mouse_move({50, 10});
  form.mouse_move({25, 40});
  form.mouse_release(MouseButton::Left, {25, 40});
  EXPECT_EQ(log, (Log{"Mark down@2,2", "Mark move@45,5", "Mark move@20,35", "Mark up@20,35"}));
  log.clear();
  // Back over the control before the release: a click after all.
  form.mouse_press(MouseButton::Left, {65, 35});
  form.mouse_move({90, 70});
  form.mouse_release(MouseButton::Left, {61, 31});
  EXPECT_EQ(log, (Log{"Button down@5,5", "Button move@30,40", "Button click", "Button up@1,1"}));
}

// A move over a control is the control's; only a bare part is the form's.
TEST_F(FormInput, MovesGoToTheControlUnderThePointerOrToTheForm) {
  form.mouse_move({50, 10});
  form.mouse_move({7, 7});
  form.mouse_move({25, 40});
  form.mouse_move({35, 35});
  EXPECT_EQ(log, (Log{"Strip move@50,10", "Mark move@2,2", "form move@25,40", "form move@35,35"}));
}

TEST_F(FormInput, OnlyTheLeftButtonClicksAndADoublePressIsAPress) {
  click_at({65, 35}, MouseButton::Right);
  click_at({65, 35}, MouseButton::Middle);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Button click"), 0);
  log.clear();
  click_at({65, 35});
  click_at({65, 35});  // the second press of a double click
  EXPECT_EQ(std::count(log.begin(), log.end(), "Button click"), 2);
}

// A right release opens the form's menu at the screen position, over a
// control or a bare part, after the up event.
TEST_F(FormInput, RightReleaseOpensTheMenuAtThePointer) {
  click_at({50, 10}, MouseButton::Right);
  click_at({25, 40}, MouseButton::Right);
  EXPECT_EQ(log, (Log{"Strip down@50,10", "Strip up@50,10", "menu@150,60", "form down@25,40",
                      "form up@25,40", "menu@125,90"}));
  form.popup_menu = nullptr;
  log.clear();
  click_at({25, 40}, MouseButton::Right);
  EXPECT_EQ(log, (Log{"form down@25,40", "form up@25,40"}));
}

TEST_F(FormInput, PressingAFieldFocusesItUnlessItIsTheReadOnlyLine) {
  form.set_focused(nullptr);
  click_at({5, 65});
  EXPECT_EQ(form.focused(), nullptr);
  click_at({55, 65});
  EXPECT_EQ(form.focused(), &form.input);
  form.line.tab_stop = true;
  click_at({5, 65});
  EXPECT_EQ(form.focused(), &form.line);
}

TEST_F(FormInput, KeyPreviewSeesKeysFirstAndMaySwallowThem) {
  std::string seen;
  form.on_key_press = [&](char& key) {
    seen += key;
    if (key == 'x') key = 0;
  };
  EXPECT_FALSE(form.key_press('a'));
  EXPECT_EQ(seen, "");
  form.key_preview = true;
  EXPECT_FALSE(form.key_press(13));
  EXPECT_TRUE(form.key_press('x'));
  EXPECT_EQ(seen, "\rx");
}

// The looks a view draws: pressed while the left button is down over the
// pressed control, hot under the pointer.
TEST_F(FormInput, PressedAndHotLooksFollowThePointer) {
  form.mouse_move({65, 35});
  EXPECT_EQ(form.hot_control(), &form.button);
  form.mouse_press(MouseButton::Left, {65, 35});
  EXPECT_TRUE(form.pressing(&form.button));
  form.mouse_move({25, 40});
  EXPECT_FALSE(form.pressing(&form.button));
  EXPECT_EQ(form.hot_control(), nullptr);
  form.mouse_move({70, 40});
  EXPECT_TRUE(form.pressing(&form.button));
  form.mouse_release(MouseButton::Left, {70, 40});
  EXPECT_FALSE(form.pressing(&form.button));
  EXPECT_EQ(form.hot_control(), &form.button);
  form.mouse_leave();
  EXPECT_EQ(form.hot_control(), nullptr);
  form.mouse_press(MouseButton::Right, {65, 35});
  EXPECT_FALSE(form.pressing(&form.button));
}

// A press that hands the mouse to the window manager (a window move) ends
// the capture: that release never comes, and the next press is a new one.
TEST_F(FormInput, ASystemMoveEndsTheCapture) {
  form.strip.on_mouse_down = [this](const MouseEvent&) { form.start_system_move(); };
  form.mouse_press(MouseButton::Left, {50, 10});
  EXPECT_EQ(form.mouse_capture(), nullptr);
  log.clear();
  click_at({65, 35});
  EXPECT_EQ(log, (Log{"Button down@5,5", "Button click", "Button up@5,5"}));
}

}  // namespace
