// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The welcome card a player sees first; "Vamos brincar" goes home (by the naming card the first
// time). A family's kittens show as portraits, each a press away, and "Novo gatinho" names another
// while there is room for one.
#include <vector>

#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

namespace engine {
class Button;
}

class WelcomeScreen : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Welcome;
    static constexpr ScreenTraits TRAITS{
        .room_views = true, .calm = true, .remade_in_language = true, .back_to_room = true};

    using ScreenBase::ScreenBase;
    void open();

    // The kittens' portraits in slot order (none for a kitten alone), and "Novo gatinho" if shown.
    const std::vector<engine::Button*>& portraits() const { return portraits_; }
    engine::Button* new_kitten_button() const { return new_kitten_; }
    engine::Button* play_button() const { return play_; }

  private:
    std::vector<engine::Button*> portraits_;
    engine::Button* new_kitten_ = nullptr;
    engine::Button* play_ = nullptr;
};
