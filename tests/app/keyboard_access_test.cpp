// Everything the mouse does in the four windows, done from the keyboard alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "toolkit/controls.h"
#include "toolkit/menu.h"

namespace app_test {
namespace {

using toolkit::Key;
using toolkit::MouseButton;

class KeyboardAccess : public MainWindow {
 protected:
  void SetUp() override {
    start();
    program.main().PopupMenu1.presenter = [this](toolkit::Point at) { menus.push_back(at); };
  }
  // As a front-end hands them over: each one event of its own.
  bool key(toolkit::Form& form, Key k, unsigned modifiers = 0) {
    return form.deliver_key_down(k, modifiers);
  }
  bool type(toolkit::Form& form, char c) { return form.deliver_key_press(c); }
  // What the native field does with typed text the model leaves to it.
  void type_into_field(toolkit::Form& form, const std::string& text) {
    auto* field = dynamic_cast<toolkit::Edit*>(form.focused());
    ASSERT_NE(field, nullptr);
    for (char c : text) ASSERT_FALSE(type(form, c));
    deliver([&] { field->set_text(text); });
  }
  std::string focused_name(const toolkit::Form& form) {
    return form.focused() ? form.focused()->name() : "-";
  }

  std::vector<toolkit::Point> menus;
};

TEST_F(KeyboardAccess, TabVisitsTheFieldsThenEveryVisibleButtonInLayoutOrder) {
  struct Case {
    toolkit::Form* form;
    std::vector<std::string> stops;  // from the first focus on, wrapping round
  };
  const Case cases[] = {
      // The focus sink is hidden: it stays first but is no stop.
      {&program.main(),
       {"Edit2", "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5",
        "Label2", "Label3", "SpeedButton1"}},
      {&program.alarm_dialog(), {"Edit1", "Edit2", "SpeedButton1", "SpeedButton2", "Edit1"}},
      {&program.countdown_dialog(), {"Edit1", "SpeedButton1", "Edit1"}},
      {&program.event_editor(), {"Grid1", "SpeedButton2", "Grid1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form->name());
    if (c.form != &program.main()) deliver([&] { c.form->show(); });
    std::vector<std::string> seen{focused_name(*c.form)};
    for (std::size_t i = 1; i < c.stops.size(); ++i) {
      EXPECT_TRUE(key(*c.form, Key::Tab));
      seen.push_back(focused_name(*c.form));
    }
    EXPECT_EQ(seen, c.stops);
    // And back again with Shift held.
    key(*c.form, Key::Tab, toolkit::kShift);
    EXPECT_EQ(focused_name(*c.form), c.stops[c.stops.size() - 2]);
  }
}

TEST_F(KeyboardAccess, TheAlarmIsSetFromTheKeyboardAlone) {
  app::TForm1& form = program.main();
  timekeeping::TForm2& dialog = program.alarm_dialog();
  key(form, Key::Tab);
  key(form, Key::Tab);
  ASSERT_EQ(focused_name(form), "SpeedButton2");
  EXPECT_TRUE(type(form, ' '));
  EXPECT_TRUE(form.SpeedButton2.down());
  ASSERT_TRUE(dialog.visible());
  ASSERT_EQ(focused_name(dialog), "Edit1");
  type_into_field(dialog, "7");
  // Enter in a field runs nothing: the dialog has no shortcut.
  EXPECT_FALSE(key(dialog, Key::Enter));
  EXPECT_TRUE(dialog.visible());
  key(dialog, Key::Tab);
  type_into_field(dialog, "5");
  key(dialog, Key::Tab);
  ASSERT_EQ(focused_name(dialog), "SpeedButton1");
  EXPECT_TRUE(type(dialog, ' '));
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(form.alH.text(), "7");
  EXPECT_EQ(form.alM.text(), "5");
  EXPECT_TRUE(form.SpeedButton2.down());
  EXPECT_TRUE(error_texts().empty());
}

TEST_F(KeyboardAccess, EnterOnTheStartButtonStartsOneCountdown) {
  app::TForm1& form = program.main();
  timekeeping::TForm3& dialog = program.countdown_dialog();
  for (int i = 0; i < 4; ++i) key(form, Key::Tab);
  ASSERT_EQ(focused_name(form), "SpeedButton4");
  EXPECT_TRUE(key(form, Key::Enter));
  ASSERT_TRUE(dialog.visible());
  type_into_field(dialog, "3");
  key(dialog, Key::Tab);
  ASSERT_EQ(focused_name(dialog), "SpeedButton1");
  // The key preview's Enter would start it as well: the button takes the key.
  EXPECT_TRUE(key(dialog, Key::Enter));
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(form.till.text(), "3");
  EXPECT_TRUE(form.SpeedButton4.down());
  EXPECT_TRUE(form.Timer2.enabled());
}

TEST_F(KeyboardAccess, ShiftF10AndTheMenuKeyOpenThePopupAtTheFocusedControl) {
  app::TForm1& form = program.main();
  deliver([&] { form.set_bounds({200, 121, 99, 168}); });
  // The focus sink is hidden: the window's corner.
  EXPECT_TRUE(key(form, Key::F10, toolkit::kShift));
  key(form, Key::Tab);  // the greeting button, at 3,146 and 18 wide
  EXPECT_TRUE(key(form, Key::ContextMenu));
  EXPECT_EQ(menus, (std::vector<toolkit::Point>{{200, 121}, {212, 276}}));
  // F10 alone is no menu key.
  EXPECT_FALSE(key(form, Key::F10));
  EXPECT_EQ(menus.size(), 2u);
}

TEST_F(KeyboardAccess, OnlyTheKeyboardShowsTheFocusMarkAndTheMouseWorksAsBefore) {
  app::TForm1& form = program.main();
  EXPECT_FALSE(form.shows_focus_mark(&form.SpeedButton1));
  key(form, Key::Tab);
  EXPECT_TRUE(form.shows_focus_mark(&form.SpeedButton1));
  EXPECT_FALSE(form.shows_focus_mark(&form.SpeedButton2));
  // A click on another mode button: that mode, the focus where it was, no mark.
  deliver([&] { form.mouse_press(MouseButton::Left, {45, 150}); });
  deliver([&] { form.mouse_release(MouseButton::Left, {45, 150}); });
  EXPECT_TRUE(form.SpeedButton3.down());
  EXPECT_EQ(form.focused(), &form.SpeedButton1);
  EXPECT_FALSE(form.shows_focus_mark(&form.SpeedButton1));
  EXPECT_FALSE(form.shows_focus_mark(&form.SpeedButton3));
  // Fields never show it: they have their caret.
  timekeeping::TForm2& dialog = program.alarm_dialog();
  deliver([&] { dialog.show(); });
  key(dialog, Key::Tab);
  EXPECT_FALSE(dialog.shows_focus_mark(&dialog.Edit2));
}

TEST_F(KeyboardAccess, TheEventEditorIsFilledAndClosedFromTheKeyboard) {
  companion::TForm4& editor = program.event_editor();
  deliver([&] { editor.show(); });
  ASSERT_EQ(focused_name(editor), "Grid1");
  for (int i = 0; i < 5; ++i) key(editor, Key::Down);
  ASSERT_EQ(editor.Grid1.current().row, 6);
  EXPECT_TRUE(type(editor, 'x'));  // opens the editor with the character
  deliver([&] { editor.Grid1.set_edit_text("xmas"); });
  EXPECT_TRUE(key(editor, Key::Enter));
  EXPECT_EQ(editor.Grid1.cell(0, 6), "xmas");
  // Escape does not close the window.
  key(editor, Key::Escape);
  EXPECT_TRUE(editor.visible());
  key(editor, Key::Tab);
  ASSERT_EQ(focused_name(editor), "SpeedButton2");
  EXPECT_TRUE(type(editor, ' '));
  EXPECT_FALSE(editor.visible());
  EXPECT_EQ(editor.Grid1.cell(0, 6), "xmas");
}

}  // namespace
}  // namespace app_test
