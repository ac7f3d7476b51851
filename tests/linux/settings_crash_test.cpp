// Settings writers killed mid-write or racing each other never leave a broken or mixed file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "platform/linux/json_settings_store.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform_linux::JsonSettingsStore;
using toolkit::kSettingsKey;

constexpr std::array<const char*, 4> kNames = {"l", "t", "tancolor", "top"};
constexpr int kNameCount = static_cast<int>(kNames.size());
// Each round of writers uses values base + w for its w-th write.
constexpr std::int32_t kRoundSpan = 1'000'000;

// In the child: writes kNames round-robin, value base + w for write w, until
// killed. Never returns.
[[noreturn]] void write_forever(const fs::path& config, std::int32_t base) {
  try {
    JsonSettingsStore store(config);
    if (!store.open_or_create(kSettingsKey)) ::_exit(2);
    for (std::int32_t w = 0;; ++w) store.write_integer(kNames[w % kNameCount], base + w);
  } catch (...) {
  }
  ::_exit(3);
}

// In the child: writes `count` values of its own names, then exits.
[[noreturn]] void write_own_names(const fs::path& config, const std::string& prefix, int count) {
  try {
    JsonSettingsStore store(config);
    for (int i = 0; i < count; ++i) {
      if (!store.open_or_create(kSettingsKey)) ::_exit(2);
      store.write_integer(prefix + std::to_string(i % 3), i);
      store.close();
    }
    ::_exit(0);
  } catch (...) {
  }
  ::_exit(3);
}

std::map<std::string, std::int32_t> values_in(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  auto document = nlohmann::json::parse(text.str());  // throws if torn
  std::map<std::string, std::int32_t> values;
  for (const auto& [name, value] : document.items()) values[name] = value.get<std::int32_t>();
  return values;
}

void sleep_microseconds(long us) {
  timespec pause{us / 1'000'000, (us % 1'000'000) * 1000};
  ::nanosleep(&pause, nullptr);
}

TEST(SettingsCrash, WriterKilledAtRandomMomentsLeavesOldOrNewValueOfEveryName) {
  test_support::TempFolder temp;
  const fs::path file = temp.path() / "brannowelt" / "VARNE.json";
  {
    JsonSettingsStore store(temp.path());
    ASSERT_TRUE(store.open_or_create(kSettingsKey));
    for (const char* name : kNames) store.write_integer(name, -1);
  }
  std::map<std::string, std::int32_t> before = values_in(file);

  std::mt19937 random(20240611);
  std::uniform_int_distribution<long> delay_us(0, 20'000);
  constexpr int kKills = 200;
  int rounds_with_progress = 0;
  int kills_leaving_temp_file = 0;
  long writes_seen = 0;
  for (int round = 1; round <= kKills; ++round) {
    const std::int32_t base = round * kRoundSpan;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) write_forever(temp.path(), base);
    sleep_microseconds(delay_us(random));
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
    std::map<std::string, std::int32_t> expected = before;
    for (int w = std::max(0, done - kNameCount); w < done; ++w) {
      expected[kNames[w % kNameCount]] = base + w;
    }
    ASSERT_EQ(after, expected) << "round " << round << " after " << done << " writes";

    if (done > 0) ++rounds_with_progress;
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
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("VARNE.json.tmp-"));
  }
  RecordProperty("kills", kKills);
  std::printf("%d kills: %d rounds with completed writes (%ld writes), %d killed mid-write\n",
              kKills, rounds_with_progress, writes_seen, kills_leaving_temp_file);
  EXPECT_GT(rounds_with_progress, kKills / 4) << "the kills came too early to test anything";
}

TEST(SettingsCrash, TwoProcessesWritingAtOnceKeepAllValues) {
  test_support::TempFolder temp;
  constexpr int kWrites = 30;
  pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) write_own_names(temp.path(), "a", kWrites);
  pid_t second = ::fork();
  ASSERT_GE(second, 0);
  if (second == 0) write_own_names(temp.path(), "b", kWrites);
  for (pid_t child : {first, second}) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  // Each wrote names 0..2 last with the values kWrites-3 .. kWrites-1.
  std::map<std::string, std::int32_t> expected;
  for (int i = kWrites - 3; i < kWrites; ++i) {
    expected["a" + std::to_string(i % 3)] = i;
    expected["b" + std::to_string(i % 3)] = i;
  }
  EXPECT_EQ(values_in(temp.path() / "brannowelt" / "VARNE.json"), expected);
}

}  // namespace
