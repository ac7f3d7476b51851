// The Qt front-end keeps model controls and widgets in step, both ways.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <functional>

#include "on_qt.h"
#include "runtime/error.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace {

using namespace toolkit;

struct DemoForm : Form {
  explicit DemoForm(Application& app) : Form(app, "Demo") { set_bounds({50, 60, 120, 80}); }
  Edit edit{*this, "Edit1", {4, 4, 80, 14}, "Edit1"};
  SpeedButton first{*this, "SpeedButton1", {4, 30, 18, 18}, 1};
  SpeedButton second{*this, "SpeedButton2", {24, 30, 18, 18}, 1};
  Label mark{*this, "Label2", {60, 30, 11, 11}};
  SpeedButton bell{*this, "SpeedButton3", {80, 30, 18, 18}, 3, true};
  SpeedButton plain{*this, "SpeedButton4", {100, 30, 18, 18}};
  Shape line{*this, "Shape1", {0, 52, 120, 1}};
};

using Binding = OnQt<DemoForm>;

TEST_F(Binding, PropertyChangesReachTheWidgets) {
  auto& w = window();
  form.show();
  auto* line = widget<QLineEdit>("Edit1");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "Edit1");
  form.edit.set_text("06/19 PM 3:05.");
  EXPECT_EQ(line->text(), "06/19 PM 3:05.");
  form.set_bounds({70, 90, 120, 19});
  EXPECT_EQ(w.pos(), QPoint(70, 90));
  EXPECT_EQ(w.size(), QSize(120, 19));
  form.mark.set_visible(false);
  EXPECT_FALSE(widget<QWidget>("Label2")->isVisible());
  // Unnamed for readers: the layout name is only the object's.
  EXPECT_EQ(widget<QWidget>("Label2")->accessibleName(), "");
}

TEST_F(Binding, ClicksAndTypingReachTheModel) {
  window();
  form.show();
  std::vector<std::string> log;
  form.second.on_click = [&] { log.push_back(form.second.down() ? "down" : "up"); };
  form.first.set_down(true);
  QTest::mouseClick(widget<QWidget>("SpeedButton2"), Qt::LeftButton);
  EXPECT_TRUE(form.second.down());
  EXPECT_FALSE(form.first.down());
  EXPECT_EQ(log, (std::vector<std::string>{"down"}));
  // A right click is no click.
  QTest::mouseClick(widget<QWidget>("SpeedButton2"), Qt::RightButton);
  EXPECT_EQ(log.size(), 1u);

  form.edit.read_only = false;
  auto* line = widget<QLineEdit>("Edit1");
  line->clear();
  QTest::keyClicks(line, "12");
  EXPECT_EQ(form.edit.text(), "12");
}

// The field's maximum length limits typing only: text set by code shows
// whole, typing past the limit is refused, a paste is cut at it.
TEST_F(Binding, TheMaximumLengthLimitsTypingNotTextSetByCode) {
  form.edit.read_only = false;
  form.edit.max_length = 2;
  window();
  form.show();
  auto* line = widget<QLineEdit>("Edit1");
  form.edit.set_text("99999999");
  EXPECT_EQ(line->text().toStdString(), "99999999");

  line->end(false);
  QTest::keyClicks(line, "1");
  EXPECT_EQ(line->text().toStdString(), "99999999");
  QTest::keyClick(line, Qt::Key_Backspace);
  QTest::keyClicks(line, "1");
  EXPECT_EQ(line->text().toStdString(), "9999999");
  EXPECT_EQ(form.edit.text(), "9999999");

  line->selectAll();
  QTest::keyClicks(line, "123");
  EXPECT_EQ(line->text().toStdString(), "12");
  EXPECT_EQ(form.edit.text(), "12");

  const struct {
    const char *before, *clipboard, *expected;
  } pastes[] = {{"", "34567", "34"}, {"3", "789", "37"}, {"", "😀😀😀", "😀😀"}};
  for (const auto& p : pastes) {
    SCOPED_TRACE(p.clipboard);
    form.edit.set_text(p.before);
    line->end(false);
    QApplication::clipboard()->setText(QString::fromUtf8(p.clipboard));
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line->text().toStdString(), p.expected);
    EXPECT_EQ(form.edit.text(), p.expected);
  }
}

TEST_F(Binding, AnErrorInAClickHandlerGoesToTheErrorBoxWithTheTextRule) {
  window();
  form.show();
  app.set_title("TindleWick");
  form.mark.on_mouse_down = [&](const MouseEvent&) { form.edit.set_text("pressed"); };
  form.mark.on_click = [] {
    throw runtime::Error(runtime::fill_message(runtime::kNotInteger, "x"));
  };
  QTest::mouseClick(widget<QWidget>("Label2"), Qt::LeftButton);
  ASSERT_EQ(fake.dialogs.error_boxes.size(), 1u);
  EXPECT_EQ(fake.dialogs.error_boxes[0].title, "TindleWick");
  EXPECT_EQ(fake.dialogs.error_boxes[0].text, "'x' は整数ではありません.");
  EXPECT_EQ(form.edit.text(), "pressed");
}

