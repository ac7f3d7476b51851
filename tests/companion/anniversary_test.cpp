// Next anniversary: built-in days by year, stored dates, the search and the text.
#include "companion/anniversary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fakes/memory_settings_store.h"

namespace companion {
namespace {

using fakes::MemorySettingsStore;
using runtime::LocalDateTime;

// Counts the header, so it is an exclusive bound: rows 1 to 6 are read.
constexpr int kRows = 7;
// The message quotes the rejected text as it stands, here with its trailing blank.
constexpr const char* kNotInteger5 = "'5 ' は整数ではありません";
// The error for numbers that convert but do not form a date, such as 2/30.
constexpr const char* kBadDate = "日付に変換できない値が渡されました";

// Noon rather than midnight: the whole-day counts in the tables hold only if the time of day is
// left out of the difference.
LocalDateTime day(int y, int m, int d) {
  return {y, m, d, 12, 0, 0, 0};
}

// Turns a missing error into a fixed text, so that one comparison covers both "no failure" and
// "this failure".
std::string message_of(const std::optional<runtime::Error>& e) {
  return e ? std::string(e->message()) : "(none)";
}

// The stored event list, rows 1..6: {date, name}.
using Rows = std::map<int, std::pair<MemorySettingsStore::Value, MemorySettingsStore::Value>>;

MemorySettingsStore stored(const Rows& rows) {
  MemorySettingsStore store;
  // As the editor stores it: the header row comes first.
  store.set("event0", std::string("イベント"));
  store.set("date0", std::string("月/日"));
  // Rows not in the map get no values at all, so the search also meets absent rows, not just rows
  // stored with empty texts.
  for (const auto& [n, row] : rows) {
    store.set("date" + std::to_string(n), row.first);
    store.set("event" + std::to_string(n), row.second);
  }
  return store;
}

// Drops the failure part of the answer, so it suits tests that have no stored rows. A missing text
// becomes "(none)".
std::string text_on(const LocalDateTime& today, MemorySettingsStore& store) {
  return next_anniversary(today, store, kRows).text.value_or("(none)");
}

TEST(Anniversary, BuiltInDaysInAYearBeforeTheLawChanges) {
  MemorySettingsStore none;
  // Counts run to the next entry not yet past: 1 January to 14 February is 30 + 14 = 44 days. On
  // 21 July the marine day of the 20th is over, so the answer is 15 September, 10 + 31 + 15 = 56
  // days.
  const std::pair<LocalDateTime, std::string> cases[] = {
      {day(1999, 1, 1), "バレンタインまで44日"}, {day(1999, 2, 14), "今日はバレンタイン"},
      {day(1999, 5, 6), "七夕まで62日"},         {day(1999, 7, 21), "敬老の日まで56日"},
      {day(1999, 12, 26), "大晦日まで5日"},      {day(1999, 12, 31), "今日は大晦日"},
      {day(1999, 12, 20), "天皇誕生日まで3日"},  {day(1999, 10, 9), "体育の日まで1日"},
      {day(1999, 7, 19), "海の日まで1日"},       {day(1999, 4, 28), "みどりの日まで1日"},
      {day(1999, 9, 14), "敬老の日まで1日"},     {day(1999, 12, 24), "X'masまで1日"},
  };
  for (const auto& [today, text] : cases)
    EXPECT_EQ(text_on(today, none), text) << today.year << "-" << today.month << "-" << today.day;
}

TEST(Anniversary, BuiltInDaysFollowTheHolidayLawOfTheYear) {
  MemorySettingsStore none;
  // Rows that share a day but not a year isolate the rule. From 1 September, 2002 gives the fixed
  // 15th (14 days), while 2004 gives the third Monday, the 20th (19 days). On 1 October 2020 the
  // sports day has already passed in July, so Halloween is next, 30 days away.
  const std::pair<LocalDateTime, std::string> cases[] = {
      // Third Monday of September from 2003 (2026: the 21st).
      {day(2026, 9, 1), "敬老の日まで20日"},
      {day(2002, 9, 1), "敬老の日まで14日"},
      {day(2004, 9, 1), "敬老の日まで19日"},
      // No emperor's birthday in December from 2019; 23 February from 2020.
      {day(2026, 12, 15), "X'masまで10日"},
      {day(2019, 12, 20), "X'masまで5日"},
      {day(2018, 12, 20), "天皇誕生日まで3日"},
      {day(2019, 2, 20), "ひなまつりまで11日"},
      {day(2026, 2, 20), "天皇誕生日まで3日"},
      {day(2020, 2, 23), "今日は天皇誕生日"},
      // Marine day: 20 July until 2002, third Monday from 2003, moved in 2020/21.
      {day(2002, 7, 8), "海の日まで12日"},
      {day(2003, 7, 8), "海の日まで13日"},
      {day(2026, 7, 8), "海の日まで12日"},
      {day(2020, 7, 8), "海の日まで15日"},
      {day(2021, 7, 8), "海の日まで14日"},
      // Sports day: 10 October until 1999, second Monday from 2000, renamed
      // from 2020 and moved to July in 2020 and 2021.
      {day(1999, 10, 1), "体育の日まで9日"},
      {day(2000, 10, 1), "体育の日まで8日"},
      {day(2019, 10, 1), "体育の日まで13日"},
      {day(2026, 10, 1), "スポーツの日まで11日"},
      {day(2020, 7, 24), "今日はスポーツの日"},
      {day(2021, 7, 23), "今日はスポーツの日"},
      {day(2020, 10, 1), "ハロウィンまで30日"},
      // Greenery day: 29 April until 2006, 4 May from 2007.
      {day(2006, 4, 28), "みどりの日まで1日"},
      {day(2007, 4, 28), "憲法記念日まで5日"},
      {day(2007, 5, 4), "今日はみどりの日"},
  };
  for (const auto& [today, text] : cases)
    EXPECT_EQ(text_on(today, none), text) << today.year << "-" << today.month << "-" << today.day;
}

TEST(Anniversary, TheTableKeepsItsSixteenEntriesInOrder) {
  // One year under the older rules, the one without an emperor's birthday, one with moved days,
  // and one after them.
  for (int year : {1999, 2019, 2020, 2026}) {
    const AnniversaryTable table = builtin_anniversaries(year);
    EXPECT_EQ(table[0].name, "バレンタイン");
    EXPECT_EQ(table[9].name, year >= 2020 ? "スポーツの日" : "体育の日");
    EXPECT_EQ(table[13].name, "天皇誕生日");
    // In 2019 the entry stays in its place without a date. Leaving it out would shift the entries
    // after it.
    EXPECT_EQ(table[13].date.has_value(), year != 2019) << year;
    EXPECT_EQ(table[14].name, "X'mas");
    EXPECT_EQ(table[15].date, runtime::encode_date(year, 12, 31));
    // The slots behind the built-in entries must come back as default values.
    for (int i = kBuiltinCount; i < kTableSize; ++i) EXPECT_EQ(table[i], Kinen{}) << i;
  }
}

// The date a stored text gives, and the error's message or "(none)".
std::pair<std::optional<runtime::DateTime>, std::string> parsed(std::string_view text, int year) {
  // Gives the table three outcomes to compare: a date with "(none)", no date with "(none)" for a
  // text that is passed over, and no date with a message for a thrown error.
  try {
    return {parse_stored_date(text, year), "(none)"};
  } catch (const runtime::Error& e) {
    return {std::nullopt, std::string(e.message())};
  }
}

TEST(StoredDate, FormsAndTheirErrors) {
  struct Case {
    const char* text;
    int year;
    std::optional<std::pair<int, int>> date;  // month, day
    const char* error;                        // nullptr: none
  };
  // A leading "$" marks hexadecimal, so "$c/$1F" is month 12, day 31. Blanks are accepted before a
  // number but not after it. The day text "123456789" is cut to 12345678, which is an integer but
  // no day, so the error is the date's and not the integer's.
  const Case cases[] = {
      {"1/5", 2026, {{1, 5}}, nullptr},
      {" 1/ 5", 2026, {{1, 5}}, nullptr},
      {"1/05", 2026, {{1, 5}}, nullptr},
      {"$c/$1F", 2026, {{12, 31}}, nullptr},
      {"1/5 ", 2026, {}, kNotInteger5},
      {"1 /5", 2026, {}, "'1 ' は整数ではありません"},
      // The day text is everything after the first "/", checked first.
      {"1/1/2000", 2026, {}, "'1/2000' は整数ではありません"},
      {"x/y", 2026, {}, "'y' は整数ではありません"},
      {"3/", 2026, {}, "'' は整数ではありません"},
      {"/5", 2026, {}, "'' は整数ではありません"},
      {"５/５", 2026, {}, "'５' は整数ではありません"},
      // At most 8 characters of day text, counted as characters, not bytes.
      {"1/123456789", 2026, {}, kBadDate},
      {"1/５５５５５５５５５", 2026, {}, "'５５５５５５５５' は整数ではありません"},
      {"2/29", 2024, {{2, 29}}, nullptr},
      {"2/29", 2026, {}, kBadDate},
      {"2/30", 2024, {}, kBadDate},
      {"13/1", 2026, {}, kBadDate},
      {"0/5", 2026, {}, kBadDate},
      // No "/": passed over without a word.
      {"", 2026, {}, nullptr},
      {"5／5", 2026, {}, nullptr},
      {"5月5日", 2026, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto [got, error] = parsed(c.text, c.year);
    EXPECT_EQ(error, c.error ? c.error : "(none)");
    if (c.date) {
      // An empty optional is unequal to any date, so a text wrongly passed over fails here too.
      EXPECT_EQ(got, runtime::encode_date(c.year, c.date->first, c.date->second));
    } else {
      // The streamed *got is evaluated only when the expectation fails, which is exactly when
      // there is a value to read.
      EXPECT_FALSE(got.has_value()) << *got;
    }
  }
}

TEST(Anniversary, UserEventsTakePartBesideTheBuiltInDays) {
  using R = Rows;
  struct Case {
    const char* label;
    R rows;
    LocalDateTime today;
    std::string text;
  };
  const std::string s = "";
  // In the tie cases both dates are equally far away, so only the order of preference decides the
  // name. In "nothing wraps", 1/5 is one day past on 6 January and is not taken as next year's:
  // the answer is 14 February, 25 + 14 = 39 days.
  const Case cases[] = {
      {"row 1 as first stored", {{1, {"1/1", "お正月"}}}, day(1999, 1, 1), "今日はお正月"},
      {"row 1 as first stored, next day",
       {{1, {"1/1", "お正月"}}},
       day(1999, 1, 2),
       "バレンタインまで43日"},
      {"a built-in day wins a tie", {{1, {"12/25", "誕生日"}}}, day(1999, 12, 24), "X'masまで1日"},
      {"a built-in day wins on the day",
       {{1, {"12/25", "誕生日"}}},
       day(1999, 12, 25),
       "今日はX'mas"},
      {"nothing wraps to next year",
       {{1, {"1/5", "誕生日"}}},
       day(2026, 1, 6),
       "バレンタインまで39日"},
      {"new year's eve always wins", {{1, {"12/31", "誕生日"}}}, day(2026, 12, 31), "今日は大晦日"},
      {"empty rows are passed over",
       {{1, {s, s}}, {2, {s, s}}, {3, {"1/20", "誕生日"}}},
       day(2026, 1, 10),
       "誕生日まで10日"},
      {"a date without a name can win", {{2, {"1/20", s}}}, day(2026, 1, 10), "まで10日"},
      {"and does not end the scan",
       {{1, {"1/20", s}}, {2, {"1/15", "誕生日"}}},
       day(2026, 1, 10),
       "誕生日まで5日"},
      {"a row without '/' is passed over",
       {{1, {"1月12日", "誕生日"}}, {2, {"1/15", "旅行"}}},
       day(2026, 1, 10),
       "旅行まで5日"},
      {"expandable texts count",
       {{6, {MemorySettingsStore::Expand{"1/11"}, "誕生日"}}},
       day(2026, 1, 10),
       "誕生日まで1日"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, because next_anniversary takes the store by non-const reference
    // and its open state is checked afterwards.
    MemorySettingsStore store = stored(c.rows);
    const AnniversaryAnswer answer = next_anniversary(c.today, store, kRows);
    EXPECT_EQ(answer.text.value_or("(none)"), c.text) << c.label;
    EXPECT_FALSE(answer.failure) << c.label << ": " << message_of(answer.failure);
    // The search must leave the store closed when it returns.
    EXPECT_FALSE(store.is_open()) << c.label;
  }
}

// Text and failure are separate parts of the answer: a bad row sets the failure and drops out,
// while the scan goes on to the later rows.
TEST(Anniversary, ABadRowIsReportedAndTheOthersStillAnswer) {
  struct Case {
    const char* label;
    Rows rows;
    LocalDateTime today;
    std::string text;
    std::string failure;
  };
  const MemorySettingsStore::Value other = MemorySettingsStore::Other{};
  // 2/29 fails in 2026, and row 2 still answers with 15 - 10 = 5 days; in 2028 the same row is
  // valid, 29 - 24 = 5. With two bad rows the messages differ, which shows that the first is kept.
  // A name of the wrong type costs its row even a good date: 1/2 would be nearer than the 1/3 that
  // wins.
  const Case cases[] = {
      {"leap-day birthday in 2026",
       {{1, {"2/29", "誕生日"}}, {2, {"1/15", "旅行"}}},
       day(2026, 1, 10),
       "旅行まで5日",
       kBadDate},
      {"leap-day birthday in 2028",
       {{1, {"2/29", "誕生日"}}},
       day(2028, 2, 24),
       "誕生日まで5日",
       "(none)"},
      {"not an integer",
       {{3, {"1/5 ", "旅行"}}},
       day(2026, 1, 1),
       "バレンタインまで44日",
       kNotInteger5},
      {"the first bad row is named",
       {{2, {"1/5 ", "a"}}, {4, {"2/30", "b"}}},
       day(2026, 1, 1),
       "バレンタインまで44日",
       kNotInteger5},
      {"a date of the wrong type",
       {{2, {other, "a"}}, {3, {"1/3", "旅行"}}},
       day(2026, 1, 1),
       "旅行まで2日",
       "'date2' のﾃﾞｰﾀ型が不正です"},
      {"a name of the wrong type",
       {{2, {"1/2", other}}, {3, {"1/3", "旅行"}}},
       day(2026, 1, 1),
       "旅行まで2日",
       "'event2' のﾃﾞｰﾀ型が不正です"},
  };
  for (const Case& c : cases) {
    MemorySettingsStore store = stored(c.rows);
    const AnniversaryAnswer answer = next_anniversary(c.today, store, kRows);
    EXPECT_EQ(answer.text.value_or("(none)"), c.text) << c.label;
    EXPECT_EQ(message_of(answer.failure), c.failure) << c.label;
    // The store must be closed on the failure path as well.
    EXPECT_FALSE(store.is_open()) << c.label;
  }
}

TEST(Anniversary, OnlyRowsOneToSixAreRead) {
  // Row 0 is the header ("月/日" would be an integer error); row 7 is past the list.
  MemorySettingsStore store = stored({});
  // At one day away this row would beat the 44 days to 14 February if it were read.
  store.set("date7", std::string("1/2"));
  store.set("event7", std::string("七"));
  const AnniversaryAnswer answer = next_anniversary(day(2026, 1, 1), store, kRows);
  EXPECT_EQ(answer.text, "バレンタインまで44日");
  EXPECT_FALSE(answer.failure) << message_of(answer.failure);
}

TEST(Anniversary, AKeyThatDoesNotOpenLeavesTheBuiltInDays) {
  MemorySettingsStore store = stored({{1, {"1/2", "誕生日"}}});
  // The stored 1/2 would be the nearest day, so the built-in answer shows that no row was used.
  // The failed opening is not reported as a failure either.
  store.fail_open = true;
  const AnniversaryAnswer answer = next_anniversary(day(2026, 1, 1), store, kRows);
  EXPECT_EQ(answer.text, "バレンタインまで44日");
  EXPECT_FALSE(answer.failure);
  // A store that was never written gives the same answer as one that cannot be opened.
  MemorySettingsStore absent;
  EXPECT_EQ(text_on(day(2026, 1, 1), absent), "バレンタインまで44日");
}

TEST(Anniversary, TextAndSearchLimits) {
  EXPECT_EQ(anniversary_text("お正月", 0), "今日はお正月");
  EXPECT_EQ(anniversary_text("大晦日", 5), "大晦日まで5日");
  // An empty name is not replaced; just the fixed part of the text is left.
  EXPECT_EQ(anniversary_text("", 0), "今日は");
  AnniversaryTable table{};
  // Entries hold plain day numbers, so offsets can be added directly. 2026 has 365 days, which
  // makes today + 365 the first of January 2027.
  const int today = runtime::day_number(runtime::encode_date(2026, 1, 1));
  // A year away or more, or before today: no answer.
  table[0] = {today + 365, "a"};
  // One day past; it must not count as the nearest through a negative distance.
  table[1] = {today - 1, "b"};
  // Past the first 50 entries: never looked at.
  table[50] = {today, "c"};
  // Entry 50 is dated today and would win at distance 0 if the search reached it.
  EXPECT_EQ(find_nearest(table, today), std::nullopt);
  table[49] = {today + 364, "d"};
  // The result is the entry's index and the days left. This one sits on both limits: 49 is the
  // last index looked at and 364 the longest distance accepted.
  EXPECT_EQ(find_nearest(table, today), (Nearest{49, 364}));
}

}  // namespace
}  // namespace companion
