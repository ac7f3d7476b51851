// The JSON settings file: key mapping, number range, file modes, read-only files, damaged files,
// two writers.
#include "platform/linux/json_settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "runtime/error.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform_linux::JsonSettingsStore;
using toolkit::kSettingsKey;

// Turns a runtime::Error into its text, so that a table can list a message as an expected result.
// Exceptions of other types pass through and fail the test.
std::string error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const runtime::Error& error) {
    return std::string(error.message());
  }
  return "(no error)";
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string content_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

unsigned mode_of(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  // The mask drops the file type bits and keeps the permission, set-id and sticky bits, so the
  // result compares directly with values such as 0600u.
  return info.st_mode & 07777;
}

// Files in `dir` whose name starts with `prefix`.
std::vector<fs::path> files_starting(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

class JsonSettingsFile : public ::testing::Test {
 protected:
  fs::path dir() const { return temp_.path() / "brannowelt"; }
  fs::path file() const { return dir() / "VARNE.json"; }
  // Writes the bytes as given, past the store, so a test can plant text the store would not
  // produce. Former content is replaced.
  void prepare(const std::string& content) {
    fs::create_directories(dir());
    std::ofstream(file(), std::ios::binary) << content;
  }

  test_support::TempFolder temp_;
  JsonSettingsStore store_{temp_.path()};
};

// The leading Software part is dropped, the last part names the file and those between become
// folders: Software\a\b\c gives /cfg/a/b/c.json. Empty, . and .. parts, slashes and NUL bytes give
// no file, so a key cannot lead out of the base folder.
TEST(JsonSettingsKey, MapsKeyPathsInsideTheConfigFolderOnly) {
  const fs::path base = "/cfg";
  struct Case {
    std::string key;
    std::optional<fs::path> file;
  };
  // The last case needs its explicit length of 12 to keep the NUL byte. Built from the bare
  // literal, the string would end after a and be a valid key.
  const Case cases[] = {
      {std::string(kSettingsKey), "/cfg/brannowelt/VARNE.json"},
      {"\\Software\\brannowelt\\VARNE", "/cfg/brannowelt/VARNE.json"},
      {"Software\\VARNE", "/cfg/VARNE.json"},
      {"Software\\a\\b\\c", "/cfg/a/b/c.json"},
      {"", std::nullopt},
      {"Software", std::nullopt},
      {"Software\\", std::nullopt},
      {"Hardware\\brannowelt\\VARNE", std::nullopt},
      {"brannowelt\\VARNE", std::nullopt},
      {"Software\\..\\VARNE", std::nullopt},
      {"Software\\brannowelt\\..", std::nullopt},
      {"Software\\.\\VARNE", std::nullopt},
      {"Software\\a\\\\VARNE", std::nullopt},
      {"Software\\a/../../etc\\VARNE", std::nullopt},
      {"Software\\/etc\\passwd", std::nullopt},
      {std::string("Software\\a\0b", 12), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonSettingsStore::file_for_key(base, c.key), c.file) << c.key;
  }
}

TEST(JsonSettingsKey, ConfigFolderFromXdgConfigHomeElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/x/conf", "/home/u", "/x/conf"},
      {nullptr, "/home/u", "/home/u/.config"},
      {"", "/home/u", "/home/u/.config"},
      {"relative", "/home/u", "/home/u/.config"},
  };
  // Copies, because setenv may invalidate what getenv returned. An empty optional records that the
  // variable was unset, so it is later removed rather than set to an empty text.
  std::optional<std::string> saved_xdg, saved_home;
  if (const char* v = std::getenv("XDG_CONFIG_HOME")) saved_xdg = v;
  if (const char* v = std::getenv("HOME")) saved_home = v;
  for (const auto& c : cases) {
    if (c.xdg)
      ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", c.home, 1);
    // An expectation, not an assertion: returning early would skip the restoring below and leave
    // the changed environment to later tests.
    EXPECT_EQ(JsonSettingsStore::default_config_dir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  if (saved_xdg)
    ::setenv("XDG_CONFIG_HOME", saved_xdg->c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  if (saved_home)
    ::setenv("HOME", saved_home->c_str(), 1);
  else
    ::unsetenv("HOME");
}

// Accepts -2147483648 to 4294967295. Numbers above 2147483647 wrap to negative: 4294967295 -
// 4294967296 = -1. A fraction or an exponent makes a JSON number floating point, so 1.0 and 1e3
// are refused although their values are whole.
TEST_F(JsonSettingsFile, JsonNumbersWithin32BitsReadAsIntegersOthersAreAnotherType) {
  const char* kWrongType = "'v' のﾃﾞｰﾀ型が不正です";
  struct Case {
    const char* json;
    std::string expected;  // the number read, or the error text
  };
  const Case cases[] = {
      {"4294967295", "-1"},
      {"2147483648", "-2147483648"},
      {"2147483647", "2147483647"},
      {"-2147483648", "-2147483648"},
      {"0", "0"},
      {"4294967296", kWrongType},
      {"-2147483649", kWrongType},
      {"18446744073709551615", kWrongType},
      {"1.0", kWrongType},
      {"1e3", kWrongType},
      {"true", kWrongType},
      {"null", kWrongType},
      {"{\"expand\": \"5\"}", kWrongType},
  };
  for (const auto& c : cases) {
    prepare(std::string("{\"v\": ") + c.json + "}");
    // A value of the wrong type does not make the file damaged: the key opens, and the error comes
    // only when the value is read.
    ASSERT_TRUE(store_.open_existing(kSettingsKey)) << c.json;
    std::string read;
    std::string error = error_of([&] { read = std::to_string(store_.read_integer("v")); });
    // One column serves both outcomes: the number if nothing was thrown, else the message. After
    // an error, read is still empty.
    EXPECT_EQ(error == "(no error)" ? read : error, c.expected) << c.json;
    store_.close();
  }
}

// The member name is case-sensitive and a second member disqualifies the object. The text comes
// back as stored, with %TEMP% not replaced.
TEST_F(JsonSettingsFile, OnlyAnObjectWithOneTextExpandIsAnExpandableText) {
  const char* kWrongType = "'v' のﾃﾞｰﾀ型が不正です";
  struct Case {
    const char* json;
    std::string expected;
  };
  const Case cases[] = {
      {R"({"expand": "%TEMP%"})", "%TEMP%"},
      {R"({"expand": 1})", kWrongType},
      {R"({"expand": "a", "more": 1})", kWrongType},
      {R"({"Expand": "a"})", kWrongType},
      {R"({})", kWrongType},
      {R"(["a"])", kWrongType},
  };
  for (const auto& c : cases) {
    prepare(std::string("{\"v\": ") + c.json + "}");
    ASSERT_TRUE(store_.open_existing(kSettingsKey)) << c.json;
    std::string read;
    std::string error = error_of([&] { read = store_.read_string("v"); });
    EXPECT_EQ(error == "(no error)" ? read : error, c.expected) << c.json;
    store_.close();
  }
}

TEST_F(JsonSettingsFile, WritesSignedJsonIntegersAndPlainStrings) {
  ASSERT_TRUE(store_.open_or_create(kSettingsKey));
  store_.write_integer("l", -1);
  store_.write_bool("top", true);
  store_.write_string("almji", "07");
  store_.close();
  auto document = nlohmann::json::parse(content_of(file()));
  EXPECT_EQ(document, nlohmann::json::parse(R"({"l": -1, "top": 1, "almji": "07"})"));
  // The comparison above treats -1 and -1.0 as equal, so the integer form needs its own check.
  EXPECT_TRUE(document["l"].is_number_integer());
}

TEST_F(JsonSettingsFile, CreatesMissingFoldersAndFilePrivately) {
  const mode_t saved = ::umask(0);  // the modes must not depend on the umask
  // A store of its own, because the fixture's config folder already exists and here that folder
  // must be created as well.
  JsonSettingsStore store(temp_.path() / "config");
  // The result is only asserted after the umask is back. A failed assertion here would return and
  // leave the whole process with umask 0.
  bool opened = store.open_or_create(kSettingsKey);
  store.write_integer("l", 1);
  store.close();
  ::umask(saved);
  ASSERT_TRUE(opened);
  const fs::path config = temp_.path() / "config";
  EXPECT_EQ(mode_of(config), 0700u);
  EXPECT_EQ(mode_of(config / "brannowelt"), 0700u);
  EXPECT_EQ(mode_of(config / "brannowelt" / "VARNE.json"), 0600u);
  EXPECT_EQ(mode_of(config / "brannowelt" / "VARNE.json.lock"), 0600u);
}

TEST_F(JsonSettingsFile, OpenWithoutCreatingLeavesNoTrace) {
  EXPECT_FALSE(store_.open_existing(kSettingsKey));
  EXPECT_FALSE(store_.open_read_only(kSettingsKey));
  // The lock file would lie in this folder too, so its absence covers both.
  EXPECT_FALSE(fs::exists(dir()));
}

// A file or folder without its owner-write bit is read-only, also for root.
TEST_F(JsonSettingsFile, ReadOnlyFileOrFolderOpensForReadingAndRefusesWrites) {
  // The second round depends on the first restoring its modes, since prepare has to write the same
  // file again.
  for (const bool folder : {false, true}) {
    prepare(R"({"l": 10})");
    const fs::path target = folder ? dir() : file();
    ::chmod(target.c_str(), folder ? 0500 : 0400);

    ASSERT_TRUE(store_.open_existing(kSettingsKey)) << (folder ? "folder" : "file");
    EXPECT_EQ(store_.read_integer("l"), 10);
    EXPECT_EQ(error_of([&] { store_.write_integer("l", 20); }), "'l' の設定に失敗しました");
    store_.close();
    // Asks for write access, so it fails although the file exists, whereas open_existing above
    // succeeds and leaves the refusal to the write.
    EXPECT_FALSE(store_.open_or_create(kSettingsKey));
    EXPECT_EQ(content_of(file()), R"({"l": 10})");

    ::chmod(target.c_str(), folder ? 0700 : 0600);
  }
}

// "VARNE.json.bad-YYYYMMDD-HHMMSS". Not std::regex: at -O1 under the
// sanitizers GCC 12 warns wrongly inside its headers.
bool is_damaged_copy_name(const std::string& name) {
  const std::string prefix = "VARNE.json.bad-";
  const std::string stamp = "dddddddd-dddddd";
  // The size check also keeps the indexing below within the name.
  if (name.size() != prefix.size() + stamp.size() || !name.starts_with(prefix)) return false;
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    const char c = name[prefix.size() + i];
    // True on a mismatch: a d in the stamp stands for one digit, and the hyphen must match itself.
    // The cast is needed because isdigit is undefined for negative char values.
    if (stamp[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != stamp[i])
      return false;
  }
  return true;
}

TEST_F(JsonSettingsFile, DamagedFileIsKeptReportedOnceAndCountsAsNoKey) {
  // Damaged means more than broken syntax: besides a cut-off object and an empty file, valid JSON
  // that is not an object and a text with invalid UTF-8 count too.
  const std::string damaged[] = {"{\"l\": 1", "", "[1, 2]", "7", "{\"a\": \"\xff\"}"};
  for (const auto& content : damaged) {
    // Removes the copy kept in the previous round, which would upset the count of one below.
    fs::remove_all(dir());
    prepare(content);

    EXPECT_FALSE(store_.open_existing(kSettingsKey)) << content;
    auto kept = files_starting(dir(), "VARNE.json.bad-");
    ASSERT_EQ(kept.size(), 1u) << content;
    EXPECT_TRUE(is_damaged_copy_name(kept[0].filename().string())) << kept[0];
    EXPECT_EQ(content_of(kept[0]), content);
    auto notice = store_.take_corruption_notice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_NE(notice->find(kept[0].string()), std::string::npos) << *notice;
    EXPECT_EQ(store_.take_corruption_notice(), std::nullopt);

    // The damaged file now lies under its new name, so this open simply finds no key and has
    // nothing to report.
    EXPECT_FALSE(store_.open_existing(kSettingsKey));
    EXPECT_EQ(store_.take_corruption_notice(), std::nullopt);
    ASSERT_TRUE(store_.open_or_create(kSettingsKey));
    store_.write_integer("l", 5);
    store_.close();
    ASSERT_TRUE(store_.open_existing(kSettingsKey));
    EXPECT_EQ(store_.read_integer("l"), 5);
    store_.close();
    EXPECT_EQ(content_of(kept[0]), content);
  }
}

TEST_F(JsonSettingsFile, FileDamagedWhileOpenIsKeptBeforeTheWrite) {
  prepare(R"({"l": 1})");
  ASSERT_TRUE(store_.open_existing(kSettingsKey));
  std::ofstream(file()) << "garbage";
  // The store has to look at the file again for this write; relying on what it loaded at opening
  // would overwrite the garbage without keeping it.
  store_.write_integer("t", 2);
  store_.close();
  auto kept = files_starting(dir(), "VARNE.json.bad-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(content_of(kept[0]), "garbage");
  EXPECT_TRUE(store_.take_corruption_notice().has_value());
  // The l loaded at opening is not carried over, so the new file holds t alone.
  EXPECT_EQ(nlohmann::json::parse(content_of(file())), nlohmann::json::parse(R"({"t": 2})"));
}

// The stamp in the name only resolves seconds, so both copies may ask for the same name, and the
// second must not replace the first.
TEST_F(JsonSettingsFile, DamagedTwiceInOneSecondKeepsBothCopies) {
  prepare("first");
  EXPECT_FALSE(store_.open_existing(kSettingsKey));
  prepare("second");
  EXPECT_FALSE(store_.open_existing(kSettingsKey));
  std::vector<std::string> contents;
  for (const auto& path : files_starting(dir(), "VARNE.json.bad-")) {
    contents.push_back(content_of(path));
  }
  // A directory iterator promises no order, so the contents are sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(JsonSettingsFile, DamagedFileInReadOnlyFolderIsLeftAndReportedOnce) {
  prepare("garbage");
  ::chmod(dir().c_str(), 0500);
  EXPECT_FALSE(store_.open_existing(kSettingsKey));
  // A second failure before the notice is taken. With 0500 the folder allows no renaming, so the
  // file stays in place and the notice names its original path.
  EXPECT_FALSE(store_.open_or_create(kSettingsKey));
  auto notice = store_.take_corruption_notice();
  ASSERT_TRUE(notice.has_value());
  EXPECT_NE(notice->find(file().string()), std::string::npos) << *notice;
  // Unlike a file that was set aside, this one is still there and is met again, yet the store must
  // not repeat its notice.
  EXPECT_FALSE(store_.open_existing(kSettingsKey));
  EXPECT_EQ(store_.take_corruption_notice(), std::nullopt);
  ::chmod(dir().c_str(), 0700);
  EXPECT_EQ(content_of(file()), "garbage");
  EXPECT_TRUE(files_starting(dir(), "VARNE.json.bad-").empty());
}

// Each store must merge its change into the file's current content. If store_ wrote out only what
// it knew itself, its write of t would lose the almji that other had added. For l the later write
// wins, so 3 replaces 1.
TEST_F(JsonSettingsFile, TwoOpenStoresKeepEachOthersWrites) {
  JsonSettingsStore other(temp_.path());
  ASSERT_TRUE(store_.open_or_create(kSettingsKey));
  ASSERT_TRUE(other.open_existing(kSettingsKey));
  store_.write_integer("l", 1);
  other.write_string("almji", "6");
  store_.write_integer("t", 2);
  other.write_integer("l", 3);
  store_.close();
  other.close();

  ASSERT_TRUE(store_.open_existing(kSettingsKey));
  EXPECT_EQ(store_.read_integer("l"), 3);
  EXPECT_EQ(store_.read_integer("t"), 2);
  EXPECT_EQ(store_.read_string("almji"), "6");
}

TEST_F(JsonSettingsFile, WriteClearsTempFilesLeftByACrash) {
  prepare("{}");
  // Half an object under a temp name, as an interrupted write would leave it. VARNE.json itself is
  // whole, so the key still opens.
  std::ofstream(dir() / "VARNE.json.tmp-Ab12Cd") << "{\"half";
  ASSERT_TRUE(store_.open_existing(kSettingsKey));
  store_.write_integer("l", 1);
  store_.close();
  // Holds for the planted file and for whatever temp file this write made itself.
  EXPECT_TRUE(files_starting(dir(), "VARNE.json.tmp-").empty());
}

}  // namespace
