// The event list editor's layout, loading at start-up and storing on "OK".
#include "companion/event_editor.h"

#include <optional>
#include <string>

#include "resources/resources.h"
#include "runtime/error.h"
#include "toolkit/dialog_placement.h"
#include "toolkit/settings_names.h"
#include "toolkit/settings_store.h"

namespace companion {

namespace {

constexpr int kNameCol = 0;
constexpr int kDateCol = 1;

using toolkit::setting_names::event_date;
using toolkit::setting_names::event_name;

}  // namespace

void lay_out_event_grid(toolkit::StringGrid& grid) {
  grid.set_col_width(kNameCol, 74);
  grid.set_col_width(kDateCol, 40);
  grid.set_row_height(14);
  grid.flat = true;
  grid.font = toolkit::Font{.pixel_height = 12};
}

TForm4::TForm4(toolkit::Application& app, const toolkit::Form& main_window)
    : toolkit::Form(app, "Form4"),
      Image1(*this, "Image1", {0, 0, 150, 100}),
      Grid1(*this, "Grid1", {8, 27, 134, 49}, 2, 7),
      SpeedButton2(*this, "SpeedButton2", {88, 77, 54, 17}),
      main_window_(main_window) {
  set_caption("Form4");
  set_bounds({0, 0, 150, 100});
  set_stay_on_top(true);
  font = toolkit::Font{.pixel_height = 12};

  Image1.auto_size = true;
  Image1.set_picture(resources::load_picture("dialog_events.png"));

  lay_out_event_grid(Grid1);
  Grid1.fixed_rows = 1;
  Grid1.fixed_color = toolkit::FixedCellColor::TooltipBackground;
  Grid1.editing_allowed = true;
  Grid1.range_select = true;
  Grid1.vertical_scroll_bar = true;
  Grid1.hint = "月/日は半角でね";

  SpeedButton2.set_caption("OK");
  accessible_name = "記念日の設定";
  Image1.accessible_name = "記念日の設定";
  Grid1.accessible_name = "自分の記念日の一覧";
  SpeedButton2.accessible_name = "OK";
  SpeedButton2.font = toolkit::Font{.pixel_height = 12, .bold = true};
  SpeedButton2.set_glyph(resources::load_picture("button_ok.png"));

  // The grid is the window's only tab stop: typing goes straight into it.
  set_focused(&Grid1);

  on_create = [this] { FormCreate(); };
  on_show = [this] { FormShow(); };
  SpeedButton2.on_click = [this] { SpeedButton1Click(); };
}

void TForm4::FormCreate() {
  row_count = Grid1.row_count();
  set_width(Image1.width());
  set_height(Image1.height());
  load_rows();
}

// A value of the wrong type leaves its cell empty and is reported once, after
// the other rows are in; otherwise the next "OK" would store empty rows over
// the user's events.
void TForm4::load_rows() {
  std::optional<runtime::Error> first_failure;
  bool row1_stored = false;
  toolkit::SettingsStore& store = application().services().settings;
  if (store.open_existing(toolkit::kSettingsKey)) {
    toolkit::OpenKey key(store);
    row1_stored = store.value_exists(event_name(1)) || store.value_exists(event_date(1));
    for (int row = 0; row < row_count; ++row) {
      for (const auto& [col, value] :
           {std::pair{kNameCol, event_name(row)}, std::pair{kDateCol, event_date(row)}}) {
        try {
          Grid1.set_cell(col, row, store.read_string(value));
        } catch (const runtime::Error& e) {
          if (!first_failure) first_failure = e;
        }
      }
    }
  }
  Grid1.set_cell(kNameCol, 0, "イベント");
  Grid1.set_cell(kDateCol, 0, "月/日");
  // The first start offers New Year's Day; a saved row 1 is the user's own.
  if (!row1_stored) {
    Grid1.set_cell(kNameCol, 1, "お正月");
    Grid1.set_cell(kDateCol, 1, "1/1");
  }
  if (first_failure) throw *first_failure;
}

void TForm4::FormShow() {
  toolkit::place_dialog(*this, main_window_);
}

void TForm4::SpeedButton1Click() {
  // A cell still being edited counts as typed.
  Grid1.end_edit(true);
  try {
    store_rows();
  } catch (const runtime::Error&) {
    // The window closes either way; the grid keeps the edits for a later "OK".
    close();
    throw;
  }
  close();
}

void TForm4::store_rows() {
  toolkit::SettingsStore& store = application().services().settings;
  // A key that did not open makes the first write fail, which is the report.
  store.open_or_create(toolkit::kSettingsKey);
  toolkit::OpenKey key(store);
  for (int row = 0; row < row_count; ++row) {
    store.write_string(event_name(row), Grid1.cell(kNameCol, row));
    store.write_string(event_date(row), Grid1.cell(kDateCol, row));
  }
  key.close();
}

}  // namespace companion
