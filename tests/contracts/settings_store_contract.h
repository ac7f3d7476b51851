// The settings-key contract every store keeps, as typed test suites a store's test instantiates.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "fakes/memory_settings_store.h"
#include "runtime/error.h"
#include "toolkit/settings_store.h"

// A store's test gives a harness with:
//   toolkit::SettingsStore& store();
//   void seed(const std::map<std::string, Value>&);  // the key holding exactly these
//   bool key_exists() const;
//   std::optional<Value> stored(const std::string& name) const;  // as the medium holds it
// and instantiates SettingsStoreContract with it; a store that holds a
// handler's writes back until close instantiates HeldBackWritesContract too.
namespace contracts {

using Value = fakes::MemorySettingsStore::Value;
using Expand = fakes::MemorySettingsStore::Expand;
using Other = fakes::MemorySettingsStore::Other;

// The message of the runtime::Error `action` throws, or "(no error)".
inline std::string error_of(const std::function<void()>& action) {
  // Only runtime::Error is turned into text; any other exception passes through and fails the
  // test.
  try {
    action();
  } catch (const runtime::Error& error) {
    return std::string(error.message());
  }
  return "(no error)";
}

// gtest makes a new fixture for each test, so each one starts with a fresh harness and store. The
// tests reach both through this->, because the base class depends on the harness type.
template <typename Harness>
class SettingsStoreContract : public ::testing::Test {
 protected:
  Harness harness_;
  toolkit::SettingsStore& store() { return harness_.store(); }
};
TYPED_TEST_SUITE_P(SettingsStoreContract);

// Inherits the harness and store() but none of the base suite's tests, so a store that holds
// writes back has to instantiate both suites.
template <typename Harness>
class HeldBackWritesContract : public SettingsStoreContract<Harness> {};
TYPED_TEST_SUITE_P(HeldBackWritesContract);

using toolkit::kSettingsKey;
using MemorySettingsStore = fakes::MemorySettingsStore;

// The texts are compared exactly, half-width katakana included, so a store must not normalise
// them.
constexpr const char* kWrongTypeOfV = "'v' のﾃﾞｰﾀ型が不正です";

TYPED_TEST_P(SettingsStoreContract, ReadsEachStoredTypeOrFailsWithExactText) {
  struct Case {
    const char* label;
    // With nullopt, "v" is left out of the key altogether.
    std::optional<Value> stored;
    std::string as_integer;  // the number, or the error text
    std::string as_text;     // the text, or the error text
  };
  // Types are not converted: the text "100" is no integer, and 5 is no text. Expandable text comes
  // back with %HOME% unexpanded. A missing value is an error as an integer but an empty string as
  // text.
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
    // "other" makes sure the key exists even in the "missing" case, and serves the check after
    // close below.
    std::map<std::string, Value> values{{"other", std::int32_t{1}}};
    if (c.stored) values.emplace("v", *c.stored);
    this->harness_.seed(values);
    ASSERT_TRUE(this->store().open_existing(kSettingsKey));
    std::string as_integer;
    // Each read is caught separately, so a failing integer read does not prevent the text read of
    // the same value.
    std::string integer_error =
        error_of([&] { as_integer = std::to_string(this->store().read_integer("v")); });
    std::string as_text;
    std::string text_error = error_of([&] { as_text = this->store().read_string("v"); });
    this->store().close();
    // Either the value or the message is compared, whichever the read produced.
    EXPECT_EQ(integer_error == "(no error)" ? as_integer : integer_error, c.as_integer) << c.label;
    EXPECT_EQ(text_error == "(no error)" ? as_text : text_error, c.as_text) << c.label;
    // "other" is stored as an integer in every case, so this read can fail only because the key is
    // closed.
    EXPECT_EQ(error_of([&] { this->store().read_integer("other"); }),
              "'other' の取得に失敗しました")
        << c.label << ": nothing is read once the key is closed";
  }
}

