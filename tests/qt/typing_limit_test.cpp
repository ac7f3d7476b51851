// The typing limit cuts what an edit inserts, by whole code points, and never what was there.
#include "platform/qt/typing_limit.h"

#include <gtest/gtest.h>

namespace {

TEST(TypingLimit, CutsTheInsertedPartAtTheLimitAndMovesTheCaret) {
  const struct {
    const char *before, *after;
    int pos, limit;
    const char* expected;
    int expected_pos;
    bool accepted;
  } cases[] = {
      {"", "12345", 5, 2, "12", 2, true},                 // a paste into an empty field
      {"1", "1abc", 4, 2, "1a", 2, true},                 // at the end
      {"1", "abc1", 3, 2, "a1", 1, true},                 // before the text
      {"12", "a", 1, 2, "a", 1, true},                    // replacing the whole text
      {"12", "1x2", 2, 2, "12", 1, false},                // nothing fits: refused
      {"99999999", "9999999", 7, 2, "9999999", 7, true},  // deleting from a long text
      {"99999999", "999999991", 9, 2, "99999999", 8, false},
      {"", "😀😀😀", 6, 2, "😀😀", 4, true},  // code points, not UTF-16 units
      {"😀", "😁😀", 2, 1, "😀", 0, false},  // pairs that share a high half
      {"😀", "😁😀", 2, 2, "😁😀", 2, true},
      {"", "日本語", 3, 2, "日本", 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
    QString after = QString::fromUtf8(c.after);
    int pos = c.pos;
    EXPECT_EQ(platform_qt::fit_to_typing_limit(QString::fromUtf8(c.before), after, pos, c.limit),
              c.accepted);
    EXPECT_EQ(after.toStdString(), c.expected);
    if (c.accepted) {
      EXPECT_EQ(pos, c.expected_pos);
    }
  }
}

}  // namespace
