// The chime worker: one thread, woken by play(), writing short periods so a newer request or
// shutdown is noticed quickly.
#include "platform/linux/chime_player.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace platform_linux {
namespace {

constexpr unsigned kLatencyUs = 100000;
constexpr std::uint32_t kPeriodsPerSecond = 50;
// Counts failures in a row: a successful write resets the count, and the fourth consecutive
// failure ends the chime.
constexpr int kRetriesPerWrite = 3;

void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// The program has no use for ALSA's diagnostics; a missing sound card is normal.
void silence_alsa_errors() {
  // The handler is global to the process, so one installation serves all players and their
  // threads.
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(&ignore_alsa_error); });
}

class AlsaStream : public PcmStream {
 public:
  AlsaStream(snd_pcm_t* pcm, std::size_t frame_bytes) : pcm_(pcm), frame_bytes_(frame_bytes) {}
  ~AlsaStream() override { snd_pcm_close(pcm_); }
  AlsaStream(const AlsaStream&) = delete;
  AlsaStream& operator=(const AlsaStream&) = delete;

  bool write(std::span<const std::uint8_t> frames) override {
    const std::uint8_t* next = frames.data();
    // ALSA counts frames, not bytes: 3528 bytes of 16-bit stereo are 882 frames of 4 bytes.
    snd_pcm_uframes_t left = frames.size() / frame_bytes_;
    int retries = 0;
    while (left > 0) {
      snd_pcm_sframes_t written = snd_pcm_writei(pcm_, next, left);
      if (written < 0) {
        // Underruns are recoverable; anything that keeps failing ends the chime.
        if (++retries > kRetriesPerWrite ||
            snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) {
          return false;
        }
        continue;
      }
      retries = 0;
      // A write may take fewer frames than offered, so the loop goes on from the first one not
      // taken.
      next += static_cast<std::size_t>(written) * frame_bytes_;
      left -= static_cast<snd_pcm_uframes_t>(written);
    }
    return true;
  }

  void drop() override {
    snd_pcm_drop(pcm_);
    // Dropping stops the stream, and it must be prepared again before it accepts new frames.
    snd_pcm_prepare(pcm_);
  }

  void drain() override { snd_pcm_drain(pcm_); }

 private:
  snd_pcm_t* pcm_;
  std::size_t frame_bytes_;
};

bool playable(const WavFormat& f) {
  return f.format_tag == 1 && (f.bits_per_sample == 8 || f.bits_per_sample == 16) &&
         f.channels > 0 && f.sample_rate > 0;
}

}  // namespace

std::unique_ptr<PcmStream> open_alsa_default(const WavFormat& format) {
  if (!playable(format)) return nullptr;
  silence_alsa_errors();
  snd_pcm_format_t sample_format =
      format.bits_per_sample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
  snd_pcm_t* pcm = nullptr;
  // Non-blocking only for the open, so a device held by someone else fails instead of waiting.
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    return nullptr;
  }
  // Back to blocking mode, so that snd_pcm_writei() waits for room and thereby paces the worker.
  if (snd_pcm_nonblock(pcm, 0) < 0 ||
      snd_pcm_set_params(pcm, sample_format, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels,
                         format.sample_rate, 1, kLatencyUs) < 0) {
    // No AlsaStream owns the handle yet, so it has to be closed by hand here.
    snd_pcm_close(pcm);
    return nullptr;
  }
  std::size_t frame_bytes = std::size_t{format.channels} * (format.bits_per_sample / 8);
  return std::make_unique<AlsaStream>(pcm, frame_bytes);
}

ChimePlayer::ChimePlayer(std::span<const std::uint8_t> wav) : ChimePlayer(wav, open_alsa_default) {}

ChimePlayer::ChimePlayer(std::span<const std::uint8_t> wav, PcmOpener opener)
    : opener_(std::move(opener)) {
  std::optional<WavSound> sound = read_wav(wav);
  // Returning early leaves format_ empty, which play() takes as nothing to do, so no worker is
  // ever started.
  if (!sound || !playable(sound->format)) return;
  std::size_t frame_bytes =
      std::size_t{sound->format.channels} * (sound->format.bits_per_sample / 8);
  // Cuts off an incomplete last frame: with 4-byte frames, 10 bytes of data become 8.
  std::size_t whole_frames = sound->data.size() / frame_bytes * frame_bytes;
  format_ = sound->format;
  samples_.assign(sound->data.begin(), sound->data.begin() + whole_frames);
  // At 44100 Hz in 16-bit stereo a period is 882 x 4 = 3528 bytes, about 20 ms. The minimum of one
  // frame matters for rates below 50, where a period of 0 bytes would never advance
  // play_requests().
  period_bytes_ =
      std::max<std::size_t>(1, sound->format.sample_rate / kPeriodsPerSecond) * frame_bytes;
}

ChimePlayer::~ChimePlayer() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so the worker cannot miss it between testing its condition and going to
    // sleep. The lock is released before the join because the worker needs it to see the flag.
    stopping_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void ChimePlayer::play() {
  // Read without the lock, since neither changes after construction.
  if (!format_ || samples_.empty()) return;
  std::lock_guard lock(mutex_);
  ++generation_;
  // The thread starts with the first request. generation_ is already raised by then, so run(),
  // starting from 0, finds the request even if the notification comes too early.
  if (!worker_.joinable()) {
    try {
      worker_ = std::thread(&ChimePlayer::run, this);
    } catch (const std::system_error&) {
      return;  // no thread, no chime; the caller goes on
    }
  }
  wake_.notify_one();
}

void ChimePlayer::run() {
  std::uint64_t taken = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != taken; });
    if (stopping_) return;
    taken = generation_;
    // Unlocked while playing, so play() and the destructor wait only for brief checks, not for the
    // sound.
    lock.unlock();
    // Passed by reference: restarts handled inside advance taken, so they are not played a second
    // time here. Several requests made before the worker wakes count as one.
    play_requests(taken);
    lock.lock();
  }
}

ChimePlayer::Check ChimePlayer::check(std::uint64_t& taken) {
  std::lock_guard lock(mutex_);
  if (stopping_) return Check::kStop;
  if (generation_ == taken) return Check::kGoOn;
  taken = generation_;
  return Check::kRestart;
}

void ChimePlayer::play_requests(std::uint64_t& taken) {
  std::unique_ptr<PcmStream> stream = opener_ ? opener_(*format_) : nullptr;
  // The request already counts as taken, so a missing device drops it instead of retrying.
  if (!stream) return;
  std::size_t at = 0;
  for (;;) {
    // Checked before the end test, so a request made during the last period still restarts the
    // sound.
    Check next = check(taken);
    if (next == Check::kStop) {
      stream->drop();
      return;
    }
    // At position 0 nothing has been queued yet, so a newer request needs no drop.
    if (next == Check::kRestart && at > 0) {
      stream->drop();
      at = 0;
    }
    if (at == samples_.size()) break;
    std::size_t length = std::min(period_bytes_, samples_.size() - at);
    if (!stream->write(std::span(samples_).subspan(at, length))) return;
    at += length;
  }
  // A request made while this waits is found by run() afterwards and played on a new stream.
  stream->drain();
}

}  // namespace platform_linux
