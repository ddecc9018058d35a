// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/event_translator.hpp"

#include <algorithm>
#include <cstdlib>

namespace engine {

// Returns drawable pixels per window point, one factor for each axis. A window side of 0 counts as
// 1, so the division stays defined. A 1280-point width over a 2560-pixel drawable gives 2.0.
glm::vec2 ViewGeometry::pixel_ratio() const {
    const float wx = static_cast<float>(std::max(window.x, 1));
    const float wy = static_cast<float>(std::max(window.y, 1));
    return {static_cast<float>(drawable.x) / wx, static_cast<float>(drawable.y) / wy};
}

// Mouse positions arrive in window points, so they are multiplied up to drawable pixels first, the
// unit to_canvas() takes.
glm::vec2 ViewGeometry::window_to_canvas(glm::vec2 point) const {
    return canvas().to_canvas(point * pixel_ratio());
}

// A movement has no origin, so it is only scaled and does not go through to_canvas(), which maps
// positions.
glm::vec2 ViewGeometry::window_delta_to_canvas(glm::vec2 delta) const {
    return delta * pixel_ratio() / canvas().scale();
}

glm::vec2 ViewGeometry::normalized_to_canvas(glm::vec2 fraction) const {
    return canvas().to_canvas(fraction * glm::vec2(drawable));
}

// The delta counterpart of normalized_to_canvas(): a swipe of 0.1 across a 1280-pixel drawable is
// 128 pixels, then divided by the canvas scale.
glm::vec2 ViewGeometry::normalized_delta_to_canvas(glm::vec2 fraction) const {
    return fraction * glm::vec2(drawable) / canvas().scale();
}

// Matches the keycode, which follows the keyboard layout, and not the physical key. Several
// keycodes may share one Key, as the main and keypad Enter do. Key::Unknown makes translate() drop
// the event.
Key key_from_sdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_PLUS:
        case SDLK_EQUALS:  // the key that carries "+" on most layouts
        case SDLK_KP_PLUS:
            return Key::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_PAUSE:
            return Key::Pause;
        case SDLK_p:
            return Key::P;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            return Key::Unknown;
    }
}

// Converts the held-button bits of a motion event. Buttons other than these three are left out, so
// holding only a side button gives 0.
uint32_t mask_from_sdl(Uint32 sdl_state) {
    uint32_t mask = 0;
    if (sdl_state & SDL_BUTTON_LMASK) mask |= MASK_LEFT;
    if (sdl_state & SDL_BUTTON_RMASK) mask |= MASK_RIGHT;
    if (sdl_state & SDL_BUTTON_MMASK) mask |= MASK_MIDDLE;
    return mask;
}

namespace {

// Returns 0 for a button the game has no number for; translate() tests for it before it sends
// anything.
int button_from_sdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MOUSE_LEFT;
        case SDL_BUTTON_RIGHT:
            return MOUSE_RIGHT;
        case SDL_BUTTON_MIDDLE:
            return MOUSE_MIDDLE;
        default:
            return 0;
    }
}

}  // namespace

