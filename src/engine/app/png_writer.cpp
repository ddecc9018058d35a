// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/png_writer.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool write_png(const std::filesystem::path& path, int width, int height, const unsigned char* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    std::error_code ignored;  // a folder that cannot be made shows as a failed write below
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    return stbi_write_png(path.string().c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace engine
