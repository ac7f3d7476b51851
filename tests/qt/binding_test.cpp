// The Qt front-end keeps model controls and widgets in step, both ways.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "fake_services.h"
#include "platform/qt/form_window.h"
#include "platform/qt/frontend.h"
#include "platform/qt/qt_services.h"
#include "qt_app.h"
#include "runtime/error.h"
#include "toolkit/application.h"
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
};

class Binding : public ::testing::Test {
 protected:
  void SetUp() override { qt_app(); }
  fakes::FakeServices fake;
  qtfe::QtDesktop desktop;
  Services services{fake.time,    fake.time, fake.settings, fake.sound,
                    fake.dialogs, desktop,   fake.shell};
  Application app{services};
  DemoForm form{app};
  qtfe::Frontend frontend{app, desktop};

  qtfe::FormWindow& window() {
    frontend.bind_forms();
    return *frontend.window_of(&form);
  }
  template <class W>
  W* widget(const std::string& name) {
    return window().findChild<W*>(QString::fromStdString(name));
  }
};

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
  EXPECT_EQ(widget<QWidget>("Label2")->accessibleName(), "Label2");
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
    EXPECT_EQ(qtfe::date_separator_of(QString::fromUtf8(c.format)), c.separator) << c.format;
}

}  // namespace
