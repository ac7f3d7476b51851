// The command line: help and version end the program at once, anything unknown
// is one line and status 2, Qt's own display options pass.
#include "platform/qt/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The program name goes in first, as in argv, so args({}) is a list of one and the options start
// at index 1. The strings are read as UTF-8.
QStringList args(std::initializer_list<const char*> list) {
  QStringList out{QStringLiteral("tindlewick")};
  for (const char* a : list) out << QString::fromUtf8(a);
  return out;
}

// One command line and its expected outcome. Both texts are looked for as substrings, so a case
// need only give the telling part of a message.
struct Case {
  std::initializer_list<const char*> arguments;
  int status;
  const char* out_has;  // in stdout
  const char* err_has;  // in the one line for stderr
};

TEST(CommandLine, HelpVersionAndErrorsEndTheProgram) {
  const Case cases[] = {
      {{"--help"}, 0, "--version", ""},
      {{"-h"}, 0, "Show this help", ""},
      {{"--version"}, 0, "tindlewick " TW_VERSION "\n", ""},
      {{"--bogus"}, 2, "", "tindlewick: Unknown option 'bogus'."},
      {{"-x"}, 2, "", "Unknown option 'x'"},
      {{"--version=3"}, 2, "", "tindlewick: "},
      {{"now"}, 2, "", "tindlewick: unexpected argument 'now'."},
  };
  for (const Case& c : cases) {
    // An outcome with a value means the program is to end with that status; the next test expects
    // no value, which lets the program start.
    const auto outcome = platform_qt::read_command_line(args(c.arguments));
    SCOPED_TRACE(args(c.arguments).join(' ').toStdString());
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->status, c.status);
    EXPECT_NE(outcome->out.find(c.out_has), std::string::npos) << outcome->out;
    EXPECT_NE(outcome->err.find(c.err_has), std::string::npos) << outcome->err;
    // The error text carries no line end of its own, not even a trailing one.
    EXPECT_EQ(std::count(outcome->err.begin(), outcome->err.end(), '\n'), 0);
    if (c.status != 0) {
      EXPECT_TRUE(outcome->out.empty());
    }
  }
}

TEST(CommandLine, NoOptionsOrQtsOwnStartTheClock) {
  for (auto list : {args({}), args({"-platform", "offscreen"}), args({"--platform=offscreen"}),
                    args({"-style", "Fusion", "-reverse"})})
    EXPECT_FALSE(platform_qt::read_command_line(list).has_value()) << list.join(' ').toStdString();
  // names_platform takes the same kind of list but answers only whether a platform is named, so
  // another of Qt's options, such as -style, leaves it false.
  EXPECT_TRUE(platform_qt::names_platform(args({"-platform", "wayland"})));
  EXPECT_FALSE(platform_qt::names_platform(args({"-style", "Fusion"})));
}

}  // namespace
