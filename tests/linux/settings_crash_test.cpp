// Settings writers killed mid-write or racing each other never leave a broken or mixed file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/linux/json_settings_store.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform_linux::JsonSettingsStore;
using toolkit::kSettingsKey;

// The program's writes in the order its handlers make them: the main
// window's close (seven integers), the alarm dialog's close, the countdown
// dialog's close, the event editor's OK (fourteen texts). Each handler opens
// the key, writes its values and closes it.
struct Handler {
  std::vector<const char*> names;
  bool integers;
};
const std::array<Handler, 4> kHandlers = {{
    {{"l", "t", "tancolor", "tyoucolor", "byoucolor", "top", "realmode"}, true},
    {{"almji", "almfun"}, false},
    {{"count"}, false},
    {{"event0", "date0", "event1", "date1", "event2", "date2", "event3", "date3", "event4", "date4",
      "event5", "date5", "event6", "date6"},
     false},
}};

// How many handlers have ended after `writes` writes of one pass.
size_t ended_handlers(int writes) {
  size_t n = 0;
  for (int sum = 0; n < kHandlers.size(); ++n) {
    sum += static_cast<int>(kHandlers[n].names.size());
    if (sum > writes) break;
  }
  return n;
}

// Every name once, in the order of the writes.
std::vector<std::string> all_names() {
  std::vector<std::string> names;
  for (const Handler& h : kHandlers) names.insert(names.end(), h.names.begin(), h.names.end());
  return names;
}
const std::vector<std::string> kNames = all_names();
const int kNameCount = static_cast<int>(kNames.size());
// Each round of writers uses values base + w for its w-th write.
constexpr std::int32_t kRoundSpan = 1'000'000;

// Writes one value the way its handler does: integers as integers, texts as
// the decimal text of the value.
void write_value(JsonSettingsStore& store, const char* name, bool integer, std::int32_t value) {
  if (integer) {
    store.write_integer(name, value);
  } else {
    store.write_string(name, std::to_string(value));
  }
}

// Runs the handlers of `handlers` (indexes into kHandlers) in turn, value
// base + w for write w, `rounds` times (forever when negative), then exits.
// Writes a byte to `ready_fd` (when given) just before the first write.
// Never returns.
[[noreturn]] void run_handlers(const fs::path& config, std::vector<int> handlers, std::int32_t base,
                               int rounds, int ready_fd = -1) {
  try {
    JsonSettingsStore store(config);
    if (ready_fd >= 0 && ::write(ready_fd, "r", 1) != 1) ::_exit(4);
    std::int32_t w = 0;
    for (int round = 0; rounds < 0 || round < rounds; ++round) {
      for (int index : handlers) {
        const Handler& handler = kHandlers[index];
        if (!store.open_or_create(kSettingsKey)) ::_exit(2);
        for (const char* name : handler.names)
          write_value(store, name, handler.integers, base + w++);
        store.close();
      }
    }
    ::_exit(0);
  } catch (...) {
  }
  ::_exit(3);
}

// Every value of the file as a number, texts read back from their decimal form.
std::map<std::string, std::int32_t> values_in(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  auto document = nlohmann::json::parse(text.str());  // throws if torn
  std::map<std::string, std::int32_t> values;
  for (const auto& [name, value] : document.items()) {
    values[name] =
        value.is_string() ? std::stoi(value.get<std::string>()) : value.get<std::int32_t>();
  }
  return values;
}

void sleep_microseconds(long us) {
  timespec pause{us / 1'000'000, (us % 1'000'000) * 1000};
  ::nanosleep(&pause, nullptr);
}

