// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/gamepad_input.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/input/stick.hpp"

namespace engine {

namespace {

// Turns SDL controller events into the engine's input events, remembering for each open pad which
// keys its axes hold and where its pan stands. translate() finds the pad by its joystick instance
// id; buttons go straight through a key table, while axis motion goes to axis(), which compares it
// with the remembered state and emits only changes. let_go() undoes that state when a pad is
// removed, so it has to run before the pad's entry is erased.
float fraction(Sint16 value) {
    // SDL's axes run from -32768 to 32767, so without the clamp the lowest value would come out
    // slightly under -1.
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

// The key a stick's axis or a trigger pushed to `value` stands for.
std::optional<Key> axis_key(SDL_GameControllerAxis axis, float value) {
    // A stick at exactly 0 counts as Right or Down here; that is harmless because axis() presses
    // nothing for a push of 0 and lets go of whatever was held. Triggers ignore the sign.
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return value < 0.0f ? Key::Left : Key::Right;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return value < 0.0f ? Key::Up : Key::Down;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return Key::Minus;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return Key::Plus;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Press and release both look their key up here, so a button must give the same key each time for
// the two to pair up.
std::optional<Key> key_for_pad_button(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Pause;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::PageUp;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::PageDown;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::Follow;
        default:
            return std::nullopt;
    }
}

GamepadInput::~GamepadInput() {
    close_all();
}

// Emptying the map lets the destructor run this again after an explicit call without closing a
// controller twice.
void GamepadInput::close_all() {
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    pads_.clear();
}

// Emits a release for each held axis key, and a zero pan only if the pad was panning. The record
// is emptied as it goes, so a second call emits nothing.
void GamepadInput::let_go(Held& pad, std::vector<InputEvent>& out) {
    for (const auto& [axis, key] : pad.axis_keys) out.push_back(pad_key(key, false));
    pad.axis_keys.clear();
    if (pad.pan != glm::vec2(0.0f)) out.push_back(InputEvent::pan_stick(glm::vec2(0.0f)));
    pad.pan = glm::vec2(0.0f);
}

// The right stick becomes a pan vector and other mapped axes become keys, with a gap between
// pressing and releasing. A push of 0.6 presses, easing to 0.4 keeps the key held, 0.25 releases
// it, and going back to 0.4 does not press again.
void GamepadInput::axis(Held& pad, SDL_GameControllerAxis axis, float value, std::vector<InputEvent>& out) {
    if (axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY) {
        // An event reports one axis only, so both are read from the controller: the dead zone
        // needs the whole stick position.
        const glm::vec2 stick{
            fraction(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_RIGHTX)),
            fraction(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_RIGHTY))};
        const glm::vec2 pan = without_dead_zone(stick, DEAD_ZONE);
        if (pan != pad.pan) out.push_back(InputEvent::pan_stick(pan));
        pad.pan = pan;
        return;
    }
    const std::optional<Key> key = axis_key(axis, value);
    if (!key) return;
    const auto held = pad.axis_keys.find(axis);
    const float push = std::abs(value);
    if (held != pad.axis_keys.end()) {
        // Flicked straight across to the other side: the first direction lets go first.
        if (push < RELEASE_AT || held->second != *key) {
            // Erasing the entry lets the check below press the new direction within the same
            // event: going from 0.8 to -0.7 on the left stick's X axis releases Right, then
            // presses Left.
            out.push_back(pad_key(held->second, false));
            pad.axis_keys.erase(held);
        }
    }
    if (push >= PRESS_AT && !pad.axis_keys.count(axis)) {
        pad.axis_keys[axis] = *key;
        out.push_back(pad_key(*key, true));
    }
}

// True means the event was a controller's, even if nothing came of it, as with an unknown pad, an
// unmapped button or a controller that failed to open.
bool GamepadInput::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Pads present at the start come as additions too, and a pad may be announced twice.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) return true;
            // The added event carries a device index, while the later events carry the instance
            // id, so the map is keyed by the latter.
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (pads_.count(id)) {
                SDL_GameControllerClose(controller);  // opening again only added a reference
                return true;
            }
            pads_[id].controller = controller;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto found = pads_.find(event.cdevice.which);
            if (found == pads_.end()) return true;
            let_go(found->second, out);
            SDL_GameControllerClose(found->second.controller);
            pads_.erase(found);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!pads_.count(event.cbutton.which)) return true;
            const auto key = key_for_pad_button(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (key) out.push_back(pad_key(*key, event.type == SDL_CONTROLLERBUTTONDOWN));
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto found = pads_.find(event.caxis.which);
            if (found == pads_.end()) return true;
            axis(found->second, static_cast<SDL_GameControllerAxis>(event.caxis.axis),
                 fraction(event.caxis.value), out);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMAPPED:
        case SDL_CONTROLLERTOUCHPADDOWN:
        case SDL_CONTROLLERTOUCHPADMOTION:
        case SDL_CONTROLLERTOUCHPADUP:
        case SDL_CONTROLLERSENSORUPDATE:
            return true;
        default:
            return false;
    }
}

}  // namespace engine
