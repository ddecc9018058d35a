// The five care actions (care_actions.hpp), their props and the bursts that answer them.
#include <cmath>

#include "engine/scene/camera.hpp"
#include "engine/text/translation.hpp"
#include "game/controller/care_actions.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/effects.hpp"
#include "game/interface/tones.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/kitten/care_props.hpp"
#include "game/world/gestures.hpp"
#include "game/world/shapes.hpp"

namespace {

// The prop of an action, in world coordinates beside where the kitten stands.
engine::Node3D* make_prop(engine::Node3D& parent, CareProp prop, glm::vec3 at) {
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

void ZuliMain::do_care(const std::string& id) {
    const CareAction* action = care_action(id);
    if (!action) return;  // not one of the five
    life_.stop_walk();
    state_.care(id);
    pet_->visible = true;
    pet_->moving = false;
    pet_->face_camera();
    clear_care_prop();
    care_.action_time = action->seconds;
    care_.show_effect(id, CARE_EFFECT_SECONDS);
    pet_->mood = action->mood;
    care_.care_prop = make_prop(*this, action->prop, pet_->position);
    if (!action->line_over_news) set_status(engine::tr(action->line));
    play_note(action->note);
    save();
    refresh_hud();
    if (action->line_over_news) set_status(engine::tr(action->line));
    do_focus_on_pet();
    celebrate_care(*action);
}

void ZuliMain::celebrate_care(const CareAction& action) {
    // About the kitten, following it as the camera comes closer.
    pet_anchor_->set_position(pet_screen_point());
    engine::Control& pet = *pet_anchor_;
    const glm::vec2 prop = care_.care_prop
                               ? camera_->project(care_.care_prop->global_position()) - pet_screen_point()
                               : glm::vec2(0.0f);
    switch (action.burst) {
        case CareBurst::Hearts:
            ZuliEffects::burst(*ui_, pet, "heart", {0.0f, -10.0f}, 5, 34.0f, 56.0f);
            break;
        case CareBurst::Crumbs:
            ZuliEffects::crumbs(*ui_, pet, prop);
            break;
        case CareBurst::Snooze:
            ZuliEffects::snooze(*ui_, pet, {30.0f, -20.0f});
            break;
        case CareBurst::Sparks:
            ZuliEffects::burst(*ui_, pet, "spark", prop, 4, 28.0f);
            break;
        case CareBurst::Bubbles:
            ZuliEffects::burst(*ui_, pet, "bubbles", {0.0f, -30.0f}, 4, 30.0f);
            break;
    }
}

glm::vec2 ZuliMain::pet_screen_point() const {
    return camera_->project(pet_->position + glm::vec3(0.0f, 1.2f, 0.0f));
}

void ZuliMain::hop() {
    if (!ui_->less_motion()) care_.hop_since = 0.0;
}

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
    care_.care_prop = nullptr;
}

void ZuliMain::play_note(double frequency) {
    if (!sound_player_->play_note(frequency, state_.sound, test_mode_)) return;
    last_note_ = frequency;
    ++notes_played_;
}
