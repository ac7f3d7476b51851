// Fuzz target: the stored event dates of the anniversary fill, row texts of any kind, any year.
#include <cstdlib>
#include <string>

#include "companion/anniversary.h"
#include "fuzz_input.h"
#include "memory_settings_store.h"
#include "runtime/error.h"

namespace {

// Both 1 January and 31 December count as inside the year.
bool in_year(runtime::DateTime date, int year) {
  const int day = runtime::day_number(date);
  return day >= runtime::day_number(runtime::encode_date(year, 1, 1)) &&
         day <= runtime::day_number(runtime::encode_date(year, 12, 31));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  runtime::LocalDateTime today;
  today.year = in.in_range(1, 9999);
  today.month = in.in_range(1, 12);
  today.day = in.in_range(1, runtime::days_in_month(today.year, today.month));
  const int row_count = in.in_range(0, 9);

  // One text alone, as parse_stored_date sees it.
  const std::string first = in.line();
  try {
    const auto date = companion::parse_stored_date(first, today.year);
    // A text with a slash must give a date or throw; one without a slash must not throw. A date
    // that comes back must lie in the given year.
    if (date && !in_year(*date, today.year)) std::abort();
    if (!date && first.find('/') != std::string::npos) std::abort();
  } catch (const runtime::Error&) {
    if (first.find('/') == std::string::npos) std::abort();
  }

  // The whole list as stored: rows 0..6 of names and dates, some of another type.
  fakes::MemorySettingsStore settings;
  settings.create_key();
  for (int n = 0; n <= 6 && !in.empty(); ++n) {
    const std::uint8_t kind = in.byte();
    const std::string name = in.line();
    const std::string date = in.line();
    // The kind byte picks what is stored: a multiple of 7 leaves the name out, a multiple of 5
    // leaves the date out, and remainder 1 by 5 stores a date of another type. So 35 stores
    // neither, and 21 only a date of another type.
    if (kind % 7 != 0) settings.set("event" + std::to_string(n), name);
    if (kind % 5 == 1) {
      settings.set("date" + std::to_string(n), fakes::MemorySettingsStore::Other{});
    } else if (kind % 5 != 0) {
      settings.set("date" + std::to_string(n), date);
    }
  }
  companion::AnniversaryTable table = companion::builtin_anniversaries(today.year);
  // Copied before the fill, to show which rows it changed.
  const companion::AnniversaryTable builtins = table;
  companion::fill_user_events(table, settings, row_count, today.year);
  for (int i = 0; i < companion::kTableSize; ++i) {
    // The fill may touch row_count - 1 rows: 4 allows three, while 0 and 1 both allow none.
    const bool user_row = i >= companion::kFirstUserEntry &&
                          i < companion::kFirstUserEntry - 1 + std::max(row_count, 1);
    if (!user_row && table[i] != builtins[i]) std::abort();
    if (table[i].date && !in_year(*table[i].date, today.year)) std::abort();
  }
  const auto answer = companion::next_anniversary(today, settings, row_count);
  // No answer is a missing text, never an empty one.
  if (answer.text && answer.text->empty()) std::abort();
  // The lookup must leave the settings closed when it returns.
  if (settings.is_open()) std::abort();
  return 0;
}
