// SPDX-License-Identifier: GPL-3.0-or-later
// The mini-games' shared frame: starting a game and the one reward of a win, whose celebration
// follows.
#include "engine/ui/panel.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

void ZuliMain::do_start_game(Mode game) {
    // Whatever the mode asked for, the kitten stops walking.
    stop_walk();
    if (!is_game(game)) return;

    home_.clear_care_prop();
    pet_->mood = Mood::Idle;
    with_screen_of(game, [this]<typename Game>(Game*) {
        if constexpr (Game::TRAITS.game) {
            Game& started = enter<Game>();
            hud_.need_bubble->set_visible(false);
            in_screen([&] { started.open(); });
        }
    });
}

void ZuliMain::do_finish_game(Mode game) {
    state_.reward(std::string(mode_text(game)));
    Celebration& party = enter<Celebration>();
    pet_->visible = true;
    pet_->scale = glm::vec3(1.0f);
    pet_->mood = Mood::Happy;
    pet_->position = ZuliConnectedHouse::room_spawn(home_.life().pet_room);
    in_screen([&] { party.open(game); });
}
