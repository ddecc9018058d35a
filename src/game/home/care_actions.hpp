// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five care actions, one row each: what the HUD's tray offers, how Nuvi takes it and how the
// game answers. The id is also the action's icon, the picture its bubble shows for a while, and its
// name in the pet's record.
#include <array>
#include <string_view>

#include "engine/text/translation.hpp"
#include "game/kitten/mood.hpp"
#include "game/text/hand_words.hpp"

enum class CareProp { None, Bowl, Ball, Foam };
// The little burst that answers it about the kitten.
enum class CareBurst { Hearts, Crumbs, Snooze, Sparks, Bubbles };

struct CareAction {
    std::string_view id;
    std::string_view caption;  // on the tray's button, shown translated
    Mood mood;
    double seconds;  // how long Nuvi goes on with it
    CareProp prop;
    HandWords line;  // the status line, shown translated
    double note;
    CareBurst burst;
    // The bath's words come after the HUD's refresh, so they stand even over a level's news.
    bool line_over_news;
};

inline constexpr double CARE_EFFECT_SECONDS = 3.0;  // the bubble shows the action's icon that long

inline constexpr std::array<CareAction, 5> CARE_ACTIONS{{
    {"bowl", engine::tr_noop("Comidinha"), Mood::Eat, 4.0, CareProp::Bowl,
     engine::tr_noop("Nhac, nhac! Um lanchinho para o Nuvi."), 660, CareBurst::Crumbs, false},
    {"heart", engine::tr_noop("Carinho"), Mood::Happy, 4.0, CareProp::None,
     engine::tr_noop("Um carinho deixa tudo mais gostoso."), 660, CareBurst::Hearts, false},
    {"moon",
     engine::tr_noop("Soninho"),
     Mood::Sleep,
     14.0,
     CareProp::None,
     {engine::tr_noop("Um soninho tranquilo. Toque nele para acordar."),
      engine::tr_noop("Um soninho tranquilo. Aperte Enter nele para acordar."),
      engine::tr_noop("Um soninho tranquilo. Aperte A nele para acordar.")},
     440,
     CareBurst::Snooze,
     false},
    {"ball", engine::tr_noop("Brincar"), Mood::Happy, 4.0, CareProp::Ball,
     engine::tr_noop("Nuvi adora brincar com você!"), 660, CareBurst::Sparks, false},
    {"wash", engine::tr_noop("Banho"), Mood::Groom, 4.0, CareProp::Foam,
     engine::tr_noop("Espuminha e carinho. Nuvi limpinho!"), 660, CareBurst::Bubbles, true},
}};

// The action of `id`; null for one the game does not offer.
constexpr const CareAction* care_action(std::string_view id) {
    for (const CareAction& action : CARE_ACTIONS)
        if (action.id == id) return &action;
    return nullptr;
}
