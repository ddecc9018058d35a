// SPDX-License-Identifier: GPL-3.0-or-later
// The need bubble over the kitten's head: what the pet wants, or the picture of what just happened,
// shown only in home play and only where the house is in view.
#include <algorithm>
#include <cmath>

#include "engine/scene/camera.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/panel.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"

void ZuliMain::update_need_bubble(double dt) {
    home_.fade_effect(dt);
    if (!screen_traits().home_play || !pet_->visible) {
        hud_.need_bubble->set_visible(false);
        return;
    }
    std::string icon;
    if (care_state().effect_time > 0.0) {
        icon = care_state().effect_icon;
    } else if (pet_->mood == Mood::Sleep) {
        icon = "moon";
    } else {
        icon = state_.need();
    }
    hud_.need_bubble_icon->set_icon(icon);
    const glm::vec2 p = camera_->project(pet_->position + glm::vec3(0.0f, 2.5f, 0.0f));
    if (!(p.x > 220.0f && p.x < 1100.0f && p.y > 140.0f && p.y < 600.0f)) {
        hud_.need_bubble->set_visible(false);
        return;
    }
    hud_.need_bubble->set_visible(true);
    hud_.need_bubble->set_position(
        p + glm::vec2(-40.0f, -79.0f + static_cast<float>(CareState::BUBBLE_BOB *
                                                          std::sin(CareState::BUBBLE_BOB_PACE * clock_))));
}
