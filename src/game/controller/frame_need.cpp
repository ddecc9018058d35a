// How what the game shows moves now, so the frame loop draws no more often than a player would
// notice: nothing while paused or in the background; a few times less often while only Nuvi's
// breath or sleep, the need bubble's and the flowers' bob move; every other frame while Nuvi
// grooms, stretches or strolls by itself; every frame while the camera glides, the pointer or the
// right stick is held, a walk the player asked for goes on, a care prop is out, the kitten hops or
// a game is on. What a tap or a press sets going is drawn every frame for a while after it by the
// loop itself.
#include "engine/scene/camera.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"

engine::FrameNeed ZuliMain::frame_need() const {
    using engine::Motion;
    if (!started_) return {};
    if (!app_active_ || manual_pause_) return {Motion::Still};
    const bool calm_screen = mode_ == Mode::Home || mode_ == Mode::Welcome || mode_ == Mode::Menu ||
                             mode_ == Mode::Help || mode_ == Mode::Album || mode_ == Mode::Wardrobe;
    const bool gliding =
        view_.focus_current != view_.focus_target || camera_->size != static_cast<float>(view_.zoom_target);
    const Pointer& pointer = view_.pointer;
    const bool held = pointer.pointer_down || pointer.dragging || !pointer.touches.empty() ||
                      reach_.pan != glm::vec2(0.0f);  // the right stick panning
    const bool sent = life_.walking() && life_.player_walk;
    // The kitten's happy hop and a wiggling hiding piece are over in a quarter of a second.
    const auto* round = std::get_if<HideAndSeek>(&screen_);
    const bool gesture = care_.hop_since >= 0.0 || (round && round->wiggling);
    if (!calm_screen || gliding || held || sent || gesture || care_.care_prop != nullptr)
        return {Motion::Active};
    // Nuvi breathing or asleep and the flowers' bob move under a pixel from one slow frame to the next.
    return {pet_ && pet_->resting() && !life_.walking() ? Motion::Slow : Motion::Ambient};
}
