// Texts at the API boundary: round trips through UTF-16, Shift-JIS cut whole.
#include "platform/win32/text_convert.h"

#include <gtest/gtest.h>

namespace platform_win32 {
namespace {

TEST(TextConvert, Utf16RoundTripAndShiftJisCutOnACharacterBoundary) {
  EXPECT_EQ(wide_of("ＭＳ Ｐゴシック"), L"ＭＳ Ｐゴシック");
  EXPECT_EQ(utf8_of(L"ﾃﾞｰﾀ型"), "ﾃﾞｰﾀ型");
  struct Case {
    const char* utf8;
    std::size_t max;
    const char* cp932;
  };
  const Case cases[] = {
      {"Tindlewick", 63, "Tindlewick"}, {"Tindlewick", 4, "Tind"}, {"時計", 63, "\x8e\x9e\x8c\x76"},
      {"a時計", 4, "a\x8e\x9e"},  // the second kanji would be split
      {"ﾃﾞｰ", 2, "\xc3\xde"},     // half-width katakana are one byte each
  };
  for (const Case& c : cases) EXPECT_EQ(cp932_of(c.utf8, c.max), c.cp932) << c.utf8;
}

}  // namespace
}  // namespace platform_win32
