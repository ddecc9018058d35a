// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cards laid out again for a narrow canvas. A screen builds its card for the 1280 × 800 design (a
// panel with its pieces over it, all children of the screen's layer); on a portrait canvas narrower
// than the card, `CardFlow` finds the card and its pieces by where they stand and reflows them to the
// width: pieces that overlap move together; a row's left piece keeps its left inset, its right piece
// its right inset, a piece spanning the card narrows (its text wrapping between words); a grid of
// equal pieces (choices, cards, quests) takes as many columns as fit and its cells narrow by at most
// a third; the rows below move down by what the rows above grew, and the card is centred in the free
// part of the canvas. The places as built are kept, so a turn back to landscape restores them exactly.
#include <vector>

#include "engine/ui/control.hpp"

class CardFlow {
  public:
    // Lays `layer` out for `free` (the canvas the card may use). The first call for a layer, or one
    // after it gained children, takes the places as built.
    // A card that dims the screen is centred down `free`; a game's banner stands at its top.
    void lay_out(engine::Control& layer, const engine::Rect& free, bool portrait, bool centre);
    // A card taller than the canvas may make its wrapping texts as small as this font size (the
    // least that reads at the window's density) and its grids' cells and tall buttons lower, down to a
    // little over half.
    // No control becomes lower than `least_control` canvas pixels.
    void set_least_sizes(int font, float control) {
        least_font_ = font;
        least_control_ = control;
    }
    // Forgets the layer (it is gone or replaced).
    void forget() {
        layer_ = nullptr;
        built_.clear();
    }

  private:
    struct Built {
        engine::Control* control;
        glm::vec2 position, size;
        bool wrap;
        int font_size;
    };
    void restore() const;
    void take(engine::Control& control);

    engine::Control* layer_ = nullptr;
    size_t children_ = 0;
    int least_font_ = 0;
    float least_control_ = 0.0f;
    std::vector<Built> built_;
};
