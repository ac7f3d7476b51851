// In-memory settings key for tests.
#include "fakes/memory_settings_store.h"

#include <utility>

#include "runtime/error.h"

namespace fakes {
namespace {

// Keeps typed values in a map and puts a session with pending writes in front of it. A successful
// open starts the session, writes queue up in pending_, and close() moves them into values_, while
// abandon() drops them. Reads look through the queue first, so a session sees its own writes.
// Refusals while reading, writing or closing are thrown as runtime::Error naming the value; a
// failed open just returns false.
[[noreturn]] void fail(std::string_view pattern, std::string_view name) {
  throw runtime::Error(runtime::fill_message(pattern, name));
}

}  // namespace

void MemorySettingsStore::set(std::string_view name, Value value) {
  key_exists_ = true;
  values_.insert_or_assign(std::string(name), std::move(value));
}

void MemorySettingsStore::erase(std::string_view name) {
  if (auto it = values_.find(name); it != values_.end()) values_.erase(it);
}

std::optional<MemorySettingsStore::Value> MemorySettingsStore::get(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemorySettingsStore::remove_key() {
  key_exists_ = false;
  values_.clear();
}

bool MemorySettingsStore::open_existing(std::string_view key) {
  return open(key, /*create=*/false, /*want_write=*/true);
}

bool MemorySettingsStore::open_read_only(std::string_view key) {
  return open(key, /*create=*/false, /*want_write=*/false);
}

bool MemorySettingsStore::open_or_create(std::string_view key) {
  return open(key, /*create=*/true, /*want_write=*/true);
}

bool MemorySettingsStore::open(std::string_view key, bool create, bool want_write) {
  open_ = false;
  writable_ = false;
  // Opening again without close() discards writes still queued, even when this open then fails.
  pending_.clear();
  ++open_count;
  if (fail_open || key != toolkit::kSettingsKey) return false;
  if (create) {
    // Tested before the key is marked as existing, so a refused create leaves no key behind.
    if (read_only) return false;
    key_exists_ = true;
  }
  if (!key_exists_) return false;
  open_ = true;
  // With read_only set, open_existing still succeeds; the refusal comes at the first write.
  writable_ = want_write && !read_only;
  return true;
}

void MemorySettingsStore::close() {
  ++close_count;
  open_ = false;
  writable_ = false;
  // The queue is emptied before anything can throw, so after a failed close the store is closed
  // and holds no leftovers.
  auto pending = std::exchange(pending_, {});
  if (pending.empty()) return;
  if (fail_close) fail(runtime::kWriteFailed, pending.front().first);
  for (auto& [name, value] : pending) {
    values_.insert_or_assign(name, std::move(value));
    // A name written twice is listed twice here, while values_ keeps the later value.
    written.push_back(std::move(name));
  }
}

void MemorySettingsStore::abandon() noexcept {
  ++close_count;
  open_ = false;
  writable_ = false;
  pending_.clear();
}

const MemorySettingsStore::Value* MemorySettingsStore::find(std::string_view name) const {
  // Newest first, so the last of several queued writes to one name wins.
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
    if (it->first == name) return &it->second;
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

std::int32_t MemorySettingsStore::read_integer(std::string_view name) {
  const Value* value = open_ ? find(name) : nullptr;
  if (!value) fail(runtime::kReadFailed, name);
  if (auto* number = std::get_if<std::int32_t>(value)) return *number;
  fail(runtime::kWrongType, name);
}

std::string MemorySettingsStore::read_string(std::string_view name) {
  if (!open_) fail(runtime::kReadFailed, name);
  const Value* value = find(name);
  // Unlike read_integer, a missing value is no error here and reads as empty text.
  if (!value) return {};
  if (auto* text = std::get_if<std::string>(value)) return *text;
  if (auto* expand = std::get_if<Expand>(value)) return expand->text;
  fail(runtime::kWrongType, name);
}

bool MemorySettingsStore::value_exists(std::string_view name) {
  return open_ && find(name) != nullptr;
}

void MemorySettingsStore::write_integer(std::string_view name, std::int32_t value) {
  write(name, value);
}

void MemorySettingsStore::write_string(std::string_view name, std::string_view value) {
  write(name, std::string(value));
}

void MemorySettingsStore::write(std::string_view name, Value value) {
  // An unset writes_left_ never equals 0, so writes are unlimited by default. After
  // fail_write_after(2), two writes count it down to 0 and the third is refused.
  if (!open_ || !writable_ || refused_.contains(name) || writes_left_ == 0) {
    fail(runtime::kWriteFailed, name);
  }
  if (writes_left_) --*writes_left_;
  pending_.emplace_back(std::string(name), std::move(value));
}

}  // namespace fakes
