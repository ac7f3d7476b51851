// The scenario tests' in-memory store keeps the settings-key contract; its injections work.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contracts/settings_store_contract.h"

namespace contracts {

// Runs the shared settings contract on the in-memory store, then checks the failures that scenario
// tests inject into it. The harness hands the contract suites the store itself for the calls under
// test, and uses set() and get() to fill and inspect it without opening the key. The store takes
// both suites because it holds writes back until close.
class MemoryHarness {
 public:
  toolkit::SettingsStore& store() { return store_; }
  void seed(const std::map<std::string, Value>& values) {
    // Values left from an earlier seed would break the promise that the key holds exactly these.
    store_.remove_key();
    for (const auto& [name, value] : values) store_.set(name, value);
  }
  bool key_exists() const { return store_.key_exists(); }
  std::optional<Value> stored(const std::string& name) const { return store_.get(name); }

 private:
  MemorySettingsStore store_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, SettingsStoreContract, MemoryHarness);
INSTANTIATE_TYPED_TEST_SUITE_P(Memory, HeldBackWritesContract, MemoryHarness);

}  // namespace contracts

namespace {

using contracts::error_of;
using fakes::MemorySettingsStore;
using toolkit::kSettingsKey;

// The fake's own injections, which scenario tests rely on.
TEST(MemorySettingsStore, InjectedFailuresAndTheWriteRecord) {
  MemorySettingsStore store;
  store.fail_open = true;
  EXPECT_FALSE(store.open_or_create(kSettingsKey));
  store.fail_open = false;
  // Nothing is injected now; the store refuses any key path but the settings key.
  EXPECT_FALSE(store.open_or_create("Software\\other"));

  ASSERT_TRUE(store.open_or_create(kSettingsKey));
  // Two writes pass and the third is refused.
  store.fail_write_after(2);
  store.write_integer("l", 1);
  store.write_integer("t", 2);
  EXPECT_EQ(error_of([&] { store.write_integer("tancolor", 3); }),
            "'tancolor' の設定に失敗しました");
  // The record lists values that have landed, so it stays empty until close, and the refused value
  // never enters it.
  EXPECT_TRUE(store.written.empty());
  store.close();
  EXPECT_EQ(store.written, (std::vector<std::string>{"l", "t"}));

  MemorySettingsStore refusing;
  refusing.refuse_write("top");
  ASSERT_TRUE(refusing.open_or_create(kSettingsKey));
  EXPECT_EQ(error_of([&] { refusing.write_bool("top", true); }), "'top' の設定に失敗しました");
  // The refusal is tied to the name "top"; other writes in the same session still land.
  refusing.write_bool("realmode", true);
  refusing.close();
  EXPECT_EQ(refusing.written, std::vector<std::string>{"realmode"});

  MemorySettingsStore held;
  held.fail_close = true;
  ASSERT_TRUE(held.open_or_create(kSettingsKey));
  held.write_integer("l", 1);
  held.write_integer("t", 2);
  // A failing close names the first held value, drops all of them and still leaves the key closed.
  EXPECT_EQ(error_of([&] { held.close(); }), "'l' の設定に失敗しました");
  EXPECT_FALSE(held.is_open());
  EXPECT_EQ(held.get("l"), std::nullopt);
  EXPECT_TRUE(held.written.empty());

  MemorySettingsStore read_only;
  read_only.read_only = true;
  // The key has to exist first, so that the next two results come from read-only access and not
  // from a missing key.
  read_only.create_key();
  EXPECT_FALSE(read_only.open_or_create(kSettingsKey));
  ASSERT_TRUE(read_only.open_existing(kSettingsKey));
  EXPECT_EQ(error_of([&] { read_only.write_integer("l", 1); }), "'l' の設定に失敗しました");
}

}  // namespace
