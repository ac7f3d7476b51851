// In-memory settings key for tests: typed values, injectable failures, a record of writes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "toolkit/settings_store.h"

namespace fakes {

// Holds the program's one settings key (toolkit::kSettingsKey); any other key
// never exists and cannot be created, so a wrong key shows up in tests.
// Writes are held back until close() and then stored together, as the file
// store on Linux does.
class MemorySettingsStore : public toolkit::SettingsStore {
 public:
  struct Expand {
    std::string text;
    bool operator==(const Expand&) const = default;
  };
  // A value of a type the store cannot read as integer or text.
  struct Other {
    bool operator==(const Other&) const = default;
  };
  using Value = std::variant<std::int32_t, std::string, Expand, Other>;

  // --- Set-up and inspection -------------------------------------------
  // Stores a value, creating the key if needed.
  void set(std::string_view name, Value value);
  void erase(std::string_view name);
  std::optional<Value> get(std::string_view name) const;
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }
  bool key_exists() const { return key_exists_; }
  void create_key() { key_exists_ = true; }
  // Deletes the key with all its values.
  void remove_key();
  bool is_open() const { return open_; }

  // --- Failures ----------------------------------------------------------
  // Every open fails as if the key could not be reached.
  bool fail_open = false;
  // Only read access is granted: open_existing opens for reading,
  // open_or_create fails.
  bool read_only = false;
  // After `count` more successful writes, every write is refused.
  void fail_write_after(int count) { writes_left_ = count; }
  // Writes of this value name are refused.
  void refuse_write(std::string name) { refused_.insert(std::move(name)); }
  // close() refuses to store the writes held back, as when another copy
  // holds the file's lock too long.
  bool fail_close = false;

  // --- Record ------------------------------------------------------------
  // Names of the stored writes, in the order they were made.
  std::vector<std::string> written;
  int open_count = 0;
  int close_count = 0;

  // --- toolkit::SettingsStore ---------------------------------------------
  bool open_existing(std::string_view key) override;
  bool open_read_only(std::string_view key) override;
  bool open_or_create(std::string_view key) override;
  void close() override;
  void abandon() noexcept override;
  std::int32_t read_integer(std::string_view name) override;
  std::string read_string(std::string_view name) override;
  bool value_exists(std::string_view name) override;
  void write_integer(std::string_view name, std::int32_t value) override;
  void write_string(std::string_view name, std::string_view value) override;

 private:
  bool open(std::string_view key, bool create, bool want_write);
  void write(std::string_view name, Value value);
  const Value* find(std::string_view name) const;

  std::map<std::string, Value, std::less<>> values_;
  // The writes held back since the key was opened, in order.
  std::vector<std::pair<std::string, Value>> pending_;
  std::set<std::string, std::less<>> refused_;
  std::optional<int> writes_left_;
  bool key_exists_ = false;
  bool open_ = false;
  bool writable_ = false;
};

}  // namespace fakes
