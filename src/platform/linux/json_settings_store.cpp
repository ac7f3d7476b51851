// The settings key as a JSON file: key-to-file mapping, typed values, locked atomic writes.
#include "platform/linux/json_settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "platform/linux/atomic_file.h"
#include "runtime/error.h"

namespace platform_linux {
namespace {

constexpr std::string_view kRootPart = "Software";
constexpr std::string_view kExpandMember = "expand";

enum class FileState { kOk, kMissing, kDamaged, kUnreadable };

struct Loaded {
  FileState state;
  nlohmann::ordered_json document;
};

// Our values nest two deep at most ({"expand": ...} in the file's object).
// Writing a document back is recursive, so a file nested far deeper (a few
// hundred kilobytes of "[") would overflow the stack on the next save: such
// a file counts as damaged.
constexpr int kDeepestNesting = 64;

Loaded parse_file(const std::filesystem::path& file) {
  errno = 0;
  auto content = read_whole_file(file);
  if (!content) return {errno == ENOENT ? FileState::kMissing : FileState::kUnreadable, {}};
  bool too_deep = false;
  auto document = nlohmann::ordered_json::parse(
      *content,
      [&too_deep](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
        if (depth > kDeepestNesting) too_deep = true;
        return !too_deep;
      },
      /*allow_exceptions=*/false);
  if (too_deep || document.is_discarded() || !document.is_object()) {
    return {FileState::kDamaged, {}};
  }
  return {FileState::kOk, std::move(document)};
}

std::filesystem::path lock_path(const std::filesystem::path& file) {
  return std::filesystem::path(file.string() + ".lock");
}

std::string local_time_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

[[noreturn]] void fail(std::string_view pattern, std::string_view name) {
  throw runtime::Error(runtime::fill_message(pattern, name));
}

}  // namespace

JsonSettingsStore::JsonSettingsStore(std::filesystem::path config_dir)
    : config_dir_(std::move(config_dir)) {}

std::filesystem::path JsonSettingsStore::default_config_dir() {
  // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    return std::filesystem::path(home) / ".config";
  }
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
    return std::filesystem::path(user->pw_dir) / ".config";
  }
  return ".config";
}

std::optional<std::filesystem::path> JsonSettingsStore::file_for_key(
    const std::filesystem::path& config_dir, std::string_view key) {
  if (key.starts_with('\\')) key.remove_prefix(1);
  std::vector<std::string_view> parts;
  for (;;) {
    auto end = key.find('\\');
    parts.push_back(key.substr(0, end));
    if (end == std::string_view::npos) break;
    key.remove_prefix(end + 1);
  }
  if (parts.size() < 2 || !equals_ignoring_case(parts.front(), kRootPart)) return std::nullopt;
  std::filesystem::path file = config_dir;
  for (size_t i = 1; i < parts.size(); ++i) {
    auto part = parts[i];
    if (part.empty() || part == "." || part == ".." ||
        part.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
      return std::nullopt;
    }
    file /= (i + 1 == parts.size()) ? std::string(part) + ".json" : std::string(part);
  }
  return file;
}

bool JsonSettingsStore::open_existing(std::string_view key) {
  return open(key, Access::kFull, /*create=*/false);
}

bool JsonSettingsStore::open_read_only(std::string_view key) {
  return open(key, Access::kRead, /*create=*/false);
}

bool JsonSettingsStore::open_or_create(std::string_view key) {
  return open(key, Access::kFull, /*create=*/true);
}

void JsonSettingsStore::close() {
  open_ = false;
  writable_ = false;
  values_ = Document::object();
  file_.clear();
}

bool JsonSettingsStore::open(std::string_view key, Access wanted, bool create) {
  close();
  auto file = file_for_key(config_dir_, key);
  if (!file) return false;
  const auto dir = file->parent_path();

  std::optional<Document> document;
  if (create) {
    // Full access is the point of creating: a folder we may not change is a
    // refusal even where the permission bits would not stop us (root).
    if (!create_private_folders(dir) || !may_write(dir)) return false;
    FileLock lock(lock_path(*file));
    if (!lock.locked()) return false;
    document = load_locked(*file, /*missing_ok=*/true);
    if (document && document->empty() && !std::filesystem::exists(*file) &&
        !replace_file_atomically(*file, "{}\n")) {
      return false;
    }
  } else {
    document = load_existing(*file);
  }
  if (!document) return false;

  writable_ = wanted == Access::kFull && may_write(*file) && may_write(dir);
  if (create && !writable_) return false;
  values_ = std::move(*document);
  file_ = *file;
  open_ = true;
  return true;
}

