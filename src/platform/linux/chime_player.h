// Plays the chime on a worker thread through ALSA; a new chime replaces one still playing.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "platform/linux/wav_reader.h"

namespace platform_linux {

// One open playback stream. Closing happens in the destructor.
class PcmStream {
 public:
  virtual ~PcmStream() = default;
  // Queues whole frames, blocking until the device has taken them all;
  // false when the stream failed and this chime should be abandoned.
  virtual bool write(std::span<const std::uint8_t> frames) = 0;
  // Throws away what is queued and gets ready for a fresh start.
  virtual void drop() = 0;
  // Waits until what is queued has been heard.
  virtual void drain() = 0;
};

// Opens a stream for a format; nullptr when there is no usable device.
using PcmOpener = std::function<std::unique_ptr<PcmStream>(const WavFormat&)>;

// The ALSA "default" device. Never blocks on a busy device; ALSA's own
// error messages are silenced.
std::unique_ptr<PcmStream> open_alsa_default(const WavFormat& format);

class ChimePlayer {
 public:
  // `wav` is a whole RIFF/WAVE file; its samples are copied. A file that is not
  // 8- or 16-bit PCM makes play() do nothing.
  explicit ChimePlayer(std::span<const std::uint8_t> wav);
  ChimePlayer(std::span<const std::uint8_t> wav, PcmOpener opener);
  ~ChimePlayer();
  ChimePlayer(const ChimePlayer&) = delete;
  ChimePlayer& operator=(const ChimePlayer&) = delete;

  // Starts the chime from its beginning and returns at once. Every failure
  // is ignored.
  void play();

 private:
  void run();
  // Plays the sound once, restarting on each newer request; returns when it
  // ended, failed or the player is being destroyed.
  void play_requests(std::uint64_t& taken);
  // What the worker should do before the next period.
  enum class Check { kGoOn, kRestart, kStop };
  Check check(std::uint64_t& taken);

  std::optional<WavFormat> format_;
  std::vector<std::uint8_t> samples_;
  std::size_t period_bytes_ = 0;
  PcmOpener opener_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::uint64_t generation_ = 0;  // number of play() calls so far
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform_linux
