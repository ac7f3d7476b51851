// The settings key kept as one JSON file per user, safe against crashes and concurrent copies.
#pragma once

#include <filesystem>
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
// A key is read once, when it is opened. Every write re-reads the file under
// an exclusive lock, changes the one value and replaces the file atomically,
// so values written by other running copies are kept.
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

  std::int32_t read_integer(std::string_view name) override;
  std::string read_string(std::string_view name) override;
  bool value_exists(std::string_view name) override;
  void write_integer(std::string_view name, std::int32_t value) override;
  void write_string(std::string_view name, std::string_view value) override;

  // Once after a damaged settings file was found and set aside: a short
  // message naming the kept copy, for the error box. Later calls give nothing
  // until another damaged file is found.
  std::optional<std::string> take_corruption_notice();

 private:
  using Document = nlohmann::ordered_json;

  enum class Access { kRead, kFull };
  bool open(std::string_view key, Access wanted, bool create);
  // The parsed file, or nothing when it is missing or cannot be read. A
  // damaged file is set aside and then counts as missing.
  std::optional<Document> load_existing(const std::filesystem::path& file);
  // The same with the writers' lock held; a missing file gives an empty
  // object when `missing_ok`.
  std::optional<Document> load_locked(const std::filesystem::path& file, bool missing_ok);
  // Renames a damaged file to <file>.bad-<YYYYMMDD-HHMMSS> and notes it.
  bool set_aside(const std::filesystem::path& file);
  void report_unkept(const std::filesystem::path& file);
  void write_value(std::string_view name, Document value);
  const Document* find(std::string_view name) const;

  std::filesystem::path config_dir_;
  std::filesystem::path file_;
  Document values_;
  bool open_ = false;
  bool writable_ = false;
  std::optional<std::string> notice_;
  // The damaged file that could not be set aside and was already reported.
  std::filesystem::path reported_unkept_;
};

}  // namespace platform_linux
