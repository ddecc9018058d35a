// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding the widgets of the current screen the way a player sees them: buttons by their caption,
// labels by their text.
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/interface/ui.hpp"

namespace overlay_find {

// Every control of the subtree of kind T, in drawing order.
template <class T>
void collect(const engine::Control& control, std::vector<T*>& out) {
    if (auto* found = dynamic_cast<T*>(const_cast<engine::Control*>(&control))) out.push_back(found);
    for (const auto& child : control.children()) collect(*child, out);
}

template <class T>
std::vector<T*> all(const engine::Control* root) {
    std::vector<T*> out;
    if (root) collect(*root, out);
    return out;
}

// The button whose caption is `caption`; null when there is none.
inline engine::Button* button(const engine::Control* root, const std::string& caption) {
    for (engine::Button* b : all<engine::Button>(root))
        if (ZuliUI::caption_of(*b) == caption) return b;
    return nullptr;
}

// The texts of the labels that are not inside a button, in drawing order.
inline std::vector<std::string> texts(const engine::Control* root) {
    std::vector<std::string> out;
    for (engine::Label* label : all<engine::Label>(root))
        if (!dynamic_cast<engine::Button*>(label->parent())) out.push_back(label->text());
    return out;
}

}  // namespace overlay_find
