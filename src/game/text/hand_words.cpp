// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/text/hand_words.hpp"

#include "engine/text/translation.hpp"

std::string HandWords::say(engine::Hand hand) const {
    return engine::tr(pick(hand));
}
