// The whole program on the fakes, but with its settings in a real JSON file, started by main()'s
// start-up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/start_up.h"
#include "fake_services.h"
#include "platform/linux/json_settings_store.h"
#include "temp_folder.h"
#include "toolkit/application.h"

namespace test_support {

class ProgramOnDisk : public ::testing::Test {
 protected:
  // The start-up main() runs: start(), the damaged-file notice in the error box, run().
  void start() {
    app::start_up(
        program, [this] { return store.take_corruption_notice(); }, fake.dialogs);
  }
  void quit() {
    application.deliver([&] { program.main().QUIT1.click(); });
  }
  template <typename F>
  void deliver(F&& f) {
    application.deliver(std::forward<F>(f));
  }

  std::filesystem::path folder() const { return temp.path() / "brannowelt"; }
  std::filesystem::path file() const { return folder() / "VARNE.json"; }
  void write_file(const std::string& content) {
    std::filesystem::create_directories(folder());
    std::ofstream(file(), std::ios::binary) << content;
  }
  static std::string content_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The files beside the settings file whose names start with `prefix`.
  std::vector<std::filesystem::path> files_starting(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
  }
  std::vector<std::string> error_texts() const {
    std::vector<std::string> texts;
    for (const auto& call : fake.dialogs.error_boxes) texts.push_back(call.text);
    return texts;
  }

  TempFolder temp;
  fakes::FakeServices fake;
  platform_linux::JsonSettingsStore store{temp.path()};
  toolkit::Services services{fake.time,    fake.time,    store,     fake.sound,
                             fake.dialogs, fake.desktop, fake.shell};
  toolkit::Application application{services};
  app::Program program{application};
};

}  // namespace test_support
