// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/album_screen.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/picture.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/picture_box.hpp"
#include "game/pet/pet_state.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/screens/screen_services.hpp"

using glm::vec2;

namespace {

// Two rows of three quest cards.
constexpr vec2 ALBUM_SIZE{720, 492};
constexpr float ALBUM_TOP = 140;
constexpr vec2 QUEST_SIZE{204, 160};
// From one card's corner to the next, leaving gaps of 18 across and 12 down. Three columns span 2
// × 222 + 204 = 648 of the card's 720.
constexpr vec2 QUEST_STEP{222, 172};
constexpr float QUEST_TOP = 96;
// Below them, the last photos taken, side by side.
constexpr float PHOTOS_HEIGHT = 84;
constexpr vec2 PHOTO_SIZE{96, 60};
constexpr float PHOTO_STEP = 110;

}  // namespace

// Builds the whole screen once from the state and thumbnails as they are now; nothing here
// refreshes it later. The quest part keeps the same offsets from the card's top with or without
// photos, since only the card's height changes.
void AlbumScreen::open() {
    engine::Control& layer = services().make_overlay(true);
    const ZuliPetState& state = services().state();
    // The last photos taken, in a row below the quests (none in a self-check).
    const std::vector<engine::Picture>& photos = services().photo_thumbnails();
    const vec2 card = ALBUM_SIZE + vec2(0, photos.empty() ? 0.0f : PHOTOS_HEIGHT);
    const vec2 at = overlay_kit::centred_card(layer, card, ALBUM_TOP);
    for (size_t i = 0; i < photos.size(); ++i) {
        // The last photo has no gap after it, so one gap of 14 is taken off. Six photos make 6 ×
        // 110 - 14 = 646, and the row, centred on x = 640, starts at 317.
        const float row_width = PHOTO_STEP * static_cast<float>(photos.size()) - (PHOTO_STEP - PHOTO_SIZE.x);
        const vec2 pos{640.0f - row_width / 2 + PHOTO_STEP * static_cast<float>(i), at.y + ALBUM_SIZE.y - 6};
        ZuliUI::card(layer, pos - vec2(3), PHOTO_SIZE + vec2(6), palette::WHITE);
        auto* photo = layer.add<engine::PictureBox>();
        photo->set_rect(pos, PHOTO_SIZE);
        photo->set_picture(photos[i].width, photos[i].height, photos[i].rgba);
    }
    ZuliUI::texture(layer, "book", at + vec2(24, 16), {60, 60});
    // Inset by 84 on both sides, which clears the book on the left and keeps the title's box
    // centred on the card.
    overlay_kit::title(layer, engine::tr("Nosso álbum de descobertas"), at + vec2(84, 26),
                       ALBUM_SIZE.x - 168);
    services().focus_first(
        overlay_kit::close_button(layer, at, card, [this] { services().ask(ask::Back{}); }));

    const float left = overlay_kit::grid_left(QUEST_SIZE, QUEST_STEP);
    for (size_t i = 0; i < ZuliPetState::QUESTS.size(); ++i) {
        const Quest& quest = ZuliPetState::QUESTS[i];
        // Done depends on the milestone being recorded, not on the count below: a quest at its
        // full target without its milestone still shows numbers and the open colour.
        const bool done =
            std::find(state.milestones.begin(), state.milestones.end(), quest.id) != state.milestones.end();
        // Column and row in a grid three wide: index 4 gives column 1, row 1, so its card is
        // offset by (222, 172).
        const vec2 cell{static_cast<float>(i % 3), static_cast<float>(i / 3)};
        const vec2 pos = vec2(left, at.y + QUEST_TOP) + cell * QUEST_STEP;
        ZuliUI::card(layer, pos, QUEST_SIZE, done ? palette::QUEST_DONE : palette::QUEST_OPEN);
        ZuliUI::texture(layer, quest.icon, pos + vec2((QUEST_SIZE.x - 68) / 2, 14), {68, 68});
        overlay_kit::text(layer, engine::tr(quest.title), pos + vec2(0, 88), {QUEST_SIZE.x, 26}, 18);
        // Progress can pass the target, so it is capped: 7 towards a target of 5 reads "5 / 5".
        const std::string count =
            done ? "✓"
                 : std::to_string(std::min(state.quest_progress(quest.id), quest.target)) + " / " +
                       std::to_string(quest.target);
        overlay_kit::text(layer, count, pos + vec2(0, 118), {QUEST_SIZE.x, 30}, 22,
                          done ? engine::Color::hex(palette::DONE) : ZuliUI::INK);
    }
    // Sits 18 below the second row of quests, from 446 to 474 under the card's top, which ends it
    // before the photo row begins at 486.
    overlay_kit::text(layer, engine::tr("Cada descoberta aumenta a amizade. Complete no seu ritmo."),
                      at + vec2(0, QUEST_TOP + QUEST_STEP.y + QUEST_SIZE.y + 18), {ALBUM_SIZE.x, 28}, 17,
                      overlay_kit::MUTED);
}
