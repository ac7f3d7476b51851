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
  // The order of these checks fixes the order of the letters, so an expected string must follow
  // it: a hidden field that holds the focus reads "fFi", not "iFf".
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
  // Each test begins in date/time mode with the dialogs created but not yet shown; the "cCf" and
  // "fi" rows below depend on that.
  void SetUp() override { start(); }

  // Checks just the listed controls, so one without a row goes unnoticed. The EXPECT checks let
  // the loop go on, and one run reports every field that differs.
  void expect_rows(const toolkit::Form& form, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(form.name() + "/" + row.id);
      toolkit::AccessibleDescription d;
      if (*row.id) {
        const toolkit::Control* c = form.find(row.id);
        // Guards the dereference below. A failed ASSERT returns from expect_rows() only, so the
        // remaining rows are skipped while the calling test carries on.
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
  // The alarm button is a check box because it flips on its own, while the four mode buttons
  // exclude one another and read as radio buttons. Edit2 shows F and i together: the hidden field
  // holds the focus after the start.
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
                  // The hidden parts keep their layout names.
                  {"Edit2", R::Text, "Edit2", "fFi", ""},
                  {"alH", R::Text, "alH", "fi", ""},
                  {"Aisatu", R::PushButton, "Aisatu", "fi", "press"},
              });
}

TEST_F(Accessibility, DialogsReadAsDialogsWithTheirFieldsAndButtons) {
  // No dialog is shown here, so each window row has i. The controls report only their own
  // visibility: Edit1 stays "fF" inside the hidden window, while Button1 has i because it is
  // hidden itself.
  expect_rows(program.alarm_dialog(), {
                                          {"", R::Dialog, "アラーム設定", "fi", ""},
                                          {"Image1", R::Graphic, "アラーム設定", "", ""},
                                          {"Edit1", R::Text, "アラームの時", "fF", ""},
                                          {"Edit2", R::Text, "アラームの分", "f", ""},
                                          {"SpeedButton1", R::PushButton, "セット", "f", "press"},
                                          {"SpeedButton2", R::PushButton, "解除", "f", "press"},
                                          {"Button1", R::PushButton, "Button1", "fi", "press"},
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

TEST_F(Accessibility, ChildrenLeaveOutTheBorderLinesInCreationOrder) {
  const std::vector<std::string> children = children_of(program.main());
  const std::vector<std::string> first{"hyouji",       "SpeedButton1", "SpeedButton2",
                                       "SpeedButton3", "SpeedButton4", "SpeedButton5",
                                       "Image3",       "Label2",       "Label3"};
  // Must stop the test when the list is short, since begin() + 9 below would run past the end. The
  // 9 is the size of first and has to change with it.
  ASSERT_GE(children.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(children.begin(), children.begin() + 9), first);
  // With position 0, rfind() can match only at the start, so npos means the name does not begin
  // with "Shape".
  for (const std::string& name : children) EXPECT_EQ(name.rfind("Shape", 0), std::string::npos);
  EXPECT_EQ(children_of(program.event_editor()),
            (std::vector<std::string>{"Image1", "Grid1", "SpeedButton2"}));
}

TEST_F(Accessibility, StatesFollowTheModel) {
  app::TForm1& form = program.main();
  deliver([&] { form.SpeedButton2.click(); });  // arms the alarm
  EXPECT_EQ(letters(toolkit::describe(form.SpeedButton2).state), "cCf");
  // The action names what the next click would do, so it turns from "check" to "uncheck" once the
  // button is down.
  EXPECT_EQ(toolkit::describe(form.SpeedButton2).default_action, "uncheck");
  EXPECT_EQ(toolkit::describe(program.alarm_dialog()).state.invisible, false);
  form.SpeedButton3.set_enabled(false);
  // Disabling adds u but takes away neither c nor f.
  EXPECT_EQ(letters(toolkit::describe(form.SpeedButton3).state), "cfu");
  EXPECT_EQ(toolkit::describe(form.Edit1).value, form.Edit1.text());
}

TEST_F(Accessibility, DefaultActionClicksAsTheMouseDoes) {
  app::TForm1& form = program.main();
  // SpeedButton5 is down after the start; pressing SpeedButton1 through its action has to release
  // it, as both belong to one exclusive group.
  EXPECT_TRUE(toolkit::do_default_action(form.SpeedButton1));
  EXPECT_TRUE(form.SpeedButton1.down());
  EXPECT_FALSE(form.SpeedButton5.down());
  // Nothing to do on a picture, a hidden button or a disabled one.
  EXPECT_FALSE(toolkit::do_default_action(form.hyouji));
  EXPECT_FALSE(toolkit::do_default_action(form.Aisatu));
  form.SpeedButton3.set_enabled(false);
  EXPECT_FALSE(toolkit::do_default_action(form.SpeedButton3));
  // A refused action must also leave the button up, not just return false.
  EXPECT_FALSE(form.SpeedButton3.down());
}

}  // namespace
}  // namespace app_test
