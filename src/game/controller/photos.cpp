// SPDX-License-Identifier: GPL-3.0-or-later
// Photos of the house: the camera button and the key P take one of the house as seen, without the
// interface; it lands in the family's pictures folder with a soft flash and a thumbnail flying to
// the button, and the album shows the last ones.
#include <ctime>

#include "engine/app/platform.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/picture_box.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/effects.hpp"
#include "game/interface/ui.hpp"
#include "game/photos/photo_album.hpp"
#include "game/screens/hud_layout.hpp"

namespace {

constexpr std::string_view PHOTO_KEPT =
    engine::tr_noop("Que foto linda! Ela está no álbum.");  // shown translated
// Where the thumbnail starts before it flies to the camera button.
constexpr glm::vec2 THUMBNAIL_START{640, 400};
constexpr glm::vec2 THUMBNAIL_SIZE{320, 200};
constexpr float PRINT_BORDER = 6;

}  // namespace

void ZuliMain::do_take_photo() {
    // Only where the house is in view with nothing dimmed over it (the screen says), one at a time.
    if (!started_ || photo_pending_) return;
    photo_pending_ = true;
    platform_->take_photo([this](engine::Picture picture) { keep_photo(picture); });
}

void ZuliMain::keep_photo(const engine::Picture& picture) {
    photo_pending_ = false;
    if (test_mode_) return;  // a self-check leaves the family's pictures alone
    ZuliPhotoAlbum& album = photo_album();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (!album.keep(picture, local)) {
        set_status(engine::tr(ZuliPhotoAlbum::FAILED));
        return;
    }
    set_status(engine::tr(PHOTO_KEPT));
    ZuliEffects::flash(*ui_, *effects_);
    const engine::Picture& thumbnail = album.thumbnails().front();
    // A little print with a white border.
    auto* flying = ZuliUI::card(*effects_, THUMBNAIL_START - THUMBNAIL_SIZE * 0.5f - glm::vec2(PRINT_BORDER),
                                THUMBNAIL_SIZE + glm::vec2(2 * PRINT_BORDER), palette::WHITE);
    auto* print = flying->add<engine::PictureBox>();
    print->set_rect(glm::vec2(PRINT_BORDER), THUMBNAIL_SIZE);
    print->set_picture(thumbnail.width, thumbnail.height, thumbnail.rgba);
    const engine::Rect button = hud_.photo_button->global_rect();
    ZuliEffects::fly(*ui_, *flying, THUMBNAIL_START, button.position + button.size * 0.5f, 0.15f);
}

ZuliPhotoAlbum& ZuliMain::photo_album() {
    if (!photos_) {
        photos_ = std::make_unique<ZuliPhotoAlbum>(platform_->pictures_dir());
        // The photos of earlier days, read once, when the album or a new photo first needs them.
        if (!test_mode_) photos_->load_recent();
    }
    return *photos_;
}
