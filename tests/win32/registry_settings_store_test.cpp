// The registry store keeps the settings-key contract on a real registry (Wine's under test).
#include "platform/win32/registry_settings_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "contracts/settings_store_contract.h"
#include "platform/win32/text_convert.h"

namespace {

using toolkit::kSettingsKey;

constexpr wchar_t kKeyPath[] = L"Software\\brannowelt\\VARNE";

// A fresh root key of the test's own under the current user, removed afterwards.
class TestRoot {
 public:
  TestRoot() {
    static int made = 0;
    path_ = L"Software\\TindleWickTest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++made);
    RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &root_, nullptr);
  }
  ~TestRoot() {
    RegCloseKey(root_);
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
  }
  TestRoot(const TestRoot&) = delete;
  TestRoot& operator=(const TestRoot&) = delete;
  HKEY key() const { return root_; }

  // The raw type and bytes of a stored value; type 0 when missing.
  std::pair<DWORD, std::string> raw(const wchar_t* name) const {
    BYTE data[256];
    DWORD type = 0, size = sizeof data;
    if (RegGetValueW(root_, kKeyPath, name, RRF_RT_ANY | RRF_NOEXPAND, &type, data, &size) !=
        ERROR_SUCCESS)
      return {0, {}};
    return {type, std::string(reinterpret_cast<char*>(data), size)};
  }

 private:
  std::wstring path_;
  HKEY root_ = nullptr;
};

}  // namespace

namespace contracts {

// Integers as REG_DWORD, texts as REG_SZ, expandable texts as REG_EXPAND_SZ,
// anything else as REG_BINARY.
class RegistryHarness {
 public:
  toolkit::SettingsStore& store() { return store_; }

  void seed(const std::map<std::string, Value>& values) {
    RegDeleteTreeW(root_.key(), kKeyPath);
    HKEY key = nullptr;
    RegCreateKeyExW(root_.key(), kKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    for (const auto& [name, value] : values) {
      const std::wstring wide_name = platform_win32::wide_of(name);
      auto set = [&](DWORD type, const void* data, std::size_t size) {
        RegSetValueExW(key, wide_name.c_str(), 0, type, static_cast<const BYTE*>(data),
                       static_cast<DWORD>(size));
      };
      auto set_text = [&](DWORD type, const std::string& text) {
        const std::wstring wide = platform_win32::wide_of(text);
        set(type, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
      };
      if (auto* number = std::get_if<std::int32_t>(&value)) {
        set(REG_DWORD, number, sizeof *number);
      } else if (auto* text = std::get_if<std::string>(&value)) {
        set_text(REG_SZ, *text);
      } else if (auto* expand = std::get_if<contracts::Expand>(&value)) {
        set_text(REG_EXPAND_SZ, expand->text);
      } else {
        const BYTE binary[] = {1, 2};
        set(REG_BINARY, binary, sizeof binary);
      }
    }
    RegCloseKey(key);
  }

  bool key_exists() const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root_.key(), kKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  std::optional<Value> stored(const std::string& name) const {
    const auto [type, bytes] = root_.raw(platform_win32::wide_of(name).c_str());
    auto text = [&bytes] {
      std::wstring wide(reinterpret_cast<const wchar_t*>(bytes.data()),
                        bytes.size() / sizeof(wchar_t));
      while (!wide.empty() && wide.back() == L'\0') wide.pop_back();
      return platform_win32::utf8_of(wide);
    };
    switch (type) {
      case 0:
        return std::nullopt;
      case REG_DWORD: {
        std::int32_t number = 0;
        std::memcpy(&number, bytes.data(), sizeof number);
        return number;
      }
      case REG_SZ:
        return text();
      case REG_EXPAND_SZ:
        return contracts::Expand{text()};
      default:
        return contracts::Other{};
    }
  }

 private:
  TestRoot root_;
  platform_win32::RegistrySettingsStore store_{root_.key()};
};

INSTANTIATE_TYPED_TEST_SUITE_P(Registry, SettingsStoreContract, RegistryHarness);
// Not the held-back writes: the registry stores each write at once (above).
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HeldBackWritesContract);

}  // namespace contracts

namespace {

// What the contract leaves to the medium: the registry's own types and bytes,
// and a key named from the root.
TEST(RegistryStore, WritesDwordsAndZeroEndedTextsIntoACreatedKey) {
  TestRoot root;
  platform_win32::RegistrySettingsStore store(root.key());
  ASSERT_TRUE(store.open_or_create(std::string("\\") + std::string(kSettingsKey)));
  store.write_integer("l", -1);
  store.write_bool("top", true);
  store.write_string("event1", "誕生日");
  store.close();
  EXPECT_EQ(root.raw(L"l"), (std::pair<DWORD, std::string>{REG_DWORD, std::string(4, '\xff')}));
  EXPECT_EQ(root.raw(L"top"),
            (std::pair<DWORD, std::string>{REG_DWORD, std::string("\1\0\0\0", 4)}));
  const std::wstring birthday = L"誕生日";
  EXPECT_EQ(root.raw(L"event1"),
            (std::pair<DWORD, std::string>{
                REG_SZ, std::string(reinterpret_cast<const char*>(birthday.c_str()),
                                    (birthday.size() + 1) * sizeof(wchar_t))}));
}

// The registry keeps values one by one: each write is stored at once, so an
// abandoned key keeps what was written before.
TEST(RegistryStore, EachWriteIsStoredAtOnce) {
  TestRoot root;
  platform_win32::RegistrySettingsStore store(root.key());
  ASSERT_TRUE(store.open_or_create(kSettingsKey));
  store.write_integer("l", 2);
  EXPECT_EQ(root.raw(L"l").first, static_cast<DWORD>(REG_DWORD));
  store.abandon();
  EXPECT_EQ(root.raw(L"l"), (std::pair<DWORD, std::string>{REG_DWORD, std::string("\2\0\0\0", 4)}));
}

}  // namespace
