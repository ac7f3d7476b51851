// The per-user settings key: a small typed key/value store (service interface).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/settings_names.h"

namespace toolkit {

// One key of per-user settings, opened, used and closed within one handler.
// Values are 32-bit integers (Booleans are integers 1/0, any non-zero reads
// true), texts, or expandable texts (read as stored). Failures throw
// runtime::Error with the exact message texts of runtime/error.h.
//
// A store may hold a handler's writes back until the key is closed and store
// them together, so that a second copy of the program or a kill cannot leave
// half of them; reads see the writes already made.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // Opens an existing key, with full access or else read access; never creates.
  virtual bool open_existing(std::string_view key) = 0;
  // Opens an existing key for reading only; never creates.
  virtual bool open_read_only(std::string_view key) = 0;
  // Opens the key with full access, creating it and missing parents.
  virtual bool open_or_create(std::string_view key) = 0;
  // Ends the use of the key. Writes held back are stored now, all or none; a
  // refusal throws kWriteFailed naming the first of them. The key is closed
  // either way.
  virtual void close() = 0;
  // Ends the use of the key, dropping the writes held back: a handler left
  // by an error stores nothing of what it began.
  virtual void abandon() noexcept = 0;

  // Missing -> kReadFailed; not an integer -> kWrongType.
  virtual std::int32_t read_integer(std::string_view name) = 0;
  // Missing -> empty text; not a text -> kWrongType.
  virtual std::string read_string(std::string_view name) = 0;
  // Whether the open key holds a value of that name, of any type; false
  // when no key is open.
  virtual bool value_exists(std::string_view name) = 0;
  // Key not open, read-only or write refused -> kWriteFailed.
  virtual void write_integer(std::string_view name, std::int32_t value) = 0;
  virtual void write_string(std::string_view name, std::string_view value) = 0;

  bool read_bool(std::string_view name) { return read_integer(name) != 0; }
  void write_bool(std::string_view name, bool value) { write_integer(name, value ? 1 : 0); }
};

// An opened key within one handler. A handler that writes ends with close(),
// which stores its writes; leaving otherwise (a reader, or an error) abandons
// the key.
class OpenKey {
 public:
  explicit OpenKey(SettingsStore& store) : store_(store) {}
  ~OpenKey() {
    if (open_) store_.abandon();
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;

  // Stores the handler's writes; throws as SettingsStore::close() does.
  void close() {
    open_ = false;
    store_.close();
  }

 private:
  SettingsStore& store_;
  bool open_ = true;
};

}  // namespace toolkit
