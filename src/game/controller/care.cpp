// The five care actions, their props, and the need bubble over the kitten's head.
#include <cmath>

#include "engine/scene/camera.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/panel.hpp"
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
        ZuliShapes::orb(group, {std::sin(a) * 0.14f, 0.27f, std::cos(a) * 0.14f}, {0.09f, 0.07f, 0.09f}, "cea372");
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
        ZuliShapes::orb(group, {std::sin(a) * 0.65f, 0.7f + static_cast<float>(i % 3) * 0.3f, std::cos(a) * 0.5f},
                        glm::vec3(size), "c2e6e8");
    }
    return group;
}

}  // namespace

void ZuliMain::care(const std::string& id) {
    if (mode != Mode::Home || manual_pause) return;
    route.clear();
    route_index = 0;
    pending_discovery = -1;
    state.care(id);
    pet->visible = true;
    pet->moving = false;
    pet->face_camera();
    clear_care_prop();
    action_time = 4.0;
    effect_time = 3.0;
    effect_icon = id;

    const glm::vec3 at = pet->position;
    if (id == "bowl") {
        pet->mood = "eat";
        care_prop = food_bowl(ZuliShapes::group(this, at + glm::vec3(0.25f, 0.0f, 0.75f)));
        set_status("Nhac, nhac! Um lanchinho para o Nuvi.");
    } else if (id == "heart") {
        pet->mood = "happy";
        set_status("Um carinho deixa tudo mais gostoso.");
    } else if (id == "moon") {
        pet->mood = "sleep";
        action_time = 14.0;
        set_status("Um soninho tranquilo. Toque nele para acordar.");
    } else if (id == "ball") {
        pet->mood = "happy";
        care_prop = ball(ZuliShapes::group(this, at + glm::vec3(0.85f, 0.23f, 0.25f)));
        set_status("Nuvi adora brincar com você!");
    }
    play_note(id == "moon" ? 440 : 660);
    save();
    refresh_hud();
    if (id == "wash") {
        pet->mood = "groom";
        action_time = 4.0;
        care_prop = foam(ZuliShapes::group(this, at));
        set_status("Espuminha e carinho. Nuvi limpinho!");
    }
    focus_on_pet();
}

void ZuliMain::clear_care_prop() {
    if (!care_prop) return;
    // Out of sight now, freed with the frame's other releases.
    care_prop->visible = false;
    care_prop->queue_free();
    care_prop = nullptr;
}

void ZuliMain::update_need_bubble(double dt) {
    effect_time = std::max(0.0, effect_time - dt);
    if (mode != Mode::Home || !pet->visible || manual_pause) {
        need_bubble->set_visible(false);
        return;
    }
    std::string icon;
    if (effect_time > 0.0) {
        icon = effect_icon;
    } else if (pet->mood == "sleep") {
        icon = "moon";
    } else {
        icon = state.need();
    }
    need_bubble_icon->set_icon(icon);
    const glm::vec2 p = camera->project(pet->position + glm::vec3(0.0f, 2.5f, 0.0f));
    if (!(p.x > 220.0f && p.x < 1100.0f && p.y > 140.0f && p.y < 600.0f)) {
        need_bubble->set_visible(false);
        return;
    }
    need_bubble->set_visible(true);
    need_bubble->set_position(p + glm::vec2(-40.0f, -79.0f + 3.0f * static_cast<float>(std::sin(2.0 * clock))));
}

void ZuliMain::play_note(double frequency) {
    if (sound_player->play_note(frequency, state.sound, test_mode)) last_note = frequency;
}
