// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game of pairs: six cards, the pictures under them, the two turned up and the pairs made.
#include <cstdint>
#include <string>
#include <vector>

#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

namespace engine {
class Button;
class Label;
}  // namespace engine

class Pairs : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Pairs;
    static constexpr ScreenTraits TRAITS{.starts_games = true, .game = true};

    using ScreenBase::ScreenBase;
    void open();
    void update(double dt);
    // Turns card `index` up, where it can be.
    void flip(int64_t index);

    // Whether card `index` can be turned up now.
    bool can_flip(int64_t index) const;
    bool is_matched(int64_t card) const;
    const std::vector<std::string>& pairs_values() const { return pairs_values_; }
    const std::vector<engine::Button*>& pairs_buttons() const { return pairs_buttons_; }
    const std::vector<int64_t>& pairs_open() const { return pairs_open_; }
    const std::vector<int64_t>& pairs_matched() const { return pairs_matched_; }
    double pairs_wait() const { return pairs_wait_; }
    int64_t pairs_found() const { return pairs_found_; }
    const engine::Label* game_label() const { return game_label_; }

  private:
    void set_card_icon(int64_t index, const std::string& id);
    void resolve();
    void keep_card_focus();

    std::vector<std::string> pairs_values_;  // the picture under each card
    std::vector<engine::Button*> pairs_buttons_;
    std::vector<int64_t> pairs_open_;     // the cards turned up and not yet resolved
    std::vector<int64_t> pairs_matched_;  // the cards of the pairs made
    double pairs_wait_ = 0.0;             // the look at two turned cards
    int64_t pairs_found_ = 0;
    engine::Label* game_label_ = nullptr;  // the table's title
};
