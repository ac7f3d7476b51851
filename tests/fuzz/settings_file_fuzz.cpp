// Fuzz target: the settings file reader on whole files; a write keeps every other value as it was.
#include <stdlib.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <variant>

#include "fuzz_input.h"
#include "platform/linux/json_settings_store.h"
#include "runtime/error.h"

namespace {

namespace fs = std::filesystem;
using platform_linux::JsonSettingsStore;

// Besides the names written below, the list holds "L", "Top" and the empty name. Since "L" must
// read the same after a write to "l", the check requires names that differ in case to stay
// separate values.
constexpr std::array<const char*, 27> kNames = {
    "l",      "t",      "tancolor", "tyoucolor", "byoucolor", "top",    "realmode",
    "almji",  "almfun", "count",    "event0",    "event1",    "event2", "event3",
    "event4", "event5", "event6",   "date0",     "date1",     "date2",  "date3",
    "date4",  "date5",  "date6",    "L",         "",          "Top"};

// One folder for the whole run, emptied before each input and removed at exit.
struct RunFolder {
  RunFolder() {
    std::string pattern = (fs::temp_directory_path() / "tw-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // which afterwards holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~RunFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

const fs::path& config_folder() {
  // Built on the first call and destroyed at normal program exit, so all inputs of a run share one
  // folder.
  static const RunFolder folder;
  return folder.path;
}

// What a value reads as: an integer, a text, or the error's text.
using Reading = std::variant<std::int32_t, std::string, runtime::Error>;

struct Readings {
  std::array<Reading, kNames.size()> integers{}, texts{};
  std::array<bool, kNames.size()> exists{};
};

// The kind of reading counts as well as its value: integer 7 and text "7" differ. Two errors are
// the same when their messages are.
bool same(const Reading& a, const Reading& b) {
  if (a.index() != b.index()) return false;
  if (auto* e = std::get_if<runtime::Error>(&a)) {
    return e->message() == std::get<runtime::Error>(b).message();
  }
  return a.index() == 0 ? std::get<0>(a) == std::get<0>(b) : std::get<1>(a) == std::get<1>(b);
}

// Each name is read both as an integer and as a text, with separate catches so that an error in
// one reading does not stop the other. The error is stored as the result, which lets a failing
// read be compared before and after the write.
Readings read_all(JsonSettingsStore& store) {
  Readings r;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    try {
      r.integers[i] = store.read_integer(kNames[i]);
    } catch (const runtime::Error& e) {
      r.integers[i] = e;
    }
    try {
      r.texts[i] = store.read_string(kNames[i]);
    } catch (const runtime::Error& e) {
      r.texts[i] = e;
    }
    r.exists[i] = store.value_exists(kNames[i]);
  }
  return r;
}

std::string content_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& config = config_folder();
  const fs::path folder = config / "brannowelt";
  // Also clears copies kept aside for the previous input, which would otherwise spoil the count of
  // exactly one below.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "VARNE.json";
  const std::string original(reinterpret_cast<const char*>(data), size);
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the store opens it.
  std::ofstream(file, std::ios::binary) << original;

  JsonSettingsStore store(config);
  if (!store.open_existing(toolkit::kSettingsKey)) {
    // A file that cannot be read is kept aside unchanged and reported once.
    if (!store.take_corruption_notice()) std::abort();
    // The first call must have cleared the notice.
    if (store.take_corruption_notice()) std::abort();
    if (fs::exists(file)) std::abort();
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with("VARNE.json.bad-")) {
        if (content_of(entry.path()) != original) std::abort();
        ++kept;
      }
    }
    if (kept != 1) std::abort();
    return 0;
  }
  if (store.take_corruption_notice()) std::abort();
  const Readings before = read_all(store);

  // Writing two values changes those two and nothing else.
  store.write_integer("l", -7);
  // The byte FF never occurs in UTF-8, so it must come back as U+FFFD, the bytes EF BF BD. The
  // literal is split because "\xff7" would be read as one hex escape.
  store.write_string("almji",
                     "\xff"
                     "7");
  store.close();
  if (!store.open_existing(toolkit::kSettingsKey)) std::abort();
  const Readings after = read_all(store);
  store.close();
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const std::string_view name = kNames[i];
    // A written name is checked only in the type it was written as; its other reading may change.
    if (name == "l") {
      if (!same(after.integers[i], Reading(std::int32_t{-7}))) std::abort();
    } else if (name == "almji") {
      if (!same(after.texts[i], Reading(std::string("\xEF\xBF\xBD"
                                                    "7"))))
        std::abort();
    } else if (!same(before.integers[i], after.integers[i]) ||
               !same(before.texts[i], after.texts[i]) || before.exists[i] != after.exists[i]) {
      std::abort();
    }
  }
  return 0;
}
