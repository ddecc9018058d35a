// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gamepads, through SDL's game-controller layer so that the common pads map the same way, turned into
// the keys the interface and the game already answer: the cross and the left stick are the arrows,
// A is Enter, B is Escape, Start is Pause, the shoulders are Page Up and Page Down, the triggers are
// + and −, Y is Follow; the right stick is held as a pan. Pads are opened as they are plugged in and
// closed as they go, while the game runs.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/input/input_event.hpp"

namespace engine {

// The key a pad's button stands for; nothing for a button the game does not use.
std::optional<Key> key_for_pad_button(SDL_GameControllerButton button);

class GamepadInput {
  public:
    // A stick or trigger pushed past this fraction of its travel presses; back under the release
    // fraction lets go, so a stick resting near the threshold does not chatter.
    static constexpr float PRESS_AT = 0.5f;
    static constexpr float RELEASE_AT = 0.3f;
    // The right stick's resting wobble, as a fraction of its travel, that does not pan.
    static constexpr float DEAD_ZONE = 0.2f;

    GamepadInput() = default;
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Takes a pad's event: opens or closes the pad, or appends what it means to `out`. False for any
    // other event. Needs SDL's game-controller subsystem started.
    bool translate(const SDL_Event& event, std::vector<InputEvent>& out);
    // Closes every pad (before SDL's game-controller subsystem stops).
    void close_all();
    size_t open_count() const { return pads_.size(); }

  private:
    // What one pad holds down now, so each push presses once and a pad pulled out lets go of it.
    struct Held {
        SDL_GameController* controller = nullptr;
        std::map<SDL_GameControllerAxis, Key> axis_keys;  // a stick direction or trigger held as a key
        glm::vec2 pan{0.0f};
    };

    void axis(Held& pad, SDL_GameControllerAxis axis, float value, std::vector<InputEvent>& out);
    void let_go(Held& pad, std::vector<InputEvent>& out);

    std::map<SDL_JoystickID, Held> pads_;
};

}  // namespace engine
