// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The photos the family takes of the house: each saved as a new PNG in "Casa da Zuli" inside the
// user's pictures folder, and small copies of the last few kept for the album.
#include <ctime>
#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/picture.hpp"
#include "engine/text/translation.hpp"

class ZuliPhotoAlbum {
  public:
    static constexpr std::string_view FOLDER_NAME = "Casa da Zuli";
    // The status line's words when a photo could not be kept.
    static constexpr std::string_view FAILED =
        engine::tr_noop("Não deu para guardar a foto.");  // shown translated
    // How many of the last photos the album shows, and how large.
    static constexpr size_t KEPT = 6;
    static constexpr glm::ivec2 THUMBNAIL{240, 150};

    // Photos go to `<pictures>/Casa da Zuli/`; an empty `pictures` means there is nowhere to put them.
    explicit ZuliPhotoAlbum(std::filesystem::path pictures = {});

    // Saves `photo` taken at `when` (local time). False when it could not be written, with the
    // reason in `error` for whoever logs it; the album then stays as it was.
    bool keep(const engine::Picture& photo, const std::tm& when);
    // Reads small copies of the last photos already in the folder, newest first, in place of any,
    // through no link; first removes what photos cut short last time left behind.
    void load_recent();

    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& last_file() const { return last_file_; }
    const std::string& error() const { return error_; }
    // Newest first, at most KEPT.
    const std::vector<engine::Picture>& thumbnails() const { return thumbnails_; }

  private:
    void add_thumbnail(const engine::Picture& photo);

    std::filesystem::path folder_;
    std::filesystem::path last_file_;
    std::string error_;
    std::vector<engine::Picture> thumbnails_;
};
