// The date and time pattern formatter: the date/time text and the elements.
#include "runtime/date_format.h"

#include <gtest/gtest.h>

#include <string>

namespace runtime {
namespace {

LocalDateTime at(int month, int day, int hour, int minute, int second = 0, int year = 2025) {
  return LocalDateTime{year, month, day, hour, minute, second, 0};
}

struct Case {
  const char* pattern;
  LocalDateTime time;
  const char* text;
};

void expect_all(const Case* begin, const Case* end, std::string_view separator = "/") {
  for (const Case* c = begin; c != end; ++c) {
    EXPECT_EQ(format_date_time(c->pattern, c->time, separator), c->text)
        << "pattern " << c->pattern << " at " << c->time.hour << ':' << c->time.minute;
  }
}

TEST(DateTimeText, MatchesTheDocumentedExamples) {
  struct Example {
    LocalDateTime time;
    const char* text;
  };
  const Example examples[] = {
      {at(6, 19, 15, 5), "06/19 PM 3:05."},        {at(1, 1, 0, 7), "01/01 AM 12:07."},
      {at(12, 31, 12, 0), "12/31 PM 12:00."},      {at(4, 4, 9, 30), "04/04 AM 9:30."},
      {at(12, 31, 23, 59), "12/31 PM 11:59."},     {at(1, 1, 0, 0), "01/01 AM 12:00."},
      {at(11, 30, 11, 59, 59), "11/30 AM 11:59."}, {at(2, 9, 1, 0), "02/09 AM 1:00."},
  };
  for (const Example& e : examples) {
    EXPECT_EQ(format_date_time(kDateTimeTextPattern, e.time), e.text);
  }
}

TEST(DateTimeText, DateSeparatorReplacesSlashOnly) {
  const LocalDateTime t = at(6, 19, 15, 5);
  EXPECT_EQ(format_date_time(kDateTimeTextPattern, t, "-"), "06-19 PM 3:05.");
  EXPECT_EQ(format_date_time(kDateTimeTextPattern, t, "."), "06.19 PM 3:05.");
  EXPECT_EQ(format_date_time(kDateTimeTextPattern, t, "年"), "06年19 PM 3:05.");
  // The "/" inside AM/PM belongs to the element, not a separator.
  EXPECT_EQ(format_date_time("am/pm", t, "-"), "pm");
}

TEST(DatePattern, SingleElementsStandAlone) {
  const Case cases[] = {
      {"h", at(1, 1, 0, 0), "0"},
      {"h", at(1, 1, 3, 0), "3"},
      {"h", at(1, 1, 12, 0), "12"},
      {"h", at(1, 1, 15, 0), "15"},
      {"h", at(1, 1, 23, 0), "23"},
      {"hh", at(1, 1, 7, 0), "07"},
      {"n", at(1, 1, 0, 0), "0"},
      {"n", at(1, 1, 0, 5), "5"},
      {"n", at(1, 1, 0, 59), "59"},
      {"nn", at(1, 1, 0, 5), "05"},
      {"s", at(1, 1, 0, 0, 0), "0"},
      {"s", at(1, 1, 0, 0, 9), "9"},
      {"s", at(1, 1, 0, 0, 59), "59"},
      {"ss", at(1, 1, 0, 0, 9), "09"},
      {"am/pm", at(1, 1, 0, 0), "am"},
      {"am/pm", at(1, 1, 11, 59, 59), "am"},
      {"am/pm", at(1, 1, 12, 0), "pm"},
      {"am/pm", at(1, 1, 23, 59), "pm"},
      {"AM/PM", at(1, 1, 3, 0), "AM"},
      {"Am/pM", at(1, 1, 3, 0), "Am"},
      {"Am/pM", at(1, 1, 13, 0), "pM"},
      {"m", at(6, 19, 15, 5), "6"},
      {"mm", at(6, 19, 15, 5), "06"},
      {"d", at(6, 9, 0, 0), "9"},
      {"dd", at(6, 9, 0, 0), "09"},
      {"yyyy", at(1, 1, 0, 0), "2025"},
      {"yy", at(1, 1, 0, 0, 0, 2005), "05"},
      {"yyyy", at(1, 1, 0, 0, 0, 987), "0987"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

TEST(DatePattern, MAfterAnHourElementMeansMinutes) {
  const LocalDateTime t = at(6, 19, 15, 5, 9);
  const Case cases[] = {
      {"h:m", t, "15:5"},
      {"hh:mm:ss", t, "15:05:09"},
      {"h\"時\"mm", t, "15時05"},  // quoted text is skipped
      {"h x mm", t, "15 x 05"},    // so are other characters
      {"mm h", t, "06 15"},
      {"h d mm", t, "15 19 06"},  // another element in between: month again
      {"h n m", t, "15 5 6"},
      {"h mm mm", t, "15 05 06"},  // only the first m after the hour
      {"H:MM", t, "15:05"},        // elements in any case
  };
  expect_all(std::begin(cases), std::end(cases));
}

TEST(DatePattern, TwelveHourClockWhenAnAmPmElementIsInReach) {
  const Case cases[] = {
      {"am/pm h", at(1, 1, 15, 0), "pm 3"},
      {"h am/pm", at(1, 1, 15, 0), "3 pm"},
      {"h am/pm", at(1, 1, 0, 0), "12 am"},
      {"h am/pm", at(1, 1, 12, 0), "12 pm"},
      {"hh am/pm", at(1, 1, 9, 0), "09 am"},
      {"hh am/pm", at(1, 1, 0, 0), "12 am"},
      {"h h am/pm", at(1, 1, 15, 0), "15 3 pm"},     // am/pm only after the next hour
      {"am/pm h h", at(1, 1, 15, 0), "pm 3 3"},      // earlier am/pm holds for every hour
      {"h \"am/pm\"", at(1, 1, 15, 0), "15 am/pm"},  // quoted: not an element
      {"h 'am/pm'", at(1, 1, 15, 0), "15 am/pm"},
      {"h am/pm mm", at(6, 19, 15, 5), "3 pm 06"},  // am/pm ends the hour's reach for m
      {"h a/p", at(1, 1, 15, 0), "3 p"},
      {"h a/p", at(1, 1, 4, 0), "4 a"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

TEST(DatePattern, LiteralsAndQuotes) {
  const LocalDateTime t = at(6, 19, 15, 5, 9);
  const Case cases[] = {
      {"", t, ""},
      {"\"mm/dd h\"", t, "mm/dd h"},
      {"'mm' \"dd\"", t, "mm dd"},
      {"\"it's\"", t, "it's"},  // the other quote inside is plain text
      {"\"\"", t, ""},
      {"mm \"open", t, "06 open"},  // an unclosed quote runs to the end
      {"m月d日", t, "6月19日"},     // other characters copied unchanged
      {"h:nn.", t, "15:05."},
      {"x!?", t, "x!?"},
      {"a", t, "a"},  // "a" alone is no am/pm element
  };
  expect_all(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace runtime
