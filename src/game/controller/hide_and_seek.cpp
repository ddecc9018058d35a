// SPDX-License-Identifier: GPL-3.0-or-later
// Hide-and-seek: Nuvi peeks out from behind one of the twelve hiding spots, three times; the player
// finds it by tapping the right piece of furniture or the kitten itself, with a paw hint after a while.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/scene/camera.hpp"
#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/effects.hpp"
#include "game/interface/ui.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"
#include "game/world/gestures.hpp"

namespace {

constexpr double HINT_AFTER = 8.0;  // seconds of searching before the paw helps
// Seconds that hide_wait counts down after a find. Until it runs out hide_found stays set, so
// further taps are ignored and the hint clock stands still.
constexpr double FOUND_PAUSE = 1.6;
constexpr int64_t FINDS_TO_WIN = 3;
constexpr glm::vec2 HINT_SIZE{44, 44};
// The hint stands over the spot only while the spot shows well inside the house view.
constexpr glm::vec2 HINT_BOX_MIN{210, 200};
constexpr glm::vec2 HINT_BOX_MAX{1090, 550};

// The banner's line: a game's name or "Achou!", then the finds of the round out of those that win it.
std::string score_text(std::string_view words, int64_t score) {
    // The score fills {1} and FINDS_TO_WIN fills {2}, so the first find reads "Achou!    1 / 3".
    return engine::format_text(words, score, FINDS_TO_WIN);
}

}  // namespace

// Resets the search but keeps hide_score, the banner and the paw, which belong to the whole round
// or are handled by next_hide.
void HideAndSeek::hide_at(int64_t index, int64_t room) {
    hide_index = index;
    hide_room = room;
    hide_hint_time = 0.0;
    hide_found = false;
    hide_wait = 0.0;
}

// The early return keeps a second tap during the pause from scoring twice; found_pet also relies
// on it to play its celebration once per find.
bool HideAndSeek::find(double pause) {
    if (hide_found) return false;
    hide_found = true;
    hide_score += 1;
    hide_wait = pause;
    return true;
}

void ZuliMain::start_hide() {
    HideAndSeek& round = screen_.emplace<HideAndSeek>();
    // The banner must exist before next_hide, which writes the opening "0 / 3" into it.
    round.game_label = make_game_banner(engine::tr("Cadê o Nuvi?"), "eye");
    next_hide(round);
    show_entire_house();
}

void ZuliMain::next_hide(HideAndSeek& round) {
    if (round.hint_icon) {
        round.hint_icon->queue_free();
        // update_hide makes a new paw only when this pointer is null, so clearing it also keeps
        // the freed icon from being used again.
        round.hint_icon = nullptr;
    }
    // Any spot, even the last one again: a child never knows where Nuvi goes.
    const int64_t index = random_int(0, static_cast<int64_t>(house_->furniture.size()) - 1);
    // Must come before update_hidden_pet, which reads the new hide_index. The draw above needs at
    // least one piece of furniture, since an empty list would give the range 0 to -1.
    round.hide_at(index, house_->furniture[static_cast<size_t>(index)].room);
    if (round.game_label)
        round.game_label->set_text(score_text(engine::tr("Cadê o Nuvi?    {1} / {2}"), round.hide_score));
    set_status(engine::tr("Procure pela casa inteira. Aproxime para espiar os móveis."));
    update_hidden_pet(round);
}

void ZuliMain::update_hidden_pet(const HideAndSeek& round) {
    // Always in sight, only small and tucked behind the furniture.
    pet_->visible = true;
    // The kitten sits at the piece's peek point, while taps and the paw hint are measured from its
    // anchor.
    pet_->position = house_->furniture[static_cast<size_t>(round.hide_index)].peek;
    pet_->scale = glm::vec3(0.8f);
    pet_->face_camera();
    pet_->mood = "idle";
    pet_->moving = false;
}

void HideAndSeek::wiggle(engine::Node3D* piece) {
    // Settling first means the angle saved below is a true rest angle. Tapping the same piece
    // again in mid-shake would otherwise store a turned angle and leave it crooked.
    settle_wiggle();
    if (!piece) return;
    wiggling = piece;
    wiggle_rest = piece->rotation.y;
    wiggle_since = 0.0;
}

void HideAndSeek::update_wiggle(double dt) {
    if (!wiggling) return;
    wiggle_since += dt;
    if (wiggle_since >= ZuliGestures::WIGGLE_SECONDS) {
        settle_wiggle();
        return;
    }
    // The turn is computed afresh from the rest angle and the elapsed time, not added to the last
    // frame's angle, so no error builds up.
    wiggling->rotation.y = wiggle_rest + ZuliGestures::wiggle_turn(wiggle_since);
}

void HideAndSeek::settle_wiggle() {
    if (wiggling) wiggling->rotation.y = wiggle_rest;
    wiggling = nullptr;
}

