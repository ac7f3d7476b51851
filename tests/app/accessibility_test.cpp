// What a screen reader is told about the four windows: roles, names, states and actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "toolkit/accessible.h"
#include "toolkit/controls.h"

namespace app_test {
namespace {

using toolkit::AccessibleRole;
using R = AccessibleRole;

// The state as letters, so a table row reads at a glance: c checkable,
// C checked, f focusable, F focused, r read-only, u unavailable, i invisible.
std::string letters(const toolkit::AccessibleState& s) {
  std::string out;
  if (s.checkable) out += 'c';
  if (s.checked) out += 'C';
  if (s.focusable) out += 'f';
  if (s.focused) out += 'F';
  if (s.read_only) out += 'r';
  if (s.unavailable) out += 'u';
  if (s.invisible) out += 'i';
  return out;
}

struct Row {
  const char* id;  // the layout name; "" for the window itself
  AccessibleRole role;
  const char* name;
  const char* state;
  const char* action;
};

class Accessibility : public MainWindow {
 protected:
  void SetUp() override { start(); }

  void expect_rows(const toolkit::Form& form, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(form.name() + "/" + row.id);
      toolkit::AccessibleDescription d;
      if (*row.id) {
        const toolkit::Control* c = form.find(row.id);
        ASSERT_NE(c, nullptr);
        d = toolkit::describe(*c);
      } else {
        d = toolkit::describe(form);
      }
      EXPECT_EQ(d.role, row.role);
      EXPECT_EQ(d.name, row.name);
      EXPECT_EQ(letters(d.state), row.state);
      EXPECT_EQ(d.default_action, row.action);
    }
  }

