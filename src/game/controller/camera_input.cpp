// The camera that glides to its targets, the room and view commands, and every press, drag, wheel,
// magnify and pinch on the 3D view.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/scene/camera.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"

namespace {

const glm::vec3 CAMERA_OFFSET{12.0f, 23.0f, 28.0f};
const glm::vec3 HOUSE_FOCUS{0.0f, 0.7f, 0.0f};
constexpr double ZOOM_MIN = 10.0;
constexpr double ZOOM_MAX = 29.0;
constexpr double WHOLE_HOUSE_ZOOM = 26.0;
constexpr double ROOM_ZOOM = 13.5;
constexpr double FOLLOW_ZOOM = 12.0;
constexpr float DRAG_THRESHOLD = 8.0f;
constexpr double PINCH_COOLDOWN = 0.25;
constexpr float FLOWER_TAP_RADIUS = 28.0f;
constexpr float SETTLED = 1e-3f;  // world units: far below a pixel at the closest zoom

bool is_home_or_hide(Mode mode) { return mode == Mode::Home || mode == Mode::Hide; }

double clamp_zoom(double zoom) { return std::clamp(zoom, ZOOM_MIN, ZOOM_MAX); }

}  // namespace

void ZuliMain::update_camera(double dt, bool instant) {
    if (follow_pet) {
        focus_target = pet->position + glm::vec3(0.0f, 0.7f, 0.0f);
        if (room_title) {
            room_title->set_text(std::string(ZuliConnectedHouse::ROOM_TITLES[static_cast<size_t>(
                ZuliConnectedHouse::room_at(pet->position))]));
        }
    }
    focus_target.x = std::clamp(focus_target.x, -9.0f, 9.0f);
    focus_target.z = std::clamp(focus_target.z, -6.0f, 6.0f);
    const double w = instant ? 1.0 : std::min(1.0, 6.0 * dt);
    focus_current += (focus_target - focus_current) * static_cast<float>(w);
    camera->size += static_cast<float>((zoom_target - camera->size) * w);
    // The glide ends on its target instead of creeping closer for seconds: a camera that no longer
    // moves lets the renderer redraw only what changes.
    if (glm::distance(focus_current, focus_target) < SETTLED) focus_current = focus_target;
    if (std::abs(camera->size - zoom_target) < SETTLED) camera->size = static_cast<float>(zoom_target);
    camera->position = focus_current + CAMERA_OFFSET;
    camera->look_at(focus_current);
}

void ZuliMain::change_room(int64_t index) {
    if (mode != Mode::Home && mode != Mode::Hide && mode != Mode::Welcome) return;
    const int64_t room = std::clamp<int64_t>(index, 0, 3);
    follow_pet = false;
    focus_target = ZuliConnectedHouse::CENTERS[static_cast<size_t>(room)] + glm::vec3(0.0f, 0.7f, 0.0f);
    zoom_target = ROOM_ZOOM;
    room_title->set_text(std::string(ZuliConnectedHouse::ROOM_TITLES[static_cast<size_t>(room)]));
    style_room_buttons(room);
    if (!started) {
        show_entire_house();
    } else if (mode == Mode::Home) {
        walk_to(ZuliConnectedHouse::room_spawn(room));
    }
}

void ZuliMain::show_entire_house() {
    if (mode != Mode::Home && mode != Mode::Hide && mode != Mode::Welcome) return;
    follow_pet = false;
    focus_target = HOUSE_FOCUS;
    zoom_target = WHOLE_HOUSE_ZOOM;
    room_title->set_text("Nossa casa inteira");
}

void ZuliMain::focus_on_pet() {
    if (mode != Mode::Home) return;
    follow_pet = true;
    zoom_target = FOLLOW_ZOOM;
}

void ZuliMain::zoom_by(double amount) {
    if (!is_home_or_hide(mode)) return;
    zoom_target = clamp_zoom(zoom_target + amount);
}

double ZuliMain::pet_tap_radius() const {
    return std::clamp(60.0 * 13.0 / camera->size, 23.0, 68.0);
}

