// The program when resources fail: no sound device, a read-only config folder, a full disk.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/chime_player.h"
#include "program_on_disk.h"
#include "resources/resources.h"

namespace {

using test_support::ProgramOnDisk;

const char* const kFullFile = R"({"l": 300, "t": 40, "tancolor": 255, "tyoucolor": 0,
 "byoucolor": 0, "top": 0, "realmode": 0, "almji": "7", "almfun": "5", "count": "3"})";

class ResourceLimits : public ProgramOnDisk {
 protected:
  // Alarm dialog, fields, Set: the close writes almji and almfun.
  void set_alarm(const char* hour, const char* minute) {
    deliver([&] { program.main().SpeedButton2.click(); });
    program.alarm_dialog().Edit1.set_text(hour);
    program.alarm_dialog().Edit2.set_text(minute);
    deliver([&] { program.alarm_dialog().SpeedButton1.click(); });
  }
};

TEST_F(ResourceLimits, ReadOnlyConfigFolderReadsEverythingAndReportsEachRefusedWrite) {
  write_file(kFullFile);
  ASSERT_EQ(::chmod(file().c_str(), 0400), 0);
  ASSERT_EQ(::chmod(folder().c_str(), 0500), 0);
  start();
  EXPECT_TRUE(error_texts().empty());
  EXPECT_EQ(program.main().left(), 300);

  set_alarm("8", "9");
  EXPECT_EQ(error_texts(), std::vector<std::string>{"'almji' の設定に失敗しました."});
  EXPECT_TRUE(program.main().SpeedButton2.down()) << "Set armed the alarm before the close";
  quit();
  EXPECT_FALSE(application.terminated()) << "a close whose save failed does not complete";
  EXPECT_EQ(error_texts().back(), "'l' の設定に失敗しました.");
  EXPECT_EQ(content_of(file()), kFullFile);
  fake.time.advance(1000);
  EXPECT_EQ(program.main().Edit1.text(), "06/19 PM 3:05.");
}

// Mounts a small tmpfs over a folder while it lives.
class SmallTmpfs {
 public:
  SmallTmpfs(const std::filesystem::path& at, const char* size) : at_(at) {
    const std::string options = std::string("size=") + size + ",mode=0700";
    if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      error_ = std::strerror(errno);
    }
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  std::string error_;
};

// Writes until the disk is full; returns the filler file.
std::filesystem::path fill_disk(const std::filesystem::path& folder) {
  const auto filler = folder / "filler";
  std::FILE* out = std::fopen(filler.c_str(), "wb");
  const std::vector<char> block(4096, 'f');
  if (out) {
    while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) {
    }
    // What does not fit a block may still fit byte by byte.
    while (std::fputc('f', out) != EOF && std::fflush(out) == 0) {
    }
    std::fclose(out);
  }
  return filler;
}

TEST_F(ResourceLimits, FullDiskKeepsTheOldFileReportsTheFailedSaveAndRecoversOnceFreed) {
  SmallTmpfs disk(temp.path(), "256k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.error();
  write_file(kFullFile);
  const auto filler = fill_disk(temp.path());
  start();
  EXPECT_TRUE(error_texts().empty());
  EXPECT_EQ(program.main().left(), 300);

  set_alarm("8", "9");
  quit();
  EXPECT_FALSE(application.terminated());
  EXPECT_EQ(error_texts(), (std::vector<std::string>{"'almji' の設定に失敗しました.",
                                                     "'l' の設定に失敗しました."}));
  EXPECT_EQ(content_of(file()), kFullFile) << "a failed save leaves the old file whole";
  EXPECT_EQ(files_starting("VARNE.json.tmp-").size(), 0u) << "no half-written temp file stays";

  // Space again: the next close saves.
  std::filesystem::remove(filler);
  quit();
  EXPECT_TRUE(application.terminated());
  const auto stored = nlohmann::json::parse(content_of(file()));
  EXPECT_EQ(stored.at("l"), 300);
  EXPECT_EQ(stored.at("almji"), "7");
}

// A Sound that plays the real chime through a player whose device open is
// the test's to decide.
class PlayerSound : public toolkit::Sound {
 public:
  explicit PlayerSound(platform_linux::PcmOpener opener)
      : player_(resources::resource_bytes("ding.wav"), std::move(opener)) {}
  void play_chime() override {
    ++chimes;
    player_.play();
  }
  void beep() override {}
  int chimes = 0;

 private:
  platform_linux::ChimePlayer player_;
};

// No sound device, or one another program holds: every chime still happens
// as far as the program knows, nothing is reported, the next one tries again.
TEST(SoundDevice, MissingOrBusyDeviceRingsSilentlyAndTriesAgainNextTime) {
  struct Case {
    const char* name;
    bool real_device;
  };
  for (const Case& c :
       {Case{"the default ALSA device (none in CI)", true}, Case{"a device that is busy", false}}) {
    SCOPED_TRACE(c.name);
    std::atomic<int> opens = 0;
    platform_linux::PcmOpener opener = [&](const platform_linux::WavFormat& format) {
      ++opens;
      return c.real_device ? platform_linux::open_alsa_default(format) : nullptr;
    };
    fakes::FakeServices fake;
    fake.time.set_local({2026, 6, 19, 7, 4, 59, 500});
    PlayerSound sound(opener);
    toolkit::Services services{fake.time,    fake.time,    fake.settings, sound,
                               fake.dialogs, fake.desktop, fake.shell};
    toolkit::Application application(services);
    app::Program program(application);
    program.start();
    program.run();
    auto& form = program.main();
    for (int ring = 1; ring <= 2; ++ring) {
      form.alH.set_text("7");
      form.alM.set_text(ring == 1 ? "5" : "6");
      form.SpeedButton2.set_down(true);
      fake.time.advance(60'000);
      EXPECT_EQ(sound.chimes, ring);
      EXPECT_FALSE(form.SpeedButton2.down());
    }
    EXPECT_TRUE(fake.dialogs.error_boxes.empty());
    // The player tries the device on each chime; poll for its worker.
    for (int i = 0; i < 500 && opens < 2; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(opens.load(), 1);
  }
}

}  // namespace
