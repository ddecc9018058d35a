// SPDX-License-Identifier: GPL-3.0-or-later
// The camera that glides to its targets, the room and view commands, and every press, drag, wheel,
// magnify and pinch on the 3D view.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/app/platform.hpp"
#include "engine/scene/camera.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/screens/tuning.hpp"
#include "game/world/connected_house.hpp"

namespace {

// The camera always stands at this offset from its focus, so the viewing direction stays the same.
// The projection is orthographic: zoom changes camera_->size, not this distance.
const glm::vec3 CAMERA_OFFSET{12.0f, 23.0f, 28.0f};
const glm::vec3 HOUSE_FOCUS{0.0f, 0.7f, 0.0f};
constexpr float SETTLED = 1e-3f;  // world units: far below a pixel at the closest zoom
constexpr float FRAMED_WIDTH = 800.0f;  // canvas pixels a view spans at its zoom across, at least

}  // namespace

// Sets targets only; update_camera glides there. Following has to stop, or the next update would
// put the focus back on the kitten.
void CameraView::look_at(glm::vec3 focus, double zoom) {
    follow_pet = false;
    focus_target = focus;
    zoom_target = zoom;
}

void CameraView::zoom_by(double amount) {
    zoom_to(zoom_target + amount);
}

// A larger zoom shows more of the house. Wheel, pinch and magnify pass through this clamp; look_at
// and the follow view set their zoom directly.
void CameraView::zoom_to(double zoom) {
    zoom_target = std::clamp(zoom, tuning::ZOOM_MIN, tuning::ZOOM_MAX);
}

float camera_framing(const engine::CanvasMapping& canvas) {
    // A portrait view keeps the width a landscape one shows of a room at the same zoom, so a room
    // fills the width and the house shows taller; landscape is the design's framing.
    return std::max(1.0f, FRAMED_WIDTH / canvas.canvas_width());
}

// Weight 1 puts the camera on its targets within this call, with no glide.
void ZuliMain::settle_camera() {
    update_camera(1.0, true);
}

// Runs in a fixed order: choose the focus, limit it, glide, then place and aim the camera. The
// other methods change targets in view_ and leave the camera itself to this one.
void ZuliMain::update_camera(double dt, bool instant) {
    if (view_.follow_pet) {
        view_.focus_target = pet_->position + glm::vec3(0.0f, 0.7f, 0.0f);
        if (hud_.room_title) {
            hud_.room_title->set_text(engine::tr(ZuliConnectedHouse::ROOM_TITLES[static_cast<size_t>(
                ZuliConnectedHouse::room_at(pet_->position))]));
        }
    }
    // The target itself is limited, so a drag past the edge stores up no distance that would have
    // to be dragged back.
    view_.focus_target.x = std::clamp(view_.focus_target.x, -9.0f, 9.0f);
    view_.focus_target.z = std::clamp(view_.focus_target.z, -6.0f, 6.0f);
    // The share of the remaining way covered in this step: 0.1 at 1/60 s. The cap at 1 keeps a
    // long frame from shooting past the target; from 1/6 s on, the camera simply arrives.
    const double w = instant ? 1.0 : std::min(1.0, 6.0 * dt);
    view_.focus_current += (view_.focus_target - view_.focus_current) * static_cast<float>(w);
    view_.zoom_current += static_cast<float>((view_.zoom_target - view_.zoom_current) * w);
    // The glide ends on its target instead of creeping closer for seconds: a camera that no longer
    // moves lets the renderer redraw only what changes.
    if (glm::distance(view_.focus_current, view_.focus_target) < SETTLED)
        view_.focus_current = view_.focus_target;
    if (std::abs(view_.zoom_current - view_.zoom_target) < SETTLED)
        view_.zoom_current = static_cast<float>(view_.zoom_target);
    // Framing applies to the camera's size alone, so zoom limits and targets mean the same in each
    // window shape. On a canvas 400 wide it is 800 / 400 = 2; from 800 on it is 1.
    camera_->size = view_.zoom_current * camera_framing(platform_->canvas());
    camera_->position = view_.focus_current + CAMERA_OFFSET;
    camera_->look_at(view_.focus_current);
    // In portrait what the camera looks at stands in the middle of the house's part of the screen,
    // between the HUD's top and its rows of buttons, rather than at the window's middle.
    if (const float lift = view_lift(); lift != 0.0f)
        camera_->position -= camera_->up() * (lift * camera_->size / 800.0f);
}

