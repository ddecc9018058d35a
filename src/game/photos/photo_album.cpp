// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/photos/photo_album.hpp"

#include <algorithm>
#include <system_error>

#include "engine/app/photo_file.hpp"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

// Larger than any screen: a file this big is not one of our photos.
constexpr int LARGEST_SIDE = 16384;
constexpr std::uintmax_t LARGEST_FILE = 256u * 1024u * 1024u;

bool ours(const fs::path& file) {
    const std::string name = file.filename().string();
    return file.extension() == ".png" && name.rfind(std::string(ZuliPhotoAlbum::FOLDER_NAME) + " ", 0) == 0;
}

}  // namespace

ZuliPhotoAlbum::ZuliPhotoAlbum(fs::path pictures) {
    if (!pictures.empty()) folder_ = pictures / FOLDER_NAME;
}

void ZuliPhotoAlbum::add_thumbnail(const engine::Picture& photo) {
    thumbnails_.insert(thumbnails_.begin(), engine::shrunk(photo, THUMBNAIL));
    if (thumbnails_.size() > KEPT) thumbnails_.resize(KEPT);
}

bool ZuliPhotoAlbum::keep(const engine::Picture& photo, const std::tm& when) {
    if (folder_.empty()) {
        error_ = "no pictures folder";
        return false;
    }
    if (photo.empty()) {
        error_ = "nothing was drawn to take a photo of";
        return false;
    }
    const engine::PhotoResult result =
        engine::save_photo(folder_, FOLDER_NAME, when, photo.width, photo.height, photo.rgba.data());
    if (!result.ok) {
        error_ = result.error;
        return false;
    }
    error_.clear();
    last_file_ = result.file;
    add_thumbnail(photo);
    return true;
}

void ZuliPhotoAlbum::load_recent() {
    thumbnails_.clear();
    if (folder_.empty()) return;
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || !ours(it->path())) continue;
        const auto size = it->file_size(ec);
        if (ec || size > LARGEST_FILE) continue;
        found.emplace_back(it->last_write_time(ec), it->path());
    }
    // Newest first; within one moment the later name.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
    std::vector<engine::Picture> loaded;
    for (const auto& [time, file] : found) {
        if (loaded.size() == KEPT) break;
        int width = 0, height = 0, channels = 0;
        if (!stbi_info(file.c_str(), &width, &height, &channels)) continue;
        if (width <= 0 || height <= 0 || width > LARGEST_SIDE || height > LARGEST_SIDE) continue;
        unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
        if (!pixels) continue;
        engine::Picture picture{
            width, height,
            std::vector<unsigned char>(pixels, pixels + static_cast<size_t>(width) * height * 4)};
        stbi_image_free(pixels);
        loaded.push_back(engine::shrunk(picture, THUMBNAIL));
    }
    thumbnails_ = std::move(loaded);
}