bool ZuliMain::handle_input(const engine::InputEvent& event) {
    if (!is_home_or_hide(mode) || manual_pause || !app_active) return false;
    const auto finger = std::find_if(touches.begin(), touches.end(),
                                     [&](const auto& touch) { return touch.first == event.finger; });
    const auto pinch_span = [this] { return static_cast<double>(glm::distance(touches[0].second, touches[1].second)); };

    if (event.type == engine::InputType::TouchPress) {
        if (event.pressed) {
            if (finger != touches.end()) {
                finger->second = event.position;
            } else {
                touches.emplace_back(event.finger, event.position);
            }
        } else {
            if (finger != touches.end()) touches.erase(finger);
            if (pinch_distance > 0.0) pinch_cooldown = PINCH_COOLDOWN;
            pinch_distance = 0.0;
        }
        if (touches.size() >= 2) {
            pinch_distance = pinch_span();
            dragging = true;
            pointer_down = false;
            return true;
        }
        return false;
    }
    if (event.type == engine::InputType::TouchDrag && finger != touches.end()) {
        finger->second = event.position;
        if (touches.size() >= 2) {
            const double d = pinch_span();
            if (pinch_distance > 0.0 && d > 5.0) zoom_target = clamp_zoom(zoom_target * pinch_distance / d);
            pinch_distance = d;
            pinch_cooldown = PINCH_COOLDOWN;
            return true;
        }
    }
    return false;
}

void ZuliMain::handle_unhandled_input(const engine::InputEvent& event) {
    if (event.type == engine::InputType::Key) {
        if (event.pressed && event.key == engine::Key::Escape) {
            if (mode == Mode::Home) {
                toggle_pause();
            } else if (mode == Mode::Pause) {
                resume_game();
            } else {
                leave_game();
            }
        }
        return;
    }
    if (!is_home_or_hide(mode) || manual_pause || !app_active || pinch_cooldown > 0.0 || touches.size() >= 2) return;

    if (event.type == engine::InputType::Magnify) {
        if (event.factor > 0.0f) zoom_target = clamp_zoom(zoom_target / event.factor);
        return;
    }
    if (event.type == engine::InputType::MouseButton) {
        if (event.button == engine::MOUSE_WHEEL_UP && event.pressed) {
            zoom_by(-1.5);
        } else if (event.button == engine::MOUSE_WHEEL_DOWN && event.pressed) {
            zoom_by(1.5);
        } else if (event.button == engine::MOUSE_LEFT && event.pressed) {
            pointer_down = true;
            dragging = false;
            pointer_start = event.position;
        } else if (event.button == engine::MOUSE_LEFT) {
            const bool tap = pointer_down && !dragging;
            pointer_down = false;
            if (tap) handle_world_tap(event.position);
        }
        return;
    }
    if (event.type == engine::InputType::MouseMotion && pointer_down) {
        if (!(event.button_mask & engine::MASK_LEFT)) {
            pointer_down = false;
            dragging = false;
            return;
        }
        if (glm::distance(event.position, pointer_start) > DRAG_THRESHOLD) dragging = true;
        if (dragging) {
            follow_pet = false;
            const glm::vec3 right = camera->right();
            glm::vec3 back = -camera->forward();
            back.y = 0.0f;
            back = glm::normalize(back);
            const float per_pixel = camera->size / 800.0f;
            focus_target -= (right * event.relative.x + back * event.relative.y) * per_pixel;
        }
    }
}

void ZuliMain::handle_world_tap(glm::vec2 pos) {
    if (mode == Mode::Hide) {
        hide_tap(pos);
        return;
    }
    if (mode != Mode::Home) return;
    for (size_t i = 0; i < house->treasures.size(); ++i) {
        const auto index = static_cast<int64_t>(i);
        if (std::find(state.discoveries.begin(), state.discoveries.end(), index) != state.discoveries.end()) continue;
        const glm::vec2 flower = camera->project(house->treasures[i]->global_position());
        if (glm::distance(pos, flower) < FLOWER_TAP_RADIUS) {
            pending_discovery = index;
            walk_to(house->treasure_positions[i]);
            return;
        }
    }
    const glm::vec2 pet_point = camera->project(pet->position + glm::vec3(0.0f, 1.0f, 0.0f));
    if (glm::distance(pos, pet_point) < pet_tap_radius()) {
        care("heart");
        return;
    }
    const engine::Ray ray = camera->ray(pos);
    if (std::abs(ray.direction.y) < 1e-6f) return;
    const float t = -ray.origin.y / ray.direction.y;
    if (t < 0.0f) return;
    const glm::vec3 hit = ray.origin + ray.direction * t;
    if (std::abs(hit.x) < 10.0f && std::abs(hit.z) < 7.2f) {
        pending_discovery = -1;
        walk_to(hit);
    }
}
