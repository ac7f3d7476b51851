// The next anniversary: the user's stored events, the search and the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "companion/anniversary_table.h"
#include "runtime/datetime.h"
#include "runtime/error.h"
#include "toolkit/settings_store.h"

namespace companion {

// The date a stored `date`N text names in `year`: month before the first
// "/", day in the (at most) 8 characters after it, each by the integer text
// rule. Nothing for an empty text or one without "/". Throws runtime::Error:
// the integer error (day text checked first) or the date error.
std::optional<runtime::DateTime> parse_stored_date(std::string_view text, int year);

// Puts the user rows 1 .. row_count - 1 of the stored event list into the
// table. A row that fails (a text that is not an integer, no such date in
// `year`, a value of the wrong type) takes no part; the others still do. The
// result is the first row's failure, if any. A key that cannot be opened
// adds nothing and is no failure.
std::optional<runtime::Error> fill_user_events(AnniversaryTable& table,
                                               toolkit::SettingsStore& settings, int row_count,
                                               int year);

struct Nearest {
  int index;
  int days;
  friend bool operator==(const Nearest&, const Nearest&) = default;
};

// The entry nearest on or after day `today` and less than a year away; on a
// tie the lower index wins. Entries without a date are passed over; nothing
// wraps to next year.
std::optional<Nearest> find_nearest(const AnniversaryTable& table, int today);

// "今日は<name>" on the day itself, else "<name>まで<days>日".
std::string anniversary_text(std::string_view name, int days);

struct AnniversaryAnswer {
  // Nothing when no entry qualifies.
  std::optional<std::string> text;
  std::optional<runtime::Error> failure;
};

// The whole computation for the date `today`: built-in days of its year, the
// stored event list, the search, the text.
AnniversaryAnswer next_anniversary(const runtime::LocalDateTime& today,
                                   toolkit::SettingsStore& settings, int row_count);

}  // namespace companion
