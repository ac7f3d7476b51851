// Where each built-in anniversary falls in a given year, as the holiday law moved it.
#include "companion/anniversary_table.h"

#include <climits>
#include <string_view>

namespace companion {

namespace {

// From `from_year` on (until a later rule of the same entry), the entry is
// `name` on month/day, or on the n-th Monday of the month, or has no day.
struct Rule {
  int entry;
  int from_year;
  std::string_view name;
  int month;
  int day;     // fixed day of the month, or 0
  int monday;  // n-th Monday of the month, or 0
};

constexpr int kAlways = INT_MIN;

// Per entry in year order; the last rule that has begun holds.
constexpr Rule kRules[] = {
    {0, kAlways, "バレンタイン", 2, 14, 0},
    {1, kAlways, "ひなまつり", 3, 3, 0},
    {2, kAlways, "ホワイトデー", 3, 14, 0},
    {3, kAlways, "みどりの日", 4, 29, 0},
    {3, 2007, "みどりの日", 5, 4, 0},
    {4, kAlways, "憲法記念日", 5, 3, 0},
    {5, kAlways, "こどもの日", 5, 5, 0},
    {6, kAlways, "七夕", 7, 7, 0},
    {7, kAlways, "海の日", 7, 20, 0},
    {7, 2003, "海の日", 7, 0, 3},
    {7, 2020, "海の日", 7, 23, 0},  // moved for the Olympic Games
    {7, 2021, "海の日", 7, 22, 0},
    {7, 2022, "海の日", 7, 0, 3},
    {8, kAlways, "敬老の日", 9, 15, 0},
    {8, 2003, "敬老の日", 9, 0, 3},
    {9, kAlways, "体育の日", 10, 10, 0},
    {9, 2000, "体育の日", 10, 0, 2},
    {9, 2020, "スポーツの日", 7, 24, 0},  // moved for the Olympic Games
    {9, 2021, "スポーツの日", 7, 23, 0},
    {9, 2022, "スポーツの日", 10, 0, 2},
    {10, kAlways, "ハロウィン", 10, 31, 0},
    {11, kAlways, "文化の日", 11, 3, 0},
    {12, kAlways, "勤労感謝の日", 11, 23, 0},
    {13, kAlways, "天皇誕生日", 12, 23, 0},
    {13, 2019, "天皇誕生日", 0, 0, 0},  // between two reigns: no such day
    {13, 2020, "天皇誕生日", 2, 23, 0},
    {14, kAlways, "X'mas", 12, 25, 0},
    {15, kAlways, "大晦日", 12, 31, 0},
};

// Monday is day number 2 (1 January 1900).
int weekday_from_monday(int day_number) {
  return ((day_number - 2) % 7 + 7) % 7;
}

runtime::DateTime nth_monday(int year, int month, int n) {
  const int first = runtime::day_number(runtime::encode_date(year, month, 1));
  const int first_monday = first + (7 - weekday_from_monday(first)) % 7;
  return first_monday + 7 * (n - 1);
}

}  // namespace

AnniversaryTable builtin_anniversaries(int year) {
  AnniversaryTable table{};
  for (const Rule& rule : kRules) {
    if (rule.from_year > year) continue;
    Kinen& entry = table[rule.entry];
    entry.name = std::string(rule.name);
    if (rule.day > 0)
      entry.date = runtime::encode_date(year, rule.month, rule.day);
    else if (rule.monday > 0)
      entry.date = nth_monday(year, rule.month, rule.monday);
    else
      entry.date.reset();
  }
  return table;
}

}  // namespace companion