  std::vector<std::string> children_of(const toolkit::Form& form) {
    std::vector<std::string> names;
    for (const toolkit::Control* c : toolkit::accessible_children(form)) names.push_back(c->name());
    return names;
  }
};

TEST_F(Accessibility, MainWindowReadsEveryControlByRoleNameAndState) {
  expect_rows(program.main(),
              {
                  {"", R::Window, "時計", "f", ""},
                  {"hyouji", R::Graphic, "時計の絵", "", ""},
                  {"SpeedButton1", R::RadioButton, "挨拶モード", "cf", "check"},
                  {"SpeedButton2", R::CheckBox, "アラーム", "cf", "check"},
                  {"SpeedButton3", R::RadioButton, "記念日モード", "cf", "check"},
                  {"SpeedButton4", R::RadioButton, "カウントダウンモード", "cf", "check"},
                  {"SpeedButton5", R::RadioButton, "日付時刻モード", "cCf", "check"},
                  {"Image3", R::Graphic, "タイトルバー", "", ""},
                  {"Label2", R::PushButton, "閉じる", "f", "press"},
                  {"Label3", R::PushButton, "巻き上げ", "f", "press"},
                  {"Edit1", R::Text, "メッセージ", "r", ""},
                  // The focus sink reads as the message line it stands for.
                  {"Edit2", R::Status, "06/19 PM 3:05.", "fFr", ""},
                  // The hidden parts have no name for readers, and say no id.
                  {"alH", R::Text, "", "fi", ""},
                  {"Aisatu", R::PushButton, "", "fi", "press"},
              });
}

TEST_F(Accessibility, DialogsReadAsDialogsWithTheirFieldsAndButtons) {
  expect_rows(program.alarm_dialog(), {
                                          {"", R::Dialog, "アラーム設定", "fi", ""},
                                          {"Image1", R::Graphic, "アラーム設定", "", ""},
                                          {"Edit1", R::Text, "アラームの時", "fF", ""},
                                          {"Edit2", R::Text, "アラームの分", "f", ""},
                                          {"SpeedButton1", R::PushButton, "セット", "f", "press"},
                                          {"SpeedButton2", R::PushButton, "解除", "f", "press"},
                                          {"Button1", R::PushButton, "", "fi", "press"},
                                      });
  expect_rows(program.countdown_dialog(),
              {
                  {"", R::Dialog, "カウントダウン設定", "fi", ""},
                  {"Edit1", R::Text, "設定時間（分）", "fF", ""},
                  {"SpeedButton1", R::PushButton, "スタート", "f", "press"},
              });
  expect_rows(program.event_editor(), {
                                          {"", R::Dialog, "記念日の設定", "fi", ""},
                                          {"Grid1", R::Table, "自分の記念日の一覧", "fF", ""},
                                          {"SpeedButton2", R::PushButton, "OK", "f", "press"},
                                      });
}

// No layout name (Form1, Edit2, SpeedButton4...) reaches a reader, in any
// window, shown or hidden.
TEST_F(Accessibility, NoLayoutNameIsEverReadOut) {
  for (const toolkit::Form* form : application.forms()) {
    SCOPED_TRACE(form->name());
    EXPECT_NE(toolkit::describe(*form).name, form->name());
    for (const toolkit::Control* c : form->controls()) {
      SCOPED_TRACE(c->name());
      const toolkit::AccessibleDescription d = toolkit::describe(*c);
      EXPECT_NE(d.name, c->name());
      EXPECT_EQ(d.name.find(c->name()), std::string::npos);
    }
  }
}

// The sink follows the message line: its name is the line's text, and a
// change of the line's text is a change of the sink's name.
TEST_F(Accessibility, TheFocusSinkReadsTheMessageLine) {
  app::TForm1& form = program.main();
  EXPECT_EQ(toolkit::accessible_readers_of(form.Edit1),
            (std::vector<toolkit::Control*>{&form.Edit2}));
  EXPECT_TRUE(toolkit::accessible_readers_of(form.Edit3).empty());
  deliver([&] { form.SpeedButton4.click(); });
  form.Edit1.set_text("あと3分0秒です");
  EXPECT_EQ(toolkit::describe(form.Edit2).name, "あと3分0秒です");
  EXPECT_EQ(toolkit::describe(form.Edit2).value, "");
}

// Every item that carries a check mark is checkable whether checked or not;
// the others are plain items.
TEST_F(Accessibility, MenuTogglesAreCheckableInBothStates) {
  app::TForm1& form = program.main();
  const struct {
    toolkit::MenuItem* item;
    bool checkable;
  } items[] = {{&form.StayonTOP1, true},
               {&form.RealMode1, true},
               {&form.N1, false},
               {&form.OwnEvents1, false},
               {&form.QUIT1, false}};
  for (const auto& row : items) {
    SCOPED_TRACE(row.item->name());
    const toolkit::AccessibleDescription d = toolkit::describe(*row.item);
    EXPECT_EQ(d.role, R::MenuItem);
    EXPECT_EQ(d.name, row.item->caption());
    EXPECT_EQ(d.state.checkable, row.checkable);
    EXPECT_EQ(d.state.checked, row.item->checked());
  }
  deliver([&] { form.StayonTOP1.click(); });
  EXPECT_TRUE(toolkit::describe(form.StayonTOP1).state.checked);
  deliver([&] { form.StayonTOP1.click(); });
  EXPECT_FALSE(toolkit::describe(form.StayonTOP1).state.checked);
  EXPECT_TRUE(toolkit::describe(form.StayonTOP1).state.checkable);
  // A mark on an item that is no toggle still makes it one for readers.
  form.N2.set_checked(true);
  EXPECT_TRUE(toolkit::describe(form.N2).state.checkable);
}

// What the window's view is told to announce, and whether a dialog was up by then.
struct AnnouncementLog : toolkit::FormView {
  explicit AnnouncementLog(const toolkit::Form& dialog) : dialog(dialog) {}
  void changed(toolkit::Prop) override {}
  void start_system_move() override {}
  void announce(const std::string& text) override {
    said.push_back(text + (dialog.visible() ? " (dialog up)" : ""));
  }
  const toolkit::Form& dialog;
  std::vector<std::string> said;
};

// A click of the mouse that changes a button tells readers its new state,
// before the handler opens a dialog; a click that changes nothing, or one
// made by code, tells nothing.
TEST_F(Accessibility, AClickThatChangesAButtonAnnouncesItsNewState) {
  app::TForm1& form = program.main();
  AnnouncementLog view(program.countdown_dialog());
  form.bind_form_view(&view);
  auto click = [&](const toolkit::Control& c) {
    const toolkit::Point at{c.left() + c.width() / 2, c.top() + c.height() / 2};
    deliver([&] { form.mouse_press(toolkit::MouseButton::Left, at, 0); });
    deliver([&] { form.mouse_release(toolkit::MouseButton::Left, at, 0); });
  };
  click(form.SpeedButton5);  // already down: nothing changes
  click(form.SpeedButton4);
  deliver([&] { program.countdown_dialog().hide(); });
  click(form.SpeedButton2);
  click(form.SpeedButton2);
  deliver([&] { form.SpeedButton2.click(); });  // by code
  form.bind_form_view(nullptr);
  EXPECT_EQ(view.said, (std::vector<std::string>{"カウントダウンモード オン", "アラーム オン",
                                                 "アラーム オフ"}));
}

// A new message line is announced while the sink has the focus, and only then.
TEST_F(Accessibility, TheMessageLineIsAnnouncedAsItChangesUnderTheFocus) {
  app::TForm1& form = program.main();
  AnnouncementLog view(program.countdown_dialog());
  form.bind_form_view(&view);
  form.Edit1.set_text("あと3分0秒です");
  form.Edit1.set_text("あと3分0秒です");  // the same text: nothing new
  form.SpeedButton3.set_focus();
  form.Edit1.set_text("あと2分59秒です");
  form.bind_form_view(nullptr);
  EXPECT_EQ(view.said, (std::vector<std::string>{"あと3分0秒です"}));
}

TEST_F(Accessibility, ChildrenLeaveOutTheBorderLinesInCreationOrder) {
  const std::vector<std::string> children = children_of(program.main());
  const std::vector<std::string> first{"hyouji",       "SpeedButton1", "SpeedButton2",
                                       "SpeedButton3", "SpeedButton4", "SpeedButton5",
                                       "Image3",       "Label2",       "Label3"};
  ASSERT_GE(children.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(children.begin(), children.begin() + 9), first);
  for (const std::string& name : children) EXPECT_EQ(name.rfind("Shape", 0), std::string::npos);
  EXPECT_EQ(children_of(program.event_editor()),
            (std::vector<std::string>{"Image1", "Grid1", "SpeedButton2"}));
}

TEST_F(Accessibility, StatesFollowTheModel) {
  app::TForm1& form = program.main();
  deliver([&] { form.SpeedButton2.click(); });  // arms the alarm
  EXPECT_EQ(letters(toolkit::describe(form.SpeedButton2).state), "cCf");
  EXPECT_EQ(toolkit::describe(form.SpeedButton2).default_action, "uncheck");
  EXPECT_EQ(toolkit::describe(program.alarm_dialog()).state.invisible, false);
  form.SpeedButton3.set_enabled(false);
  EXPECT_EQ(letters(toolkit::describe(form.SpeedButton3).state), "cfu");
  EXPECT_EQ(toolkit::describe(form.Edit1).value, form.Edit1.text());
}

TEST_F(Accessibility, DefaultActionClicksAsTheMouseDoes) {
  app::TForm1& form = program.main();
  EXPECT_TRUE(toolkit::do_default_action(form.SpeedButton1));
  EXPECT_TRUE(form.SpeedButton1.down());
  EXPECT_FALSE(form.SpeedButton5.down());
  // Nothing to do on a picture, a hidden button or a disabled one.
  EXPECT_FALSE(toolkit::do_default_action(form.hyouji));
  EXPECT_FALSE(toolkit::do_default_action(form.Aisatu));
  form.SpeedButton3.set_enabled(false);
  EXPECT_FALSE(toolkit::do_default_action(form.SpeedButton3));
  EXPECT_FALSE(form.SpeedButton3.down());
}

}  // namespace
}  // namespace app_test
