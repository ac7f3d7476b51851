// Title strip, window handlers and the context menu of the main window.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "resources/resources.h"

namespace app_test {
namespace {

using toolkit::MouseButton;
using toolkit::MouseEvent;
using toolkit::Rect;

class MoveRecorder : public toolkit::FormView {
 public:
  void changed(toolkit::Prop) override {}
  void start_system_move() override { ++moves; }
  int moves = 0;
};

class TitleStrip : public MainWindow {
 protected:
  void SetUp() override {
    form = &start();
    normal = resources::load_picture("title.png");
    pressed = resources::load_picture("title_pressed.png");
    ASSERT_NE(normal, pressed);
  }
  // Raw input in window pixels, as the front-end forwards it.
  void press(toolkit::Point at, MouseButton b = MouseButton::Left) {
    deliver([&] { form->mouse_press(b, at); });
  }
  void release(toolkit::Point at, MouseButton b = MouseButton::Left) {
    deliver([&] { form->mouse_release(b, at); });
  }
  void move(toolkit::Point at) {
    deliver([&] { form->mouse_move(at); });
  }
  static constexpr toolkit::Point kCloseMark{10, 10};
  static constexpr toolkit::Point kStrip{40, 9};
  static constexpr toolkit::Point kPicture{50, 100};
  static constexpr toolkit::Point kBareGap{21, 150};  // between two mode buttons

