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
    std::string_view caption;  // on the tray's button, shown translated in the context "care"
    Mood mood;
    double seconds;  // how long Nuvi goes on with it
    CareProp prop;
    HandWords line;  // the status line, shown translated (about the kitten, by its name and gender)
    double note;
    CareBurst burst;
    // The bath's words come after the HUD's refresh, so they stand even over a level's news.
    bool line_over_news;
};

inline constexpr double CARE_EFFECT_SECONDS = 3.0;  // the bubble shows the action's icon that long

inline constexpr std::array<CareAction, 5> CARE_ACTIONS{{
    {"bowl", engine::tr_context_noop("care", "Comidinha"), Mood::Eat, 4.0, CareProp::Bowl,
     zuli_text::PetText{engine::tr_context_noop("boy", "Nhac, nhac! Um lanchinho para o {1}."),
                        engine::tr_context_noop("girl", "Nhac, nhac! Um lanchinho para a {1}.")},
     660, CareBurst::Crumbs, false},
    {"heart", engine::tr_context_noop("care", "Carinho"), Mood::Happy, 4.0, CareProp::None,
     engine::tr_noop("Um carinho deixa tudo mais gostoso."), 660, CareBurst::Hearts, false},
    {"moon",
     engine::tr_context_noop("care", "Soninho"),
     Mood::Sleep,
     14.0,
     CareProp::None,
     {{engine::tr_context_noop("boy", "Um soninho tranquilo. Toque nele para acordar."),
       engine::tr_context_noop("girl", "Um soninho tranquilo. Toque nela para acordar.")},
      {engine::tr_context_noop("boy", "Um soninho tranquilo. Aperte Enter nele para acordar."),
       engine::tr_context_noop("girl", "Um soninho tranquilo. Aperte Enter nela para acordar.")},
      {engine::tr_context_noop("boy", "Um soninho tranquilo. Aperte A nele para acordar."),
       engine::tr_context_noop("girl", "Um soninho tranquilo. Aperte A nela para acordar.")}},
     440,
     CareBurst::Snooze,
     false},
    {"ball", engine::tr_context_noop("care", "Brincar"), Mood::Happy, 4.0, CareProp::Ball,
     zuli_text::PetText{engine::tr_context_noop("boy", "{1} adora brincar com você!"),
                        engine::tr_context_noop("girl", "{1} adora brincar com você!")},
     660, CareBurst::Sparks, false},
    {"wash", engine::tr_context_noop("care", "Banho"), Mood::Groom, 4.0, CareProp::Foam,
     zuli_text::PetText{engine::tr_context_noop("boy", "Espuminha e carinho. {1} limpinho!"),
                        engine::tr_context_noop("girl", "Espuminha e carinho. {1} limpinha!")},
     660, CareBurst::Bubbles, true},
}};

// The action of `id`; null for one the game does not offer.
constexpr const CareAction* care_action(std::string_view id) {
    for (const CareAction& action : CARE_ACTIONS)
        if (action.id == id) return &action;
    return nullptr;
}
