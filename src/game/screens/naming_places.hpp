// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the naming card's pieces stand, for the canvas it is shown on. On a wide canvas, the card of
// the 1280 × 800 design: the portrait and "Menino"/"Menina" on the left, the name, the names to tap
// and the coats on the right, the letters across the bottom. On a tall one, a card as wide as the
// canvas allows, top to bottom: the title and close, the name across the card, the names to tap in a
// row, the portrait with boy and girl, the coats, the message line, and the letters in rows that fit
// the width with a key a finger hits. Where all of that is taller than the canvas, the choices and
// the letters take turns under the name, a button beside the name swapping them, and the board's
// last row (space, erase, "Pronto") stays under whichever shows.
#include <array>
#include <cstddef>

#include "engine/ui/control.hpp"
#include "engine/ui/letter_board.hpp"

struct NamingPlaces {
    engine::Rect card, close, title, frame, portrait, field, coat_name, message, toggle;
    std::array<engine::Rect, 4> suggestions{};
    std::array<engine::Rect, 2> genders{};
    std::array<engine::Rect, 5> coats{};
    int title_font = 28, field_font = 30, message_font = 18, word_font = 18, suggestion_font = 19;
    int coat_name_font = 20;
    bool wrap = false;  // the title and the message wrap between words
    bool portrait_shown = true, coat_name_shown = true;
    // Choices and letters taking turns (and so the toggle shown); which shows now.
    bool taking_turns = false;
    bool choices_shown = true, letters_shown = true;
    // The board: its top-left corner, its letters per row (0: the rows as built) and its sizes.
    glm::vec2 board_position{0.0f};
    size_t per_row = 0;
    engine::LetterBoard::Geometry board;
};

// The places on `visible` (the canvas in sight) for a board of `letters` letters, every pressable
// piece at least `least_control` canvas pixels each way and every text at least `least_font`.
// `letters_wanted` is the player's choice where choices and letters take turns.
NamingPlaces naming_places(const engine::Rect& visible, bool portrait, float least_control, int least_font,
                           size_t letters, bool letters_wanted);
