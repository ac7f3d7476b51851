// The JSON file store and the in-memory store keep the same settings-key contract.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "fakes/memory_settings_store.h"
#include "platform/linux/json_settings_store.h"
#include "runtime/error.h"
#include "temp_folder.h"
#include "toolkit/settings_store.h"

namespace {

using fakes::MemorySettingsStore;
using toolkit::kSettingsKey;
using Value = MemorySettingsStore::Value;

// The message of the runtime::Error `action` throws, or "(no error)".
std::string error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const runtime::Error& error) {
    return std::string(error.message());
  }
  return "(no error)";
}

// Gives each store the same prepared key and shows what it holds.
class JsonHarness {
 public:
  toolkit::SettingsStore& store() { return store_; }

  void seed(const std::map<std::string, Value>& values) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [name, value] : values) document[name] = to_json(value);
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file()) << document.dump();
  }

  bool key_exists() const { return std::filesystem::exists(file()); }

  std::optional<Value> stored(const std::string& name) const {
    std::ifstream in(file());
    auto document = nlohmann::ordered_json::parse(in);
    if (!document.contains(name)) return std::nullopt;
    const auto& value = document[name];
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
  platform_linux::JsonSettingsStore store_{folder_.path()};
};

class MemoryHarness {
 public:
  toolkit::SettingsStore& store() { return store_; }
  void seed(const std::map<std::string, Value>& values) {
    store_.remove_key();
    for (const auto& [name, value] : values) store_.set(name, value);
  }
  bool key_exists() const { return store_.key_exists(); }
  std::optional<Value> stored(const std::string& name) const { return store_.get(name); }

 private:
  MemorySettingsStore store_;
};

template <typename Harness>
class SettingsStoreContract : public ::testing::Test {
 protected:
  Harness harness_;
  toolkit::SettingsStore& store() { return harness_.store(); }
};

using Harnesses = ::testing::Types<JsonHarness, MemoryHarness>;
class HarnessNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, JsonHarness> ? "JsonFile" : "Memory";
  }
};
TYPED_TEST_SUITE(SettingsStoreContract, Harnesses, HarnessNames);

constexpr const char* kWrongTypeOfV = "'v' のﾃﾞｰﾀ型が不正です";

TYPED_TEST(SettingsStoreContract, ReadsEachStoredTypeOrFailsWithExactText) {
  struct Case {
    const char* label;
    std::optional<Value> stored;
    std::string as_integer;  // the number, or the error text
    std::string as_text;     // the text, or the error text
  };
  const Case cases[] = {
      {"integer", Value{std::int32_t{5}}, "5", kWrongTypeOfV},
      {"negative", Value{std::int32_t{-300}}, "-300", kWrongTypeOfV},
      {"digits text", Value{std::string("100")}, kWrongTypeOfV, "100"},
      {"empty text", Value{std::string("")}, kWrongTypeOfV, ""},
      {"Japanese text", Value{std::string("イベント")}, kWrongTypeOfV, "イベント"},
      {"expandable", Value{MemorySettingsStore::Expand{"%HOME%\\x"}}, kWrongTypeOfV, "%HOME%\\x"},
      {"other type", Value{MemorySettingsStore::Other{}}, kWrongTypeOfV, kWrongTypeOfV},
      {"missing", std::nullopt, "'v' の取得に失敗しました", ""},
  };
  for (const auto& c : cases) {
    std::map<std::string, Value> values{{"other", std::int32_t{1}}};
    if (c.stored) values.emplace("v", *c.stored);
    this->harness_.seed(values);
    ASSERT_TRUE(this->store().open_existing(kSettingsKey));
    std::string as_integer;
    std::string integer_error =
        error_of([&] { as_integer = std::to_string(this->store().read_integer("v")); });
    std::string as_text;
    std::string text_error = error_of([&] { as_text = this->store().read_string("v"); });
    this->store().close();
    EXPECT_EQ(integer_error == "(no error)" ? as_integer : integer_error, c.as_integer) << c.label;
    EXPECT_EQ(text_error == "(no error)" ? as_text : text_error, c.as_text) << c.label;
  }
}

