// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/web/web_events.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

Key key_from_dom(std::string_view k) {
    if (k == "Escape" || k == "Esc") return Key::Escape;
    if (k == "Tab") return Key::Tab;
    if (k == "Enter") return Key::Enter;
    if (k == " " || k == "Spacebar") return Key::Space;
    if (k == "ArrowLeft" || k == "Left") return Key::Left;
    if (k == "ArrowRight" || k == "Right") return Key::Right;
    if (k == "ArrowUp" || k == "Up") return Key::Up;
    if (k == "ArrowDown" || k == "Down") return Key::Down;
    if (k == "+" || k == "=" || k == "Add") return Key::Plus;  // "=" shares the "+" key on most layouts
    if (k == "-" || k == "Subtract") return Key::Minus;
    if (k == "PageUp") return Key::PageUp;
    if (k == "PageDown") return Key::PageDown;
    if (k == "Pause") return Key::Pause;
    if (k == "p" || k == "P") return Key::P;
    return Key::Unknown;
}

void WebEvents::set_view(glm::vec2 css_size, glm::ivec2 drawable, float density) {
    css_size_ = glm::max(css_size, glm::vec2(1.0f));
    mapping_ = CanvasMapping{glm::max(drawable, glm::ivec2(1)), density};
}

glm::vec2 WebEvents::to_canvas(glm::vec2 css) const {
    const glm::vec2 pixels = css * glm::vec2(mapping_.drawable) / css_size_;
    return mapping_.to_canvas(pixels);
}

void WebEvents::push(const InputEvent& event) {
    WebQueued queued;
    queued.input = event;
    queue_.push_back(queued);
}

void WebEvents::app(AppEvent event) {
    // Touches down when the page hides or loses focus may never be lifted: forget them, so the
    // next touch is the first finger (and the pointer) again.
    if (event == AppEvent::Paused || event == AppEvent::FocusOut) fingers_.clear();
    WebQueued queued;
    queued.is_app = true;
    queued.app = event;
    queue_.push_back(queued);
}

void WebEvents::touches(TouchPhase phase, std::span<const TouchPoint> points) {
    for (const TouchPoint& point : points) {
        if (!point.changed) continue;
        const glm::vec2 position = to_canvas(point.css);
        InputEvent e;
        if (phase == TouchPhase::Start) {
            if (fingers_.count(point.id)) continue;
            // The smallest index not in use, so the first finger down is 0 again after all are lifted.
            int index = 0;
            while (std::any_of(fingers_.begin(), fingers_.end(),
                               [&](const auto& f) { return f.second == index; }))
                ++index;
            fingers_[point.id] = index;
            e = InputEvent::touch(index, position, true);
        } else {
            auto found = fingers_.find(point.id);
            if (found == fingers_.end()) continue;
            const int finger = found->second;
            if (phase == TouchPhase::Move) {
                // The DOM gives places only; the game's drags also carry the step since the last one.
                e = InputEvent::drag(finger, position, glm::vec2(0.0f));
                if (finger == 0) e.relative = position - pointer_;
            } else {
                fingers_.erase(found);
                e = InputEvent::touch(finger, position, false);
            }
        }
        const glm::vec2 previous = pointer_;
        push(e);
        // The first finger also acts as the left mouse button.
        if (e.finger != 0) continue;
        pointer_ = position;
        InputEvent mouse = e.type == InputType::TouchPress
                               ? InputEvent::mouse_button(position, MOUSE_LEFT, e.pressed)
                               : InputEvent::motion(position, position - previous, MASK_LEFT);
        mouse.from_touch = true;
        push(mouse);
    }
}

void WebEvents::mouse_button(int dom_button, bool pressed, glm::vec2 css) {
    int button = 0;
    switch (dom_button) {
        case 0:
            button = MOUSE_LEFT;
            break;
        case 1:
            button = MOUSE_MIDDLE;
            break;
        case 2:
            button = MOUSE_RIGHT;
            break;
        default:
            return;
    }
    pointer_ = to_canvas(css);
    push(InputEvent::mouse_button(pointer_, button, pressed));
}

void WebEvents::mouse_move(glm::vec2 css, glm::vec2 css_movement, unsigned dom_buttons) {
    uint32_t mask = 0;
    if (dom_buttons & 1u) mask |= MASK_LEFT;
    if (dom_buttons & 2u) mask |= MASK_RIGHT;
    if (dom_buttons & 4u) mask |= MASK_MIDDLE;
    pointer_ = to_canvas(css);
    const glm::vec2 relative = to_canvas(css_movement) - to_canvas(glm::vec2(0.0f));
    push(InputEvent::motion(pointer_, relative, mask));
}

void WebEvents::wheel(double delta_y, int delta_mode, bool ctrl) {
    double pixels = delta_y;
    if (delta_mode == 1) pixels *= WHEEL_NOTCH_PIXELS / 3.0;  // three lines to a notch
    if (delta_mode == 2) pixels *= WHEEL_NOTCH_PIXELS * 3.0;
    if (ctrl) {
        // A trackpad's pinch: spreading the fingers scrolls up, and magnifies.
        const float factor =
            std::clamp(static_cast<float>(std::exp(-pixels / WHEEL_NOTCH_PIXELS)), 0.5f, 2.0f);
        if (factor != 1.0f) push(InputEvent::magnify(pointer_, factor));
        return;
    }
    wheel_rest_ += pixels;
    const int notches = static_cast<int>(wheel_rest_ / WHEEL_NOTCH_PIXELS);
    if (notches == 0) return;
    wheel_rest_ -= notches * WHEEL_NOTCH_PIXELS;
    // Turned away (down) is the wheel down; a notch is a press and a release, like the button.
    const int button = notches > 0 ? MOUSE_WHEEL_DOWN : MOUSE_WHEEL_UP;
    for (int i = 0; i < std::min(std::abs(notches), MAX_WHEEL_NOTCHES); ++i) {
        push(InputEvent::press(pointer_, button));
        push(InputEvent::release(pointer_, button));
    }
}

bool WebEvents::key(std::string_view dom_key, bool pressed, bool repeat, bool shift) {
    const Key key = key_from_dom(dom_key);
    if (key == Key::Unknown) return false;
    InputEvent e = InputEvent::key_press(key, pressed, shift);
    e.repeat = repeat;
    e.position = pointer_;
    push(e);
    return true;
}

std::vector<WebQueued> WebEvents::take() {
    std::vector<WebQueued> out;
    out.swap(queue_);
    return out;
}

}  // namespace engine
