// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/text/hand_words.hpp"

// Picks the hand's source form, then tr_pet translates it for `who`.
std::string HandWords::say(engine::Hand hand, const zuli_text::PetWho& who) const {
    return zuli_text::tr_pet(who, pick(hand));
}
