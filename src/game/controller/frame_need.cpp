// SPDX-License-Identifier: GPL-3.0-or-later
// How what the game shows moves now, so the frame loop draws no more often than a player would
// notice: nothing while paused or in the background; while only Nuvi's own life, the need
// bubble's and the flowers' bob move, as often as the fastest of them moves a pixel and a half (a
// breath or a sleep a dozen times a second) up to every other frame (a stroll, a twitch of the
// ears); every
// frame while the camera glides, the pointer or the right stick is held, a walk the player asked
// for goes on, a care prop is out, the kitten hops or a game is on. What a tap or a press sets
// going is drawn every frame for a while after it by the loop itself.
#include <algorithm>
#include <limits>

#include "engine/app/frame_schedule.hpp"
#include "engine/app/platform.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/panel.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

// Device pixels slow idle motion may move from one drawn frame to the next and still look smooth:
// its easing hides a step this small, as it hides the steps of a film.
constexpr float SLOW_STEP_PX = 1.5f;

}  // namespace

engine::FrameNeed ZuliMain::frame_need() const {
    using engine::Motion;
    if (!started_) return {};
    if (!app_active_ || paused()) return {Motion::Still};
    const bool calm_screen = screen_traits().calm;
    const bool gliding = view_.focus_current != view_.focus_target ||
                         view_.zoom_current != static_cast<float>(view_.zoom_target);
    const Pointer& pointer = view_.pointer;
    const bool held = pointer.pointer_down || pointer.dragging || !pointer.touches.empty() ||
                      reach_.pan != glm::vec2(0.0f);  // the right stick panning
    const bool sent = life().walking() && life().player_walk;
    // The kitten's happy hop and a wiggling hiding piece are over in a quarter of a second.
    const bool gesture = care_state().hop_since >= 0.0 ||
                         std::visit([](const auto& screen) { return screen.gesturing(); }, screen_);
    if (!calm_screen || gliding || held || sent || gesture || care_state().care_prop != nullptr)
        return {Motion::Active};
    // Idle motion as often as its fastest part moves SLOW_STEP_PX on the screen: Nuvi's clip
    // there (of the calm screens only home play has Nuvi living; over a card it holds its pose),
    // the flowers' and the need bubble's bob.
    const engine::CanvasMapping canvas = platform_->canvas();
    const float per_unit = static_cast<float>(canvas.drawable.y) / camera_->view_height();
    float fastest = 0.0f;
    if (screen_traits().home_play)
        fastest = life().walking() ? std::numeric_limits<float>::infinity() : pet_->surface_speed() * per_unit;
    if (state_.discoveries.size() < house_->treasures.size()) {
        constexpr double BOB = ZuliConnectedHouse::TREASURE_BOB * ZuliConnectedHouse::TREASURE_BOB_PACE;
        fastest = std::max(fastest, static_cast<float>(BOB) * per_unit);
    }
    if (hud_.need_bubble && hud_.need_bubble->visible()) {
        constexpr double BOB = CareState::BUBBLE_BOB * CareState::BUBBLE_BOB_PACE;
        fastest = std::max(fastest, static_cast<float>(BOB) * canvas.scale());
    }
    const double rate = fastest / SLOW_STEP_PX;
    if (!(rate <= engine::FrameSchedule::FASTEST_SLOW_RATE)) return {Motion::Ambient};
    return {Motion::Slow, std::numeric_limits<double>::infinity(), rate};
}
