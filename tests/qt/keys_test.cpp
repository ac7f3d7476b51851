// Keys on the Qt front-end reach the model first: its tab order, key preview and focus decide.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "on_qt.h"
#include "runtime/error.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace {

using namespace toolkit;

// Three tab stops, a read-only line outside the tab order after the first:
// with three, forward and back lead to different fields.
struct KeyForm : Form {
  explicit KeyForm(Application& app) : Form(app, "Form2") {
    set_bounds({40, 40, 160, 30});
    line.read_only = true;
    line.tab_stop = false;
  }
  Edit hour{*this, "Edit1", {4, 4, 30, 14}};
  Edit line{*this, "Line", {40, 4, 30, 14}};
  Edit minute{*this, "Edit2", {80, 4, 30, 14}};
  Edit second{*this, "Edit3", {120, 4, 30, 14}};
};

class Keys : public OnQt<KeyForm> {
 protected:
  QWidget& shown() {
    QWidget& w = window();
    form.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
  }
  QLineEdit* field(const char* name) { return widget<QLineEdit>(name); }
};

TEST_F(Keys, TabAndBacktabOnAFieldMoveTheModelsFocusAndQtFollows) {
  QWidget& w = shown();
  const struct {
    const char* from;  // nullptr: no field has the focus, the window takes the key
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* to;
  } cases[] = {
      {"Edit1", Qt::Key_Tab, Qt::NoModifier, "Edit2"},
      {"Edit2", Qt::Key_Tab, Qt::NoModifier, "Edit3"},
      {"Edit3", Qt::Key_Tab, Qt::NoModifier, "Edit1"},
      {"Edit1", Qt::Key_Backtab, Qt::ShiftModifier, "Edit3"},
      {"Edit2", Qt::Key_Backtab, Qt::ShiftModifier, "Edit1"},
      {"Edit3", Qt::Key_Backtab, Qt::ShiftModifier, "Edit2"},
      // Some keyboard layouts send Backtab without Shift held: still back.
      {"Edit2", Qt::Key_Backtab, Qt::NoModifier, "Edit1"},
      {"Edit1", Qt::Key_Backtab, Qt::NoModifier, "Edit3"},
      {"Edit2", Qt::Key_Tab, Qt::ShiftModifier, "Edit1"},
      {"Line", Qt::Key_Tab, Qt::NoModifier, "Edit2"},
      {nullptr, Qt::Key_Tab, Qt::NoModifier, "Edit1"},
      {nullptr, Qt::Key_Backtab, Qt::ShiftModifier, "Edit3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from ? c.from : "window") +
                 (c.modifiers & Qt::ShiftModifier ? " Shift+" : " ") +
                 (c.key == Qt::Key_Tab ? "Tab" : "Backtab"));
    form.set_focused(c.from ? form.find(c.from) : nullptr);
    QWidget* from = c.from ? static_cast<QWidget*>(field(c.from)) : &w;
    ASSERT_EQ(QApplication::focusWidget(), from);
    QTest::keyClick(from, c.key, c.modifiers);
    ASSERT_NE(form.focused(), nullptr);
    EXPECT_EQ(form.focused()->name(), c.to);
    EXPECT_EQ(QApplication::focusWidget(), field(c.to));
  }
}

TEST_F(Keys, EnterEscapeAndTypedCharactersReachTheKeyPreviewOnce) {
  shown();
  form.key_preview = true;
  std::vector<int> seen;
  form.on_key_press = [&](char& k) {
    seen.push_back(k);
    if (k == 'x') k = 0;
  };
  form.set_focused(&form.hour);
  QLineEdit* hour = field("Edit1");
  QTest::keyClick(hour, Qt::Key_Return);
  QTest::keyClick(hour, Qt::Key_Escape);
  QTest::keyClicks(hour, "5x6");
  EXPECT_EQ(seen, (std::vector<int>{13, 27, '5', 'x', '6'}));
  // The swallowed character never reached the field.
  EXPECT_EQ(form.hour.text(), "56");
  // Caret keys stay with the field.
  QTest::keyClick(hour, Qt::Key_Home);
  QTest::keyClick(hour, Qt::Key_Delete);
  EXPECT_EQ(form.hour.text(), "6");
}

TEST_F(Keys, ActivationGivesTheModelsFocusedFieldTheFocusBack) {
  QWidget& w = shown();
  form.set_focused(&form.minute);
  QWidget other;
  other.setGeometry(200, 200, 50, 50);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  // Qt's own memory of the window's focus points elsewhere meanwhile.
  field("Edit1")->setFocus();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(QApplication::focusWidget(), field("Edit2"));
}

// A field whose own handling of Delete fails.
struct FailingEdit : Edit {
  using Edit::Edit;
  bool key_down(Key key, unsigned) override {
    if (key == Key::Delete) throw runtime::Error("broken");
    return false;
  }
};

struct FailingKeyForm : Form {
  explicit FailingKeyForm(Application& app) : Form(app, "Form2") { set_bounds({40, 40, 120, 30}); }
  FailingEdit field{*this, "Edit1", {4, 4, 60, 14}, "56"};
};

class FailingKey : public OnQt<FailingKeyForm> {};

// The error box reports the failure, and the native field does not act on
// the key the program rejected.
TEST_F(FailingKey, AKeyWhoseHandlerFailsNeverReachesTheField) {
  QWidget& w = window();
  form.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  form.set_focused(&form.field);
  QLineEdit* edit = widget<QLineEdit>("Edit1");
  ASSERT_EQ(QApplication::focusWidget(), edit);
  edit->setCursorPosition(0);
  QTest::keyClick(edit, Qt::Key_Delete);
  ASSERT_EQ(fake.dialogs.error_boxes.size(), 1u);
  EXPECT_EQ(fake.dialogs.error_boxes[0].text, "broken.");
  EXPECT_EQ(edit->text().toStdString(), "56");
  EXPECT_EQ(form.field.text(), "56");
}

}  // namespace
