// Hide-and-seek: Nuvi peeks out from behind one of the twelve hiding spots, three times; the player
// finds it by tapping the right piece of furniture or the kitten itself, with a paw hint after a while.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/scene/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/ui.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

constexpr double HINT_AFTER = 8.0;  // seconds of searching before the paw helps
constexpr double FOUND_PAUSE = 1.6;
constexpr int64_t FINDS_TO_WIN = 3;
constexpr glm::vec2 HINT_SIZE{44, 44};
// The hint stands over the spot only while the spot shows well inside the house view.
constexpr glm::vec2 HINT_BOX_MIN{210, 200};
constexpr glm::vec2 HINT_BOX_MAX{1090, 550};

std::string score_text(const char* words, int64_t score) {
    return std::string(words) + "    " + std::to_string(score) + " / 3";
}

}  // namespace

void ZuliMain::next_hide() {
    if (hint_icon) {
        hint_icon->queue_free();
        hint_icon = nullptr;
    }
    // Any spot, even the last one again: a child never knows where Nuvi goes.
    hide_index = random_int(0, static_cast<int64_t>(house->furniture.size()) - 1);
    hide_room = house->furniture[static_cast<size_t>(hide_index)].room;
    hide_hint_time = 0.0;
    hide_found = false;
    hide_wait = 0.0;
    if (game_label) game_label->set_text(score_text("Cadê o Nuvi?", hide_score));
    set_status("Procure pela casa inteira. Aproxime para espiar os móveis.");
    update_hidden_pet();
}

void ZuliMain::update_hidden_pet() {
    // Always in sight, only small and tucked behind the furniture.
    pet->visible = true;
    pet->position = house->furniture[static_cast<size_t>(hide_index)].peek;
    pet->scale = glm::vec3(0.8f);
    pet->face_camera();
    pet->mood = "idle";
    pet->moving = false;
}

void ZuliMain::update_hide(double dt) {
    if (hide_found) {
        hide_wait -= dt;
        if (hide_wait <= 0.0) {
            if (hide_score >= FINDS_TO_WIN) {
                finish_game(Mode::Hide);
            } else {
                next_hide();
            }
        }
        return;
    }
    hide_hint_time += dt;
    if (hide_hint_time <= HINT_AFTER || !modal) return;
    if (!hint_icon) hint_icon = ZuliUI::texture(*modal, "paw", {0, 0}, HINT_SIZE);
    const glm::vec2 spot = camera->project(house->furniture[static_cast<size_t>(hide_index)].anchor);
    const bool in_view = spot.x > HINT_BOX_MIN.x && spot.x < HINT_BOX_MAX.x && spot.y > HINT_BOX_MIN.y &&
                         spot.y < HINT_BOX_MAX.y;
    if (in_view) {
        const auto bob = static_cast<float>(5.0 * std::sin(4.0 * clock));
        hint_icon->set_position(spot + glm::vec2(-22.0f, -45.0f + bob));
    } else {
        // Beside the room's button: that is where to look.
        hint_icon->set_position(room_buttons[static_cast<size_t>(hide_room)]->global_position() +
                                glm::vec2(-46.0f, 20.0f));
    }
    set_status("Uma patinha deixou uma pista...");
}

void ZuliMain::found_pet() {
    if (mode != Mode::Hide || hide_found) return;
    hide_found = true;
    hide_score += 1;
    hide_wait = FOUND_PAUSE;
    pet->visible = true;
    pet->scale = glm::vec3(1.0f);
    pet->mood = "happy";
    pet->position = ZuliConnectedHouse::room_spawn(hide_room);
    if (game_label) game_label->set_text(score_text("Achou!", hide_score));
    set_status("");
    if (hint_icon) hint_icon->set_visible(false);
    play_note(880);
    focus_target = pet->position + glm::vec3(0.0f, 0.7f, 0.0f);
    zoom_target = 13.5;
}

void ZuliMain::hide_tap(glm::vec2 pos) {
    if (hide_found) return;
    const double size = camera->size;
    // The nearest piece whose reach covers the tap; on a tie the earlier one.
    int64_t kept = -1;
    float kept_distance = 0.0f;
    for (size_t i = 0; i < house->furniture.size(); ++i) {
        const FurnitureEntry& entry = house->furniture[i];
        const float d = glm::distance(pos, camera->project(entry.anchor));
        const double reach = std::clamp(entry.radius * 13.0 / size, 24.0, 95.0);
        if (d < reach && (kept < 0 || d < kept_distance)) {
            kept = static_cast<int64_t>(i);
            kept_distance = d;
        }
    }
    if (kept >= 0) {
        if (kept == hide_index) {
            found_pet();
        } else {
            play_note(330);
        }
        return;
    }
    const double kitten_reach = std::clamp(55.0 * 13.0 / size, 24.0, 65.0);
    const glm::vec2 kitten = camera->project(pet->position + glm::vec3(0.0f, 1.5f, 0.0f));
    if (pet->visible && glm::distance(pos, kitten) < kitten_reach) found_pet();
}