TYPED_TEST(SettingsStoreContract, WrittenValuesReadBackWithTheirTypes) {
  ASSERT_TRUE(this->store().open_or_create(kSettingsKey));
  this->store().write_integer("l", -1);
  this->store().write_integer("t", INT32_MIN);
  this->store().write_bool("top", true);
  this->store().write_bool("realmode", false);
  this->store().write_string("event1", "誕生日");
  this->store().close();

  EXPECT_EQ(this->harness_.stored("top"), Value{std::int32_t{1}});
  EXPECT_EQ(this->harness_.stored("event1"), Value{std::string("誕生日")});
  ASSERT_TRUE(this->store().open_existing(kSettingsKey));
  EXPECT_EQ(this->store().read_integer("l"), -1);
  EXPECT_EQ(this->store().read_integer("t"), INT32_MIN);
  EXPECT_TRUE(this->store().read_bool("top"));
  EXPECT_FALSE(this->store().read_bool("realmode"));
  EXPECT_EQ(this->store().read_string("event1"), "誕生日");
}

TYPED_TEST(SettingsStoreContract, AnyNonZeroReadsTrue) {
  this->harness_.seed({{"top", std::int32_t{5}}, {"realmode", std::int32_t{-1}}});
  ASSERT_TRUE(this->store().open_existing(kSettingsKey));
  EXPECT_TRUE(this->store().read_bool("top"));
  EXPECT_TRUE(this->store().read_bool("realmode"));
}

TYPED_TEST(SettingsStoreContract, AbsentKeyOpensOnlyWhenCreated) {
  EXPECT_FALSE(this->store().open_existing(kSettingsKey));
  EXPECT_FALSE(this->store().open_read_only(kSettingsKey));
  EXPECT_FALSE(this->harness_.key_exists());
  EXPECT_EQ(error_of([&] { this->store().write_integer("l", 1); }), "'l' の設定に失敗しました");

  ASSERT_TRUE(this->store().open_or_create(kSettingsKey));
  this->store().close();
  EXPECT_TRUE(this->harness_.key_exists());
  ASSERT_TRUE(this->store().open_existing(kSettingsKey));
  EXPECT_EQ(error_of([&] { this->store().read_integer("l"); }), "'l' の取得に失敗しました");
  EXPECT_EQ(this->store().read_string("count"), "");
}

TYPED_TEST(SettingsStoreContract, AValueExistsWhateverItsTypeOrText) {
  this->harness_.seed({{"event1", std::string()},
                       {"date1", MemorySettingsStore::Expand{""}},
                       {"date2", MemorySettingsStore::Other{}}});
  EXPECT_FALSE(this->store().value_exists("event1"));
  ASSERT_TRUE(this->store().open_read_only(kSettingsKey));
  EXPECT_TRUE(this->store().value_exists("event1"));
  EXPECT_TRUE(this->store().value_exists("date1"));
  EXPECT_TRUE(this->store().value_exists("date2"));
  EXPECT_FALSE(this->store().value_exists("event2"));
  this->store().close();
  EXPECT_FALSE(this->store().value_exists("event1"));
}

TYPED_TEST(SettingsStoreContract, ReadAccessRefusesWritesAndKeepsTheValue) {
  this->harness_.seed({{"almji", std::string("7")}});
  ASSERT_TRUE(this->store().open_read_only(kSettingsKey));
  EXPECT_EQ(this->store().read_string("almji"), "7");
  EXPECT_EQ(error_of([&] { this->store().write_string("almji", "8"); }),
            "'almji' の設定に失敗しました");
  EXPECT_EQ(error_of([&] { this->store().write_bool("top", true); }), "'top' の設定に失敗しました");
  this->store().close();
  EXPECT_EQ(this->harness_.stored("almji"), Value{std::string("7")});
  EXPECT_EQ(this->harness_.stored("top"), std::nullopt);
}

