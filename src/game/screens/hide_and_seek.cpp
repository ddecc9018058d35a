// SPDX-License-Identifier: GPL-3.0-or-later
// Hide-and-seek: Nuvi peeks out from behind one of the twelve hiding spots, three times; the player
// finds it by tapping the right piece of furniture or the kitten itself, with a paw hint after a while.
#include "game/screens/hide_and_seek.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/scene/camera.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/interface/effects.hpp"
#include "game/interface/ui.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/screens/game_banner.hpp"
#include "game/screens/games.hpp"
#include "game/screens/screen_services.hpp"
#include "game/screens/tuning.hpp"
#include "game/world/connected_house.hpp"
#include "game/world/gestures.hpp"

namespace {

constexpr glm::vec2 HINT_SIZE{44, 44};
// Where the paw stands over its spot: its top left from the spot's anchor on screen.
constexpr glm::vec2 HINT_OVER{-22.0f, -45.0f};
constexpr float PIECE_RING_MAX = 60.0f;  // a large piece's reach is wider than a ring should be

// The banner's line: the game's name or "Achou!", then the finds of the round out of those that win it.
std::string score_text(ScreenServices& game, const zuli_text::PetText& words, int64_t score) {
    return zuli_text::tr_pet(zuli_text::who_is(game.state()), words, score, tuning::FINDS_TO_WIN);
}

bool inside(const engine::Rect& view, glm::vec2 p) {
    return p.x > view.position.x && p.y > view.position.y && p.x < view.position.x + view.size.x &&
           p.y < view.position.y + view.size.y;
}

}  // namespace

HideAndSeek::~HideAndSeek() {
    settle_wiggle();
}

void HideAndSeek::open() {
    game_label_ = make_game_banner(
        services(), zuli_text::tr_pet(zuli_text::who_is(services().state()), HIDE_AND_SEEK), "eye");
    next_hide();
    services().ask(ask::WholeHouse{});
}

void HideAndSeek::hide_at(int64_t index, int64_t room) {
    hide_index_ = index;
    hide_room_ = room;
    hide_hint_time_ = 0.0;
    hide_found_ = false;
    hide_wait_ = 0.0;
}

void HideAndSeek::next_hide() {
    if (hint_icon_) {
        hint_icon_->queue_free();
        hint_icon_ = nullptr;
    }
    const ZuliConnectedHouse& house = services().house();
    // Any spot, even the last one again: a child never knows where Nuvi goes.
    const int64_t index = services().random_int(0, static_cast<int64_t>(house.furniture.size()) - 1);
    hide_at(index, house.furniture[static_cast<size_t>(index)].room);
    if (game_label_)
        game_label_->set_text(score_text(services(),
                                         {engine::tr_context_noop("boy", "Cadê o {1}?    {2} / {3}"),
                                          engine::tr_context_noop("girl", "Cadê a {1}?    {2} / {3}")},
                                         hide_score_));
    services().say(
        {engine::tr_noop("Procure pela casa inteira. Aproxime para espiar os móveis."),
         engine::tr_noop("Procure pela casa inteira. Aproxime com + e aperte Enter num móvel."),
         engine::tr_noop("Procure pela casa inteira. Aproxime com os gatilhos e aperte A num móvel.")});
    show_hidden_pet();
}

void HideAndSeek::show_hidden_pet() {
    // Always in sight, only small and tucked behind the furniture.
    ZuliAnimatedKitten& pet = services().pet();
    pet.visible = true;
    pet.position = services().house().furniture[static_cast<size_t>(hide_index_)].peek;
    pet.scale = glm::vec3(0.8f);
    pet.face_camera();
    pet.mood = Mood::Idle;
    pet.moving = false;
}

void HideAndSeek::wiggle(engine::Node3D* piece) {
    settle_wiggle();
    if (!piece) return;
    wiggling_ = piece;
    wiggle_rest_ = piece->rotation;
    wiggle_since_ = 0.0;
}

void HideAndSeek::update_wiggle(double dt) {
    if (!wiggling_) return;
    wiggle_since_ += dt;
    if (wiggle_since_ >= ZuliGestures::WIGGLE_SECONDS) {
        settle_wiggle();
        return;
    }
    // Turned and rocked from its foot: a round piece, that a turn alone leaves looking the same,
    // shakes as plainly as the rest.
    const float turn = ZuliGestures::wiggle_turn(wiggle_since_);
    wiggling_->rotation = wiggle_rest_ + glm::vec3(0.0f, turn, turn);
}

void HideAndSeek::settle_wiggle() {
    if (wiggling_) wiggling_->rotation = wiggle_rest_;
    wiggling_ = nullptr;
}

void HideAndSeek::update(double dt) {
    update_wiggle(dt);
    if (hide_found_) {
        hide_wait_ -= dt;
        if (hide_wait_ <= 0.0) {
            if (hide_score_ >= tuning::FINDS_TO_WIN) {
                services().ask(ask::FinishGame{MODE});
            } else {
                next_hide();
            }
        }
        return;
    }
    hide_hint_time_ += dt;
    if (hide_hint_time_ <= tuning::HINT_AFTER || !game_label_) return;
    if (!hint_icon_) {
        // On the banner's layer, the one the round's own label is on.
        hint_icon_ = ZuliUI::texture(*game_label_->parent(), "paw", {0, 0}, HINT_SIZE);
    }
    place_hint();
    services().set_status(engine::tr("Uma patinha deixou uma pista..."));
}

