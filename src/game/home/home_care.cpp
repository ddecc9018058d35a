// SPDX-License-Identifier: GPL-3.0-or-later
// The five care actions (care_actions.hpp), their props, the bursts that answer them and the
// kitten's happy hop.
#include <cmath>

#include "engine/scene/camera.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/home/care_actions.hpp"
#include "game/home/home_play.hpp"
#include "game/home/home_services.hpp"
#include "game/interface/effects.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/kitten/care_props.hpp"
#include "game/pet/pet_state.hpp"
#include "game/world/gestures.hpp"
#include "game/world/shapes.hpp"

namespace {

// The prop of an action, in world coordinates beside where the kitten stands.
engine::Node3D* make_prop(engine::Node3D& parent, CareProp prop, glm::vec3 at) {
    // The offsets run along the world's axes from where the kitten stands and don't turn with it.
    // None yields null, so whoever uses the result has to allow for no prop.
    switch (prop) {
        case CareProp::Bowl:
            return ZuliCareProps::food_bowl(ZuliShapes::group(&parent, at + glm::vec3(0.25f, 0.0f, 0.75f)));
        case CareProp::Ball:
            return ZuliCareProps::ball(ZuliShapes::group(&parent, at + glm::vec3(0.85f, 0.23f, 0.25f)));
        case CareProp::Foam:
            return ZuliCareProps::foam(ZuliShapes::group(&parent, at));
        case CareProp::None:
            break;
    }
    return nullptr;
}

}  // namespace

// The record is changed first, so the save and the HUD refresh further down both see this action.
// celebrate comes last because it reads the prop put in place here.
void HomePlay::care(const CareAction& action) {
    ZuliAnimatedKitten& pet = services_->pet();
    const std::string id(action.id);
    life_.stop_walk();
    services_->state().care(id);
    pet.visible = true;
    pet.moving = false;
    pet.face_camera();
    // Must come before care_prop is assigned again below, or the pointer to the last action's prop
    // would be lost and that prop would stay in the scene.
    clear_care_prop();
    care_.action_time = action.seconds;
    // The two clocks are separate: "moon" sets action_time to 14 seconds, while its icon is asked
    // for only 3.
    care_.show_effect(id, CARE_EFFECT_SECONDS);
    pet.mood = action.mood;
    care_.care_prop = make_prop(services_->world(), action.prop, pet.position);
    if (!action.line_over_news) services_->say(action.line);
    services_->play_note(action.note);
    services_->save();
    services_->refresh_hud();
    if (action.line_over_news) services_->say(action.line);
    services_->ask(ask::FollowPet{});
    celebrate(action);
}

void HomePlay::celebrate(const CareAction& action) {
    // About the kitten, following it as the camera comes closer.
    const glm::vec2 at = services_->pet_screen_point();
    services_->pet_anchor().set_position(at);
    engine::UiRoot& ui = services_->ui();
    engine::Control& pet = services_->pet_anchor();
    // Burst positions are relative to the anchor: a kitten at (600, 400) with its prop at (640,
    // 430) gives (40, 30). Without a prop the offset is zero, the anchor itself.
    const glm::vec2 prop = care_.care_prop
                               ? services_->camera().project(care_.care_prop->global_position()) - at
                               : glm::vec2(0.0f);
    switch (action.burst) {
        case CareBurst::Hearts:
            ZuliEffects::burst(ui, pet, "heart", {0.0f, -10.0f}, 5, 34.0f, 56.0f);
            break;
        case CareBurst::Crumbs:
            ZuliEffects::crumbs(ui, pet, prop);
            break;
        case CareBurst::Snooze:
            ZuliEffects::snooze(ui, pet, {30.0f, -20.0f});
            break;
        case CareBurst::Sparks:
            ZuliEffects::burst(ui, pet, "spark", prop, 4, 28.0f);
            break;
        case CareBurst::Bubbles:
            ZuliEffects::burst(ui, pet, "bubbles", {0.0f, -30.0f}, 4, 30.0f);
            break;
    }
}

// Calling it in mid-hop starts the hop over from zero.
void HomePlay::hop() {
    if (!services_->less_motion()) care_.hop_since = 0.0;
}

// Ends a hop at once, in the standing pose. The clock is reset even when there is no model to put
// back.
void HomePlay::settle_hop() {
    care_.hop_since = -1.0;
    ZuliAnimatedKitten& pet = services_->pet();
    if (pet.model) {
        pet.model->position.y = 0.0f;
        pet.model->scale = glm::vec3(1.0f);
    }
}

void HomePlay::update_hop(double dt) {
    ZuliAnimatedKitten& pet = services_->pet();
    // Without a model the clock stands still too, so a hop already begun waits for one.
    if (care_.hop_since < 0.0 || !pet.model) return;
    care_.hop_since += dt;
    pet.model->position.y = ZuliGestures::hop_height(care_.hop_since);
    pet.model->scale = ZuliGestures::hop_scale(care_.hop_since);
    // Only the clock stops here; the model keeps the pose just computed for this last moment.
    if (care_.hop_since >= ZuliGestures::HOP_SECONDS) care_.hop_since = -1.0;
}

void HomePlay::clear_care_prop() {
    if (!care_.care_prop) return;
    // Out of sight now, freed with the frame's other releases.
    care_.care_prop->visible = false;
    // The release is deferred, so the pointer is cleared at once to keep later code from reaching
    // a node about to go.
    care_.care_prop->queue_free();
    care_.care_prop = nullptr;
}
