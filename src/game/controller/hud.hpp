// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The heads-up display's widgets, built once by the HUD and refreshed every unpaused frame, and the
// last friendship level it has announced.
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "game/text/hand_words.hpp"

namespace engine {
class Button;
class Control;
class ImageBox;
class Panel;
class Label;
class ProgressBar;
}  // namespace engine

struct Hud {
    engine::Control* root = nullptr;  // fills the canvas, under every overlay
    bool portrait = false;            // laid out for a window narrower than high
    engine::Label* room_title = nullptr;
    engine::Label* star_label = nullptr;
    glm::vec2 stars_point{0.0f};  // the star's middle in the stars chip, where a won star flies
    engine::Label* status_label = nullptr;
    engine::Panel* status_pill = nullptr;  // behind the status line, shown while it says something
    // A status line that speaks of a gesture, and the hand it was last worded for.
    std::optional<HandWords> status_words;
    engine::Hand status_hand = engine::Hand::Pointer;
    std::vector<engine::ProgressBar*> need_bars;  // food, energy, joy, cleanliness
    std::vector<engine::ImageBox*> need_icons;    // the same order
    std::vector<engine::Panel*> need_marks;       // "runs low", on each icon's corner
    std::vector<std::string_view> need_colors;    // each bar's usual fill
    std::vector<engine::Button*> room_buttons;    // by room index
    std::vector<engine::Button*> care_buttons;    // bowl, heart, moon, ball, wash, games
    std::vector<engine::Button*> zoom_buttons;    // zoom in, zoom out, whole house, follow pet
    engine::Button* sound_button = nullptr;
    engine::Button* pause_button = nullptr;
    engine::Button* photo_button = nullptr;
    engine::Button* help_button = nullptr;
    engine::Button* album_button = nullptr;
    engine::Button* wardrobe_button = nullptr;
    engine::Label* xp_label = nullptr;
    engine::ProgressBar* xp_bar = nullptr;
    engine::Panel* need_bubble = nullptr;  // over the kitten's head, in home play
    engine::ImageBox* need_bubble_icon = nullptr;
    int64_t level_seen = 1;
};