TYPED_TEST_P(SettingsStoreContract, WrittenValuesReadBackWithTheirTypes) {
  ASSERT_TRUE(this->store().open_or_create(kSettingsKey));
  this->store().write_integer("l", -1);
  // -1 and the lowest 32-bit value show that sign and full range survive the medium.
  this->store().write_integer("t", INT32_MIN);
  this->store().write_bool("top", true);
  this->store().write_bool("realmode", false);
  this->store().write_string("event1", "誕生日");
  this->store().close();

  // A bool has no type of its own; true is held as the integer 1.
  EXPECT_EQ(this->harness_.stored("top"), Value{std::int32_t{1}});
  EXPECT_EQ(this->harness_.stored("event1"), Value{std::string("誕生日")});
  ASSERT_TRUE(this->store().open_existing(kSettingsKey));
  EXPECT_EQ(this->store().read_integer("l"), -1);
  EXPECT_EQ(this->store().read_integer("t"), INT32_MIN);
  EXPECT_TRUE(this->store().read_bool("top"));
  EXPECT_FALSE(this->store().read_bool("realmode"));
  EXPECT_EQ(this->store().read_string("event1"), "誕生日");
}

TYPED_TEST_P(SettingsStoreContract, AnyNonZeroReadsTrue) {
  // 5 and -1 rule out a reader that tests for exactly 1 or for values above zero.
  this->harness_.seed({{"top", std::int32_t{5}}, {"realmode", std::int32_t{-1}}});
  ASSERT_TRUE(this->store().open_existing(kSettingsKey));
  EXPECT_TRUE(this->store().read_bool("top"));
  EXPECT_TRUE(this->store().read_bool("realmode"));
}

TYPED_TEST_P(SettingsStoreContract, AbsentKeyOpensOnlyWhenCreated) {
  // Neither way of opening may create the key as a side effect, which key_exists() confirms.
  EXPECT_FALSE(this->store().open_existing(kSettingsKey));
  EXPECT_FALSE(this->store().open_read_only(kSettingsKey));
  EXPECT_FALSE(this->harness_.key_exists());
  // Writing with no key open raises the same error as a refused write.
  EXPECT_EQ(error_of([&] { this->store().write_integer("l", 1); }), "'l' の設定に失敗しました");

  ASSERT_TRUE(this->store().open_or_create(kSettingsKey));
  // Creating and closing with no writes in between must still leave a key, though an empty one.
  this->store().close();
  EXPECT_TRUE(this->harness_.key_exists());
  ASSERT_TRUE(this->store().open_existing(kSettingsKey));
  EXPECT_EQ(error_of([&] { this->store().read_integer("l"); }), "'l' の取得に失敗しました");
  // Same empty key, other rule: a missing text gives "" where the missing integer above is an
  // error.
  EXPECT_EQ(this->store().read_string("count"), "");
}

TYPED_TEST_P(SettingsStoreContract, AValueExistsWhateverItsTypeOrText) {
  // An empty text, an empty expandable text and a type that no read accepts: existence must not be
  // judged by trying to read.
  this->harness_.seed({{"event1", std::string()},
                       {"date1", MemorySettingsStore::Expand{""}},
                       {"date2", MemorySettingsStore::Other{}}});
  // The value is there, but with no key open the answer is false; the same holds after close at
  // the end.
  EXPECT_FALSE(this->store().value_exists("event1"));
  ASSERT_TRUE(this->store().open_read_only(kSettingsKey));
  EXPECT_TRUE(this->store().value_exists("event1"));
  EXPECT_TRUE(this->store().value_exists("date1"));
  EXPECT_TRUE(this->store().value_exists("date2"));
  EXPECT_FALSE(this->store().value_exists("event2"));
  this->store().close();
  EXPECT_FALSE(this->store().value_exists("event1"));
}

