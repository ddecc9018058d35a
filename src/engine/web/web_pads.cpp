// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/web/web_pads.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/input/stick.hpp"

namespace engine {

namespace {

// Buttons without a key here, such as 2 or 8, give nullopt; sample() skips them, so they never
// count as held.
std::optional<Key> key_for_button(int button) {
    switch (button) {
        case 0:
            return Key::Enter;  // A
        case 1:
            return Key::Escape;  // B
        case 3:
            return Key::Follow;  // Y
        case 4:
            return Key::PageUp;
        case 5:
            return Key::PageDown;
        case 6:
            return Key::Minus;  // the left trigger
        case 7:
            return Key::Plus;
        case 9:
            return Key::Pause;  // Start
        case 12:
            return Key::Up;
        case 13:
            return Key::Down;
        case 14:
            return Key::Left;
        case 15:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Queues a release for each key the pad still holds, and a zero pan only if the stick was off
// centre, then empties the record so that nothing is released twice.
void WebPads::let_go(Held& pad, std::vector<InputEvent>& out) {
    for (const auto& [button, key] : pad.buttons) out.push_back(pad_key(key, false));
    for (const auto& [axis, key] : pad.axes) out.push_back(pad_key(key, false));
    pad.buttons.clear();
    pad.axes.clear();
    if (pad.pan != glm::vec2(0.0f)) out.push_back(InputEvent::pan_stick(glm::vec2(0.0f)));
    pad.pan = glm::vec2(0.0f);
}

void WebPads::sample(std::span<const PadSample> pads, std::vector<InputEvent>& out) {
    // Pads that have gone are dealt with first, since the loop below visits only those in the
    // sample. The releases must be queued before erase() destroys the record they are read from.
    for (auto it = pads_.begin(); it != pads_.end();) {
        const bool present =
            std::any_of(pads.begin(), pads.end(), [&](const PadSample& p) { return p.index == it->first; });
        if (present) {
            ++it;
            continue;
        }
        let_go(it->second, out);
        it = pads_.erase(it);
    }
    for (const PadSample& pad : pads) {
        // A pad seen for the first time gets an empty record, so a button already down on it
        // counts as a new press.
        Held& held = pads_[pad.index];
        for (int b = 0; b < static_cast<int>(pad.buttons.size()); ++b) {
            const std::optional<Key> key = key_for_button(b);
            if (!key) continue;
            const double value = pad.buttons[static_cast<size_t>(b)];
            const bool down = held.buttons.count(b) != 0;
            // The gap between the two thresholds stops a trigger from chattering: at 0.4 a held
            // key stays held and a free one stays free.
            if (!down && value >= PRESS_AT) {
                held.buttons[b] = *key;
                out.push_back(pad_key(*key, true));
            } else if (down && value < RELEASE_AT) {
                held.buttons.erase(b);
                out.push_back(pad_key(*key, false));
            }
        }
        // The left stick's two axes as arrows, pressed past PRESS_AT and let go under RELEASE_AT.
        for (int a = 0; a < 2; ++a) {
            const double value = std::clamp(pad.axes[static_cast<size_t>(a)], -1.0, 1.0);
            const Key key =
                a == 0 ? (value < 0.0 ? Key::Left : Key::Right) : (value < 0.0 ? Key::Up : Key::Down);
            const auto found = held.axes.find(a);
            // A changed direction also lets go, even beyond RELEASE_AT. From -0.9 to 0.9 on axis
            // 0, Left is released here and Right pressed below in the same sample; from -0.9 to
            // 0.4, Left is released and nothing is pressed.
            if (found != held.axes.end() && (std::abs(value) < RELEASE_AT || found->second != key)) {
                out.push_back(pad_key(found->second, false));
                held.axes.erase(found);
            }
            if (std::abs(value) >= PRESS_AT && !held.axes.count(a)) {
                held.axes[a] = key;
                out.push_back(pad_key(key, true));
            }
        }
        const glm::vec2 stick{static_cast<float>(std::clamp(pad.axes[2], -1.0, 1.0)),
                              static_cast<float>(std::clamp(pad.axes[3], -1.0, 1.0))};
        const glm::vec2 pan = without_dead_zone(stick, DEAD_ZONE);
        // Only a change is sent, so a stick held still adds no events and its last pan stands
        // until the next one.
        if (pan != held.pan) out.push_back(InputEvent::pan_stick(pan));
        held.pan = pan;
    }
}

// Answers from the last sample; a connected pad with nothing pressed does not count.
bool WebPads::holding() const {
    return std::any_of(pads_.begin(), pads_.end(), [](const auto& p) {
        return !p.second.buttons.empty() || !p.second.axes.empty() || p.second.pan != glm::vec2(0.0f);
    });
}

}  // namespace engine
