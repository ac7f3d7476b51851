// Keys as the toolkit decides them: tab order and wrap, Enter and Escape, typed text, activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_services.h"
#include "runtime/error.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/string_grid.h"

namespace {

using namespace toolkit;

struct FocusView : View {
  void changed(Prop what) override {
    if (what == Prop::Focus) ++focus_told;
  }
  int focus_told = 0;
};

// Two tab stops around a read-only line, a hidden and a disabled field.
struct KeyForm : Form {
  explicit KeyForm(Application& app) : Form(app, "Form2") { set_bounds({0, 0, 150, 100}); }
  Edit hour{*this, "Edit1", {51, 44, 18, 18}, "24"};
  Edit line{*this, "Line", {0, 0, 50, 12}};
  Edit hidden{*this, "Hidden", {0, 20, 50, 12}};
  Edit minute{*this, "Edit2", {78, 44, 18, 18}, "24"};
  Edit disabled{*this, "Disabled", {0, 80, 50, 12}};
};

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    form.line.tab_stop = false;
    form.hidden.set_visible(false);
    form.disabled.set_enabled(false);
    form.set_focused(&form.hour);
  }
  fakes::FakeServices fake;
  Application app{fake.services};
  KeyForm form{app};
};

TEST_F(Keyboard, TabMovesAlongVisibleEnabledTabStopsAndWraps) {
  struct Case {
    Key key;
    unsigned modifiers;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {Key::Tab, 0, "Edit1", "Edit2"},
      {Key::Tab, 0, "Edit2", "Edit1"},  // wraps past the disabled and hidden ones
      {Key::Tab, kShift, "Edit1", "Edit2"},
      {Key::Tab, kShift, "Edit2", "Edit1"},
      // From a control outside the tab order: the next stop after it.
      {Key::Tab, 0, "Line", "Edit2"},
      {Key::Tab, kShift, "Line", "Edit1"},
  };
  for (const Case& c : cases) {
    form.set_focused(form.find(c.from));
    EXPECT_TRUE(form.key_down(c.key, c.modifiers)) << c.from;
    ASSERT_NE(form.focused(), nullptr);
    EXPECT_EQ(form.focused()->name(), c.to) << c.from << (c.modifiers ? " back" : "");
  }
  // A form with no stop at all keeps its focus and still takes the key.
  form.hour.tab_stop = false;
  form.minute.tab_stop = false;
  form.set_focused(nullptr);
  EXPECT_TRUE(form.key_down(Key::Tab));
  EXPECT_EQ(form.focused(), nullptr);
}

TEST_F(Keyboard, TypeTabTypeFillsTheHourThenTheMinute) {
  // The field's own typing is native; the model sees where the focus is.
  form.hour.set_text("7");
  form.key_down(Key::Tab);
  ASSERT_EQ(form.focused(), &form.minute);
  form.minute.set_text("30");
  EXPECT_EQ(form.hour.text(), "7");
  EXPECT_EQ(form.minute.text(), "30");
}

TEST_F(Keyboard, EnterAndEscapeReachTheKeyPreviewAsCharacters) {
  std::vector<int> seen;
  form.on_key_press = [&](char& k) { seen.push_back(k); };
  // Without key preview the form does not see them, and they are not used.
  EXPECT_FALSE(form.key_down(Key::Enter));
  EXPECT_TRUE(seen.empty());
  form.key_preview = true;
  EXPECT_FALSE(form.key_down(Key::Enter));  // seen, not consumed
  EXPECT_FALSE(form.key_down(Key::Escape));
  EXPECT_EQ(seen, (std::vector<int>{13, 27}));
  // A handler that swallows the key consumes it.
  form.on_key_press = [&](char& k) { k = 0; };
  EXPECT_TRUE(form.key_down(Key::Enter));
  // Caret keys stay with a native field.
  for (Key k : {Key::Left, Key::Right, Key::Home, Key::End, Key::Delete, Key::Up, Key::F2})
    EXPECT_FALSE(form.key_down(k));
}

TEST_F(Keyboard, ActivationGivesTheFocusedFieldItsFocusBack) {
  FocusView view;
  form.bind(&view);
  form.activated();
  form.activated();
  EXPECT_EQ(view.focus_told, 2);
  EXPECT_EQ(form.focused(), &form.hour);
}

