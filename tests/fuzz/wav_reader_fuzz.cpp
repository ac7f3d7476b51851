// Fuzz target: the WAV reader and the chime player on any file, with a stream that records.
#include <cstdlib>
#include <memory>

#include "fuzz_input.h"
#include "platform/linux/chime_player.h"
#include "platform/linux/wav_reader.h"

namespace {

// Takes every period the player writes and checks it holds whole frames of the sound.
class CheckingStream : public platform_linux::PcmStream {
 public:
  CheckingStream(std::size_t frame_bytes, std::size_t sound_bytes)
      : frame_bytes_(frame_bytes), sound_bytes_(sound_bytes) {}
  bool write(std::span<const std::uint8_t> frames) override {
    if (frames.empty() || frames.size() % frame_bytes_ != 0) std::abort();
    written_ += frames.size();
    if (written_ > sound_bytes_) std::abort();
    return true;
  }
  void drop() override { written_ = 0; }
  void drain() override {}

 private:
  std::size_t frame_bytes_, sound_bytes_;
  std::size_t written_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto sound = platform_linux::read_wav(bytes);
  if (!sound) return 0;
  if (sound->data.data() < data || sound->data.data() + sound->data.size() > data + size) {
    std::abort();
  }
  {
    platform_linux::ChimePlayer player(bytes, [&](const platform_linux::WavFormat& format) {
      const std::size_t frame_bytes = std::size_t{format.channels} * (format.bits_per_sample / 8);
      return std::make_unique<CheckingStream>(frame_bytes, sound->data.size());
    });
    player.play();
  }  // the player drops what it has not played and joins its worker
  return 0;
}
