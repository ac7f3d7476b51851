// Splits one fuzzer input into numbers and texts for the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Reads from the front of the input; once it is used up every read gives 0
// or the empty text, so any input is a valid case.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }

  std::uint32_t u32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
    return v;
  }

  // A whole number in lo..hi.
  int in_range(int lo, int hi) {
    const auto span = static_cast<std::uint32_t>(hi - lo) + 1;
    return lo + static_cast<int>(u32() % span);
  }

  // Text up to the next newline (which is dropped), or the rest of the input.
  std::string line() {
    const auto end = rest_.find('\n');
    std::string text(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return text;
  }

  std::string_view rest() const { return rest_; }
  bool empty() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// Whether `text` is well-formed UTF-8.
bool is_utf8(std::string_view text);

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