void HideAndSeek::place_hint() {
    if (!hint_icon_ || hide_found_) return;
    const glm::vec2 spot =
        services().camera().project(services().house().furniture[static_cast<size_t>(hide_index_)].anchor);
    // Over its piece wherever a player sees the piece and the paw (in the window, under no panel),
    // whatever the view and wherever the ring or the pointer is; else beside the room's button.
    const bool in_sight =
        services().world_point_seen(spot) && services().world_point_seen(spot + HINT_OVER + HINT_SIZE * 0.5f);
    if (in_sight) {
        const auto bob = static_cast<float>(5.0 * std::sin(4.0 * services().clock()));
        hint_icon_->set_position(spot + HINT_OVER + glm::vec2(0.0f, bob));
    } else {
        // Beside it in the column of landscape, above it in the row of portrait.
        const bool row = services().play_area().size.x > 0.0f;
        hint_icon_->set_position(services().room_button_point(hide_room_) +
                                 (row ? glm::vec2(10.0f, -HINT_SIZE.y - 4.0f) : glm::vec2(-46.0f, 20.0f)));
    }
}

void HideAndSeek::found() {
    if (hide_found_) return;
    hide_found_ = true;
    hide_score_ += 1;
    hide_wait_ = tuning::FOUND_PAUSE;
    ZuliAnimatedKitten& pet = services().pet();
    pet.visible = true;
    pet.scale = glm::vec3(1.0f);
    pet.mood = Mood::Happy;
    pet.position = ZuliConnectedHouse::room_spawn(hide_room_);
    if (game_label_)
        game_label_->set_text(score_text(services(),
                                         // TRANSLATORS: {1} is the kitten's name (Portuguese needs none
                                         // here), {2} the finds so far, {3} the finds that win the round.
                                         {engine::tr_context_noop("boy", "Achou!    {2} / {3}"),
                                          engine::tr_context_noop("girl", "Achou!    {2} / {3}")},
                                         hide_score_));
    services().set_status("");
    if (hint_icon_) hint_icon_->set_visible(false);
    services().play_note(880);
    ZuliEffects::burst(services().ui(), services().pet_anchor(), "spark", {0.0f, -20.0f}, 5);
    services().hop();
    services().glide_to(pet.position + glm::vec3(0.0f, 0.7f, 0.0f), tuning::FOUND_ZOOM);
}

double piece_reach(double radius, double camera_size) {
    return std::clamp(radius * 13.0 / camera_size, 24.0, 95.0);
}

HideTap resolve_hide_tap(const std::vector<FurnitureEntry>& furniture,
                         const engine::OrthographicCamera& camera, glm::vec3 kitten_position,
                         bool kitten_visible, glm::vec2 pos) {
    const double size = camera.size;
    HideTap hit;
    float kept_distance = 0.0f;
    for (size_t i = 0; i < furniture.size(); ++i) {
        const FurnitureEntry& entry = furniture[i];
        const float d = glm::distance(pos, camera.project(entry.anchor));
        if (d < piece_reach(entry.radius, size) && (hit.piece < 0 || d < kept_distance)) {
            hit.piece = static_cast<int64_t>(i);
            kept_distance = d;
        }
    }
    if (hit.piece >= 0) return hit;
    const double kitten_reach = std::clamp(55.0 * 13.0 / size, 24.0, 65.0);
    const glm::vec2 kitten = camera.project(kitten_position + glm::vec3(0.0f, 1.5f, 0.0f));
    hit.kitten = kitten_visible && glm::distance(pos, kitten) < kitten_reach;
    return hit;
}

void HideAndSeek::tap(glm::vec2 pos) {
    if (hide_found_) return;
    const ZuliConnectedHouse& house = services().house();
    const ZuliAnimatedKitten& pet = services().pet();
    const HideTap hit =
        resolve_hide_tap(house.furniture, services().camera(), pet.position, pet.visible, pos);
    if (hit.piece >= 0 && hit.piece != hide_index_) {
        services().play_note(330);
        if (!services().less_motion()) wiggle(house.furniture[static_cast<size_t>(hit.piece)].node);
    } else if (hit.piece >= 0 || hit.kitten) {
        found();
    }
}

std::vector<HideAndSeek::PieceTarget> HideAndSeek::piece_targets(const engine::Rect& view) const {
    std::vector<PieceTarget> targets;
    if (hide_found_) return targets;
    const engine::OrthographicCamera& camera = services().camera();
    const auto& furniture = services().house().furniture;
    for (size_t i = 0; i < furniture.size(); ++i) {
        const glm::vec2 anchor = camera.project(furniture[i].anchor);
        if (!inside(view, anchor)) continue;
        const auto reach = static_cast<float>(piece_reach(furniture[i].radius, camera.size));
        targets.push_back({i, anchor, std::min(reach, PIECE_RING_MAX)});
    }
    return targets;
}
