// Bad settings files met at start-up: the program comes up, says what is wrong once, keeps a
// damaged file aside and loses no other value.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "program_on_disk.h"

namespace {

using nlohmann::json;
using test_support::ProgramOnDisk;

const std::vector<std::string> kMainNames = {"l",         "t",   "tancolor", "tyoucolor",
                                             "byoucolor", "top", "realmode"};

bool is_main_name(const std::string& name) {
  return std::find(kMainNames.begin(), kMainNames.end(), name) != kMainNames.end();
}

// A file a user of every feature has: the seven values of the main window,
// the dialogs' texts and the event list.
json full_document() {
  json d = {{"l", 300}, {"t", 40},       {"tancolor", 255}, {"tyoucolor", 0}, {"byoucolor", 0},
            {"top", 0}, {"realmode", 0}, {"almji", "7"},    {"almfun", "5"},  {"count", "3"}};
  for (int n = 0; n <= 6; ++n) {
    d["event" + std::to_string(n)] = n == 0 ? "イベント" : "e" + std::to_string(n);
    d["date" + std::to_string(n)] = n == 0 ? "月/日" : std::to_string(n) + "/1";
  }
  return d;
}

std::string case_name(std::string text) {
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return text;
}

class BadSettingsFile : public ProgramOnDisk {
 protected:
  void expect_up_and_running() {
    EXPECT_TRUE(program.main().visible());
    EXPECT_FALSE(application.terminated());
    fake.time.advance(1000);
    EXPECT_EQ(program.main().Edit1.text(), "06/19 PM 3:05.");
  }
  json stored() { return json::parse(content_of(file())); }
};

// --- Files that cannot be read at all ---------------------------------------

// The content is made when the case runs: a 100 MB parameter would be
// copied at every registration step.
struct Damaged {
  const char* name;
  std::string (*content)();
};

void PrintTo(const Damaged& c, std::ostream* out) {
  *out << c.name;
}

class DamagedSettingsFile : public BadSettingsFile,
                            public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedSettingsFile, IsKeptAsideUnchangedReportedOnceAndTheCloseStartsAfresh) {
  const std::string content = GetParam().content();
  write_file(content);
  start();
  const auto kept = files_starting("VARNE.json.bad-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(content_of(kept[0]) == content) << "the kept copy differs";
  ASSERT_EQ(error_texts().size(), 1u);
  EXPECT_EQ(error_texts()[0],
            "設定ファイルが壊れていたため " + kept[0].string() + " に保存しました.");
  expect_up_and_running();
  // The dialogs and the editor find no key, as on a first run.
  deliver([&] { program.main().SpeedButton2.click(); });
  EXPECT_EQ(program.alarm_dialog().Edit1.text(), "24");

  quit();
  EXPECT_TRUE(application.terminated());
  EXPECT_EQ(error_texts().size(), 1u);
  const json after = stored();
  for (const auto& name : kMainNames) EXPECT_TRUE(after.contains(name)) << name;
  EXPECT_EQ(files_starting("VARNE.json.bad-"), kept);
}

std::string garbage() {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(i * 7 % 256);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsFile,
    ::testing::Values(
        Damaged{"empty", [] { return std::string(); }}, Damaged{"binary garbage", garbage},
        Damaged{"a JSON array", [] { return std::string("[1, 2, 3]"); }},
        Damaged{"a JSON text", [] { return std::string("\"l\""); }},
        Damaged{"cut off", [] { return std::string(R"({"l": 300, "t": )"); }},
        Damaged{"invalid UTF-8",
                [] { return std::string("{\"l\": 300, \"almji\": \"\xff\xfe\"}"); }},
        Damaged{"a number beyond every type", [] { return std::string(R"({"l": 1e400})"); }},
        Damaged{"nesting never closed", [] { return "{\"x\": " + std::string(100'000, '['); }},
        Damaged{"well-formed, nested 100,000 deep",
                [] {
                  return "{\"x\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}";
                }},
        Damaged{"100 MB that is not JSON", [] { return std::string(100 << 20, 'x'); }},
        // Far beyond any file the program writes: not read whole.
        Damaged{"valid JSON over 16 MiB",
                [] { return "{\"count\": \"" + std::string(17 << 20, 'a') + "\"}"; }}),
    [](const auto& info) { return case_name(info.param.name); });

// --- Readable files with values the program cannot use ----------------------

struct WrongValue {
  std::string name;
  std::string value;  // JSON text
};

void PrintTo(const WrongValue& c, std::ostream* out) {
  *out << c.name << " = " << c.value;
}

class WrongValueInSettings : public BadSettingsFile,
                             public ::testing::WithParamInterface<WrongValue> {};

// One value of a wrong type: the handler that reads it says so once, the
// rest of the program runs, and nothing but the main window's own seven
// values (written by its close) changes in the file.
TEST_P(WrongValueInSettings, IsReportedOnceByItsReaderAndNoOtherValueChanges) {
  const auto& [name, value] = GetParam();
  json document = full_document();
  document[name] = json::parse(value);
  write_file(document.dump());
  start();
  const std::string message = "'" + name + "' のﾃﾞｰﾀ型が不正です.";
  if (name == "almji" || name == "almfun" || name == "count") {
    // Read only when its dialog shows.
    EXPECT_TRUE(error_texts().empty());
    deliver([&] {
      if (name == "count") {
        program.main().SpeedButton4.click();
      } else {
        program.main().SpeedButton2.click();
      }
    });
  }
  EXPECT_EQ(error_texts(), std::vector<std::string>{message});
  expect_up_and_running();
  EXPECT_TRUE(files_starting("VARNE.json.bad-").empty());

  quit();
  EXPECT_TRUE(application.terminated());
  const json after = stored();
  for (const auto& [stored_name, stored_value] : document.items()) {
    if (is_main_name(stored_name)) {
      EXPECT_TRUE(after.at(stored_name).is_number_integer()) << stored_name;
    } else {
      EXPECT_EQ(after.at(stored_name), stored_value) << stored_name;
    }
  }
}

std::vector<WrongValue> wrong_values() {
  const std::vector<std::string> not_integers = {R"("100")",
                                                 "1.5",
                                                 "true",
                                                 "null",
                                                 "[]",
                                                 "{}",
                                                 R"({"expand": "5"})",
                                                 "4294967296",
                                                 "-2147483649",
                                                 "123456789012345678901234567890"};
  const std::vector<std::string> not_texts = {
      "5", "true", "null", "[]", "{}", R"({"expand": 5})", R"({"expand": "1/1", "more": 1})"};
  std::vector<WrongValue> cases;
  for (const auto& name : kMainNames)
    for (const auto& v : not_integers) cases.push_back({name, v});
  std::vector<std::string> text_names = {"almji", "almfun", "count"};
  for (int n = 0; n <= 6; ++n) {
    text_names.push_back("event" + std::to_string(n));
    text_names.push_back("date" + std::to_string(n));
  }
  for (const auto& name : text_names)
    for (const auto& v : not_texts) cases.push_back({name, v});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Values, WrongValueInSettings, ::testing::ValuesIn(wrong_values()),
                         [](const auto& info) {
                           return case_name(info.param.name + "_" + info.param.value) + "_" +
                                  std::to_string(info.index);
                         });

// --- Readable files the program reads as they are ---------------------------

TEST_F(BadSettingsFile, NamesInTheWrongCaseAreOtherNamesAndStay) {
  json document;
  for (const auto& name : kMainNames) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    document[upper] = 5;
  }
  write_file(document.dump());
  start();
  EXPECT_EQ(error_texts(), std::vector<std::string>{"'l' の取得に失敗しました."});
  expect_up_and_running();
  quit();
  const json after = stored();
  for (const auto& [name, value] : document.items()) EXPECT_EQ(after.at(name), value) << name;
  EXPECT_EQ(after.at("l"), 200);
}

TEST_F(BadSettingsFile, DuplicateNamesNestedValuesAndHugeTextsAreReadAndKept) {
  // A text a thousand times longer than any the program writes.
  const std::string huge(1 << 20, 'a');
  const std::string nested = std::string(60, '[') + std::string(60, ']');
  json document = full_document();
  document["count"] = huge;
  document.erase("l");
  // The last of two values of one name counts.
  std::string text = document.dump();
  text.insert(1, R"("l": 1, "l": 310, "nested": )" + nested + ", ");
  write_file(text);
  start();
  EXPECT_TRUE(error_texts().empty());
  EXPECT_EQ(program.main().left(), 310);
  deliver([&] { program.main().SpeedButton4.click(); });
  EXPECT_EQ(program.countdown_dialog().Edit1.text().size(), huge.size());
  quit();
  EXPECT_TRUE(application.terminated());
  const json after = stored();
  EXPECT_EQ(after.at("count"), huge);
  EXPECT_EQ(after.at("nested"), json::parse(nested));
  EXPECT_EQ(after.at("l"), 310);
  EXPECT_TRUE(error_texts().empty());
}

}  // namespace
