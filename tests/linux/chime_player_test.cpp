// The chime player: periods, restart on a new request, failures, shutdown (with a recording
// stream), and the real ALSA path, which on a machine without sound card is the failure path.
#include "platform/linux/chime_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "wav_builder.h"

namespace {

using platform_linux::ChimePlayer;
using platform_linux::PcmStream;
using platform_linux::WavFormat;
using namespace wav_builder;

Bytes pattern(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 31 % 251);
  return b;
}

enum class Kind { kOpen, kOpenFailed, kWrite, kDrop, kDrain, kClose };

struct Event {
  Kind kind;
  Bytes bytes;  // the frames of a write
};

// What the worker did, in order, shared with the streams it opened.
class Recorder {
 public:
  // Decides each open: true opens a stream. Default: every open succeeds.
  std::function<bool()> open_succeeds = [] { return true; };
  // Runs inside each write (its 1-based number over all streams); false fails the write.
  std::function<bool(int)> on_write = [](int) { return true; };

  std::unique_ptr<PcmStream> open(const WavFormat& format) {
    bool ok = open_succeeds();
    add({ok ? Kind::kOpen : Kind::kOpenFailed, {}});
    {
      std::lock_guard lock(mutex_);
      opened_format_ = format;
    }
    if (!ok) return nullptr;
    return std::make_unique<Stream>(*this);
  }

  // Waits (at most long enough to turn a hang into a failure) until `count` events of `kind`.
  bool wait_for(Kind kind, std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20),
                             [&] { return count_locked(kind) >= count; });
  }

  std::vector<Event> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

  WavFormat opened_format() {
    std::lock_guard lock(mutex_);
    return opened_format_;
  }

 private:
  class Stream : public PcmStream {
   public:
    explicit Stream(Recorder& r) : r_(r) {}
    ~Stream() override { r_.add({Kind::kClose, {}}); }
    bool write(std::span<const std::uint8_t> frames) override {
      int number = r_.add({Kind::kWrite, Bytes(frames.begin(), frames.end())});
      return r_.on_write(number);
    }
    void drop() override { r_.add({Kind::kDrop, {}}); }
    void drain() override { r_.add({Kind::kDrain, {}}); }

   private:
    Recorder& r_;
  };

  // Returns how many events of this kind there are now.
  int add(Event e) {
    std::lock_guard lock(mutex_);
    Kind kind = e.kind;
    events_.push_back(std::move(e));
    changed_.notify_all();
    return static_cast<int>(count_locked(kind));
  }

  std::size_t count_locked(Kind kind) const {
    std::size_t n = 0;
    for (const Event& e : events_) n += e.kind == kind;
    return n;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Event> events_;
  WavFormat opened_format_;
};

std::vector<Kind> kinds(const std::vector<Event>& events) {
  std::vector<Kind> k;
  for (const Event& e : events) k.push_back(e.kind);
  return k;
}

// The frames of the writes in events[from, to), joined.
Bytes written(const std::vector<Event>& events, std::size_t from, std::size_t to) {
  Bytes b;
  for (std::size_t i = from; i < to; ++i)
    b.insert(b.end(), events[i].bytes.begin(), events[i].bytes.end());
  return b;
}

std::vector<Kind> open_writes_drain_close(std::size_t writes) {
  std::vector<Kind> k{Kind::kOpen};
  k.insert(k.end(), writes, Kind::kWrite);
  k.insert(k.end(), {Kind::kDrain, Kind::kClose});
  return k;
}

struct FormatCase {
  const char* name;
  std::uint16_t channels;
  std::uint32_t rate;
  std::uint16_t bits;
  std::size_t sample_bytes;
  std::size_t period_bytes;  // 20 ms of frames
  std::size_t played_bytes;  // whole frames only
};

TEST(ChimePlayer, PlaysTheWholeSoundInShortPeriodsThenDrains) {
  const FormatCase cases[] = {
      {"8-bit mono", 1, 22050, 8, 2000, 441, 2000},
      {"16-bit stereo, half a frame at the end", 2, 8000, 16, 3203, 640, 3200},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes samples = pattern(c.sample_bytes);
    Recorder recorder;
    ChimePlayer player(wav_file(1, c.channels, c.rate, c.bits, samples),
                       [&](const WavFormat& f) { return recorder.open(f); });
    player.play();
    ASSERT_TRUE(recorder.wait_for(Kind::kClose, 1));
    auto events = recorder.events();
    std::size_t writes = (c.played_bytes + c.period_bytes - 1) / c.period_bytes;
    ASSERT_EQ(kinds(events), open_writes_drain_close(writes));
    for (std::size_t i = 1; i + 1 < writes; ++i) EXPECT_EQ(events[i].bytes.size(), c.period_bytes);
    EXPECT_EQ(written(events, 1, 1 + writes),
              Bytes(samples.begin(), samples.begin() + c.played_bytes));
    WavFormat f = recorder.opened_format();
    EXPECT_EQ(f.channels, c.channels);
    EXPECT_EQ(f.sample_rate, c.rate);
    EXPECT_EQ(f.bits_per_sample, c.bits);
  }
}

