// An exit() from inside the event loop ends the program through the save; a disarmed guard lets it
// be.
#include "platform/linux/exit_guard.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

struct Outcome {
  int status;
  int saves;
};

// A child process that arms (or not) a guard whose save it counts in a pipe,
// then calls exit().
Outcome in_child(bool arm, bool disarm_again, int save_status) {
  int fds[2];
  if (::pipe(fds) != 0) return {-1, -1};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    platform_linux::ExitGuard guard([&] {
      const char one = 1;
      (void)!::write(fds[1], &one, 1);
      return save_status;
    });
    if (arm) guard.arm();
    if (disarm_again) guard.disarm();
    std::exit(1);  // as Qt does when its display connection breaks
  }
  ::close(fds[1]);
  int saves = 0;
  char c;
  while (::read(fds[0], &c, 1) == 1) ++saves;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, saves};
}

TEST(ExitGuard, AnExitInsideTheLoopSavesOnceAndEndsWithTheSavesStatus) {
  struct Case {
    const char* what;
    bool arm, disarm;
    int save_status;
    Outcome expected;
  };
  const Case cases[] = {
      {"armed: the save runs and decides the status", true, false, 3, {3, 1}},
      {"armed, the save failed", true, false, 1, {1, 1}},
      {"never armed: the library's own status", false, false, 3, {1, 0}},
      {"disarmed after the loop: no second save", true, true, 3, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = in_child(c.arm, c.disarm, c.save_status);
    EXPECT_EQ(o.status, c.expected.status);
    EXPECT_EQ(o.saves, c.expected.saves);
  }
}

}  // namespace
