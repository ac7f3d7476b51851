// TaskBar1 on the main window: its load, the menu it hands panels, the tray QUIT, its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "fake_services.h"
#include "toolkit/application.h"

namespace tray_test {
namespace {

using Log = std::vector<std::string>;

// Gives the word the log lines use for a request, so that a failed comparison reads as plain text.
std::string request_name(toolkit::NotifyRequest r) {
  switch (r) {
    case toolkit::NotifyRequest::Add:
      return "add";
    case toolkit::NotifyRequest::Modify:
      return "modify";
    case toolkit::NotifyRequest::Delete:
      return "delete";
  }
  // Reached only by a value outside the three enumerators; the log then reads "?" instead of a
  // wrong name.
  return "?";
}

// Writes each notify call to a log that LoggingDesktop shares, so one list shows how icon calls
// and taskbar calls interleave. An entry reads "add accepted tip ''".
class LoggingShell : public fakes::RecordingShell {
 public:
  explicit LoggingShell(Log& log) : log_(log) {}
  bool notify(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record) override {
    // The base runs first because its answer is part of the log entry and is also what the
    // component gets back.
    const bool accepted = RecordingShell::notify(request, record);
    log_.push_back(request_name(request) + (accepted ? " accepted" : " refused") + " tip '" +
                   std::string(record.tip()) + "'");
    return accepted;
  }

 private:
  Log& log_;
};

class LoggingDesktop : public fakes::RecordingDesktop {
 public:
  explicit LoggingDesktop(Log& log) : log_(log) {}
  void set_taskbar_button_visible(bool v) override {
    RecordingDesktop::set_taskbar_button_visible(v);
    log_.push_back(v ? "taskbar shown" : "taskbar hidden");
  }

 private:
  Log& log_;
};

class MainWindowTray : public ::testing::Test {
 protected:
  // Brings the program up to its main window. The returned form belongs to the program, so the
  // reference ends with program.reset().
  app::TForm1& start() {
    program->start();
    program->run();
    return program->main();
  }
  // A right click on the tray icon as the platform reports it.
  void right_click() {
    // The menu opens on the second of the two callbacks: the click test below sends 516 alone and
    // sees nothing shown.
    shell.callback(32868, 516);
    shell.callback(32868, 517);
  }

  // Declaration order matters: the shell and desktop keep references to the log, the services
  // refer to both, and the program, declared last, is destroyed first while all of them still
  // exist.
  Log log;
  fakes::FakeServices fake;
  LoggingShell shell{log};
  LoggingDesktop desktop{log};
  // The logging desktop and shell stand in for the fake's own; the other services come from the
  // fake.
  toolkit::Services services{fake.time,    fake.time, fake.settings, fake.sound,
                             fake.dialogs, desktop,   shell};
  toolkit::Application application{services};
  // Held by pointer so that a test can end the program early and still read the log, shell and
  // settings.
  std::unique_ptr<app::Program> program = std::make_unique<app::Program>(application);
};

TEST_F(MainWindowTray, LoadsInTheLayoutsOrderAsTheWindowIsCreatedAndDeletesAtTheEnd) {
  app::TForm1& form = start();
  // The order is the point: a modify that comes before the first add is refused, the add goes in
  // with an empty tip, the next modify brings the title, and a second add is refused.
  EXPECT_EQ(log, (Log{"modify refused tip ''", "taskbar hidden", "add accepted tip ''",
                      "modify accepted tip 'Tindlewick'", "add refused tip 'Tindlewick'",
                      "taskbar hidden", "taskbar hidden"}));
  // The component's own 16 x 16 icon, not the application's.
  const toolkit::IconImage* icon = form.TaskBar1.Icon().image();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->rgb.width(), 16);
  EXPECT_EQ(icon->rgb.height(), 16);
  // The last shell call is the refused add, and its record already carries the component's icon
  // handle.
  EXPECT_EQ(shell.calls.back().record.u32(toolkit::NotifyRecord::kIcon),
            form.TaskBar1.Icon().handle());
  EXPECT_FALSE(application.icon().empty());
  EXPECT_EQ(form.TaskBar1.PopupMenuRight(), &form.PopupMenu1);
  EXPECT_FALSE(form.TaskBar1.OnTrayClick);
  EXPECT_EQ(form.TaskBar1.PopupMenuLeft(), nullptr);
  EXPECT_EQ(form.TaskBar1.PopupMenuMiddle(), nullptr);
  // Panels list the right button's menu; its options are toggles.
  EXPECT_EQ(shell.menu, &form.PopupMenu1);
  std::vector<std::string> toggles;
  for (const toolkit::MenuItem* item : form.PopupMenu1.items())
    if (item->toggle()) toggles.push_back(item->name());
  EXPECT_EQ(toggles, (std::vector<std::string>{"StayonTOP1", "RealMode1"}));

  // Cleared so that the comparison below sees only what the program's end writes.
  log.clear();
  // Destroys the form too; from here on only the fixture's shell and log may be read.
  program.reset();
  EXPECT_EQ(log, (Log{"delete accepted tip 'Tindlewick'"}));
  EXPECT_FALSE(shell.icon_present);
  EXPECT_FALSE(shell.callback);
  EXPECT_EQ(shell.menu, nullptr);
}

TEST_F(MainWindowTray, RightClickOpensTheContextMenuAtThePointerAndOtherClicksDoNothing) {
  // The presenter takes the place of showing the menu and records the point it was given.
  app::TForm1& form = start();
  std::vector<toolkit::Point> shown;
  form.PopupMenu1.presenter = [&](toolkit::Point p) { shown.push_back(p); };
  // The callback is given no position here, so the expected point can only come from the desktop's
  // cursor.
  desktop.cursor = {640, 470};
  // 517 is left out of this list, as it is the one that opens the menu.
  for (std::uint32_t lparam : {512u, 513u, 514u, 515u, 516u, 518u, 519u, 520u, 521u})
    shell.callback(32868, lparam);
  EXPECT_TRUE(shown.empty());
  right_click();
  EXPECT_EQ(shown, (std::vector<toolkit::Point>{{640, 470}}));
  // The count covers the whole test, so the nine clicks before did not bring the window to the
  // front either.
  EXPECT_EQ(desktop.brought_to_front, 1);
}

TEST_F(MainWindowTray, QuitFromTheTrayMenuEndsTheProgramAsTheCloseMarkDoes) {
  app::TForm1& form = start();
  // Left 310 and top 45 are the values looked for under "l" and "t" below.
  form.set_bounds({310, 45, 99, 168});
  // Plays a user who picks QUIT while the menu is open: the click is delivered from inside the
  // presenter, thus during right_click().
  form.PopupMenu1.presenter = [&](toolkit::Point) {
    application.deliver([&] { form.QUIT1.click(); });
  };
  right_click();
  EXPECT_TRUE(application.terminated());
  // The whole list is compared, so each key must be written once and in this order.
  EXPECT_EQ(fake.settings.written, (std::vector<std::string>{"l", "t", "tancolor", "tyoucolor",
                                                             "byoucolor", "top", "realmode"}));
  EXPECT_EQ(fake.settings.get("l"), fakes::MemorySettingsStore::Value{310});
  EXPECT_EQ(fake.settings.get("t"), fakes::MemorySettingsStore::Value{45});
  // The icon stays until the window is destroyed with the program.
  EXPECT_TRUE(shell.icon_present);
  program.reset();
  EXPECT_FALSE(shell.icon_present);
}

}  // namespace
}  // namespace tray_test
