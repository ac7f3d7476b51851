// Pattern tokenising and rendering for format_date_time.
#include "runtime/date_format.h"

#include <cstddef>

namespace runtime {

namespace {

// Formats a clock reading in one left-to-right pass over the pattern. next_token cuts off one
// token and moves the position past it, then format_date_time appends that token's text. Two flags
// kept between tokens settle what a token alone cannot tell: whether an "m" is a month or a
// minute, and whether an hour is on the 12-hour clock. For the latter, am_pm_ahead may also look
// ahead with the same tokeniser, so letters inside quotes do not count there either.
enum class Kind {
  kLiteral,  // copied as is (quoted text without its quotes, other characters)
  kDateSeparator,
  kYear2,
  kYear4,
  kMonthOrMinute,  // "m": minute when right after an hour element
  kMonthOrMinute2,
  kDay,
  kDay2,
  kHour,
  kHour2,
  kMinute,
  kMinute2,
  kSecond,
  kSecond2,
  kAmPm,  // text holds the element as written: "AM/PM" or "a/p" in any case
};

// The text is a view into the pattern, so a token must not outlive it; it stays empty where the
// kind says everything.
struct Token {
  Kind kind;
  std::string_view text;
};

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// `word` must be lower case already, as only `s` is folded. `at` must not exceed s.size(), or the
// unsigned subtraction wraps.
bool starts_with_ci(std::string_view s, std::size_t at, std::string_view word) {
  if (s.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (lower(s[at + i]) != word[i]) return false;
  }
  return true;
}

std::size_t run_length(std::string_view s, std::size_t at, std::size_t max) {
  const char c = lower(s[at]);
  std::size_t n = 1;
  while (n < max && at + n < s.size() && lower(s[at + n]) == c) ++n;
  return n;
}

// Must list the same characters next_token has cases for. One missing here is swallowed by a plain
// run; one listed without a case yields an empty token that never advances, and the calling loops
// would not end.
bool is_special(char c) {
  switch (lower(c)) {
    case '"':
    case '\'':
    case '/':
    case 'y':
    case 'm':
    case 'd':
    case 'h':
    case 'n':
    case 's':
    case 'a':
      return true;
    default:
      return false;
  }
}

// Reads the token starting at `at` and moves `at` past it.
Token next_token(std::string_view p, std::size_t& at) {
  const std::size_t start = at;
  const char c = lower(p[at]);
  switch (c) {
    case '"':
    case '\'': {
      // Only the same quote character closes, so "it's" keeps its apostrophe. With no closing
      // quote the rest of the pattern is literal.
      const std::size_t close = p.find(p[start], start + 1);
      const std::size_t end = close == std::string_view::npos ? p.size() : close;
      at = close == std::string_view::npos ? p.size() : close + 1;
      return {Kind::kLiteral, p.substr(start + 1, end - start - 1)};
    }
    case '/':
      ++at;
      return {Kind::kDateSeparator, {}};
    case 'a':
      for (std::string_view word : {std::string_view("am/pm"), std::string_view("a/p")}) {
        if (starts_with_ci(p, start, word)) {
          at += word.size();
          return {Kind::kAmPm, p.substr(start, word.size())};
        }
      }
      // Only the "a" is taken and reading resumes after it, so "am" gives a literal "a" and then a
      // month or minute.
      ++at;
      return {Kind::kLiteral, p.substr(start, 1)};
    case 'y': {
      const std::size_t n = run_length(p, start, p.size());
      at += n;
      return {n <= 2 ? Kind::kYear2 : Kind::kYear4, {}};
    }
    case 'm':
    case 'd':
    case 'h':
    case 'n':
    case 's': {
      const bool two = run_length(p, start, 2) == 2;
      at += two ? 2 : 1;
      switch (c) {
        case 'm':
          return {two ? Kind::kMonthOrMinute2 : Kind::kMonthOrMinute, {}};
        case 'd':
          return {two ? Kind::kDay2 : Kind::kDay, {}};
        case 'h':
          return {two ? Kind::kHour2 : Kind::kHour, {}};
        case 'n':
          return {two ? Kind::kMinute2 : Kind::kMinute, {}};
        default:
          return {two ? Kind::kSecond2 : Kind::kSecond, {}};
      }
    }
    default:
      // Everything else is copied unchanged; take the whole plain run at once.
      while (at < p.size() && !is_special(p[at])) ++at;
      return {Kind::kLiteral, p.substr(start, at - start)};
  }
}

bool is_hour(Kind k) {
  return k == Kind::kHour || k == Kind::kHour2;
}

// Whether an am/pm element follows position `at` before the next hour element.
bool am_pm_ahead(std::string_view p, std::size_t at) {
  // `at` is a copy, so looking ahead leaves the caller's position alone.
  while (at < p.size()) {
    const Kind k = next_token(p, at).kind;
    if (k == Kind::kAmPm) return true;
    if (is_hour(k)) return false;
  }
  return false;
}

// Digits enter buf lowest first and are read back in reverse. Padding does not count the sign: -5
// with four digits gives "-0005".
void append_number(std::string& out, int value, int min_digits) {
  char buf[12];
  int n = 0;
  const bool negative = value < 0;
  // Negating as unsigned also covers the lowest int, whose magnitude does not fit an int.
  unsigned v = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    buf[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (n < min_digits) buf[n++] = '0';
  if (negative) out += '-';
  while (n > 0) out += buf[--n];
}

}  // namespace

std::string format_date_time(std::string_view pattern, const LocalDateTime& t,
                             std::string_view date_separator) {
  std::string out;
  out.reserve(pattern.size() + 8);
  bool last_was_hour = false;  // the last element seen was an hour element
  bool am_pm_seen = false;
  std::size_t at = 0;
  while (at < pattern.size()) {
    const Token tok = next_token(pattern, at);
    switch (tok.kind) {
      case Kind::kLiteral:
        out += tok.text;
        continue;  // not an element: leaves last_was_hour alone
      case Kind::kDateSeparator:
        out += date_separator;
        continue;
      case Kind::kYear2:
        // Adding 100 lifts a negative remainder into 0..99: year -1 gives -1, then 99.
        append_number(out, ((t.year % 100) + 100) % 100, 2);
        break;
      case Kind::kYear4:
        append_number(out, t.year, 4);
        break;
      case Kind::kMonthOrMinute:
      case Kind::kMonthOrMinute2:
        append_number(out, last_was_hour ? t.minute : t.month,
                      tok.kind == Kind::kMonthOrMinute2 ? 2 : 1);
        break;
      case Kind::kDay:
      case Kind::kDay2:
        append_number(out, t.day, tok.kind == Kind::kDay2 ? 2 : 1);
        break;
      case Kind::kHour:
      case Kind::kHour2: {
        int hour = t.hour;
        // Hours 0 and 12 both show as 12; 15 shows as 3.
        if (am_pm_seen || am_pm_ahead(pattern, at)) hour = hour % 12 == 0 ? 12 : hour % 12;
        append_number(out, hour, tok.kind == Kind::kHour2 ? 2 : 1);
        break;
      }
      case Kind::kMinute:
      case Kind::kMinute2:
        append_number(out, t.minute, tok.kind == Kind::kMinute2 ? 2 : 1);
        break;
      case Kind::kSecond:
      case Kind::kSecond2:
        append_number(out, t.second, tok.kind == Kind::kSecond2 ? 2 : 1);
        break;
      case Kind::kAmPm: {
        // "AM/PM": letters 0-1 or 3-4; "a/p": letter 0 or 2.
        const std::size_t half = tok.text.size() / 2;
        out += t.hour < 12 ? tok.text.substr(0, half) : tok.text.substr(half + 1);
        am_pm_seen = true;
        break;
      }
    }
    // Literals and separators skip this through `continue`. An am/pm element does reach it, so the
    // "m" in "h am/pm m" is the month.
    last_was_hour = is_hour(tok.kind);
  }
  return out;
}

}  // namespace runtime
