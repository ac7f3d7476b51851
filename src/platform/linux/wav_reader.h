// Reads the format and the sample data out of a RIFF/WAVE file held in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform_linux {

struct WavFormat {
  std::uint16_t format_tag = 0;  // 1 = uncompressed PCM
  std::uint16_t channels = 0;
  std::uint32_t sample_rate = 0;
  std::uint16_t bits_per_sample = 0;
};

struct WavSound {
  WavFormat format;
  std::span<const std::uint8_t> data;  // the "data" chunk, inside the bytes given to read_wav
};

// The first "fmt " and "data" chunks of a RIFF/WAVE file; other chunks are
// skipped. Nothing when the bytes are not such a file or a chunk runs past
// their end. Never reads outside `bytes`.
std::optional<WavSound> read_wav(std::span<const std::uint8_t> bytes);

}  // namespace platform_linux
