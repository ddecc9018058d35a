// SPDX-License-Identifier: GPL-3.0-or-later
// The five care actions and their props.
#include <cmath>

#include "engine/scene/camera.hpp"
#include "engine/text/translation.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/effects.hpp"
#include "game/interface/tones.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/kitten/care_props.hpp"
#include "game/world/gestures.hpp"
#include "game/world/shapes.hpp"

// Does nothing away from home play or during a manual pause. Otherwise state_ takes the care
// first, then the walk, pose and prop are reset before the branches choose this action's own. An
// id that matches no branch still clears the old prop, plays the 660 note and saves.
void ZuliMain::care(const std::string& id) {
    if (mode_ != Mode::Home || manual_pause_) return;
    life_.stop_walk();
    state_.care(id);
    pet_->visible = true;
    pet_->moving = false;
    pet_->face_camera();
    clear_care_prop();
    // The default length, set before the branches so that "moon" can stretch it to 14.
    care_.action_time = 4.0;
    care_.show_effect(id, 3.0);

    const glm::vec3 at = pet_->position;
    if (id == "bowl") {
        pet_->mood = "eat";
        care_.care_prop =
            ZuliCareProps::food_bowl(ZuliShapes::group(this, at + glm::vec3(0.25f, 0.0f, 0.75f)));
        set_status(engine::tr("Nhac, nhac! Um lanchinho para o Nuvi."));
    } else if (id == "heart") {
        pet_->mood = "happy";
        set_status(engine::tr("Um carinho deixa tudo mais gostoso."));
    } else if (id == "moon") {
        pet_->mood = "sleep";
        care_.action_time = 14.0;
        set_status(engine::tr("Um soninho tranquilo. Toque nele para acordar."));
    } else if (id == "ball") {
        pet_->mood = "happy";
        care_.care_prop = ZuliCareProps::ball(ZuliShapes::group(this, at + glm::vec3(0.85f, 0.23f, 0.25f)));
        set_status(engine::tr("Nuvi adora brincar com você!"));
    }
    play_note(id == "moon" ? 440 : 660);
    // Comes after state_.care, so the file written already holds this care.
    save();
    refresh_hud();
    if (id == "wash") {
        pet_->mood = "groom";
        care_.action_time = 4.0;
        care_.care_prop = ZuliCareProps::foam(ZuliShapes::group(this, at));
        set_status(engine::tr("Espuminha e carinho. Nuvi limpinho!"));
    }
    focus_on_pet();
    // Last, because it reads the prop set above to place the crumbs and sparks.
    celebrate_care(id);
}

void ZuliMain::celebrate_care(const std::string& id) {
    // About the kitten, following it as the camera comes closer.
    pet_anchor_->set_position(pet_screen_point());
    engine::Control& pet = *pet_anchor_;
    // Offset from the kitten's point, where the anchor sits: a prop projected at (700, 420) with
    // the kitten at (640, 380) gives (60, 40). Zero for cares without a prop.
    const glm::vec2 prop = care_.care_prop
                               ? camera_->project(care_.care_prop->global_position()) - pet_screen_point()
                               : glm::vec2(0.0f);
    if (id == "heart") {
        ZuliEffects::burst(*ui_, pet, "heart", {0.0f, -10.0f}, 5, 34.0f, 56.0f);
    } else if (id == "bowl") {
        ZuliEffects::crumbs(*ui_, pet, prop);
    } else if (id == "moon") {
        ZuliEffects::snooze(*ui_, pet, {30.0f, -20.0f});
    } else if (id == "ball") {
        ZuliEffects::burst(*ui_, pet, "spark", prop, 4, 28.0f);
    } else if (id == "wash") {
        ZuliEffects::burst(*ui_, pet, "bubbles", {0.0f, -30.0f}, 4, 30.0f);
    }
}

glm::vec2 ZuliMain::pet_screen_point() const {
    return camera_->project(pet_->position + glm::vec3(0.0f, 1.2f, 0.0f));
}

// Zero starts the hop, or restarts one under way; a negative hop_since means none.
void ZuliMain::hop() {
    if (!ui_->less_motion()) care_.hop_since = 0.0;
}

// The pose is written before the end is tested, so the last step still sets height and scale for a
// time at or past HOP_SECONDS.
void ZuliMain::update_hop(double dt) {
    if (care_.hop_since < 0.0 || !pet_->model) return;
    care_.hop_since += dt;
    pet_->model->position.y = ZuliGestures::hop_height(care_.hop_since);
    pet_->model->scale = ZuliGestures::hop_scale(care_.hop_since);
    if (care_.hop_since >= ZuliGestures::HOP_SECONDS) care_.hop_since = -1.0;
}

void ZuliMain::clear_care_prop() {
    if (!care_.care_prop) return;
    // Out of sight now, freed with the frame's other releases.
    care_.care_prop->visible = false;
    care_.care_prop->queue_free();
    // Forgotten at once, so a second call returns early and frame_need stops asking for every
    // frame on its account.
    care_.care_prop = nullptr;
}

// A note the player turns down leaves last_note_ and the count as they were.
void ZuliMain::play_note(double frequency) {
    if (!sound_player_->play_note(frequency, state_.sound, test_mode_)) return;
    last_note_ = frequency;
    ++notes_played_;
}
