// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line that speaks of a gesture, in a form for each hand: a pointer or a finger ("Toque…"), the
// keys ("Aperte Enter…") and a pad ("Aperte A…"). Each form is shown translated, and may speak of the
// kitten (a boy's and a girl's form, see pet_text.hpp). A line that names no gesture has one form for all.
#include <string>
#include <string_view>

#include "engine/input/hand.hpp"
#include "game/text/pet_text.hpp"

struct HandWords {
    zuli_text::PetText touch;
    zuli_text::PetText keys;
    zuli_text::PetText pad;

    constexpr HandWords(std::string_view all) : touch(all), keys(all), pad(all) {}    // NOLINT: one for all
    constexpr HandWords(zuli_text::PetText all) : touch(all), keys(all), pad(all) {}  // NOLINT: one for all
    constexpr HandWords(zuli_text::PetText for_touch, zuli_text::PetText for_keys, zuli_text::PetText for_pad)
        : touch(for_touch), keys(for_keys), pad(for_pad) {}

    // The source forms for `hand`, untranslated.
    constexpr const zuli_text::PetText& pick(engine::Hand hand) const {
        switch (hand) {
            case engine::Hand::Keys:
                return keys;
            case engine::Hand::Pad:
                return pad;
            default:
                return touch;
        }
    }
    // The form for `hand`, translated, about the kitten `who`.
    std::string say(engine::Hand hand, const zuli_text::PetWho& who) const;
    constexpr bool same_for_all() const { return touch == keys && touch == pad; }
};
