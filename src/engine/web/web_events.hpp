// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the page's DOM events into the game's: input in design-canvas pixels and lifecycle
// notifications, queued in the order they came until the next frame takes them. A pure
// translation with a little memory (which touches are down, the pointer, a wheel's part-notches),
// so it runs without a browser.
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "engine/input/canvas_mapping.hpp"
#include "engine/input/input_event.hpp"

namespace engine {

enum class TouchPhase { Start, Move, End, Cancel };

// One touch as the DOM gives it: its identifier, where it is in CSS pixels from the canvas's
// top-left corner, and whether it is one of the touches this event is about.
struct TouchPoint {
    long id = 0;
    glm::vec2 css{0.0f};
    bool changed = true;
};

struct WebQueued {
    bool is_app = false;
    AppEvent app = AppEvent::FocusIn;
    InputEvent input;
};

class WebEvents {
  public:
    // A mouse wheel's notch in DOM pixels; a trackpad's small deltas add up to notches.
    static constexpr double WHEEL_NOTCH_PIXELS = 100.0;
    static constexpr int MAX_WHEEL_NOTCHES = 8;

    // The canvas as the page lays it out (CSS pixels) and its drawing buffer (device pixels).
    void set_view(glm::vec2 css_size, glm::ivec2 drawable, float density = 1.0f);
    glm::vec2 to_canvas(glm::vec2 css) const;

    void touches(TouchPhase phase, std::span<const TouchPoint> points);
    // DOM button numbers: 0 left, 1 middle, 2 right.
    void mouse_button(int dom_button, bool pressed, glm::vec2 css);
    // `dom_buttons`: the DOM's mask of the buttons held (1 left, 2 right, 4 middle).
    void mouse_move(glm::vec2 css, glm::vec2 css_movement, unsigned dom_buttons);
    // A wheel turn; `delta_mode` as the DOM's (0 pixels, 1 lines, 2 pages). With Ctrl held it is a
    // trackpad's pinch, which magnifies.
    void wheel(double delta_y, int delta_mode, bool ctrl);
    // `dom_key` is the DOM's KeyboardEvent.key. Returns whether the game answers the key (the page
    // then leaves it alone: Tab stays in the game, Space does not scroll).
    bool key(std::string_view dom_key, bool pressed, bool repeat, bool shift);
    void app(AppEvent event);
    // An event already in the game's terms (a pad's key or stick), queued in turn with the rest.
    void pad(const InputEvent& event) { push(event); }

    std::vector<WebQueued> take();
    bool empty() const { return queue_.empty(); }
    // Touches down now, by DOM identifier, with the index the game sees (0 for the first one down).
    const std::map<long, int>& fingers() const { return fingers_; }

  private:
    void push(const InputEvent& event);

    CanvasMapping mapping_;
    glm::vec2 css_size_{1280.0f, 800.0f};
    std::map<long, int> fingers_;
    glm::vec2 pointer_{640.0f, 400.0f};  // the last pointer position, canvas pixels: where the wheel acts
    double wheel_rest_ = 0.0;
    std::vector<WebQueued> queue_;
};

// The game's key for a DOM KeyboardEvent.key (Unknown for keys the game does not use).
Key key_from_dom(std::string_view dom_key);

}  // namespace engine
