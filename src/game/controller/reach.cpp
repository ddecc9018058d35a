// SPDX-License-Identifier: GPL-3.0-or-later
// The keys and a pad beyond the interface's focus: Page Up and Page Down go through the rooms, + and
// − zoom, Pause (a pad's Start) pauses, Follow (a pad's Y) follows Nuvi, the right stick pans; and the
// world's things as focus targets, so Enter can cuddle Nuvi, send it to a flower or look behind a
// piece of furniture, exactly as a tap there would.
#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/scene/camera.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/screens/tuning.hpp"
#include "game/world/connected_house.hpp"

namespace {

// Screen lengths the stick pans per second at full tilt, as parts of the view's height.
constexpr float PAN_PER_SECOND = 0.9f;

bool inside(const engine::Rect& view, glm::vec2 p) {
    return p.x > view.position.x && p.y > view.position.y && p.x < view.position.x + view.size.x &&
           p.y < view.position.y + view.size.y;
}

}  // namespace

bool ZuliMain::handle_key(const engine::InputEvent& event) {
    if (!event.pressed) return false;
    switch (event.key) {
        case engine::Key::Pause:
            toggle_pause();  // from home play, or back to it
            return true;
        case engine::Key::PageUp:
        case engine::Key::PageDown: {
            if (paused()) return true;
            const int64_t step = event.key == engine::Key::PageDown ? 1 : 3;
            change_room(reach_.room < 0 ? (step == 1 ? 0 : 3) : (reach_.room + step) % 4);
            return true;
        }
        case engine::Key::Plus:
            zoom_by(-tuning::BUTTON_ZOOM);
            return true;
        case engine::Key::Minus:
            zoom_by(tuning::BUTTON_ZOOM);
            return true;
        case engine::Key::Follow:
            focus_on_pet();
            return true;
        default:
            return false;
    }
}

void ZuliMain::pan_with_stick(double dt) {
    if (reach_.pan == glm::vec2(0.0f) || !screen_traits().camera_input || parents_.break_card) return;
    view_.follow_pet = false;
    const glm::vec3 right = camera_->right();
    glm::vec3 back = -camera_->forward();
    back.y = 0.0f;
    back = glm::normalize(back);
    // Up on the stick looks further into the house, right looks to the right.
    const float step = camera_->size * PAN_PER_SECOND * static_cast<float>(dt);
    view_.focus_target += (right * reach_.pan.x + back * reach_.pan.y) * step;
}

void ZuliMain::update_focus_targets() {
    std::vector<ZuliFocusTargets::Target> targets;
    const engine::Rect view = ui_->visible_canvas();
    if (screen_traits().home_play && started_) {
        const glm::vec2 kitten = pet_tap_point();
        if (pet_->visible && inside(view, kitten))
            targets.push_back(
                {"kitten", kitten, static_cast<float>(pet_tap_radius()), [this] { care("heart"); }});
        for (const auto& [index, flower] : unfound_flowers_on_screen()) {
            if (inside(view, flower))
                targets.push_back({"flower " + std::to_string(index), flower, tuning::FLOWER_TAP_RADIUS,
                                   [this, index = index] { find_flower(index); }});
        }
    } else if (const HideAndSeek* round = hide_and_seek()) {
        for (const HideAndSeek::PieceTarget& piece : round->piece_targets(view)) {
            targets.push_back(
                {"piece " + std::to_string(piece.index), piece.at, piece.reach, [this, i = piece.index] {
                     // Where the piece's anchor is now, as a tap on it would be.
                     if (auto* r = std::get_if<HideAndSeek>(&screen_))
                         in_screen([&] { r->tap(camera_->project(house_->furniture[i].anchor)); });
                 }});
        }
    }
    reach_.targets->show(targets);
}

void ZuliMain::focus_first(engine::Button* button) {
    if (button) ui_->set_focus(button, ui_->focus_visible());
}
