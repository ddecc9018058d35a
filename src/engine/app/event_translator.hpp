// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns SDL's events into the game's: input in design-canvas pixels and lifecycle notifications.
// A pure translation with a little memory (which fingers are down, whether the window is minimised),
// so it runs without a window.
#include <SDL_events.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/input/canvas_mapping.hpp"
#include "engine/input/input_event.hpp"

namespace engine {

// The window in the two units SDL speaks: window coordinates (points) and drawable pixels.
struct ViewGeometry {
    glm::ivec2 window{1280, 800};
    glm::ivec2 drawable{1280, 800};
    float density = 1.0f;  // device pixels per CSS pixel

    CanvasMapping canvas() const { return CanvasMapping{drawable, density}; }
    glm::vec2 pixel_ratio() const;
    glm::vec2 window_to_canvas(glm::vec2 point) const;
    glm::vec2 window_delta_to_canvas(glm::vec2 delta) const;
    // Touch positions come as fractions of the window.
    glm::vec2 normalized_to_canvas(glm::vec2 fraction) const;
    glm::vec2 normalized_delta_to_canvas(glm::vec2 fraction) const;
};

struct TranslatedEvent {
    std::vector<InputEvent> input;  // in delivery order
    std::optional<AppEvent> app;
};

class EventTranslator {
  public:
    // How much one unit of SDL's multi-gesture distance change (a fraction of the touch surface)
    // zooms: a spread across a fifth of the surface magnifies by about 1.5.
    static constexpr float MAGNIFY_PER_DISTANCE = 2.5f;
    static constexpr int MAX_WHEEL_NOTCHES = 8;

    TranslatedEvent translate(const SDL_Event& event, const ViewGeometry& view);

    // Fingers currently down, by SDL id, with the index the game sees (0 for the first one down).
    const std::map<SDL_FingerID, int>& fingers() const { return fingers_; }

  private:
    void translate_touch(const SDL_TouchFingerEvent& touch, Uint32 type, const ViewGeometry& view,
                         TranslatedEvent& out);
    void translate_window(const SDL_WindowEvent& window, TranslatedEvent& out);

    std::map<SDL_FingerID, int> fingers_;
    glm::vec2 pointer_{640.0f, 400.0f};  // last pointer position, canvas pixels: where the wheel acts
    bool minimised_ = false;
};

Key key_from_sdl(SDL_Keycode key);
uint32_t mask_from_sdl(Uint32 sdl_state);

}  // namespace engine
