// The JSON file store keeps the settings-key contract, writes held back included.
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "contracts/settings_store_contract.h"
#include "platform/linux/json_settings_store.h"
#include "temp_folder.h"

namespace contracts {

// The key as a file in a private folder; seeded and read back with the JSON library.
class JsonHarness {
 public:
  toolkit::SettingsStore& store() { return store_; }

  // Goes around the store and replaces the whole file, so values from an earlier call are gone. An
  // empty map still leaves {} in the file, which makes an existing key without values.
  void seed(const std::map<std::string, Value>& values) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [name, value] : values) document[name] = to_json(value);
    std::filesystem::create_directories(file().parent_path());
    // The temporary stream closes at the end of this statement, so the text is complete in the
    // file before the store can look at it.
    std::ofstream(file()) << document.dump();
  }

  bool key_exists() const { return std::filesystem::exists(file()); }

  // Parses the file afresh on each call, so writes the store still holds back do not show up here.
  // The file must exist: a missing one gives empty input, on which parse throws.
  std::optional<Value> stored(const std::string& name) const {
    std::ifstream in(file());
    auto document = nlohmann::ordered_json::parse(in);
    if (!document.contains(name)) return std::nullopt;
    const auto& value = document[name];
    // Also true for unsigned numbers. The cast by way of 64 bits wraps the upper half, so
    // 4294967295 comes back as -1.
    if (value.is_number_integer()) return static_cast<std::int32_t>(value.get<std::int64_t>());
    if (value.is_string()) return value.get<std::string>();
    if (value.is_object() && value.contains("expand")) {
      return MemorySettingsStore::Expand{value["expand"].get<std::string>()};
    }
    return MemorySettingsStore::Other{};
  }

 private:
  static nlohmann::ordered_json to_json(const Value& value) {
    if (auto* number = std::get_if<std::int32_t>(&value)) return *number;
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* expand = std::get_if<MemorySettingsStore::Expand>(&value)) {
      return {{"expand", expand->text}};
    }
    return nlohmann::ordered_json::array({1, 2});
  }
  std::filesystem::path file() const { return folder_.path() / "brannowelt" / "VARNE.json"; }

  test_support::TempFolder folder_;
  // Must stay below folder_, whose path its initializer uses; it is also destroyed first, while
  // the folder still exists.
  platform_linux::JsonSettingsStore store_{folder_.path()};
};

INSTANTIATE_TYPED_TEST_SUITE_P(JsonFile, SettingsStoreContract, JsonHarness);
INSTANTIATE_TYPED_TEST_SUITE_P(JsonFile, HeldBackWritesContract, JsonHarness);
}  // namespace contracts