TYPED_TEST(SettingsStoreContract, WritingOneValueKeepsTheOthersAsTheyWere) {
  this->harness_.seed({{"a", MemorySettingsStore::Expand{"%X%"}},
                       {"b", MemorySettingsStore::Other{}},
                       {"c", std::int32_t{1}}});
  ASSERT_TRUE(this->store().open_existing(kSettingsKey));
  this->store().write_integer("c", 2);
  this->store().close();
  EXPECT_EQ(this->harness_.stored("a"), Value{MemorySettingsStore::Expand{"%X%"}});
  EXPECT_EQ(this->harness_.stored("b"), Value{MemorySettingsStore::Other{}});
  EXPECT_EQ(this->harness_.stored("c"), Value{std::int32_t{2}});
}

// A handler's writes are held back until it closes the key and then land
// together; a handler left by an error stores none of them.
TYPED_TEST(SettingsStoreContract, WritesLandTogetherAtCloseAndNotAtAllOnAbandon) {
  this->harness_.seed({{"l", std::int32_t{1}}});
  ASSERT_TRUE(this->store().open_existing(kSettingsKey));
  this->store().write_integer("l", 2);
  this->store().write_integer("t", 3);
  EXPECT_EQ(this->store().read_integer("l"), 2);  // the handler sees its own writes
  EXPECT_EQ(this->harness_.stored("l"), Value{std::int32_t{1}});
  EXPECT_EQ(this->harness_.stored("t"), std::nullopt);
  this->store().close();
  EXPECT_EQ(this->harness_.stored("l"), Value{std::int32_t{2}});
  EXPECT_EQ(this->harness_.stored("t"), Value{std::int32_t{3}});

  auto handler_failing_halfway = [&] {
    ASSERT_TRUE(this->store().open_existing(kSettingsKey));
    toolkit::OpenKey key(this->store());
    this->store().write_integer("l", 4);
    throw runtime::Error("halfway");
  };
  EXPECT_EQ(error_of(handler_failing_halfway), "halfway");
  EXPECT_EQ(this->harness_.stored("l"), Value{std::int32_t{2}});
  EXPECT_EQ(error_of([&] { this->store().read_integer("l"); }), "'l' の取得に失敗しました")
      << "the key stays open after the handler left";
}

// The fake's own injections, which scenario tests rely on.
TEST(MemorySettingsStore, InjectedFailuresAndTheWriteRecord) {
  MemorySettingsStore store;
  store.fail_open = true;
  EXPECT_FALSE(store.open_or_create(kSettingsKey));
  store.fail_open = false;
  EXPECT_FALSE(store.open_or_create("Software\\other"));

  ASSERT_TRUE(store.open_or_create(kSettingsKey));
  store.fail_write_after(2);
  store.write_integer("l", 1);
  store.write_integer("t", 2);
  EXPECT_EQ(error_of([&] { store.write_integer("tancolor", 3); }),
            "'tancolor' の設定に失敗しました");
  EXPECT_TRUE(store.written.empty());
  store.close();
  EXPECT_EQ(store.written, (std::vector<std::string>{"l", "t"}));

  MemorySettingsStore refusing;
  refusing.refuse_write("top");
  ASSERT_TRUE(refusing.open_or_create(kSettingsKey));
  EXPECT_EQ(error_of([&] { refusing.write_bool("top", true); }), "'top' の設定に失敗しました");
  refusing.write_bool("realmode", true);
  refusing.close();
  EXPECT_EQ(refusing.written, std::vector<std::string>{"realmode"});

  MemorySettingsStore held;
  held.fail_close = true;
  ASSERT_TRUE(held.open_or_create(kSettingsKey));
  held.write_integer("l", 1);
  held.write_integer("t", 2);
  EXPECT_EQ(error_of([&] { held.close(); }), "'l' の設定に失敗しました");
  EXPECT_FALSE(held.is_open());
  EXPECT_EQ(held.get("l"), std::nullopt);
  EXPECT_TRUE(held.written.empty());

  MemorySettingsStore read_only;
  read_only.read_only = true;
  read_only.create_key();
  EXPECT_FALSE(read_only.open_or_create(kSettingsKey));
  ASSERT_TRUE(read_only.open_existing(kSettingsKey));
  EXPECT_EQ(error_of([&] { read_only.write_integer("l", 1); }), "'l' の設定に失敗しました");
}

}  // namespace
