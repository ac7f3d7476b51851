// Reading the stored event list into the table, the nearest-entry search and the text.
#include "companion/anniversary.h"

#include "runtime/integer_text.h"
#include "toolkit/settings_names.h"

namespace companion {

namespace {

// Entries after this one are never looked at.
constexpr int kScanLimit = 50;
// Anything this far away or farther does not count.
constexpr int kFarthest = 365;
constexpr std::size_t kDayTextLength = 8;

// The first `count` characters of UTF-8 text, never splitting one.
std::string_view first_characters(std::string_view text, std::size_t count) {
  // Stops at the lead byte of character count + 1, so the last character kept has all its bytes:
  // with a count of 1, "日" gives 3 bytes. Text with fewer characters comes back whole.
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    const bool starts_character = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (starts_character && seen++ == count) break;
  }
  return text.substr(0, end);
}

}  // namespace

std::optional<runtime::DateTime> parse_stored_date(std::string_view text, int year) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view month_text = text.substr(0, slash);
  const std::string_view day_text = first_characters(text.substr(slash + 1), kDayTextLength);
  // Converted before the month, so when both texts are bad the day's error is the one thrown. Only
  // the first "/" splits: "1/2/3" gives the day text "2/3", which is no integer.
  const int day = runtime::str_to_int(day_text);
  const int month = runtime::str_to_int(month_text);
  return runtime::encode_date(year, month, day);
}

std::optional<runtime::Error> fill_user_events(AnniversaryTable& table,
                                               toolkit::SettingsStore& settings, int row_count,
                                               int year) {
  if (!settings.open_read_only(toolkit::kSettingsKey)) return std::nullopt;
  toolkit::OpenKey key(settings);
  std::optional<runtime::Error> first_failure;
  // Row 0 is the list's header.
  for (int n = 1; n < row_count && kFirstUserEntry - 1 + n < kTableSize; ++n) {
    // Row 1 lands in entry 16, right after the built-in days, and row 48 in entry 63, the last one
    // the loop bound admits.
    Kinen& entry = table[kFirstUserEntry - 1 + n];
    try {
      const auto date =
          parse_stored_date(settings.read_string(toolkit::setting_names::event_date(n)), year);
      if (!date) continue;
      // Read before the entry is assigned: if the name fails, the entry stays without a date and
      // the search passes over it.
      std::string name = settings.read_string(toolkit::setting_names::event_name(n));
      entry = Kinen{date, std::move(name)};
    } catch (const runtime::Error& e) {
      // One bad row, such as 2/29 outside leap years, must not hide the rest.
      if (!first_failure) first_failure = e;
    }
  }
  return first_failure;
}

std::optional<Nearest> find_nearest(const AnniversaryTable& table, int today) {
  std::optional<Nearest> best;
  // Entries 0 to 49 are searched, so user row 34 is the last that can be found, although the table
  // has room for 48.
  for (int i = 0; i < kScanLimit && i < kTableSize; ++i) {
    if (!table[i].date) continue;
    const int days = runtime::day_number(*table[i].date) - today;
    // The strict comparison keeps the earlier entry on a tie. 364 days is the farthest that
    // counts: on 1 January of a leap year, 31 December is 365 days off and is passed over.
    if (days >= 0 && days < (best ? best->days : kFarthest)) best = Nearest{i, days};
  }
  return best;
}

std::string anniversary_text(std::string_view name, int days) {
  if (days == 0) return "今日は" + std::string(name);
  return std::string(name) + "まで" + std::to_string(days) + "日";
}

AnniversaryAnswer next_anniversary(const runtime::LocalDateTime& today,
                                   toolkit::SettingsStore& settings, int row_count) {
  AnniversaryTable table = builtin_anniversaries(today.year);
  AnniversaryAnswer answer;
  // A failed row does not stop the search, so the answer can carry both a text and a failure.
  answer.failure = fill_user_events(table, settings, row_count, today.year);
  const int day = runtime::day_number(runtime::encode_date(today.year, today.month, today.day));
  if (auto nearest = find_nearest(table, day))
    answer.text = anniversary_text(table[nearest->index].name, nearest->days);
  return answer;
}

}  // namespace companion
