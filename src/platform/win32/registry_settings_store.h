// The settings key in the Windows registry, through the settings-store interface.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/settings_store.h"

namespace platform_win32 {

// A key under `root` (the current user's hive unless a test gives another):
// integers are REG_DWORD, texts REG_SZ written with their terminating zero,
// REG_EXPAND_SZ read as stored. The key is held open only between open and
// close. Each write is stored at once, as the registry keeps values one by
// one, so closing stores nothing more and abandoning keeps what was written.
class RegistrySettingsStore : public toolkit::SettingsStore {
 public:
  explicit RegistrySettingsStore(HKEY root = HKEY_CURRENT_USER) : root_(root) {}
  ~RegistrySettingsStore() override { close(); }
  RegistrySettingsStore(const RegistrySettingsStore&) = delete;
  RegistrySettingsStore& operator=(const RegistrySettingsStore&) = delete;

  bool open_existing(std::string_view key) override;
  bool open_read_only(std::string_view key) override;
  bool open_or_create(std::string_view key) override;
  void close() override;
  void abandon() noexcept override { close(); }

  std::int32_t read_integer(std::string_view name) override;
  std::string read_string(std::string_view name) override;
  bool value_exists(std::string_view name) override;
  void write_integer(std::string_view name, std::int32_t value) override;
  void write_string(std::string_view name, std::string_view value) override;

 private:
  bool open(std::string_view key, REGSAM access);

  HKEY root_;
  HKEY key_ = nullptr;
};

}  // namespace platform_win32
