// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mini-games as the menu offers them, in its order: a new game is one more row here.
#include <array>
#include <string_view>

#include "engine/text/translation.hpp"
#include "game/screens/mode.hpp"
#include "game/text/pet_text.hpp"

struct GameEntry {
    Mode mode;
    const char* icon;
    zuli_text::PetText caption;  // shown translated, about the kitten by its name and gender
};

// Hide-and-seek's name, on the menu and over the game.
inline constexpr zuli_text::PetText HIDE_AND_SEEK{engine::tr_context_noop("boy", "Cadê o {1}?"),
                                                  engine::tr_context_noop("girl", "Cadê a {1}?")};

inline constexpr std::array<GameEntry, 3> GAMES{{
    {Mode::Hide, "eye", HIDE_AND_SEEK},
    {Mode::Bubbles, "bubbles", engine::tr_noop("Bolhas mágicas")},
    {Mode::Pairs, "cards", engine::tr_noop("Pares fofinhos")},
}};