  app::TForm1* form = nullptr;
  toolkit::Bitmap normal, pressed;
};

TEST_F(TitleStrip, RollUpKeepsTheTopLeftAndComesBack) {
  deliver([&] { form->set_bounds({300, 40, 99, 168}); });
  deliver([&] { form->Label3.click(); });
  EXPECT_EQ(form->bounds(), (Rect{300, 40, 99, 19}));
  EXPECT_EQ(form->Label3.tag, 1);
  deliver([&] { form->Label3.click(); });
  EXPECT_EQ(form->bounds(), (Rect{300, 40, 99, 168}));
  EXPECT_EQ(form->Label3.tag, 0);
}

TEST_F(TitleStrip, OnlyTheLeftButtonDragsTheWindow) {
  MoveRecorder view;
  form->bind_form_view(&view);
  for (MouseButton b : {MouseButton::Right, MouseButton::Middle}) {
    press(kStrip, b);
    release(kStrip, b);
  }
  EXPECT_EQ(view.moves, 0);
  press(kStrip);
  EXPECT_EQ(view.moves, 1);
  form->bind_form_view(nullptr);
}

TEST_F(TitleStrip, CloseMarkShowsThePressedStripUntilTheButtonIsReleased) {
  EXPECT_EQ(form->Image3.picture(), normal);
  press(kCloseMark, MouseButton::Right);  // any button presses the mark
  EXPECT_EQ(form->Image3.picture(), pressed);
  release(kCloseMark, MouseButton::Right);  // no click for the right button
  EXPECT_EQ(form->Image3.picture(), normal);

  // Released outside the mark: the normal strip again, and no close.
  for (toolkit::Point outside : {kStrip, kPicture, kBareGap}) {
    press(kCloseMark);
    EXPECT_EQ(form->Image3.picture(), pressed);
    release(outside);
    EXPECT_EQ(form->Image3.picture(), normal);
  }
  EXPECT_FALSE(application.terminated());
  EXPECT_TRUE(fake.settings.written.empty());

  press(kCloseMark);
  release(kCloseMark);
  EXPECT_TRUE(application.terminated());
  EXPECT_EQ(fake.settings.written.size(), 7u);
}

// Crossing the strip and the picture on the way to the mark is a move over
// controls, not over a bare part: the pressed look stays.
TEST_F(TitleStrip, MovesOverControlsKeepThePressedStrip) {
  for (toolkit::Point on_the_way : {kPicture, toolkit::Point{30, 150}, kStrip, kCloseMark})
    move(on_the_way);
  press(kCloseMark);
  EXPECT_EQ(form->Image3.picture(), pressed);
}

// A move over a bare part copies the strip shown at that moment into Image4,
// so the pressed look is gone for the rest of the run.
TEST_F(TitleStrip, MouseMoveOverABarePartReplacesThePressedStrip) {
  move(kBareGap);
  EXPECT_EQ(form->Image4.picture(), normal);
  press(kCloseMark);
  EXPECT_EQ(form->Image3.picture(), normal);
}

// While the mark is held the mouse belongs to it: dragging over a bare part
// and releasing there leaves the pressed look for the next press.
TEST_F(TitleStrip, DragFromTheMarkOverABarePartKeepsThePressedLook) {
  press(kCloseMark);
  move(kBareGap);
  release(kBareGap);
  EXPECT_EQ(form->Image4.picture(), pressed);
  press(kCloseMark);
  EXPECT_EQ(form->Image3.picture(), pressed);
}

TEST_F(TitleStrip, ClickOnThePictureMovesTheFocusToTheSink) {
  form->Edit1.set_focus();
  press(kPicture);
  release(kPicture);
  EXPECT_EQ(form->focused(), &form->Edit2);
  // The message line never takes the focus from a press.
  press({40, 35});
  release({40, 35});
  EXPECT_EQ(form->focused(), &form->Edit2);
}

TEST_F(TitleStrip, StayOnTopTogglesBothWays) {
  deliver([&] { form->StayonTOP1.click(); });
  EXPECT_TRUE(form->stay_on_top());
  EXPECT_TRUE(form->StayonTOP1.checked());
  deliver([&] { form->StayonTOP1.click(); });
  EXPECT_FALSE(form->stay_on_top());
  EXPECT_FALSE(form->StayonTOP1.checked());
}

TEST_F(TitleStrip, RealModeTwiceReturnsToTheStandardPicture) {
  const toolkit::Bitmap character = form->kouho1.picture();
  deliver([&] { form->RealMode1.click(); });
  EXPECT_TRUE(form->RealMode1.checked());
  EXPECT_TRUE(form->Image1.picture().empty());
  fake.time.advance(420);  // composing over the empty slot does not fail
  EXPECT_EQ(form->hyouji.picture().width(), 99);
  EXPECT_EQ(form->hyouji.picture().height(), 125);
  EXPECT_NE(form->hyouji.picture(), character);

  deliver([&] { form->RealMode1.click(); });
  EXPECT_FALSE(form->RealMode1.checked());
  EXPECT_EQ(form->Image1.picture(), character);
  // Hands only: outside the dial block the picture is the character again.
  fake.time.advance(420);
  EXPECT_EQ(form->hyouji.picture().pixel(0, 0), character.pixel(0, 0));
  EXPECT_EQ(form->hyouji.picture().pixel(90, 120), character.pixel(90, 120));
}

TEST_F(TitleStrip, QuitClosesThroughTheSave) {
  deliver([&] { form->QUIT1.click(); });
  EXPECT_TRUE(application.terminated());
  EXPECT_EQ(fake.settings.written.size(), 7u);
}

// One colour dialog serves the three hands: it opens full, preset to the last
// colour confirmed in it, and keeps its custom colours for the run.
TEST_F(TitleStrip, HandColoursComeFromOneDialogState) {
  toolkit::CustomColors mine{};
  mine.fill(toolkit::rgb_value(1, 2, 3));
  dialogs.custom_edit = mine;
  dialogs.color_answers = {toolkit::rgb_value(255, 0, 0), std::nullopt,
                           toolkit::rgb_value(0, 0, 255), toolkit::rgb_value(255, 255, 255)};

  deliver([&] { form->N3.click(); });  // hour: red
  deliver([&] { form->N1.click(); });  // second: cancelled
  deliver([&] { form->N2.click(); });  // minute: blue
  deliver([&] { form->N1.click(); });  // second: white
  EXPECT_EQ(form->hands.hour, 0x0000FFu);
  EXPECT_EQ(form->hands.minute, 0xFF0000u);
  EXPECT_EQ(form->hands.second, 0xFFFFFFu);
  EXPECT_EQ(dialogs.color_initials,
            (std::vector<toolkit::ColorValue>{0, 0x0000FF, 0x0000FF, 0xFF0000}));
  EXPECT_EQ(dialogs.color_full_open, (std::vector<bool>{true, true, true, true}));
  ASSERT_EQ(dialogs.customs_seen.size(), 4u);
  EXPECT_NE(dialogs.customs_seen[0], mine);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(dialogs.customs_seen[i], mine);
}

TEST_F(TitleStrip, CancelledDialogLeavesEachHandAsItWas) {
  form->hands = {10, 20, 30};
  for (toolkit::MenuItem* item : {&form->N1, &form->N2, &form->N3}) deliver([&] { item->click(); });
  EXPECT_EQ(form->hands, (display::HandColors{10, 20, 30}));
  EXPECT_EQ(form->OptionCommand("set"), app::TForm1::kColorCancelled);
}

}  // namespace
}  // namespace app_test
