// The table of embedded files that the build generates from this folder.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace resources::detail {

struct EmbeddedFile {
  std::string_view name;
  std::span<const std::uint8_t> bytes;
};

const std::vector<EmbeddedFile>& embedded_files();

}  // namespace resources::detail
