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
// Only the controls in the layer's tree now are ever touched: a place is kept for each, and given back
// only while the control still stands where the last layout left it (one the screen moved or made
// since takes its new place as built). A card that lays itself out for every shape marks its layer
// with `leave_alone` (the naming card, whose letter board and choices need an arrangement of their
// own), and the flow then leaves that layer exactly as the screen placed it.
#include <unordered_map>

#include "engine/ui/control.hpp"

class CardFlow {
  public:
    // The least text that reads and the least control a finger hits, in CSS pixels.
    static constexpr float LEAST_TEXT_CSS = 14.0f;
    static constexpr float LEAST_CONTROL_CSS = 44.0f;

    // Lays `layer` out for `free` (the canvas the card may use). A card that dims the screen is
    // centred down `free`; a game's banner stands at its top.
    void lay_out(engine::Control& layer, const engine::Rect& free, bool portrait, bool centre);
    // A card taller than the canvas may make its wrapping texts as small as this font size (the
    // least that reads at the window's density) and its grids' cells and tall buttons lower, down to a
    // little over half.
    // No control becomes lower than `least_control` canvas pixels.
    void set_least_sizes(int font, float control) {
        least_font_ = font;
        least_control_ = control;
    }
    // Marks `layer` as laid out by its screen: `lay_out` never moves it, in either arrangement.
    static void leave_alone(engine::Control& layer);
    static bool left_alone(const engine::Control& layer);
    // Forgets the places kept (the layer is gone or replaced).
    void forget() { built_.clear(); }

  private:
    struct Built {
        glm::vec2 position, size;  // as the screen built it
        bool wrap = false;
        int font_size = 0;
        glm::vec2 left_position{-1e9f}, left_size{-1e9f};  // where the last layout left it
    };
    // The places of the controls in `control`'s tree now (a screen's own floating layers aside),
    // kept or taken anew, into `now`.
    void take(engine::Control& control, std::unordered_map<engine::Control*, Built>& now);
    void restore() const;
    void remember_left();

    int least_font_ = 0;
    float least_control_ = 0.0f;
    std::unordered_map<engine::Control*, Built> built_;
};