TEST(ChimePlayer, NewRequestWhilePlayingRestartsFromTheBeginning) {
  Bytes samples = pattern(2000);  // 5 periods of 441 bytes
  Recorder recorder;
  ChimePlayer* player_in_use = nullptr;
  recorder.on_write = [&](int number) {
    if (number == 2) player_in_use->play();  // as if the user asked again mid-chime
    return true;
  };
  ChimePlayer player(wav_file(1, 1, 22050, 8, samples),
                     [&](const WavFormat& f) { return recorder.open(f); });
  player_in_use = &player;
  player.play();
  ASSERT_TRUE(recorder.wait_for(Kind::kClose, 1));
  auto events = recorder.events();
  std::vector<Kind> expected{Kind::kOpen, Kind::kWrite, Kind::kWrite, Kind::kDrop};
  expected.insert(expected.end(), 5, Kind::kWrite);
  expected.insert(expected.end(), {Kind::kDrain, Kind::kClose});
  ASSERT_EQ(kinds(events), expected);
  EXPECT_EQ(written(events, 1, 3), Bytes(samples.begin(), samples.begin() + 882));
  EXPECT_EQ(written(events, 4, 9), samples);
}

TEST(ChimePlayer, FailedOpenOrWriteLeavesThePlayerReadyForTheNextChime) {
  Bytes samples = pattern(1000);  // 3 periods
  Recorder recorder;
  int opens = 0;
  recorder.open_succeeds = [&] { return ++opens != 1; };
  recorder.on_write = [](int number) { return number != 2; };
  ChimePlayer player(wav_file(1, 1, 22050, 8, samples),
                     [&](const WavFormat& f) { return recorder.open(f); });

  player.play();  // no device
  ASSERT_TRUE(recorder.wait_for(Kind::kOpenFailed, 1));
  player.play();  // the device fails on the second period
  ASSERT_TRUE(recorder.wait_for(Kind::kClose, 1));
  player.play();
  ASSERT_TRUE(recorder.wait_for(Kind::kClose, 2));

  auto events = recorder.events();
  std::vector<Kind> expected{Kind::kOpenFailed, Kind::kOpen, Kind::kWrite, Kind::kWrite,
                             Kind::kClose};
  std::vector<Kind> full = open_writes_drain_close(3);
  expected.insert(expected.end(), full.begin(), full.end());
  ASSERT_EQ(kinds(events), expected);
  EXPECT_EQ(written(events, 6, 9), samples);
}

TEST(ChimePlayer, DestructionWhilePlayingDropsTheRestWithoutDraining) {
  Bytes samples = pattern(1 << 20);  // about 47 s at 22050 Hz
  Recorder recorder;
  recorder.on_write = [](int number) {
    // Writes after the first few take as long as a device might, leaving plenty of time for the
    // destructor to be noticed long before the end.
    if (number > 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  };
  {
    ChimePlayer player(wav_file(1, 1, 22050, 8, samples),
                       [&](const WavFormat& f) { return recorder.open(f); });
    player.play();
    ASSERT_TRUE(recorder.wait_for(Kind::kWrite, 2));
  }
  auto events = recorder.events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2].kind, Kind::kDrop);
  EXPECT_EQ(events.back().kind, Kind::kClose);
  EXPECT_LT(written(events, 0, events.size()).size(), samples.size());
  for (const Event& e : events) EXPECT_NE(e.kind, Kind::kDrain);
}

TEST(ChimePlayer, FilesItCannotPlayNeverOpenTheDevice) {
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"not a WAV file", Bytes{'n', 'o', 'p', 'e'}},
      {"floating point", wav_file(3, 1, 22050, 32, pattern(64))},
      {"24-bit PCM", wav_file(1, 1, 22050, 24, pattern(63))},
      {"no channels", wav_file(1, 0, 22050, 8, pattern(64))},
      {"no samples", wav_file(1, 1, 22050, 8, {})},
      {"less than a frame", wav_file(1, 2, 22050, 16, pattern(3))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    {
      ChimePlayer player(c.file, [&](const WavFormat& f) { return recorder.open(f); });
      player.play();
    }
    EXPECT_TRUE(recorder.events().empty());
  }
}

Bytes chime_file() {
  std::ifstream in(TW_SOURCE_DIR "/src/resources/ding.wav", std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With a sound card this makes a short noise; without one every step fails quietly.
TEST(ChimePlayer, RealDeviceSurvivesQuickRepeatsAndDestructionQuietly) {
  Bytes wav = chime_file();
  ASSERT_FALSE(wav.empty());
  testing::internal::CaptureStderr();
  {
    // The device itself, whether or not the worker got to it before the destructors below.
    auto stream = platform_linux::open_alsa_default(WavFormat{1, 1, 22050, 8});
    if (stream) {
      EXPECT_TRUE(stream->write(Bytes(441, 0x80)));
      stream->drop();
    }
  }
  { ChimePlayer never_played(wav); }
  {
    ChimePlayer player(wav);
    player.play();
    player.play();
    player.play();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
