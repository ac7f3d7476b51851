// The event list editor on the fakes: loading, placement, "OK" and its failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "fake_services.h"

namespace app_test {
namespace {

using fakes::MemorySettingsStore;

class EventEditor : public MainWindow {
 protected:
  // Sets main_form, which is null until this call. Stored rows have to be in place by now, since
  // the grid is loaded during start-up and not when the editor is opened.
  companion::TForm4& start_editor() {
    main_form = &start();
    return program.event_editor();
  }
  // The grid, row by row: name, date.
  std::vector<std::pair<std::string, std::string>> rows() const {
    std::vector<std::pair<std::string, std::string>> out;
    // The const is cast away only to reach the grid; the loop below just reads cells.
    auto& grid = const_cast<app::Program&>(program).event_editor().Grid1;
    // Row 0 is the header, so the result starts with kHeader and event row n is at index n.
    for (int row = 0; row < grid.row_count(); ++row)
      out.emplace_back(grid.cell(0, row), grid.cell(1, row));
    return out;
  }
  // What the main window's close stores, so that its start-up reads cleanly.
  void store_main_window_values() {
    for (const char* name : {"l", "t", "tancolor", "tyoucolor", "byoucolor", "top", "realmode"})
      fake.settings.set(name, std::int32_t{0});
  }
  // Takes whole setting values rather than strings, so a test can also store a type the editor
  // does not accept.
  void store_row(int n, MemorySettingsStore::Value name, MemorySettingsStore::Value date) {
    fake.settings.set("event" + std::to_string(n), std::move(name));
    fake.settings.set("date" + std::to_string(n), std::move(date));
  }
  // The markers keep a missing value and one of another type apart from a stored empty text, which
  // comes back as "".
  std::string stored_text(const std::string& name) const {
    const auto value = fake.settings.get(name);
    if (!value) return "(missing)";
    if (auto* text = std::get_if<std::string>(&*value)) return *text;
    return "(not a text)";
  }
  app::TForm1* main_form = nullptr;
};

using Rows = std::vector<std::pair<std::string, std::string>>;
const std::pair<std::string, std::string> kHeader{"イベント", "月/日"};
const std::pair<std::string, std::string> kEmpty{"", ""};

TEST_F(EventEditor, FirstRunShowsNewYearAndOkStoresAllFourteenValuesInOrder) {
  companion::TForm4& editor = start_editor();
  EXPECT_EQ(application.forms(),
            (std::vector<toolkit::Form*>{main_form, &editor, &program.alarm_dialog(),
                                         &program.countdown_dialog()}));
  EXPECT_FALSE(editor.visible());
  EXPECT_EQ(editor.bounds().width, 150);
  EXPECT_EQ(editor.bounds().height, 100);
  EXPECT_EQ(editor.row_count, 7);
  // The window has not been opened yet, so these rows come from start-up alone.
  EXPECT_EQ(rows(), (Rows{kHeader, {"お正月", "1/1"}, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}));
  EXPECT_TRUE(error_texts().empty());

  deliver([&] { main_form->OwnEvents1.click(); });
  ASSERT_TRUE(editor.visible());
  deliver([&] { editor.SpeedButton2.click(); });
  EXPECT_FALSE(editor.visible());
  // Compared in order: name before date for each of the 7 rows, header row 0 included, which gives
  // 14 writes.
  EXPECT_EQ(
      fake.settings.written,
      (std::vector<std::string>{"event0", "date0", "event1", "date1", "event2", "date2", "event3",
                                "date3", "event4", "date4", "event5", "date5", "event6", "date6"}));
  EXPECT_EQ(stored_text("event0"), "イベント");
  EXPECT_EQ(stored_text("date0"), "月/日");
  EXPECT_EQ(stored_text("event1"), "お正月");
  EXPECT_EQ(stored_text("date1"), "1/1");
  // Empty cells are written as empty texts instead of being skipped.
  EXPECT_EQ(stored_text("event6"), "");
  EXPECT_EQ(stored_text("date6"), "");
  EXPECT_FALSE(fake.settings.is_open());
}

TEST_F(EventEditor, ShowsUpAndLeftOfTheMainWindowAndStaysPutWhileVisible) {
  companion::TForm4& editor = start_editor();
  main_form->set_bounds({300, 200, 99, 168});
  deliver([&] { main_form->OwnEvents1.click(); });
  // The editor opens 70 left of and 30 above the main window: 300 - 70 = 230 and 200 - 30 = 170.
  EXPECT_EQ(editor.left(), 230);
  EXPECT_EQ(editor.top(), 170);
  main_form->set_bounds({20, 10, 99, 168});
  deliver([&] { main_form->OwnEvents1.click(); });
  // A click while the editor is visible does not place it again, although the main window has
  // moved.
  EXPECT_EQ(editor.left(), 230);
  deliver([&] { editor.SpeedButton2.click(); });
  deliver([&] { main_form->OwnEvents1.click(); });
  // Reopened after closing, it is placed anew: 20 - 70 and 10 - 30 are both negative, so each is
  // held at 0.
  EXPECT_EQ(editor.left(), 0);
  EXPECT_EQ(editor.top(), 0);
}

TEST_F(EventEditor, ASavedRowOneIsShownAfterARestartAndKeptByTheNextOk) {
  struct Case {
    const char* label;
    std::optional<std::string> name, date;  // nothing: not stored
    std::pair<std::string, std::string> row1;
  };
  // New Year fills row 1 only if neither of its values is stored. A stored empty text counts as
  // stored, so a row the user has emptied stays empty after a restart.
  const Case cases[] = {
      {"both stored", "誕生日", "3/9", {"誕生日", "3/9"}},
      {"stored empty", "", "", kEmpty},
      {"only the date", std::nullopt, "3/9", {"", "3/9"}},
      {"neither stored", std::nullopt, std::nullopt, {"お正月", "1/1"}},
  };
  for (const Case& c : cases) {
    // Each case needs its own services, application and program, because the rows are read at
    // start-up.
    fakes::FakeServices services;
    toolkit::Services bundle = services.services;
    services.settings.set("l", std::int32_t{200});  // the key exists
    if (c.name) services.settings.set("event1", *c.name);
    if (c.date) services.settings.set("date1", *c.date);
    toolkit::Application app{bundle};
    app::Program started{app};
    started.start();
    auto& grid = started.event_editor().Grid1;
    EXPECT_EQ(std::pair(grid.cell(0, 1), grid.cell(1, 1)), c.row1) << c.label;
    // "OK" writes back what the grid shows, so in the last case the default New Year row becomes a
    // stored one.
    app.deliver([&] { started.event_editor().SpeedButton2.click(); });
    EXPECT_EQ(services.settings.get("event1"), MemorySettingsStore::Value{c.row1.first}) << c.label;
    EXPECT_EQ(services.settings.get("date1"), MemorySettingsStore::Value{c.row1.second}) << c.label;
  }
}

TEST_F(EventEditor, AValueOfTheWrongTypeLeavesOnlyItsCellEmpty) {
  store_main_window_values();
  store_row(1, std::string("誕生日"), std::string("3/9"));
  // Only the name has a wrong type; the date beside it must still load.
  store_row(2, MemorySettingsStore::Other{}, std::string("5/5"));
  // An Expand value is accepted as text and shown as "8/1".
  store_row(3, std::string("旅行"), MemorySettingsStore::Expand{"8/1"});
  store_row(6, std::string("記念日"), std::string("11/22"));
  start_editor();
  EXPECT_EQ(rows(), (Rows{kHeader,
                          {"誕生日", "3/9"},
                          {"", "5/5"},
                          {"旅行", "8/1"},
                          kEmpty,
                          kEmpty,
                          {"記念日", "11/22"}}));
  // Exactly one message: rows 4 and 5 are not stored at all, and missing values are not reported.
  EXPECT_EQ(error_texts(), std::vector<std::string>{"'event2' のﾃﾞｰﾀ型が不正です."});
  EXPECT_FALSE(fake.settings.is_open());
}

TEST_F(EventEditor, OkStoresTheCellStillBeingEdited) {
  companion::TForm4& editor = start_editor();
  deliver([&] { main_form->OwnEvents1.click(); });
  ASSERT_FALSE(editor.Grid1.begin_edit(0, 0));  // the header is fixed
  ASSERT_TRUE(editor.Grid1.begin_edit(0, 3));
  editor.Grid1.set_edit_text("旅行");
  // Moving on to another cell keeps the text typed in the first; the date cell is still open when
  // "OK" is clicked.
  ASSERT_TRUE(editor.Grid1.begin_edit(1, 3));
  editor.Grid1.set_edit_text("8/1");
  deliver([&] { editor.SpeedButton2.click(); });
  EXPECT_FALSE(editor.Grid1.editing());
  EXPECT_EQ(stored_text("event3"), "旅行");
  EXPECT_EQ(stored_text("date3"), "8/1");
}

TEST_F(EventEditor, ARefusedWriteIsReportedTheWindowClosesAndTheEditsStay) {
  companion::TForm4& editor = start_editor();
  deliver([&] { main_form->OwnEvents1.click(); });
  editor.Grid1.set_cell(0, 2, "旅行");
  fake.settings.read_only = true;
  deliver([&] { editor.SpeedButton2.click(); });
  EXPECT_FALSE(editor.visible());
  // Saving stops at the first refused value, so a read-only store gives one message and not
  // fourteen.
  EXPECT_EQ(error_texts(), std::vector<std::string>{"'event0' の設定に失敗しました."});
  EXPECT_EQ(editor.Grid1.cell(0, 2), "旅行");
  EXPECT_FALSE(fake.settings.is_open());
  // A later "OK" stores them.
  fake.settings.read_only = false;
  deliver([&] { main_form->OwnEvents1.click(); });
  deliver([&] { editor.SpeedButton2.click(); });
  EXPECT_EQ(stored_text("event2"), "旅行");

  // Refused halfway: none of the fourteen values is stored, not even the
  // ones before, so the list never holds half of one OK and half of another.
  editor.Grid1.set_cell(0, 2, "帰省");
  // date4 is the tenth value in writing order, so event2, the fifth, comes before the refusal.
  fake.settings.refuse_write("date4");
  deliver([&] { main_form->OwnEvents1.click(); });
  deliver([&] { editor.SpeedButton2.click(); });
  EXPECT_FALSE(editor.visible());
  // The message from the read-only attempt is still in the list, so only the last one is compared.
  EXPECT_EQ(error_texts().back(), "'date4' の設定に失敗しました.");
  // Still the text of the last successful "OK", not the newer edit.
  EXPECT_EQ(stored_text("event2"), "旅行");
  EXPECT_FALSE(fake.settings.is_open());
}

}  // namespace
}  // namespace app_test
