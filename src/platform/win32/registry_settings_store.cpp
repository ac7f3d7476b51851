// Registry access for the settings key: open or create, typed reads and writes, exact error texts.
#include "platform/win32/registry_settings_store.h"

#include <vector>

#include "platform/win32/text_convert.h"
#include "runtime/error.h"

namespace platform_win32 {
namespace {

// Keeps at most one registry key open and reads and writes its values by name. The open functions
// report failure by returning false, while reads and writes throw a runtime::Error that names the
// value, also when no key is open. Names and texts are converted to UTF-16 on the way in and back
// to UTF-8 on the way out. A missing text reads as empty, but a missing integer is an error.
[[noreturn]] void fail(std::string_view pattern, std::string_view name) {
  throw runtime::Error(runtime::fill_message(pattern, name));
}

// The key path as the registry takes it: relative to the root.
std::wstring key_path(std::string_view key) {
  while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
  return wide_of(key);
}

}  // namespace

bool RegistrySettingsStore::open(std::string_view key, REGSAM access) {
  // The old key goes first, so after a failed open the store is closed and cannot go on using the
  // previous key.
  close();
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root_, key_path(key).c_str(), 0, access, &opened) != ERROR_SUCCESS)
    return false;
  key_ = opened;
  return true;
}

bool RegistrySettingsStore::open_existing(std::string_view key) {
  // Where full access is refused, the key is still opened for reading; writes then fail with
  // kWriteFailed.
  return open(key, KEY_ALL_ACCESS) || open(key, KEY_READ);
}

bool RegistrySettingsStore::open_read_only(std::string_view key) {
  return open(key, KEY_READ);
}

bool RegistrySettingsStore::open_or_create(std::string_view key) {
  close();
  HKEY created = nullptr;
  // An existing key is opened with its values kept, and missing parent keys are created as well.
  // Unlike open_existing, this has no read-only fallback.
  if (RegCreateKeyExW(root_, key_path(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &created, nullptr) != ERROR_SUCCESS)
    return false;
  key_ = created;
  return true;
}

void RegistrySettingsStore::close() {
  if (key_) RegCloseKey(key_);
  // Clearing the handle makes a second close harmless, such as the destructor's after an explicit
  // one.
  key_ = nullptr;
}

std::int32_t RegistrySettingsStore::read_integer(std::string_view name) {
  if (!key_) fail(runtime::kReadFailed, name);
  DWORD type = 0, value = 0, size = sizeof value;
  const LONG result = RegQueryValueExW(key_, wide_of(name).c_str(), nullptr, &type,
                                       reinterpret_cast<BYTE*>(&value), &size);
  if (result == ERROR_FILE_NOT_FOUND) fail(runtime::kReadFailed, name);
  // ERROR_MORE_DATA means the value is longer than 4 bytes, so it cannot be a proper REG_DWORD: a
  // text "123" takes 8 bytes with its zero and ends here as the wrong type.
  if (result == ERROR_MORE_DATA || (result == ERROR_SUCCESS && type != REG_DWORD))
    fail(runtime::kWrongType, name);
  if (result != ERROR_SUCCESS || size != sizeof value) fail(runtime::kReadFailed, name);
  return static_cast<std::int32_t>(value);
}

std::string RegistrySettingsStore::read_string(std::string_view name) {
  if (!key_) fail(runtime::kReadFailed, name);
  const std::wstring wide_name = wide_of(name);
  DWORD type = 0, size = 0;
  LONG result = RegQueryValueExW(key_, wide_name.c_str(), nullptr, &type, nullptr, &size);
  if (result == ERROR_FILE_NOT_FOUND) return {};
  if (result != ERROR_SUCCESS) fail(runtime::kReadFailed, name);
  if (type != REG_SZ && type != REG_EXPAND_SZ) fail(runtime::kWrongType, name);
  // The value may grow between the two calls: ask again until it fits.
  std::vector<wchar_t> text;
  do {
    // The size is in bytes. "abc" with its zero is 8 bytes, so 5 units are allocated and 10 bytes
    // offered; the extra unit also covers an odd byte count. On ERROR_MORE_DATA the call has put
    // the new size needed in size for the next round.
    text.assign(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    result = RegQueryValueExW(key_, wide_name.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(text.data()), &size);
  } while (result == ERROR_MORE_DATA);
  // The value may also have been deleted or changed its type since the first call, so both checks
  // are repeated.
  if (result == ERROR_FILE_NOT_FOUND) return {};
  if (result != ERROR_SUCCESS) fail(runtime::kReadFailed, name);
  if (type != REG_SZ && type != REG_EXPAND_SZ) fail(runtime::kWrongType, name);
  // Stored texts need not end with a zero; the first zero ends the text.
  std::size_t length = size / sizeof(wchar_t);
  // Lowering length also ends the loop: the units a, b, 0, c give length 2.
  for (std::size_t i = 0; i < length; ++i)
    if (text[i] == L'\0') length = i;
  return utf8_of(std::wstring_view(text.data(), length));
}

bool RegistrySettingsStore::value_exists(std::string_view name) {
  if (!key_) return false;
  // Passing no buffers asks only whether the value is there; its type is not checked, so a read
  // may still fail.
  return RegQueryValueExW(key_, wide_of(name).c_str(), nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

void RegistrySettingsStore::write_integer(std::string_view name, std::int32_t value) {
  if (!key_) fail(runtime::kWriteFailed, name);
  const DWORD data = static_cast<DWORD>(value);
  if (RegSetValueExW(key_, wide_of(name).c_str(), 0, REG_DWORD,
                     reinterpret_cast<const BYTE*>(&data), sizeof data) != ERROR_SUCCESS)
    fail(runtime::kWriteFailed, name);
}

void RegistrySettingsStore::write_string(std::string_view name, std::string_view value) {
  if (!key_) fail(runtime::kWriteFailed, name);
  const std::wstring text = wide_of(value);
  const DWORD size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));  // with the zero
  if (RegSetValueExW(key_, wide_of(name).c_str(), 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(text.c_str()), size) != ERROR_SUCCESS)
    fail(runtime::kWriteFailed, name);
}

}  // namespace platform_win32
