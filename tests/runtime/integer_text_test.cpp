// The integer text rule: accepted forms, range limits and the error text.
#include "runtime/integer_text.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/error.h"

namespace runtime {
namespace {

TEST(IntegerText, AcceptsValidTexts) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // "$" marks hexadecimal, so "$aB" is 10 * 16 + 11 = 171. Leading zeros may exceed any digit
  // count, because the range limit is on the value and not on the length. The lowest value is
  // written as a subtraction since 2147483648 does not fit a 32-bit int.
  const Case cases[] = {
      {"0", 0},
      {"5", 5},
      {"05", 5},
      {"+7", 7},
      {"-0", 0},
      {"-12", -12},
      {" 1", 1},
      {"   -3", -3},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"+2147483647", 2147483647},
      {"$0", 0},
      {"$ff", 255},
      {"$FF", 255},
      {"$aB", 171},
      {"  $10", 16},
      {"$7FFFFFFF", 2147483647},
      {"00000000000000000000000000000042", 42},
      {"$0000000000000000000000000000001f", 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // All three entry points must agree on every accepted text.
    EXPECT_EQ(parse_integer_text(c.text), c.value);
    EXPECT_TRUE(is_integer_text(c.text));
    EXPECT_EQ(str_to_int(c.text), c.value);
  }
}

TEST(IntegerText, RejectsInvalidTexts) {
  // "$80000000" is 2147483648, one above the maximum, and is refused instead of wrapping to a
  // negative number. The ideographic space is a literal of its own because a following "1" would
  // be read as part of the hex escape.
  const char* const cases[] = {
      "",
      " ",
      "   ",
      "+",
      "-",
      "$",
      "  $",
      "1 ",   // trailing blank
      "1 2",  // blank inside
      "\t1",  // only character 32 counts as a blank
      "1\t",
      "\xe3\x80\x80"
      "1",   // ideographic space before the digit
      "５",  // full-width digit
      "1５",
      "12a",
      "1.0",
      "0x10",
      "$-1",  // no sign with "$"
      "-$1",
      "+$1",
      "$g",
      "$FF ",
      "++1",
      "+-1",
      "- 1",  // blank after the sign
      "$ 1",
      "2147483648",
      "-2147483649",
      "$80000000",
      "$FFFFFFFF",
      "99999999999999999999999999999999999999",
      "$FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
      "1/2000",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parse_integer_text(text), std::nullopt);
    EXPECT_FALSE(is_integer_text(text));
  }
}

TEST(IntegerText, EmbeddedNulIsNotADigit) {
  // The explicit length keeps the zero byte in the view; without it the text would end at "1" and
  // be valid.
  EXPECT_FALSE(is_integer_text(std::string_view("1\0", 2)));
}

TEST(IntegerText, ConversionErrorNamesTheText) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The message quotes the text exactly as given, with its blanks kept and an empty text shown as
  // two bare quotes.
  const Case cases[] = {
      {"", "'' は整数ではありません"},
      {"1/2000", "'1/2000' は整数ではありません"},
      {"５", "'５' は整数ではありません"},
      {" 5 ", "' 5 ' は整数ではありません"},
  };
  for (const Case& c : cases) {
    try {
      str_to_int(c.text);
      ADD_FAILURE() << "no error for '" << c.text << "'";
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

}  // namespace
}  // namespace runtime
