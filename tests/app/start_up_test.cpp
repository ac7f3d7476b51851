// main()'s start-up: windows, views, the damaged file's box before the showing, stops between
// steps.
#include "app/start_up.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace app_test {
namespace {

using Steps = std::vector<std::string>;

// One row of the table: how the fakes answer and what the run must leave behind. The recorded
// steps are compared as a whole list, so a missing, extra or reordered step fails the case.
struct StartUpCase {
  const char* name;
  bool damaged;  // the store has a notice of a damaged file
  // Compared with a counter that starts at 0: a value of 1 answers yes to the second question. -1
  // never equals the counter, so start-up runs to its end.
  int stop_at;   // the stop question answered yes (0 = the first), -1 none
  Steps steps;
  // The window's visibility after start_up returns, and the value it returned. They differ when
  // the stop comes after the showing: shown is true, loop is false.
  bool shown, loop;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartUpCase. Failures then print the case's name instead of its raw bytes.
void PrintTo(const StartUpCase& c, std::ostream* out) {
  *out << c.name;
}

class StartUp : public MainWindow, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUp, RunsItsStepsInOrderAndStopsWhereAsked) {
  const StartUpCase& c = GetParam();
  Steps steps;
  int asked = 0;
  // The step's text holds the window's visibility at the moment the box is open. A check after
  // start_up could not tell whether the box came before the showing.
  dialogs.while_error_box_open = [&] {
    steps.push_back(program.main().visible() ? "box (window shown)" : "box (window hidden)");
  };
  // Also records whether the main form exists when the notice is taken. An empty optional means
  // that there is nothing to report, and no box may open.
  const auto take_notice = [&]() -> std::optional<std::string> {
    steps.push_back(application.main_form() ? "notice (windows made)" : "notice (no windows)");
    if (!c.damaged) return std::nullopt;
    return "settings file damaged";
  };
  const bool loop = app::start_up(program, take_notice, dialogs,
                                  {.stop =
                                       [&] {
                                         steps.push_back("stop?");
                                         // The post-increment compares the number of earlier
                                         // questions, so the first question is compared as 0.
                                         return asked++ == c.stop_at;
                                       },
                                   .bind_views = [&] { steps.push_back("views"); }});

  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(loop, c.loop);
  EXPECT_EQ(program.main().visible(), c.shown);
  // A stop at question 0 ends the run before the notice is taken, so even a damaged file gives no
  // box. At question 1 the box has already been shown.
  if (c.damaged && c.stop_at != 0) {
    ASSERT_EQ(dialogs.error_boxes.size(), 1u);
    EXPECT_EQ(dialogs.error_boxes[0].title, "TindleWick");
    // The notice comes without a final full stop; the box's text has one.
    EXPECT_EQ(dialogs.error_boxes[0].text, "settings file damaged.");
  } else {
    EXPECT_TRUE(dialogs.error_boxes.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartUp,
    ::testing::Values(StartUpCase{"DamagedFile",
                                  true,
                                  -1,
                                  {"stop?", "views", "notice (windows made)", "box (window hidden)",
                                   "stop?", "stop?"},
                                  true,
                                  true},
                      StartUpCase{"SoundFile",
                                  false,
                                  -1,
                                  {"stop?", "views", "notice (windows made)", "stop?", "stop?"},
                                  true,
                                  true},
                      StartUpCase{"SignalWhileTheWindowsAreMade", true, 0, {"stop?"}, false, false},
                      StartUpCase{"SignalWhileTheBoxIsOpen",
                                  true,
                                  1,
                                  {"stop?", "views", "notice (windows made)", "box (window hidden)",
                                   "stop?"},
                                  false,
                                  false},
                      StartUpCase{"SignalWhileTheWindowIsShown",
                                  false,
                                  2,
                                  {"stop?", "views", "notice (windows made)", "stop?", "stop?"},
                                  true,
                                  false}),
    [](const ::testing::TestParamInfo<StartUpCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_test
