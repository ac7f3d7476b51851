// What stands at the settings file's path may not be a plain file, or may be locked by a stuck
// copy: the program starts, says so, and never blocks, reads endlessly or replaces what is not
// its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/linux/atomic_file.h"
#include "program_on_disk.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

unsigned mode_of(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

class OddSettingsPath : public test_support::ProgramOnDisk {
 protected:
  OddSettingsPath() {
    store.warn = [this](const std::string& line) { warnings.push_back(line); };
  }
  void start_and_expect_defaults() {
    start();
    EXPECT_TRUE(program.main().visible());
    EXPECT_EQ(program.main().left(), 200) << "not the default place";
  }
  std::vector<std::string> warnings;
};

// --- Not a regular file: left alone -------------------------------------------

struct NotAFile {
  const char* name;
  // Puts the thing at `path`.
  void (*make)(const fs::path& path);
};

void PrintTo(const NotAFile& c, std::ostream* out) {
  *out << c.name;
}

class NotAFileAtThePath : public OddSettingsPath, public ::testing::WithParamInterface<NotAFile> {};

// The program comes up on defaults with one line naming the path; the close
// refuses the save with the usual box rather than replacing the thing, and the
// program goes on so the user can see the box and fix it.
TEST_P(NotAFileAtThePath, StartsOnDefaultsSaysSoOnceAndRefusesTheSave) {
  fs::create_directories(folder());
  GetParam().make(file());
  const auto kind = fs::symlink_status(file()).type();
  const fs::path named = fs::is_symlink(file()) ? fs::read_symlink(file()) : file();
  start_and_expect_defaults();
  EXPECT_EQ(warnings, std::vector<std::string>{"設定ファイル " + named.string() +
                                               " は通常のファイルではないため読み書きしません"});
  EXPECT_TRUE(error_texts().empty()) << error_texts()[0];
  // The dialogs find no key either, without a second line.
  deliver([&] { program.main().SpeedButton2.click(); });
  EXPECT_EQ(program.alarm_dialog().Edit1.text(), "24");

  quit();
  EXPECT_EQ(error_texts(), std::vector<std::string>{"'l' の設定に失敗しました."});
  EXPECT_FALSE(application.terminated());
  EXPECT_EQ(fs::symlink_status(file()).type(), kind) << "the thing was replaced";
  EXPECT_EQ(warnings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Things, NotAFileAtThePath,
    ::testing::Values(
        NotAFile{"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        NotAFile{"link_to_dev_zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        NotAFile{"folder", [](const fs::path& p) { fs::create_directory(p); }},
        NotAFile{"socket",
                 [](const fs::path& p) {
                   int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                   sockaddr_un address{};
                   address.sun_family = AF_UNIX;
                   std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
                   ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                   ::close(fd);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Symbolic links: kept as links --------------------------------------------

// Dotfile managers keep the file in a repository and a link in its place:
// the save goes through the link to the target, which keeps its mode.
TEST_F(OddSettingsPath, ALinkStaysALinkAndItsTargetIsSavedWithItsMode) {
  const fs::path repository = temp.path() / "dotfiles";
  fs::create_directories(repository);
  const fs::path target = repository / "VARNE.json";
  std::ofstream(target) << R"({"l": 310, "t": 45, "almji": "7"})";
  ::chmod(target.c_str(), 0640);
  fs::create_directories(folder());
  fs::create_symlink("../dotfiles/VARNE.json", file());

  start();
  EXPECT_EQ(program.main().left(), 310);
  quit();
  EXPECT_TRUE(application.terminated());
  ASSERT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(fs::read_symlink(file()), "../dotfiles/VARNE.json");
  const json saved = json::parse(content_of(target));
  EXPECT_EQ(saved.at("l"), 310);
  EXPECT_EQ(saved.at("almji"), "7");
  EXPECT_TRUE(saved.contains("realmode"));
  EXPECT_EQ(mode_of(target), 0640u);
  // The temp file was made beside the target, and none is left anywhere.
  for (const fs::path& dir : {folder(), repository})
    for (const auto& entry : fs::directory_iterator(dir))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(OddSettingsPath, ADanglingLinkGetsItsTargetCreated) {
  const fs::path target = temp.path() / "dotfiles" / "VARNE.json";
  fs::create_directories(target.parent_path());
  fs::create_directories(folder());
  fs::create_symlink(target, file());

  start_and_expect_defaults();
  EXPECT_TRUE(warnings.empty());
  quit();
  EXPECT_TRUE(application.terminated());
  ASSERT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(json::parse(content_of(target)).at("l"), 200);
  EXPECT_EQ(mode_of(target), 0600u);
}

// A damaged target is set aside; the link then dangles and the save makes a
// fresh target.
TEST_F(OddSettingsPath, ADamagedTargetIsSetAsideAndTheLinkKept) {
  const fs::path target = temp.path() / "dotfiles" / "VARNE.json";
  fs::create_directories(target.parent_path());
  std::ofstream(target) << "{\"l\": 3";
  fs::create_directories(folder());
  fs::create_symlink(target, file());

  start_and_expect_defaults();
  ASSERT_EQ(error_texts().size(), 1u);
  EXPECT_NE(error_texts()[0].find(target.string() + ".bad-"), std::string::npos)
      << error_texts()[0];
  quit();
  EXPECT_TRUE(application.terminated());
  ASSERT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(json::parse(content_of(target)).at("l"), 200);
}

// --- Not a regular file at the lock's path: never followed ------------------

struct NotALock {
  const char* name;
  // Puts the thing at `lock`; `outside` is a path beside the settings folder.
  void (*make)(const fs::path& lock, const fs::path& outside);
};

void PrintTo(const NotALock& c, std::ostream* out) {
  *out << c.name;
}

class NotALockFile : public OddSettingsPath, public ::testing::WithParamInterface<NotALock> {};

// A link planted as the lock file would make the program create or open its
// target. The lock counts as one that cannot be taken: the close says the
// save failed, the target and the settings file are untouched.
TEST_P(NotALockFile, IsNeverFollowedAndFailsTheSave) {
  const std::string before =
      R"({"l": 310, "t": 45, "tancolor": 0, "tyoucolor": 0, "byoucolor": 0, "top": 0, "realmode": 0})";
  write_file(before);
  const fs::path lock = file().string() + ".lock";
  const fs::path outside = file().parent_path().parent_path() / "planted";
  GetParam().make(lock, outside);
  const bool outside_existed = fs::exists(fs::symlink_status(outside));
  const std::string outside_before = outside_existed ? content_of(outside) : std::string();
  start();
  deliver([&] { program.main().set_bounds({320, 50, 99, 168}); });
  quit();
  EXPECT_EQ(error_texts(), std::vector<std::string>{"'l' の設定に失敗しました."});
  EXPECT_FALSE(application.terminated());
  EXPECT_EQ(content_of(file()), before);
  EXPECT_EQ(fs::exists(fs::symlink_status(outside)), outside_existed);
  if (outside_existed) {
    EXPECT_EQ(content_of(outside), outside_before);
    EXPECT_EQ(mode_of(outside), 0644u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Things, NotALockFile,
    ::testing::Values(NotALock{"link_to_an_absent_file",
                               [](const fs::path& lock, const fs::path& outside) {
                                 fs::create_symlink(outside, lock);
                               }},
                      NotALock{"link_to_an_existing_file",
                               [](const fs::path& lock, const fs::path& outside) {
                                 { std::ofstream(outside) << "not the program's"; }
                                 fs::permissions(outside, fs::perms(0644));
                                 fs::create_symlink(outside, lock);
                               }},
                      NotALock{"folder", [](const fs::path& lock,
                                            const fs::path&) { fs::create_directory(lock); }},
                      NotALock{"fifo", [](const fs::path& lock,
                                          const fs::path&) { ::mkfifo(lock.c_str(), 0600); }}),
    [](const ::testing::TestParamInfo<NotALock>& info) { return std::string(info.param.name); });

// --- A lock another copy does not let go of -------------------------------------

// The close gives up after a bounded wait and says the save failed; the
// window stays and a later close, once the lock is free, saves.
TEST_F(OddSettingsPath, ALockHeldElsewhereFailsTheSaveInsteadOfFreezing) {
  const std::string before =
      R"({"l": 310, "t": 45, "tancolor": 0, "tyoucolor": 0, "byoucolor": 0, "top": 0, "realmode": 0})";
  write_file(before);
  start();
  deliver([&] { program.main().set_bounds({320, 50, 99, 168}); });
  {
    platform_linux::FileLock stuck(fs::path(file().string() + ".lock"));
    ASSERT_TRUE(stuck.locked());
    quit();
    EXPECT_EQ(error_texts(), std::vector<std::string>{"'l' の設定に失敗しました."});
    EXPECT_FALSE(application.terminated());
    EXPECT_EQ(content_of(file()), before);
  }
  quit();
  EXPECT_TRUE(application.terminated());
  EXPECT_EQ(json::parse(content_of(file())).at("l"), 320);
}

}  // namespace
