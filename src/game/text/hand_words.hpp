// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line that speaks of a gesture, in a form for each hand: a pointer or a finger ("Toque…"), the
// keys ("Aperte Enter…") and a pad ("Aperte A…"). Each form is shown translated. A line that names no
// gesture has one form for all.
#include <string>
#include <string_view>

#include "engine/input/hand.hpp"

struct HandWords {
    std::string_view touch;
    std::string_view keys;
    std::string_view pad;

    constexpr HandWords(std::string_view all) : touch(all), keys(all), pad(all) {}  // NOLINT: one for all
    constexpr HandWords(std::string_view for_touch, std::string_view for_keys, std::string_view for_pad)
        : touch(for_touch), keys(for_keys), pad(for_pad) {}

    // The source form for `hand`, untranslated.
    constexpr std::string_view pick(engine::Hand hand) const {
        switch (hand) {
            case engine::Hand::Keys:
                return keys;
            case engine::Hand::Pad:
                return pad;
            default:
                return touch;
        }
    }
    // The form for `hand`, translated.
    std::string say(engine::Hand hand) const;
    constexpr bool same_for_all() const { return touch == keys && touch == pad; }
};
