// SPDX-License-Identifier: GPL-3.0-or-later
// The need bubble over the kitten's head: what the pet wants, or the picture of what just happened,
// shown only in home play and only where the house is in view.
#include <algorithm>
#include <cmath>

#include "engine/scene/camera.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"

// On a tall window the house runs behind the HUD's strips above and its rows below: the bubble
// stands in the band between the room's name and the status line, over none of the HUD's buttons and
// texts. Where the kitten's head is high in that band, the bubble comes down beside it rather than
// hiding, so a small phone still sees what the kitten needs.
engine::Rect ZuliMain::need_bubble_band() const {
    const engine::Rect visible = ui_->visible_canvas();
    const engine::Rect chip = hud_.room_title->global_rect();
    const float top = chip.position.y + chip.size.y + NEED_BUBBLE_GAP;
    const float bottom = hud_.status_label->global_rect().position.y - NEED_BUBBLE_GAP;
    return {{visible.position.x, top}, {visible.size.x, std::max(0.0f, bottom - top)}};
}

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
    glm::vec2 at =
        p + glm::vec2(-40.0f, -79.0f + static_cast<float>(CareState::BUBBLE_BOB *
                                                          std::sin(CareState::BUBBLE_BOB_PACE * clock_)));
    bool seen = p.x > 220.0f && p.x < 1100.0f && p.y > 140.0f && p.y < 600.0f;
    if (hud_.portrait) {
        const engine::Rect band = need_bubble_band();
        const float size = hud_.need_bubble->size().y;
        seen = band.size.y >= size && p.x > band.position.x + 40.0f &&
               p.x < band.position.x + band.size.x - 40.0f && p.y > band.position.y &&
               p.y < band.position.y + band.size.y;
        if (seen) at.y = std::clamp(at.y, band.position.y, band.position.y + band.size.y - size);
    }
    hud_.need_bubble->set_visible(seen);
    if (seen) hud_.need_bubble->set_position(at);
}
