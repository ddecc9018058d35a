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
    care_.effect_time = std::max(0.0, care_.effect_time - dt);
    if (mode_ != Mode::Home || !pet_->visible || manual_pause_) {
        care_.need_bubble->set_visible(false);
        return;
    }
    std::string icon;
    if (care_.effect_time > 0.0) {
        icon = care_.effect_icon;
    } else if (pet_->mood == "sleep") {
        icon = "moon";
    } else {
        icon = state_.need();
    }
    care_.need_bubble_icon->set_icon(icon);
    const glm::vec2 p = camera_->project(pet_->position + glm::vec3(0.0f, 2.5f, 0.0f));
    if (!(p.x > 220.0f && p.x < 1100.0f && p.y > 140.0f && p.y < 600.0f)) {
        care_.need_bubble->set_visible(false);
        return;
    }
    care_.need_bubble->set_visible(true);
    care_.need_bubble->set_position(
        p + glm::vec2(-40.0f, -79.0f + static_cast<float>(CareState::BUBBLE_BOB *
                                                          std::sin(CareState::BUBBLE_BOB_PACE * clock_))));
}