void ZuliMain::update_hide(HideAndSeek& round, double dt) {
    // Runs before the found check so that a piece still shaking when Nuvi is found comes to rest
    // during the pause.
    round.update_wiggle(dt);
    if (round.hide_found) {
        round.hide_wait -= dt;
        if (round.hide_wait <= 0.0) {
            // With three finds to win, the pauses after the first and second lead to a new spot
            // and the third ends the game. Nothing reads the round after finish_game.
            if (round.hide_score >= FINDS_TO_WIN) {
                finish_game(Mode::Hide);  // the round is gone with its mode
            } else {
                next_hide(round);
            }
        }
        return;
    }
    round.hide_hint_time += dt;
    // The paw is a child of the modal layer, so without one there is nowhere to put it, and the
    // search clock simply runs on.
    if (round.hide_hint_time <= HINT_AFTER || !modal_) return;
    if (!round.hint_icon) round.hint_icon = ZuliUI::texture(*modal_, "paw", {0, 0}, HINT_SIZE);
    // Projected anew each frame, because the player may pan or zoom while the paw is showing.
    const glm::vec2 spot = camera_->project(house_->furniture[static_cast<size_t>(round.hide_index)].anchor);
    const bool in_view = spot.x > HINT_BOX_MIN.x && spot.x < HINT_BOX_MAX.x && spot.y > HINT_BOX_MIN.y &&
                         spot.y < HINT_BOX_MAX.y;
    if (in_view) {
        const auto bob = static_cast<float>(5.0 * std::sin(4.0 * clock_));
        // Half the 44-wide paw to the left centres it on the spot; vertically its top edge swings
        // between 40 and 50 above the anchor.
        round.hint_icon->set_position(spot + glm::vec2(-22.0f, -45.0f + bob));
    } else {
        // Beside the room's button: that is where to look.
        round.hint_icon->set_position(
            hud_.room_buttons[static_cast<size_t>(round.hide_room)]->global_position() +
            glm::vec2(-46.0f, 20.0f));
    }
    set_status(engine::tr("Uma patinha deixou uma pista..."));
}

void ZuliMain::found_pet() {
    auto* round = std::get_if<HideAndSeek>(&screen_);
    // find has already raised hide_score when it returns true, so the banner text below shows the
    // new total.
    if (!round || !round->find(FOUND_PAUSE)) return;
    pet_->visible = true;
    pet_->scale = glm::vec3(1.0f);
    pet_->mood = "happy";
    pet_->position = ZuliConnectedHouse::room_spawn(round->hide_room);
    if (round->game_label)
        round->game_label->set_text(score_text(engine::tr("Achou!    {1} / {2}"), round->hide_score));
    set_status("");
    if (round->hint_icon) round->hint_icon->set_visible(false);
    play_note(880);
    ZuliEffects::burst(*ui_, *pet_anchor_, "spark", {0.0f, -20.0f}, 5);
    hop();
    // Read after the kitten has moved to the room's spawn point, so the view goes to where it now
    // stands and not to the hiding spot.
    view_.focus_target = pet_->position + glm::vec3(0.0f, 0.7f, 0.0f);
    view_.zoom_target = 13.5;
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
        // Reach scales against a view size of 13: a radius of 50 gives 50 there, 25 at size 26,
        // and 100 at size 6.5, which is cut to 95.
        const double reach = std::clamp(entry.radius * 13.0 / size, 24.0, 95.0);
        // The test for no piece yet lets the first match in, since kept_distance starts at 0. The
        // strict comparison then keeps the earlier piece on a tie.
        if (d < reach && (hit.piece < 0 || d < kept_distance)) {
            hit.piece = static_cast<int64_t>(i);
            kept_distance = d;
        }
    }
    // Furniture wins over the kitten, so a tap within reach of a wrong piece counts as wrong even
    // when it is also close to Nuvi.
    if (hit.piece >= 0) return hit;
    // The kitten's reach is 55 at view size 13; at size 10 it would be 71.5 and is cut to 65.
    const double kitten_reach = std::clamp(55.0 * 13.0 / size, 24.0, 65.0);
    const glm::vec2 kitten = camera.project(kitten_position + glm::vec3(0.0f, 1.5f, 0.0f));
    hit.kitten = kitten_visible && glm::distance(pos, kitten) < kitten_reach;
    return hit;
}

void ZuliMain::hide_tap(HideAndSeek& round, glm::vec2 pos) {
    // During the pause after a find, this also keeps wrong pieces from sounding or shaking.
    if (round.hide_found) return;
    const HideTap hit = resolve_hide_tap(house_->furniture, *camera_, pet_->position, pet_->visible, pos);
    if (hit.piece >= 0 && hit.piece != round.hide_index) {
        play_note(330);
        if (!ui_->less_motion()) round.wiggle(house_->furniture[static_cast<size_t>(hit.piece)].node);
    } else if (hit.piece >= 0 || hit.kitten) {
        found_pet();
    }
}