// The distance from the canvas centre up to the middle of the free band between the room title and
// the status line. A band from 100 to 500 has its middle at 300. Without portrait or either label
// there is no lift.
float ZuliMain::view_lift() const {
    if (!hud_.portrait || !hud_.room_title || !hud_.status_label) return 0.0f;
    const engine::Rect chip = hud_.room_title->global_rect();
    const float top = chip.position.y + chip.size.y;
    const float bottom = hud_.status_label->global_rect().position.y;
    return engine::OrthographicCamera::CANVAS_CENTER_Y - (top + bottom) * 0.5f;
}

// The index is held to 0 to 3, as it picks from CENTERS and ROOM_TITLES. Before the game has
// started the view goes back to the whole house, which replaces the focus and title set just
// above; in home play the kitten walks to the room too.
void ZuliMain::do_change_room(int64_t index) {
    const int64_t room = std::clamp<int64_t>(index, 0, 3);
    view_.look_at(ZuliConnectedHouse::CENTERS[static_cast<size_t>(room)] + glm::vec3(0.0f, 0.7f, 0.0f),
                  tuning::ROOM_ZOOM);
    hud_.room_title->set_text(engine::tr(ZuliConnectedHouse::ROOM_TITLES[static_cast<size_t>(room)]));
    style_room_buttons(room);
    reach_.room = room;
    if (!started_) {
        do_show_entire_house();
    } else if (screen_traits().home_play) {
        home_.walk_to(ZuliConnectedHouse::room_spawn(room));
    }
}

void ZuliMain::do_show_entire_house() {
    view_.look_at(HOUSE_FOCUS, tuning::WHOLE_HOUSE_ZOOM);
    hud_.room_title->set_text(engine::tr("Nossa casa inteira"));
    // No single room is shown.
    reach_.room = -1;
}

// Needs no focus of its own: update_camera takes it from the kitten's position on each step and
// keeps the room title in line.
void ZuliMain::do_focus_on_pet() {
    view_.follow_pet = true;
    view_.zoom_target = tuning::FOLLOW_ZOOM;
}

// The circle shrinks as the view widens: size 13 gives 60 pixels, size 30 gives 26. The limits
// take over below about 11.5 (68) and above 32.5 (24).
double pet_tap_radius(double camera_size) {
    // Never under 24 canvas pixels: a finger's width across on the smallest phone, at the farthest view.
    return std::clamp(60.0 * 13.0 / camera_size, 24.0, 68.0);
}

double ZuliMain::pet_tap_radius() const {
    // The leading :: reaches the free function; the plain name would find this member, which takes
    // no argument.
    return ::pet_tap_radius(camera_->size);
}