// "Stay on top" is the stays-on-top hint; no taskbar button is a tool window.
// Offscreen there is no X server, so the changes need no X calls; a shown
// window takes them on its native window and stays shown.
TEST_F(Binding, StayOnTopAndTaskbarChangesSetTheWindowFlags) {
  const struct {
    const char* step;
    std::function<void()> change;
    bool on_top;
    Qt::WindowType type;
  } steps[] = {
      {"before showing, on top", [&] { form.set_stay_on_top(true); }, true, Qt::Window},
      {"before showing, no taskbar button", [&] { desktop.set_taskbar_button_visible(false); },
       true, Qt::Tool},
      {"shown", [&] { form.show(); }, true, Qt::Tool},
      {"not on top", [&] { form.set_stay_on_top(false); }, false, Qt::Tool},
      {"a taskbar button", [&] { desktop.set_taskbar_button_visible(true); }, false, Qt::Window},
      {"on top again", [&] { form.set_stay_on_top(true); }, true, Qt::Window},
      {"no taskbar button again", [&] { desktop.set_taskbar_button_visible(false); }, true,
       Qt::Tool},
  };
  platform_qt::FormWindow& w = window();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.change();
    // A shown window's flags live on its native window.
    const Qt::WindowFlags flags = w.windowHandle() ? w.windowHandle()->flags() : w.windowFlags();
    EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), s.on_top);
    EXPECT_EQ(static_cast<Qt::WindowType>(static_cast<int>(flags & Qt::WindowType_Mask)), s.type);
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w.isVisible(), form.visible());
  }
  EXPECT_TRUE(w.isVisible());
}

}  // namespace

namespace {

TEST(DateSeparator, ComesFromTheShortDateFormat) {
  const struct {
    const char* format;
    const char* separator;
  } cases[] = {
      {"yyyy/MM/dd", "/"}, {"M/d/yy", "/"},     {"dd.MM.yy", "."}, {"yyyy-MM-dd", "-"},
      {"d MMM yyyy", "/"}, {"'le' d-M-y", "-"}, {"", "/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform_qt::date_separator_of(QString::fromUtf8(c.format)), c.separator) << c.format;
}

}  // namespace

namespace {

// What a screen reader is told: names (never a layout name), roles, the
// grouped buttons' down state as checked, and pressing through the reader.
TEST_F(Binding, ScreenReadersGetNamesRolesAndTheDownState) {
  form.accessible_name = "デモ";
  form.first.accessible_name = "挨拶モード";
  form.mark.on_click = [] {};
  auto& w = window();
  form.show();
  QAccessibleInterface* win = QAccessible::queryAccessibleInterface(&w);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->role(), QAccessible::Window);
  EXPECT_EQ(win->text(QAccessible::Name), QString::fromUtf8("デモ"));
  EXPECT_EQ(win->text(QAccessible::Description), "");

  QAccessibleInterface* first =
      QAccessible::queryAccessibleInterface(widget<QWidget>("SpeedButton1"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->role(), QAccessible::RadioButton);
  EXPECT_EQ(first->text(QAccessible::Name), QString::fromUtf8("挨拶モード"));
  EXPECT_EQ(first->text(QAccessible::Description), "");
  EXPECT_TRUE(first->state().checkable);
  EXPECT_FALSE(first->state().checked);
  form.first.set_down(true);
  EXPECT_TRUE(first->state().checked);

  // Unnamed controls say nothing, not their layout names; a clickable label is a button.
  QAccessibleInterface* second =
      QAccessible::queryAccessibleInterface(widget<QWidget>("SpeedButton2"));
  EXPECT_EQ(second->text(QAccessible::Name), "");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(widget<QWidget>("Edit1"))
                ->text(QAccessible::Description),
            "");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(widget<QWidget>("Label2"))->role(),
            QAccessible::Button);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(widget<QWidget>("Edit1"))->role(),
            QAccessible::EditableText);

  // The reader's press is a click: the group's other button goes up.
  int clicks = 0;
  form.second.on_click = [&] { ++clicks; };
  second->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(second->state().checked);
  EXPECT_FALSE(first->state().checked);
}

// The role comes from the group: an exclusive group's buttons are radio
// buttons, a free group's a check box that reads checked while down, an
// ungrouped one a push button; a shape is no control at all.
TEST_F(Binding, GroupsGiveTheRolesAndDecorationsAreNotOffered) {
  auto& w = window();
  form.show();
  auto iface = [&](const char* name) {
    return QAccessible::queryAccessibleInterface(widget<QWidget>(name));
  };
  const struct {
    const char* name;
    QAccessible::Role role;
    bool checkable;
  } buttons[] = {{"SpeedButton1", QAccessible::RadioButton, true},
                 {"SpeedButton3", QAccessible::CheckBox, true},
                 {"SpeedButton4", QAccessible::Button, false}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(iface(b.name)->role(), b.role);
    EXPECT_EQ(iface(b.name)->state().checkable, b.checkable);
  }
  QAccessibleInterface* bell = iface("SpeedButton3");
  bell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(form.bell.down());
  EXPECT_TRUE(bell->state().checked);
  bell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(bell->state().checked);

  EXPECT_EQ(widget<QWidget>("Shape1")->accessibleName(), "");
  QAccessibleInterface* win = QAccessible::queryAccessibleInterface(&w);
  QStringList offered;
  for (int i = 0; i < win->childCount(); ++i) {
    offered << win->child(i)->object()->objectName();
    EXPECT_EQ(win->indexOfChild(win->child(i)), i);
  }
  EXPECT_EQ(offered, (QStringList{"Edit1", "SpeedButton1", "SpeedButton2", "Label2", "SpeedButton3",
                                  "SpeedButton4"}));
  EXPECT_EQ(win->indexOfChild(iface("Shape1")), -1);
}

}  // namespace