TEST(SettingsCrash, WriterKilledAtRandomMomentsLeavesEachHandlersValuesAllOldOrAllNew) {
  test_support::TempFolder temp;
  const fs::path file = temp.path() / "brannowelt" / "VARNE.json";
  // The kills fall within the first few writes, however long a write takes
  // on this machine and build (a sanitizer build is many times slower).
  const auto started = std::chrono::steady_clock::now();
  {
    JsonSettingsStore store(temp.path());
    ASSERT_TRUE(store.open_or_create(kSettingsKey));
    for (const Handler& h : kHandlers)
      for (const char* name : h.names) write_value(store, name, h.integers, -1);
    store.close();
  }
  const auto one_write = (std::chrono::steady_clock::now() - started) / kNameCount;
  // A first guess from this process's writes; the rounds then widen the
  // window while kills come before any write ends and narrow it while they
  // come after, as a killed writer's first write (fork, lock, fsync) can be
  // far slower than these warm ones on a busy disk or a sanitizer build.
  double spread_us = std::max<double>(
      2'000, 8.0 * std::chrono::duration_cast<std::chrono::microseconds>(one_write).count());
  std::map<std::string, std::int32_t> before = values_in(file);

  std::mt19937 random(20240611);
  constexpr int kKills = 1000;
  int rounds_with_progress = 0;
  int kills_leaving_temp_file = 0;
  long writes_seen = 0;
  for (int round = 1; round <= kKills; ++round) {
    const std::int32_t base = round * kRoundSpan;
    // The moment counts from the writer's start, however slow its start-up
    // (a sanitizer build forks and starts far more slowly).
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) run_handlers(temp.path(), {0, 1, 2, 3}, base, -1, ready[1]);
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    sleep_microseconds(std::uniform_int_distribution<long>(0, std::lround(spread_us))(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer stopped by itself, status " << status;

    std::map<std::string, std::int32_t> after;
    ASSERT_NO_THROW(after = values_in(file)) << "round " << round;
    // The file must show the first `done` writes of this round and nothing
    // else: each name holds its latest value among them, or its old value.
    int done = 0;
    for (const auto& [name, value] : after) {
      if (value >= base && value < base + kRoundSpan) done = std::max(done, value - base + 1);
    }
    // ... and `done` ends a handler: its values landed all together.
    int handler_end = 0;
    while (handler_end < done % kNameCount)
      handler_end += static_cast<int>(kHandlers[ended_handlers(handler_end)].names.size());
    ASSERT_EQ(handler_end, done % kNameCount)
        << "round " << round << ": a handler's values landed only in part";
    std::map<std::string, std::int32_t> expected = before;
    for (int w = std::max(0, done - kNameCount); w < done; ++w) {
      expected[kNames[w % kNameCount]] = base + w;
    }
    ASSERT_EQ(after, expected) << "round " << round << " after " << done << " writes";

    if (done > 0) ++rounds_with_progress;
    spread_us = std::clamp(spread_us * (done > 0 ? 0.95 : 1.1), 500.0, 5'000'000.0);
    writes_seen += done;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      if (entry.path().filename().string().starts_with("VARNE.json.tmp-")) {
        ++kills_leaving_temp_file;
        break;
      }
    }
    before = after;
  }
  // A later writer still gets the lock and clears what the killed ones left.
  JsonSettingsStore store(temp.path());
  ASSERT_TRUE(store.open_existing(kSettingsKey));
  store.write_integer("l", 7);
  store.close();
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("VARNE.json.tmp-"));
  }
  RecordProperty("kills", kKills);
  std::printf(
      "%d kills (last window %ld us from the start): %d rounds with completed writes (%ld "
      "writes), %d killed mid-write\n",
      kKills, std::lround(spread_us), rounds_with_progress, writes_seen, kills_leaving_temp_file);
  // Both kinds of moment must have come up often: between writes and inside one.
  EXPECT_GT(rounds_with_progress, kKills / 10) << "the kills came too early to test anything";
  EXPECT_GT(kills_leaving_temp_file, kKills / 10) << "few kills came in the middle of a write";
}

// One copy closes its main window and alarm dialog over and over, the other
// its countdown dialog and event editor: each copy's last values all stay.
TEST(SettingsCrash, TwoProcessesWritingAtOnceKeepAllValues) {
  test_support::TempFolder temp;
  constexpr int kRounds = 40;
  pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) run_handlers(temp.path(), {0, 1}, 0, kRounds);
  pid_t second = ::fork();
  ASSERT_GE(second, 0);
  if (second == 0) run_handlers(temp.path(), {2, 3}, 0, kRounds);
  for (pid_t child : {first, second}) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  // Each copy's last round: its names with the values of that round's writes.
  std::map<std::string, std::int32_t> expected;
  for (const std::vector<int>& copy : {std::vector<int>{0, 1}, std::vector<int>{2, 3}}) {
    int per_round = 0;
    for (int index : copy) per_round += static_cast<int>(kHandlers[index].names.size());
    std::int32_t w = per_round * (kRounds - 1);
    for (int index : copy)
      for (const char* name : kHandlers[index].names) expected[name] = w++;
  }
  EXPECT_EQ(values_in(temp.path() / "brannowelt" / "VARNE.json"), expected);
}

// Two copies closing their main windows at the same moment, each with its
// own place, colours and options: the file ends with one copy's seven values,
// never a mix such as one copy's left with the other's top.
TEST(SettingsCrash, TwoCopiesClosingTogetherLeaveOneCopysValues) {
  test_support::TempFolder temp;
  const fs::path file = temp.path() / "brannowelt" / "VARNE.json";
  const Handler& main_close = kHandlers[0];
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::array<pid_t, 2> copies{};
    for (int copy = 0; copy < 2; ++copy) {
      copies[copy] = ::fork();
      ASSERT_GE(copies[copy], 0);
      if (copies[copy] == 0) {
        ::close(go[1]);
        JsonSettingsStore store(temp.path());
        if (!store.open_or_create(kSettingsKey)) ::_exit(2);
        for (int w = 0; w < static_cast<int>(main_close.names.size()); ++w)
          store.write_integer(main_close.names[w], (copy + 1) * 100 + w);
        // Both are inside their close handler: let them store at once.
        char byte;
        if (::read(go[0], &byte, 1) != 1) ::_exit(4);
        try {
          store.close();
        } catch (...) {
          ::_exit(3);
        }
        ::_exit(0);
      }
    }
    ::close(go[0]);
    ASSERT_EQ(::write(go[1], "gg", 2), 2);
    ::close(go[1]);
    for (pid_t child : copies) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    const std::map<std::string, std::int32_t> after = values_in(file);
    const int copy = after.at("l") / 100;
    for (int w = 0; w < static_cast<int>(main_close.names.size()); ++w)
      EXPECT_EQ(after.at(main_close.names[w]), copy * 100 + w)
          << "round " << round << ": " << main_close.names[w] << " from the other copy";
  }
}

}  // namespace
