// The five care actions and their props.
#include <cmath>

#include "engine/scene/camera.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/tones.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/shapes.hpp"

namespace {

engine::Node3D* food_bowl(engine::Node3D* group) {
    ZuliShapes::cylinder(group, {0.0f, 0.12f, 0.0f}, 0.28f, 0.22f, "f3c7a2");
    ZuliShapes::cylinder(group, {0.0f, 0.24f, 0.0f}, 0.23f, 0.025f, "b9906b");
    for (int i = 0; i < 5; ++i) {
        const float a = 2.0f * static_cast<float>(i);
        ZuliShapes::orb(group, {std::sin(a) * 0.14f, 0.27f, std::cos(a) * 0.14f}, {0.09f, 0.07f, 0.09f},
                        "cea372");
    }
    return group;
}

engine::Node3D* ball(engine::Node3D* group) {
    ZuliShapes::orb(group, {0.0f, 0.0f, 0.0f}, glm::vec3(0.46f), "b8dcd1");
    ZuliShapes::ring(group, {0.0f, 0.0f, 0.0f}, 0.2f, 0.24f, "ffe4a1");
    return group;
}

engine::Node3D* foam(engine::Node3D* group) {
    for (int i = 0; i < 7; ++i) {
        const float a = 2.0f * static_cast<float>(i);
        const float size = 0.13f + static_cast<float>(i % 2) * 0.08f;
        ZuliShapes::orb(group,
                        {std::sin(a) * 0.65f, 0.7f + static_cast<float>(i % 3) * 0.3f, std::cos(a) * 0.5f},
                        glm::vec3(size), "c2e6e8");
    }
    return group;
}

}  // namespace

void ZuliMain::care(const std::string& id) {
    if (mode_ != Mode::Home || manual_pause_) return;
    life_.stop_walk();
    state_.care(id);
    pet_->visible = true;
    pet_->moving = false;
    pet_->face_camera();
    clear_care_prop();
    care_.action_time = 4.0;
    care_.show_effect(id, 3.0);

    const glm::vec3 at = pet_->position;
    if (id == "bowl") {
        pet_->mood = "eat";
        care_.care_prop = food_bowl(ZuliShapes::group(this, at + glm::vec3(0.25f, 0.0f, 0.75f)));
        set_status("Nhac, nhac! Um lanchinho para o Nuvi.");
    } else if (id == "heart") {
        pet_->mood = "happy";
        set_status("Um carinho deixa tudo mais gostoso.");
    } else if (id == "moon") {
        pet_->mood = "sleep";
        care_.action_time = 14.0;
        set_status("Um soninho tranquilo. Toque nele para acordar.");
    } else if (id == "ball") {
        pet_->mood = "happy";
        care_.care_prop = ball(ZuliShapes::group(this, at + glm::vec3(0.85f, 0.23f, 0.25f)));
        set_status("Nuvi adora brincar com você!");
    }
    play_note(id == "moon" ? 440 : 660);
    save();
    refresh_hud();
    if (id == "wash") {
        pet_->mood = "groom";
        care_.action_time = 4.0;
        care_.care_prop = foam(ZuliShapes::group(this, at));
        set_status("Espuminha e carinho. Nuvi limpinho!");
    }
    focus_on_pet();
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
