// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game of pairs: six cards, the pictures under them, the two turned up and the pairs made.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class Label;
}  // namespace engine

struct Pairs {
    std::vector<std::string> pairs_values;  // the picture under each card
    std::vector<engine::Button*> pairs_buttons;
    std::vector<int64_t> pairs_open;     // the cards turned up and not yet resolved
    std::vector<int64_t> pairs_matched;  // the cards of the pairs made
    double pairs_wait = 0.0;             // the look at two turned cards
    int64_t pairs_found = 0;
    engine::Label* game_label = nullptr;  // the table's title

    // Whether card `index` can be turned up now.
    bool can_flip(int64_t index) const;
    bool is_matched(int64_t card) const;
};