std::optional<JsonSettingsStore::Document> JsonSettingsStore::load_existing(
    const std::filesystem::path& file) {
  Loaded loaded = parse_file(file);
  if (loaded.state == FileState::kDamaged) {
    // Set aside only under the lock, after a second look: another copy of the
    // program may have replaced the file meanwhile.
    if (!may_write(file.parent_path())) {
      report_unkept(file);
      return std::nullopt;
    }
    FileLock lock(lock_path(file));
    if (!lock.locked()) {
      report_unkept(file);
      return std::nullopt;
    }
    return load_locked(file, /*missing_ok=*/false);
  }
  if (loaded.state == FileState::kOk) return std::move(loaded.document);
  return std::nullopt;
}

std::optional<JsonSettingsStore::Document> JsonSettingsStore::load_locked(
    const std::filesystem::path& file, bool missing_ok) {
  Loaded loaded = parse_file(file);
  switch (loaded.state) {
    case FileState::kOk:
      return std::move(loaded.document);
    case FileState::kDamaged:
      if (!set_aside(file) || !missing_ok) return std::nullopt;
      return Document::object();
    case FileState::kMissing:
      if (!missing_ok) return std::nullopt;
      return Document::object();
    case FileState::kUnreadable:
      break;
  }
  return std::nullopt;
}

bool JsonSettingsStore::set_aside(const std::filesystem::path& file) {
  // A folder marked read-only is left alone, also by root.
  if (!may_write(file.parent_path())) {
    report_unkept(file);
    return false;
  }
  const std::string base = file.string() + ".bad-" + local_time_stamp();
  std::string kept = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(kept, ec); ++n) kept = base + "-" + std::to_string(n);
  if (::rename(file.c_str(), kept.c_str()) != 0) {
    report_unkept(file);
    return false;
  }
  notice_ = "設定ファイルが壊れていたため " + kept + " に保存しました";
  return true;
}

void JsonSettingsStore::report_unkept(const std::filesystem::path& file) {
  if (reported_unkept_ == file) return;
  reported_unkept_ = file;
  notice_ = "設定ファイル " + file.string() + " が壊れているため読み込めません";
}

std::optional<std::string> JsonSettingsStore::take_corruption_notice() {
  return std::exchange(notice_, std::nullopt);
}

const JsonSettingsStore::Document* JsonSettingsStore::find(std::string_view name) const {
  auto it = values_.find(std::string(name));
  return it == values_.end() ? nullptr : &*it;
}

std::int32_t JsonSettingsStore::read_integer(std::string_view name) {
  if (!open_) fail(runtime::kReadFailed, name);
  const Document* value = find(name);
  if (!value) fail(runtime::kReadFailed, name);
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::uint32_t>::max();
  std::int64_t number;
  if (value->is_number_unsigned()) {
    auto u = value->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(kHighest)) fail(runtime::kWrongType, name);
    number = static_cast<std::int64_t>(u);
  } else if (value->is_number_integer()) {
    number = value->get<std::int64_t>();
  } else {
    fail(runtime::kWrongType, name);
  }
  if (number < kLowest || number > kHighest) fail(runtime::kWrongType, name);
  // A 32-bit value stored unsigned: 4294967295 is -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

std::string JsonSettingsStore::read_string(std::string_view name) {
  if (!open_) fail(runtime::kReadFailed, name);
  const Document* value = find(name);
  if (!value) return {};
  if (value->is_string()) return value->get<std::string>();
  if (value->is_object() && value->size() == 1) {
    auto expand = value->find(kExpandMember);
    if (expand != value->end() && expand->is_string()) return expand->get<std::string>();
  }
  fail(runtime::kWrongType, name);
}

bool JsonSettingsStore::value_exists(std::string_view name) {
  return open_ && find(name) != nullptr;
}

void JsonSettingsStore::write_integer(std::string_view name, std::int32_t value) {
  write_value(name, Document(value));
}

void JsonSettingsStore::write_string(std::string_view name, std::string_view value) {
  write_value(name, Document(std::string(value)));
}

void JsonSettingsStore::write_value(std::string_view name, Document value) {
  if (!open_ || !writable_) fail(runtime::kWriteFailed, name);
  FileLock lock(lock_path(file_));
  if (!lock.locked()) fail(runtime::kWriteFailed, name);
  remove_stale_temp_files(file_);
  // Start from the file as it is now, so values other copies wrote stay.
  auto document = load_locked(file_, /*missing_ok=*/true);
  if (!document) fail(runtime::kWriteFailed, name);
  (*document)[std::string(name)] = std::move(value);
  // Texts that are not valid UTF-8 are stored with U+FFFD in place of the
  // bad bytes rather than failing the whole save.
  std::string content = document->dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  content += '\n';
  if (!replace_file_atomically(file_, content)) fail(runtime::kWriteFailed, name);
  values_ = std::move(*document);
}

}  // namespace platform_linux