TYPED_TEST_P(SettingsStoreContract, ReadAccessRefusesWritesAndKeepsTheValue) {
  this->harness_.seed({{"almji", std::string("7")}});
  ASSERT_TRUE(this->store().open_read_only(kSettingsKey));
  EXPECT_EQ(this->store().read_string("almji"), "7");
  // The refusal comes at the write itself, not at close, and covers a value that exists as well as
  // one that does not.
  EXPECT_EQ(error_of([&] { this->store().write_string("almji", "8"); }),
            "'almji' の設定に失敗しました");
  EXPECT_EQ(error_of([&] { this->store().write_bool("top", true); }), "'top' の設定に失敗しました");
  this->store().close();
  EXPECT_EQ(this->harness_.stored("almji"), Value{std::string("7")});
  EXPECT_EQ(this->harness_.stored("top"), std::nullopt);
}

TYPED_TEST_P(SettingsStoreContract, WritingOneValueKeepsTheOthersAsTheyWere) {
  // A store that rewrites the whole key at close must carry along types it cannot read itself, and
  // must not turn expandable text into plain text.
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

// gtest reports a test of the suite that is missing from this list, so a new TYPED_TEST_P has to
// be added here too.
REGISTER_TYPED_TEST_SUITE_P(SettingsStoreContract, ReadsEachStoredTypeOrFailsWithExactText,
                            WrittenValuesReadBackWithTheirTypes, AnyNonZeroReadsTrue,
                            AbsentKeyOpensOnlyWhenCreated, AValueExistsWhateverItsTypeOrText,
                            ReadAccessRefusesWritesAndKeepsTheValue,
                            WritingOneValueKeepsTheOthersAsTheyWere);

// A handler's writes are held back until it closes the key and then land
// together; a handler left by an error stores none of them.
TYPED_TEST_P(HeldBackWritesContract, WritesLandTogetherAtCloseAndNotAtAllOnAbandon) {
  this->harness_.seed({{"l", std::int32_t{1}}});
  ASSERT_TRUE(this->store().open_existing(kSettingsKey));
  this->store().write_integer("l", 2);
  this->store().write_integer("t", 3);
  EXPECT_EQ(this->store().read_integer("l"), 2);  // the handler sees its own writes
  // The medium still has the seeded 1 while the open key already reads 2.
  EXPECT_EQ(this->harness_.stored("l"), Value{std::int32_t{1}});
  EXPECT_EQ(this->harness_.stored("t"), std::nullopt);
  this->store().close();
  EXPECT_EQ(this->harness_.stored("l"), Value{std::int32_t{2}});
  EXPECT_EQ(this->harness_.stored("t"), Value{std::int32_t{3}});

  // ASSERT_TRUE returns from the lambda only, and needs it to return void. If opening failed,
  // nothing would be thrown and the check for "halfway" would fail.
  auto handler_failing_halfway = [&] {
    ASSERT_TRUE(this->store().open_existing(kSettingsKey));
    // Declared after the key is open, so that unwinding from the throw ends the access and
    // abandons the held 4.
    toolkit::OpenKey key(this->store());
    this->store().write_integer("l", 4);
    throw runtime::Error("halfway");
  };
  EXPECT_EQ(error_of(handler_failing_halfway), "halfway");
  // Still the 2 from the completed close: neither the seeded 1 nor the abandoned 4.
  EXPECT_EQ(this->harness_.stored("l"), Value{std::int32_t{2}});
  // "l" is stored, so the read fails only if the key was closed on the way out.
  EXPECT_EQ(error_of([&] { this->store().read_integer("l"); }), "'l' の取得に失敗しました")
      << "the key stays open after the handler left";
}

// Registered apart from the base suite, so a store that writes straight through can leave it out.
REGISTER_TYPED_TEST_SUITE_P(HeldBackWritesContract, WritesLandTogetherAtCloseAndNotAtAllOnAbandon);

}  // namespace contracts
