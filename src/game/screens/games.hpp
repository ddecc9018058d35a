// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mini-games as the menu offers them, in its order: a new game is one more row here.
#include <array>
#include <string_view>

#include "engine/text/translation.hpp"
#include "game/screens/mode.hpp"

struct GameEntry {
    Mode mode;
    const char* icon;
    std::string_view caption;  // shown translated
};

inline constexpr std::array<GameEntry, 3> GAMES{{
    {Mode::Hide, "eye", engine::tr_noop("Cadê o Nuvi?")},
    {Mode::Bubbles, "bubbles", engine::tr_noop("Bolhas mágicas")},
    {Mode::Pairs, "cards", engine::tr_noop("Pares fofinhos")},
}};