// Gives at most one app event and any number of input events for one SDL event. It also updates
// pointer_, fingers_ and minimised_, so events must be passed in the order they arrived, with a
// view that matches the window's present size.
TranslatedEvent EventTranslator::translate(const SDL_Event& event, const ViewGeometry& view) {
    TranslatedEvent out;
    switch (event.type) {
        case SDL_QUIT:
            out.app = AppEvent::CloseRequest;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.app = AppEvent::Paused;
            fingers_.clear();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.app = AppEvent::Resumed;
            break;
        case SDL_WINDOWEVENT:
            translate_window(event.window, out);
            break;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches reach the game through our own mouse emulation below, never through SDL's.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = button_from_sdl(event.button.button);
            // Leaves before pointer_ is moved, so an unmapped button changes nothing.
            if (button == 0) break;
            // Kept as well as sent: later wheel, key and text events take their position from
            // pointer_.
            pointer_ = view.window_to_canvas({event.button.x, event.button.y});
            out.input.push_back(InputEvent::mouse_button(pointer_, button, event.type == SDL_MOUSEBUTTONDOWN));
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_ = view.window_to_canvas({event.motion.x, event.motion.y});
            out.input.push_back(InputEvent::motion(pointer_,
                                                   view.window_delta_to_canvas({event.motion.xrel, event.motion.yrel}),
                                                   mask_from_sdl(event.motion.state)));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            int notches = event.wheel.y;
            // With flipped scrolling SDL reports the opposite sign; negating it makes positive
            // mean up again.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // A count of 0, as from a purely horizontal scroll, picks MOUSE_WHEEL_DOWN here, but
            // the loop then runs zero times and nothing is sent. A count of -3 sends three down
            // pairs, and 20 is cut to MAX_WHEEL_NOTCHES, 8 pairs.
            const int button = notches > 0 ? MOUSE_WHEEL_UP : MOUSE_WHEEL_DOWN;
            // A wheel notch is a press and a release, like the button it stands for.
            for (int i = 0; i < std::min(std::abs(notches), MAX_WHEEL_NOTCHES); ++i) {
                out.input.push_back(InputEvent::press(pointer_, button));
                out.input.push_back(InputEvent::release(pointer_, button));
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            translate_touch(event.tfinger, event.type, view, out);
            break;

        case SDL_MULTIGESTURE: {
            // The clamp keeps one event from more than doubling or halving the zoom, and the
            // factor above zero: a dDist of 0.2 gives 1.5, while -0.4 would give 0 and becomes
            // 0.5.
            const float factor = std::clamp(1.0f + event.mgesture.dDist * MAGNIFY_PER_DISTANCE, 0.5f, 2.0f);
            // An unchanged finger distance, as in a pure rotation, gives exactly 1 and sends
            // nothing.
            if (factor != 1.0f) {
                out.input.push_back(
                    InputEvent::magnify(view.normalized_to_canvas({event.mgesture.x, event.mgesture.y}), factor));
            }
            break;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool pressed = event.type == SDL_KEYDOWN;
            // Tested by scancode ahead of the key lookup. Holding the key down asks to go back
            // once, and its release is swallowed too, so neither reaches the game as key input.
            if (event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                if (pressed && !event.key.repeat) out.app = AppEvent::GoBack;
                break;
            }
            const Key key = key_from_sdl(event.key.keysym.sym);
            if (key == Key::Unknown) break;
            InputEvent e;
            e.type = InputType::Key;
            e.key = key;
            e.pressed = pressed;
            e.repeat = event.key.repeat != 0;
            e.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            // A key event has no place of its own, so it carries the last pointer position.
            e.position = pointer_;
            out.input.push_back(e);
            break;
        }
        // What the keys typed, once dead keys and input methods are done with them (text input is
        // on only while a text field has the focus).
        case SDL_TEXTINPUT: {
            InputEvent e = InputEvent::typed(event.text.text);
            e.position = pointer_;
            if (!e.text.empty()) out.input.push_back(std::move(e));
            break;
        }
        default:
            break;
    }
    return out;
}

// Sets only out.app, never input. The minimised_ flag pairs the notifications: one Paused on the
// way out, one Resumed on the way back.
void EventTranslator::translate_window(const SDL_WindowEvent& window, TranslatedEvent& out) {
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out.app = AppEvent::CloseRequest;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.app = AppEvent::FocusIn;
            break;
        // The lifts of fingers down now may never arrive: forget them, so the next touch is the
        // first finger again (and the pointer) instead of a second one.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.app = AppEvent::FocusOut;
            fingers_.clear();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // A window that is minimised and then hidden raises both events, but only the first
            // one pauses.
            if (!minimised_) out.app = AppEvent::Paused;
            minimised_ = true;
            fingers_.clear();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // Maximising a window that was in view, or its first showing, also lands here; with
            // minimised_ false no Resumed is sent.
            if (minimised_) out.app = AppEvent::Resumed;
            minimised_ = false;
            break;
        default:
            break;
    }
}

// Sends a touch or drag event for the finger and, for index 0, a mouse event right after it. A
// finger's entry in fingers_ lasts from its press to its lift, unless translate() or
// translate_window() clears the map.
void EventTranslator::translate_touch(const SDL_TouchFingerEvent& touch, Uint32 type,
                                      const ViewGeometry& view, TranslatedEvent& out) {
    // SDL's mouse-made touches would duplicate the mouse.
    if (touch.touchId == SDL_MOUSE_TOUCHID) return;
    const glm::vec2 position = view.normalized_to_canvas({touch.x, touch.y});

    InputEvent e;
    if (type == SDL_FINGERDOWN) {
        // A second press for a finger already down is ignored, and the finger keeps its index.
        if (fingers_.count(touch.fingerId)) return;
        // The smallest index not in use, so the first finger down is 0 again after all are lifted.
        auto in_use = [&](int index) {
            return std::any_of(fingers_.begin(), fingers_.end(),
                               [&](const auto& finger) { return finger.second == index; });
        };
        // With fingers 0 and 1 down and 0 lifted, the next finger takes 0 and acts as the mouse,
        // while the other stays 1.
        int index = 0;
        while (in_use(index)) ++index;
        fingers_[touch.fingerId] = index;
        e = InputEvent::touch(index, position, true);
    } else {
        auto found = fingers_.find(touch.fingerId);
        // Fingers forgotten on a focus loss or pause end up here: their later moves and lifts are
        // dropped, so the game gets no drag or release from them.
        if (found == fingers_.end()) return;
        // Copied out first, because the erase below invalidates the iterator.
        const int finger = found->second;
        if (type == SDL_FINGERUP) {
            fingers_.erase(found);
            e = InputEvent::touch(finger, position, false);
        } else {
            e = InputEvent::drag(finger, position, view.normalized_delta_to_canvas({touch.dx, touch.dy}));
        }
    }
    out.input.push_back(e);

    // The first finger also acts as the left mouse button.
    if (e.finger != 0) return;
    pointer_ = position;
    // A TouchPress event stands for both press and lift, told apart by e.pressed. Anything else is
    // a drag and becomes a motion with the left button held.
    InputEvent mouse = e.type == InputType::TouchPress ? InputEvent::mouse_button(position, MOUSE_LEFT, e.pressed)
                                                       : InputEvent::motion(position, e.relative, MASK_LEFT);
    // Lets the receiver tell this event from one made by a real mouse, since the same contact has
    // already been sent as a touch.
    mouse.from_touch = true;
    out.input.push_back(mouse);
}

}  // namespace engine
