// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/photos/photo_album.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/app/photo_file.hpp"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

// Larger than any screen: a file this big is not one of our photos.
constexpr int LARGEST_SIDE = 16384;
// Tested against the listed size before a file is opened, then passed again as the limit of the
// read itself.
constexpr std::uintmax_t LARGEST_FILE = 256u * 1024u * 1024u;

// Searching backwards from position 0 can match only at the start, so this is a prefix test. The
// space counts: "Casa da Zuli 1.png" passes, "Casa da Zuli.png" does not.
bool ours(const std::string& name) {
    return fs::path(name).extension() == ".png" &&
           name.rfind(std::string(ZuliPhotoAlbum::FOLDER_NAME) + " ", 0) == 0;
}

}  // namespace

ZuliPhotoAlbum::ZuliPhotoAlbum(fs::path pictures) {
    if (!pictures.empty()) folder_ = pictures / FOLDER_NAME;
}

void ZuliPhotoAlbum::add_thumbnail(const engine::Picture& photo) {
    thumbnails_.insert(thumbnails_.begin(), engine::shrunk(photo, THUMBNAIL));
    // The newest copy went in at the front, so cutting the tail drops the oldest: a seventh photo
    // pushes out the first of the seven taken.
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
    // Reached only once the file is saved, so a failed attempt leaves the last file and the
    // thumbnails untouched and changes just the error.
    error_.clear();
    last_file_ = result.file;
    add_thumbnail(photo);
    return true;
}

void ZuliPhotoAlbum::load_recent() {
    // Cleared before the folder check, so an album without a folder ends up empty rather than
    // keeping old copies.
    thumbnails_.clear();
    if (folder_.empty()) return;
    // A photo cut short last time left a hidden file; it is of no use to anyone.
    engine::remove_unfinished_photos(folder_);
    std::vector<std::pair<std::int64_t, std::string>> found;
    for (const engine::PhotoFile& file : engine::list_photo_files(folder_)) {
        if (!ours(file.name) || file.bytes > LARGEST_FILE) continue;
        found.emplace_back(file.modified_ns, file.name);
    }
    // Newest first; within one moment the later name.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
    std::vector<engine::Picture> loaded;
    for (const auto& [time, name] : found) {
        // Counts photos decoded, not files tried, so an unreadable file is passed over and an
        // older one takes its place.
        if (loaded.size() == KEPT) break;
        const std::optional<std::string> png = engine::read_photo_file(folder_, name, LARGEST_FILE);
        if (!png || png->size() > static_cast<size_t>(std::numeric_limits<int>::max())) continue;
        const auto* bytes = reinterpret_cast<const stbi_uc*>(png->data());
        const int size = static_cast<int>(png->size());
        int width = 0, height = 0, channels = 0;
        // Reads the dimensions without decoding, so an oversized image is turned away before its
        // pixels are allocated. At the largest sides allowed, 16384 × 16384 × 4 bytes is already 1
        // GiB.
        if (!stbi_info_from_memory(bytes, size, &width, &height, &channels)) continue;
        if (width <= 0 || height <= 0 || width > LARGEST_SIDE || height > LARGEST_SIDE) continue;
        // The final 4 asks for RGBA whatever the file holds, which is why the copy below counts
        // four bytes a pixel; `channels` still reports the file's own number.
        unsigned char* pixels = stbi_load_from_memory(bytes, size, &width, &height, &channels, 4);
        if (!pixels) continue;
        engine::Picture picture{
            width, height,
            std::vector<unsigned char>(pixels, pixels + static_cast<size_t>(width) * height * 4)};
        stbi_image_free(pixels);
        loaded.push_back(engine::shrunk(picture, THUMBNAIL));
    }
    thumbnails_ = std::move(loaded);
}