struct SelectionView : View {
  void changed(Prop what) override {
    if (what == Prop::Selection) ++selected;
  }
  int selected = 0;
};

TEST_F(Keyboard, EnteringAFieldOtherThanByAPressSelectsItsWholeText) {
  // So that "type the hour, Tab, type the minute" replaces both texts.
  SelectionView hour_view, minute_view;
  form.hour.bind(&hour_view);
  form.minute.bind(&minute_view);
  form.key_down(Key::Tab);
  EXPECT_EQ(minute_view.selected, 1);
  form.key_down(Key::Tab, kShift);
  EXPECT_EQ(hour_view.selected, 1);
  // Coming back to the window keeps the caret where the user left it.
  form.activated();
  EXPECT_EQ(hour_view.selected, 1);
  // A press places the caret natively.
  form.mouse_press(MouseButton::Left, {80, 50});
  form.mouse_release(MouseButton::Left, {80, 50});
  ASSERT_EQ(form.focused(), &form.minute);
  EXPECT_EQ(minute_view.selected, 1);
  // Showing the form enters its focused field after on_show loaded the text.
  std::vector<std::string> order;
  form.on_show = [&] { order.push_back("show " + std::to_string(minute_view.selected)); };
  form.show();
  EXPECT_EQ(order, std::vector<std::string>{"show 1"});
  EXPECT_EQ(minute_view.selected, 2);
  // A field without automatic selection is only focused.
  form.hour.auto_select = false;
  form.key_down(Key::Tab);
  EXPECT_EQ(form.focused(), &form.hour);
  EXPECT_EQ(hour_view.selected, 1);
}

// What both front-ends are told: used or not, the same for key-downs and
// characters, and a key whose handler failed counts as used.
TEST_F(Keyboard, DeliveredKeysSayWhetherTheModelUsedThem) {
  form.key_preview = true;
  std::string seen;
  form.on_key_press = [&](char& k) {
    seen += k;
    if (k == 'x') k = 0;
    if (k == '!' || k == 13) throw runtime::Error("broken");
  };
  struct Case {
    const char* what;
    bool key_down;
    Key key;
    unsigned character;
    bool used;
  };
  const Case cases[] = {
      {"a field's character", false, {}, '5', false},
      {"swallowed by the preview", false, {}, 'x', true},
      {"a failing preview", false, {}, '!', true},
      {"Backspace stays the field's", false, {}, 8, false},
      {"so does a control character", false, {}, 1, false},
      {"DEL", false, {}, 127, false},
      {"beyond ASCII", false, {}, 0xe9, false},
      {"Tab", true, Key::Tab, 0, true},
      {"a caret key", true, Key::Left, 0, false},
      {"Enter, whose preview fails", true, Key::Enter, 0, true},
  };
  for (const Case& c : cases) {
    const bool used =
        c.key_down ? form.deliver_key_down(c.key) : form.deliver_key_press(c.character);
    EXPECT_EQ(used, c.used) << c.what;
  }
  // Control characters never reached the preview.
  EXPECT_EQ(seen, "5x!\r");
  EXPECT_EQ(fake.dialogs.error_boxes.size(), 2u);
}

// The grid takes typed characters and keys while it has the focus.
struct GridForm : Form {
  explicit GridForm(Application& app) : Form(app, "Form4") { set_bounds({0, 0, 150, 100}); }
  StringGrid grid{*this, "Grid1", {8, 27, 134, 49}, 2, 7};
};

TEST(KeyboardGrid, TypingOnTheFocusedGridOpensTheEditorWithTheCharacter) {
  fakes::FakeServices fake;
  Application app{fake.services};
  GridForm form{app};
  form.grid.editing_allowed = true;
  form.grid.set_cell(0, 1, "お正月");
  form.set_focused(&form.grid);
  EXPECT_TRUE(form.key_press('5'));  // used: no native field may get it
  ASSERT_TRUE(form.grid.editing());
  EXPECT_EQ(form.grid.edit_text(), "5");
  // While the editor is open the native editor types itself.
  EXPECT_FALSE(form.key_press('/'));
  form.grid.set_edit_text("5/5");
  EXPECT_TRUE(form.key_down(Key::Enter));
  EXPECT_FALSE(form.grid.editing());
  EXPECT_EQ(form.grid.cell(0, 1), "5/5");
}

}  // namespace
