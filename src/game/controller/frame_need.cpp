// How what the game shows moves now, so the frame loop draws no more often than a player would
// notice: nothing while paused or in the background; every other frame while only Nuvi's own life
// (its breath, naps, grooming and strolls), the need bubble's and the flowers' bob move; every
// frame while the camera glides, the pointer is held, a care prop is out or a game is on. What a
// tap or a press sets going is drawn every frame for a while after it by the loop itself.
#include "engine/scene/camera.hpp"
#include "game/controller/zuli_main.hpp"

engine::FrameNeed ZuliMain::frame_need() const {
    using engine::Motion;
    if (!started) return {};
    if (!app_active || manual_pause) return {Motion::Still};
    const bool calm_screen = mode == "home" || mode == "welcome" || mode == "menu" || mode == "help" ||
                             mode == "album" || mode == "wardrobe";
    const bool gliding = focus_current != focus_target || camera->size != static_cast<float>(zoom_target);
    const bool held = pointer_down || dragging || !touches.empty();
    return {calm_screen && !gliding && !held && care_prop == nullptr ? Motion::Ambient : Motion::Active};
}
