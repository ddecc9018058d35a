// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gamepads through the browser's Gamepad API, in its standard layout, become the keys the game
// already answers, as the desktop's pads do (gamepad_input.hpp): the cross and the left stick the
// arrows, A Enter, B Escape, Start Pause, the shoulders Page Up and Page Down, the triggers − and +,
// Y Follow, the right stick held as a PanStick. The browser gives states, not events: each sample
// is compared with the last one.
#include <array>
#include <glm/vec2.hpp>
#include <map>
#include <span>
#include <vector>

#include "engine/input/input_event.hpp"

namespace engine {

struct PadSample {
    long index = 0;                    // the browser's number for the pad
    std::array<double, 17> buttons{};  // the standard layout's buttons, 0 (up) to 1 (fully pressed)
    std::array<double, 4> axes{};      // left x, left y, right x, right y, −1 to 1
};

class WebPads {
  public:
    static constexpr double PRESS_AT = 0.5;
    static constexpr double RELEASE_AT = 0.3;
    static constexpr float DEAD_ZONE = 0.2f;

    // The pads connected now; a pad missing from them since the last sample lets go of all it held.
    void sample(std::span<const PadSample> pads, std::vector<InputEvent>& out);
    bool holding() const;

  private:
    struct Held {
        std::map<int, Key> buttons;  // by button index
        std::map<int, Key> axes;     // by axis index: the stick's direction held as a key
        glm::vec2 pan{0.0f};
    };
    static void let_go(Held& pad, std::vector<InputEvent>& out);

    std::map<long, Held> pads_;
};

}  // namespace engine
