// RIFF/WAVE chunk walk with every length checked against the buffer.
#include "platform/linux/wav_reader.h"

#include <cstddef>
#include <cstring>

namespace platform_linux {
namespace {

std::uint16_t u16_at(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t u32_at(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool tag_at(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kFmtMinimum = 16;

}  // namespace

std::optional<WavSound> read_wav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !tag_at(bytes, 0, "RIFF") || !tag_at(bytes, 8, "WAVE")) {
    return std::nullopt;
  }
  // Writers often get the RIFF size wrong; the buffer is the real limit.
  std::size_t end = bytes.size();
  std::uint64_t riff_end = std::uint64_t{u32_at(bytes, 4)} + 8;
  if (riff_end >= 12 && riff_end < end) end = static_cast<std::size_t>(riff_end);

  std::optional<WavFormat> format;
  std::optional<std::span<const std::uint8_t>> data;
  std::size_t at = 12;
  while (end - at >= kChunkHeader && !(format && data)) {
    std::size_t size = u32_at(bytes, at + 4);
    std::size_t body = at + kChunkHeader;
    if (size > end - body) return std::nullopt;
    if (tag_at(bytes, at, "fmt ") && !format) {
      if (size < kFmtMinimum) return std::nullopt;
      format = WavFormat{u16_at(bytes, body), u16_at(bytes, body + 2), u32_at(bytes, body + 4),
                         u16_at(bytes, body + 14)};
    } else if (tag_at(bytes, at, "data") && !data) {
      data = bytes.subspan(body, size);
    }
    // Chunks start on even offsets; the pad byte after the last one may be missing.
    std::size_t next = body + size + (size & 1);
    if (next >= end) break;
    at = next;
  }
  if (!format || !data) return std::nullopt;
  return WavSound{*format, *data};
}

}  // namespace platform_linux