// Keeps the list of fingers on the screen and turns two of them into a zoom. It returns true only
// with at least two fingers down; a single finger is left to handle_unhandled_input.
bool ZuliMain::handle_input(const engine::InputEvent& event) {
    if (!screen_traits().camera_input || !app_active_) return false;
    Pointer& pointer = view_.pointer;
    const auto finger = std::find_if(pointer.touches.begin(), pointer.touches.end(),
                                     [&](const auto& touch) { return touch.first == event.finger; });
    // Reads the first two fingers, so call it only with two or more in the list. Further fingers
    // do not affect the span.
    const auto pinch_span = [&pointer] {
        return static_cast<double>(glm::distance(pointer.touches[0].second, pointer.touches[1].second));
    };

    if (event.type == engine::InputType::TouchPress) {
        if (event.pressed) {
            if (finger != pointer.touches.end()) {
                // A press from a finger already listed moves its entry, so no finger counts twice.
                finger->second = event.position;
            } else {
                pointer.touches.emplace_back(event.finger, event.position);
            }
        } else {
            if (finger != pointer.touches.end()) pointer.touches.erase(finger);
            // The cooldown makes handle_unhandled_input ignore the finger that stays down after a
            // pinch, which would otherwise drag the view or tap.
            if (pointer.pinch_distance > 0.0) pointer.pinch_cooldown = tuning::PINCH_COOLDOWN;
            pointer.pinch_distance = 0.0;
        }
        if (pointer.touches.size() >= 2) {
            // Measured afresh whenever a finger comes or goes, because the first two may now be a
            // different pair and the old span would make the zoom jump.
            pointer.pinch_distance = pinch_span();
            // Both flags rule out a tap when the fingers lift.
            pointer.dragging = true;
            pointer.pointer_down = false;
            return true;
        }
        return false;
    }
    if (event.type == engine::InputType::TouchDrag && finger != pointer.touches.end()) {
        finger->second = event.position;
        if (pointer.touches.size() >= 2) {
            const double d = pinch_span();
            // Spreading from 100 to 125 pixels takes a zoom of 20 to 16, before the clamp. Spans
            // of 5 pixels or less are skipped, as dividing by them would throw the zoom to its
            // limit.
            if (pointer.pinch_distance > 0.0 && d > 5.0)
                view_.zoom_to(view_.zoom_target * pointer.pinch_distance / d);
            pointer.pinch_distance = d;
            pointer.pinch_cooldown = tuning::PINCH_COOLDOWN;
            return true;
        }
    }
    return false;
}

// The stick and the keys come before the camera checks, so they also work on screens whose view
// cannot be moved. Mouse events follow: a press starts a possible tap, motion past the threshold
// makes it a drag, and the release decides.
void ZuliMain::handle_unhandled_input(const engine::InputEvent& event) {
    if (event.type == engine::InputType::PanStick) {
        reach_.pan = event.relative;  // held until the stick moves again
        return;
    }
    if (event.type == engine::InputType::Key) {
        if (event.pressed && !event.repeat && event.key == engine::Key::P) take_photo();
        if (event.pressed && event.key == engine::Key::Escape && parents_.break_card) {
            close_break_card();  // the reminder goes, and the screen under it stays
        } else if (event.pressed && event.key == engine::Key::Escape) {
            // Each screen names its own answer to Escape, and submit receives it.
            submit(std::visit([](const auto& screen) { return screen.escape(); }, screen_));
        } else if (!parents_.break_card) {
            // While the reminder is up, other keys stop here and do not reach the screen beneath.
            handle_key(event);
        }
        return;
    }
    Pointer& pointer = view_.pointer;
    if (!screen_traits().camera_input || !app_active_ || pointer.pinch_cooldown > 0.0 ||
        pointer.touches.size() >= 2)
        return;

    if (event.type == engine::InputType::Magnify) {
        // A factor above 1 brings the view closer. Zero or less is dropped, since it would divide
        // by zero or turn the zoom negative.
        if (event.factor > 0.0f) view_.zoom_to(view_.zoom_target / event.factor);
        return;
    }
    if (event.type == engine::InputType::MouseButton) {
        if (event.button == engine::MOUSE_WHEEL_UP && event.pressed) {
            zoom_by(-1.5);
        } else if (event.button == engine::MOUSE_WHEEL_DOWN && event.pressed) {
            zoom_by(1.5);
        } else if (event.button == engine::MOUSE_LEFT && event.pressed) {
            pointer.pointer_down = true;
            pointer.dragging = false;
            pointer.pointer_start = event.position;
        } else if (event.button == engine::MOUSE_LEFT) {
            const bool tap = pointer.pointer_down && !pointer.dragging;
            pointer.pointer_down = false;
            if (tap) handle_world_tap(event.position);
        }
        return;
    }
    if (event.type == engine::InputType::MouseMotion && pointer.pointer_down) {
        // The button was released without a release event arriving here. The press is forgotten
        // and does not count as a tap.
        if (!(event.button_mask & engine::MASK_LEFT)) {
            pointer.pointer_down = false;
            pointer.dragging = false;
            return;
        }
        if (glm::distance(event.position, pointer.pointer_start) > tuning::DRAG_THRESHOLD)
            pointer.dragging = true;
        if (pointer.dragging) {
            // Otherwise update_camera would overwrite the dragged focus with the kitten's
            // position.
            view_.follow_pet = false;
            const glm::vec3 right = camera_->right();
            glm::vec3 back = -camera_->forward();
            // The camera looks down at a slant; flattening and normalising its direction keeps the
            // drag level and at full speed.
            back.y = 0.0f;
            back = glm::normalize(back);
            const float per_pixel = camera_->size / 800.0f;
            // Moving the focus against the pointer makes the house follow it. At size 20 a pixel
            // is 20 / 800 = 0.025 world units.
            view_.focus_target -= (right * event.relative.x + back * event.relative.y) * per_pixel;
        }
    }
}

