// Builds RIFF/WAVE files byte by byte for the WAV reader and player tests.
#pragma once

#include <cstdint>
#include <vector>

namespace wav_builder {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A chunk with its id and size; odd bodies get their pad byte unless told.
inline Bytes chunk(const char* id, const Bytes& body, bool pad = true) {
  Bytes b(id, id + 4);
  put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (pad && body.size() % 2 == 1) b.push_back(0);
  return b;
}

inline Bytes fmt_body(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                      std::uint16_t bits, std::size_t size = 16) {
  Bytes b;
  put16(b, tag);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * channels * bits / 8);
  put16(b, static_cast<std::uint16_t>(channels * bits / 8));
  put16(b, bits);
  b.resize(size, 0);
  return b;
}

// A RIFF/WAVE file of the chunks; the RIFF size is right unless one is given.
inline Bytes riff(const std::vector<Bytes>& chunks, long riff_size = -1) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b{'R', 'I', 'F', 'F'};
  put32(b, riff_size < 0 ? static_cast<std::uint32_t>(body.size())
                         : static_cast<std::uint32_t>(riff_size));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// The plain file: fmt, then data.
inline Bytes wav_file(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                      std::uint16_t bits, const Bytes& samples) {
  return riff({chunk("fmt ", fmt_body(tag, channels, rate, bits)), chunk("data", samples)});
}

}  // namespace wav_builder
