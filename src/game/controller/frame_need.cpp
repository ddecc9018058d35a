// How what the game shows moves now, so the frame loop draws no more often than a player would
// notice: nothing while paused or in the background; every other frame while only Nuvi's own life
// in its place (its breath, naps and grooming), the need bubble's and the flowers' bob move; every
// frame while anything crosses the screen or the player started it (a glide, a walk, a care action,
// a game, the pointer held down).
#include "engine/scene/camera.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"

engine::FrameNeed ZuliMain::frame_need() const {
    using engine::Motion;
    if (!started) return {};
    if (!app_active || manual_pause) return {Motion::Still};
    const bool calm_screen = mode == "home" || mode == "welcome" || mode == "menu" || mode == "help" ||
                             mode == "album" || mode == "wardrobe";
    const bool gliding = focus_current != focus_target || camera->size != static_cast<float>(zoom_target);
    const bool held = pointer_down || dragging || !touches.empty();
    const bool walking = pet->moving || route_index < static_cast<int64_t>(route.size()) || marker_time > 0.0;
    // A care action shows its prop or its bubble.
    const bool cared = care_prop != nullptr || effect_time > 0.0;
    return {calm_screen && !gliding && !held && !walking && !cared ? Motion::Ambient : Motion::Active};
}