// Hide-and-seek takes the whole tap. In home play the order is flowers, kitten, floor, so a small
// flower still gets its tap where it overlaps the kitten or the ground.
void ZuliMain::handle_world_tap(glm::vec2 pos) {
    if (auto* round = std::get_if<HideAndSeek>(&screen_)) {
        in_screen([&] { round->tap(pos); });
        return;
    }
    if (!screen_traits().home_play) return;
    for (const auto& [index, flower] : unfound_flowers_on_screen()) {
        // The first flower within reach wins, in index order, even if another is nearer.
        if (glm::distance(pos, flower) < tuning::FLOWER_TAP_RADIUS) {
            find_flower(index);
            return;
        }
    }
    if (glm::distance(pos, pet_tap_point()) < pet_tap_radius()) {
        care("heart");
        return;
    }
    const engine::Ray ray = camera_->ray(pos);
    // A ray almost level with the floor would give a huge or infinite distance.
    if (std::abs(ray.direction.y) < 1e-6f) return;
    // Where the ray meets the floor at y = 0: from a height of 24 with a downward part of -0.6, t
    // is 40. A negative t lies behind the ray's start.
    const float t = -ray.origin.y / ray.direction.y;
    if (t < 0.0f) return;
    const glm::vec3 hit = ray.origin + ray.direction * t;
    if (std::abs(hit.x) < 10.0f && std::abs(hit.z) < 7.2f) {
        // walk_to keeps a flower still pending from an earlier tap, so it has to be dropped before
        // walking somewhere else.
        home_.forget_flower();
        walk_to(hit);
    }
}

// Projects through the camera as it stands now, so the points hold for this moment only. The index
// kept with each point is the one find_flower and state_.discoveries use.
std::vector<std::pair<int64_t, glm::vec2>> ZuliMain::unfound_flowers_on_screen() const {
    std::vector<std::pair<int64_t, glm::vec2>> flowers;
    for (size_t i = 0; i < house_->treasures.size(); ++i) {
        const auto index = static_cast<int64_t>(i);
        if (std::find(state_.discoveries.begin(), state_.discoveries.end(), index) !=
            state_.discoveries.end())
            continue;
        flowers.emplace_back(index, camera_->project(house_->treasures[i]->global_position()));
    }
    return flowers;
}

// One world unit above the kitten's position; pet_tap_radius gives the circle around this point.
glm::vec2 ZuliMain::pet_tap_point() const {
    return camera_->project(pet_->position + glm::vec3(0.0f, 1.0f, 0.0f));
}
