// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>

namespace engine {

// Writes 8-bit RGBA pixels, rows from the top, as a PNG file, making its folder if needed. False when
// the file cannot be written.
bool write_png(const std::filesystem::path& path, int width, int height, const unsigned char* rgba);

}  // namespace engine
