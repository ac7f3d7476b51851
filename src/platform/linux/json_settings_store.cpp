// The settings key as a JSON file: key-to-file mapping, typed values, locked atomic writes.
#include "platform/linux/json_settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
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

// Our values nest two deep at most ({"expand": ...} in the file's object).
// Writing a document back is recursive, so a file nested far deeper (a few
// hundred kilobytes of "[") would overflow the stack on the next save: such
// a file counts as damaged.
constexpr int kDeepestNesting = 64;
// A settings file is a few kilobytes; one far larger is not ours to read
// whole (a link to a huge file would fill the memory).
constexpr std::size_t kLargestFile = std::size_t{16} << 20;

}  // namespace

JsonSettingsStore::Loaded JsonSettingsStore::parse_file(const std::filesystem::path& file) {
  FileRead read = read_regular_file(file, kLargestFile);
  switch (read.state) {
    case FileRead::State::kOk:
      break;
    case FileRead::State::kMissing:
      return {FileState::kMissing, {}};
    case FileRead::State::kNotRegular:
      return {FileState::kNotRegular, {}};
    case FileRead::State::kTooLarge:
      return {FileState::kDamaged, {}};
    case FileRead::State::kUnreadable:
      return {FileState::kUnreadable, {}};
  }
  bool too_deep = false;
  auto document = nlohmann::ordered_json::parse(
      read.content,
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

namespace {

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
    : warn([](const std::string& line) { std::fprintf(stderr, "tindlewick: %s\n", line.c_str()); }),
      config_dir_(std::move(config_dir)) {}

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
  if (pending_.empty()) {
    abandon();
    return;
  }
  const std::string first = pending_.begin().key();
  Document pending = std::exchange(pending_, Document::object());
  const std::filesystem::path file = file_;
  const std::filesystem::path target = target_;
  abandon();
  if (!store_together(file, target, std::move(pending))) fail(runtime::kWriteFailed, first);
}

void JsonSettingsStore::abandon() noexcept {
  open_ = false;
  writable_ = false;
  values_ = Document::object();
  pending_ = Document::object();
  file_.clear();
  target_.clear();
}

bool JsonSettingsStore::store_together(const std::filesystem::path& file,
                                       const std::filesystem::path& target, Document pending) {
  FileLock lock(lock_path(file));
  if (!lock.locked()) return false;
  remove_stale_temp_files(target);
  // Start from the file as it is now, so values other copies wrote stay.
  Loaded now = load_locked(target);
  if (now.state == FileState::kMissing)
    now.document = Document::object();
  else if (now.state != FileState::kOk)
    return false;
  for (auto& [name, value] : pending.items()) now.document[name] = std::move(value);
  // Texts that are not valid UTF-8 are stored with U+FFFD in place of the
  // bad bytes rather than failing the whole save.
  std::string content = now.document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  content += '\n';
  return replace_file_atomically(target, content);
}

bool JsonSettingsStore::open(std::string_view key, Access wanted, bool create) {
  abandon();
  auto file = file_for_key(config_dir_, key);
  if (!file) return false;
  // A file kept as a link stays one: its target is what is read and replaced.
  const std::filesystem::path target = link_target(*file);
  const std::filesystem::path dir = target.parent_path();
  if (create && !create_private_folders(file->parent_path())) return false;

  Loaded loaded = load(*file, target);
  if (create && loaded.state == FileState::kMissing) {
    // Full access is the point of creating: a folder we may not change is a
    // refusal even where the permission bits would not stop us (root).
    if (!may_write(dir)) return false;
    FileLock lock(lock_path(*file));
    if (!lock.locked()) return false;
    loaded = load_locked(target);
    if (loaded.state == FileState::kMissing) {
      if (!replace_file_atomically(target, "{}\n")) return false;
      loaded = {FileState::kOk, Document::object()};
    }
  }
  if (loaded.state != FileState::kOk) return false;

  writable_ = wanted == Access::kFull && may_write(target) && may_write(dir);
  if (create && !writable_) return false;
  values_ = std::move(loaded.document);
  file_ = *file;
  target_ = target;
  open_ = true;
  return true;
}

JsonSettingsStore::Loaded JsonSettingsStore::load(const std::filesystem::path& file,
                                                  const std::filesystem::path& target) {
  Loaded loaded = parse_file(target);
  if (loaded.state == FileState::kDamaged) {
    // Set aside only under the lock, after a second look: another copy of the
    // program may have replaced the file meanwhile.
    if (!may_write(target.parent_path())) {
      report_unkept(target);
      return {FileState::kUnreadable, {}};
    }
    FileLock lock(lock_path(file));
    if (!lock.locked()) {
      report_unkept(target);
      return {FileState::kUnreadable, {}};
    }
    loaded = load_locked(target);
    // Set aside or not, the damaged content is not for reading.
    if (loaded.state == FileState::kMissing) loaded.state = FileState::kUnreadable;
    return loaded;
  }
  if (loaded.state == FileState::kNotRegular) report_not_regular(target);
  return loaded;
}

JsonSettingsStore::Loaded JsonSettingsStore::load_locked(const std::filesystem::path& target) {
  Loaded loaded = parse_file(target);
  switch (loaded.state) {
    case FileState::kDamaged:
      return {set_aside(target) ? FileState::kMissing : FileState::kUnreadable, {}};
    case FileState::kNotRegular:
      report_not_regular(target);
      break;
    case FileState::kOk:
    case FileState::kMissing:
    case FileState::kUnreadable:
      break;
  }
  return loaded;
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

void JsonSettingsStore::report_not_regular(const std::filesystem::path& file) {
  if (reported_not_regular_ == file) return;
  reported_not_regular_ = file;
  if (warn) warn("設定ファイル " + file.string() + " は通常のファイルではないため読み書きしません");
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
  values_[std::string(name)] = value;
  pending_[std::string(name)] = std::move(value);
}

}  // namespace platform_linux
