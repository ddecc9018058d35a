// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input as the game sees it: every position is in design-canvas pixels (800 high, x = 640 at the
// centre of the window, y down), whatever the window size or pixel density.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

namespace engine {

enum class InputType {
    MouseButton,  // press or release of a mouse button (also the wheel, as buttons 4 and 5)
    MouseMotion,
    TouchPress,  // a finger down (pressed) or up (!pressed)
    TouchDrag,
    Magnify,  // a trackpad pinch: `factor` > 1 spreads (zoom in), < 1 pinches
    Key,
    PanStick,  // a pad's right stick held at `relative` (each axis −1 to 1) until the next one
    Text,      // text typed into the focused field: `text`, after dead keys and input methods did their part
};

enum MouseButton : int {
    MOUSE_LEFT = 1,
    MOUSE_RIGHT = 2,
    MOUSE_MIDDLE = 3,
    MOUSE_WHEEL_UP = 4,
    MOUSE_WHEEL_DOWN = 5,
};

// Held-button mask bits of motion events.
enum MouseMask : uint32_t {
    MASK_LEFT = 1u << 0,
    MASK_RIGHT = 1u << 1,
    MASK_MIDDLE = 1u << 2,
};

enum class Key {
    Unknown,
    Escape,
    Back,  // the platform's back request arrives as an application event, not as this key
    Tab,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Plus,
    Minus,
    PageUp,
    PageDown,
    Pause,   // a pad's Start
    Follow,  // a pad's Y: follow the one the game is about
    P,       // the letter, whatever the layout puts beside it
    Backspace,
    Delete,
    Home,
    End,
};

struct InputEvent {
    InputType type = InputType::MouseMotion;
    bool pressed = false;      // buttons, touches and keys
    int button = 0;            // MouseButton
    glm::vec2 position{0.0f};  // canvas pixels
    glm::vec2 relative{0.0f};  // motion and drags: movement since the last event, canvas pixels
    uint32_t button_mask = 0;  // motion: MouseMask bits held
    int finger = 0;            // touches: 0 for the first finger down
    float factor = 1.0f;       // magnify
    Key key = Key::Unknown;
    bool shift = false;       // keys: Shift held
    bool repeat = false;      // keys: auto-repeat
    bool from_touch = false;  // a mouse event made from the first finger of a touch
    bool from_pad = false;    // keys and the stick: made from a gamepad
    std::string text;         // Text: UTF-8, a letter or more (an input method may give a word at once)

    // Builders for the events the platform, the tests and synthetic taps make.
    static InputEvent press(glm::vec2 at, int button = MOUSE_LEFT) { return mouse_button(at, button, true); }
    static InputEvent release(glm::vec2 at, int button = MOUSE_LEFT) {
        return mouse_button(at, button, false);
    }
    static InputEvent mouse_button(glm::vec2 at, int button, bool pressed) {
        InputEvent e;
        e.type = InputType::MouseButton;
        e.position = at;
        e.button = button;
        e.pressed = pressed;
        return e;
    }
    static InputEvent motion(glm::vec2 at, glm::vec2 relative, uint32_t held = 0) {
        InputEvent e;
        e.type = InputType::MouseMotion;
        e.position = at;
        e.relative = relative;
        e.button_mask = held;
        return e;
    }
    // One notch of the wheel, up (`up`) or down, over `at`.
    static InputEvent wheel(glm::vec2 at, bool up) {
        return press(at, up ? MOUSE_WHEEL_UP : MOUSE_WHEEL_DOWN);
    }
    static InputEvent magnify(glm::vec2 at, float factor) {
        InputEvent e;
        e.type = InputType::Magnify;
        e.position = at;
        e.factor = factor;
        return e;
    }
    static InputEvent touch(int finger, glm::vec2 at, bool pressed) {
        InputEvent e;
        e.type = InputType::TouchPress;
        e.finger = finger;
        e.position = at;
        e.pressed = pressed;
        return e;
    }
    static InputEvent drag(int finger, glm::vec2 at, glm::vec2 relative) {
        InputEvent e;
        e.type = InputType::TouchDrag;
        e.finger = finger;
        e.position = at;
        e.relative = relative;
        return e;
    }
    static InputEvent pan_stick(glm::vec2 held) {
        InputEvent e;
        e.type = InputType::PanStick;
        e.relative = held;
        e.from_pad = true;
        return e;
    }
    static InputEvent typed(std::string text) {
        InputEvent e;
        e.type = InputType::Text;
        e.text = std::move(text);
        return e;
    }
    static InputEvent key_press(Key key, bool pressed = true, bool shift = false) {
        InputEvent e;
        e.type = InputType::Key;
        e.key = key;
        e.pressed = pressed;
        e.shift = shift;
        return e;
    }
};

// Lifecycle notifications of the application, delivered between frames.
enum class AppEvent {
    CloseRequest,  // the window's close button; the application does not quit by itself
    FocusOut,
    FocusIn,
    Paused,  // sent to the background (mobile) or minimised
    Resumed,
    GoBack,  // the platform's back request
};

}  // namespace engine
