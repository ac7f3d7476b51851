// The settings key kept as one JSON file per user, safe against crashes and concurrent copies.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/settings_store.h"

namespace platform_linux {

// Each key is one file under the configuration folder: "Software\a\b" is
// <config_dir>/a/b.json. The file holds one JSON object: a JSON integer is an
// integer value (32-bit; 0..4294967295 wraps as an unsigned value would), a
// JSON string a text, {"expand": "..."} an expandable text; anything else is a
// value of another type.
// A file that is not one JSON object, or nests deeper than 64 levels, is damaged.
//
// A key is read once, when it is opened. Writes are held back until the key
// is closed; closing re-reads the file under an exclusive lock (waiting at
// most FileLock::kLongestWait), sets the values written and replaces the file
// atomically, so a handler's values land together and values written by
// other running copies are kept.
//
// Only a regular file is read or replaced; a folder, FIFO, device or socket
// in its place is named once through `warn` and the key does not open. A
// file larger than 16 MiB counts as damaged. A file that is a symbolic link
// stays one: its target is read and replaced.
class JsonSettingsStore : public toolkit::SettingsStore {
 public:
  explicit JsonSettingsStore(std::filesystem::path config_dir);

  // $XDG_CONFIG_HOME, else $HOME/.config.
  static std::filesystem::path default_config_dir();
  // The file of `key`, or nothing when the key is not "Software\..." or a
  // part of it could leave the configuration folder.
  static std::optional<std::filesystem::path> file_for_key(const std::filesystem::path& config_dir,
                                                           std::string_view key);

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

  // Once after a damaged settings file was found and set aside: a short
  // message naming the kept copy, for the error box. Later calls give nothing
  // until another damaged file is found.
  std::optional<std::string> take_corruption_notice();

  // Where one-line warnings go (the program writes them to stderr).
  std::function<void(const std::string&)> warn;

 private:
  using Document = nlohmann::ordered_json;
  enum class FileState { kOk, kMissing, kDamaged, kNotRegular, kUnreadable };
  struct Loaded {
    FileState state;
    Document document;
  };

  enum class Access { kRead, kFull };
  bool open(std::string_view key, Access wanted, bool create);
  static Loaded parse_file(const std::filesystem::path& target);
  // The key's file `file`, whose content is at `target`. A damaged file is
  // set aside under the lock and is then unreadable for this opening.
  Loaded load(const std::filesystem::path& file, const std::filesystem::path& target);
  // The same with the writers' lock held: a damaged file set aside counts
  // as missing.
  Loaded load_locked(const std::filesystem::path& target);
  // Under the lock, the file as it is now with `pending` set over it.
  bool store_together(const std::filesystem::path& file, const std::filesystem::path& target,
                      Document pending);
  // Renames a damaged file to <file>.bad-<YYYYMMDD-HHMMSS> and notes it.
  bool set_aside(const std::filesystem::path& file);
  void report_unkept(const std::filesystem::path& file);
  void report_not_regular(const std::filesystem::path& file);
  void write_value(std::string_view name, Document value);
  const Document* find(std::string_view name) const;

  std::filesystem::path config_dir_;
  // The key's file, and where its content lives (the end of its links).
  std::filesystem::path file_;
  std::filesystem::path target_;
  Document values_;
  // Written since the key was opened, stored together at close().
  Document pending_ = Document::object();
  bool open_ = false;
  bool writable_ = false;
  std::optional<std::string> notice_;
  // The damaged file that could not be set aside and was already reported.
  std::filesystem::path reported_unkept_;
  // The last path reported as not a regular file.
  std::filesystem::path reported_not_regular_;
};

}  // namespace platform_linux
