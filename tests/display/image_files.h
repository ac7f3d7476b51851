// Test-only picture files: binary PPM read/write and an enlarged PNG for looking at.
#pragma once

#include <optional>
#include <string>

#include "toolkit/bitmap.h"

namespace display::testing_support {

std::optional<toolkit::Bitmap> read_ppm(const std::string& path);
bool write_ppm(const std::string& path, const toolkit::Bitmap& b);
// Each pixel as a scale x scale square.
bool write_png_scaled(const std::string& path, const toolkit::Bitmap& b, int scale);
// A PNG file's pixels, alpha dropped.
std::optional<toolkit::Bitmap> read_png(const std::string& path);

}  // namespace display::testing_support
