// The registry store keeps the settings-key contract on a real registry (Wine's under test).
#include "platform/win32/registry_settings_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/error.h"

namespace platform_win32 {
namespace {

using toolkit::kSettingsKey;

std::string error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const runtime::Error& error) {
    return std::string(error.message());
  }
  return "(no error)";
}

// A fresh root key of the test's own, removed afterwards.
class RegistryStore : public ::testing::Test {
 protected:
  RegistryStore() {
    path_ = L"Software\\TindleWickTest-" + std::to_wstring(GetCurrentProcessId());
    RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &root_, nullptr);
  }
  ~RegistryStore() override {
    RegCloseKey(root_);
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
  }
  // Sets a raw value in the settings key, creating it.
  void seed(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    RegCreateKeyExW(root_, L"Software\\brannowelt\\VARNE", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &key, nullptr);
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
  }
  // The raw type and bytes of a stored value; type 0 when missing.
  std::pair<DWORD, std::string> raw(const wchar_t* name) {
    BYTE data[256];
    DWORD type = 0, size = sizeof data;
    if (RegGetValueW(root_, L"Software\\brannowelt\\VARNE", name, RRF_RT_ANY | RRF_NOEXPAND, &type,
                     data, &size) != ERROR_SUCCESS)
      return {0, {}};
    return {type, std::string(reinterpret_cast<char*>(data), size)};
  }

  std::wstring path_;
  HKEY root_ = nullptr;
};

TEST_F(RegistryStore, ReadsEachRegistryTypeOrFailsWithExactText) {
  const DWORD five = 5;
  const wchar_t text[] = L"イベント";
  const wchar_t expand[] = L"%HOME%\\x";
  const BYTE binary[] = {1, 2};
  seed(L"dword", REG_DWORD, &five, sizeof five);
  seed(L"sz", REG_SZ, text, sizeof text);
  seed(L"expand", REG_EXPAND_SZ, expand, sizeof expand);
  seed(L"binary", REG_BINARY, binary, sizeof binary);
  seed(L"digits", REG_SZ, L"100", 8);
  RegistrySettingsStore store(root_);
  ASSERT_TRUE(store.open_existing(kSettingsKey));
  EXPECT_EQ(store.read_integer("dword"), 5);
  EXPECT_EQ(store.read_string("sz"), "イベント");
  EXPECT_EQ(store.read_string("expand"), "%HOME%\\x");
  EXPECT_EQ(store.read_string("missing"), "");
  EXPECT_EQ(error_of([&] { store.read_integer("missing"); }), "'missing' の取得に失敗しました");
  EXPECT_EQ(error_of([&] { store.read_integer("digits"); }), "'digits' のﾃﾞｰﾀ型が不正です");
  EXPECT_EQ(error_of([&] { store.read_string("dword"); }), "'dword' のﾃﾞｰﾀ型が不正です");
  EXPECT_EQ(error_of([&] { store.read_string("binary"); }), "'binary' のﾃﾞｰﾀ型が不正です");
  EXPECT_TRUE(store.value_exists("binary"));
  EXPECT_FALSE(store.value_exists("missing"));
  store.close();
  EXPECT_EQ(error_of([&] { store.read_integer("dword"); }), "'dword' の取得に失敗しました");
}

TEST_F(RegistryStore, WritesDwordsAndZeroEndedTextsIntoACreatedKey) {
  RegistrySettingsStore store(root_);
  EXPECT_FALSE(store.open_existing(kSettingsKey));  // never creates
  EXPECT_EQ(raw(L"l").first, 0u);
  EXPECT_EQ(error_of([&] { store.write_integer("l", 1); }), "'l' の設定に失敗しました");
  ASSERT_TRUE(store.open_or_create(std::string("\\") + std::string(kSettingsKey)));
  store.write_integer("l", -1);
  store.write_bool("top", true);
  store.write_string("event1", "誕生日");
  store.close();
  EXPECT_EQ(raw(L"l"), (std::pair<DWORD, std::string>{REG_DWORD, std::string(4, '\xff')}));
  EXPECT_EQ(raw(L"top"), (std::pair<DWORD, std::string>{REG_DWORD, std::string("\1\0\0\0", 4)}));
  const std::wstring birthday = L"誕生日";
  EXPECT_EQ(raw(L"event1"), (std::pair<DWORD, std::string>{
                                REG_SZ, std::string(reinterpret_cast<const char*>(birthday.c_str()),
                                                    (birthday.size() + 1) * sizeof(wchar_t))}));
  ASSERT_TRUE(store.open_read_only(kSettingsKey));
  EXPECT_EQ(store.read_integer("l"), -1);
  EXPECT_EQ(error_of([&] { store.write_integer("t", 1); }), "'t' の設定に失敗しました");
}

}  // namespace
}  // namespace platform_win32
