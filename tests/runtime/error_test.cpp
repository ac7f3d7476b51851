// Message filling and the error-box text rule.
#include "runtime/error.h"

#include <gtest/gtest.h>

#include <string>

namespace runtime {
namespace {

TEST(FillMessage, ReplacesFirstPlaceholderOnly) {
  EXPECT_EQ(fill_message(kNotInteger, "12a"), "'12a' は整数ではありません");
  EXPECT_EQ(fill_message(kWrongType, "date3"), "'date3' のﾃﾞｰﾀ型が不正です");
  EXPECT_EQ(fill_message("%s and %s", "x"), "x and %s");
  EXPECT_EQ(fill_message(kBadDate, "x"), std::string(kBadDate));
  // A name that itself holds "%s" is inserted verbatim, not filled again.
  EXPECT_EQ(fill_message(kReadFailed, "%s"), "'%s' の取得に失敗しました");
}

TEST(Error, CarriesExactMessage) {
  try {
    throw Error(fill_message(kWriteFailed, "tancolor"));
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "'tancolor' の設定に失敗しました");
    EXPECT_STREQ(e.what(), "'tancolor' の設定に失敗しました");
  }
  // A text with a zero byte in it (a stored "1\u0000x") is named whole.
  const std::string text("1\0x", 3);
  const Error copied = Error(fill_message(kNotInteger, text));
  EXPECT_EQ(copied.message(), "'" + text + "' は整数ではありません");
}

TEST(ErrorBoxText, AddsFullStopUnlessLastCharacterSortsAtOrBeforeIt) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"abc", "abc."},
      {"abc.", "abc."},
      {"abc!", "abc!"},  // '!' sorts before '.'
      {"abc-", "abc-"},  // '-' is the character right before '.'
      {"abc ", "abc "},
      {"abc/", "abc/."},  // '/' is the character right after '.'
      {"abc0", "abc0."},
      {"", "."},
      {"日付に変換できない値が渡されました", "日付に変換できない値が渡されました."},
      {"'date3' のﾃﾞｰﾀ型が不正です", "'date3' のﾃﾞｰﾀ型が不正です."},
      {"大晦日。", "大晦日。."},  // the ideographic full stop is not '.'
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_box_text(c.message), c.shown) << '"' << c.message << '"';
  }
}

}  // namespace
}  // namespace runtime
