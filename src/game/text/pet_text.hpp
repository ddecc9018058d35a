// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts about the kitten. Each has a boy's and a girl's source form, each marked in the context of
// its gender ("boy", "girl": the genders the pet's record keeps), so that every catalog agrees with
// the kitten in its own words: "o Nuvi" / "a Mia", "he" / "she", "el gatito" / "la gatita". The
// kitten's name is "{1}" in both forms (a translation may move it), and any other value follows as
// "{2}", "{3}"... A text that speaks of no kitten has one form, translated as it is.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/text_format.hpp"

class ZuliPetState;

namespace zuli_text {

inline constexpr std::string_view BOY = "boy";
inline constexpr std::string_view GIRL = "girl";

// Whom a text speaks of: the kitten's name and gender, as its record keeps them.
struct PetWho {
    std::string_view name;
    std::string_view gender;
};
PetWho who_is(const ZuliPetState& pet);

// A source text shown translated: one for all, or a text about the kitten in its two forms,
//   {engine::tr_context_noop("boy", "Cadê o {1}?"), engine::tr_context_noop("girl", "Cadê a {1}?")}
// (the contexts written out where the texts are, so that the extraction finds them).
struct PetText {
    std::string_view boy;                                  // the one form of a text that names no kitten
    std::string_view girl;                                 // empty then
    constexpr PetText(std::string_view all) : boy(all) {}  // NOLINT: a plain text converts
    constexpr PetText(std::string_view for_boy, std::string_view for_girl) : boy(for_boy), girl(for_girl) {}
    constexpr bool about_pet() const { return !girl.empty(); }
    constexpr bool operator==(const PetText&) const = default;
};

// `text` in the current language for `who`: about the kitten, the form and context of its gender
// (any gender but "girl" is spoken of as a boy) with the name as {1} and `values` from {2}; a text
// that names no kitten takes `values` from {1}.
std::string tr_pet_values(const PetWho& who, const PetText& text, std::span<const std::string> values);

template <typename... Values>
std::string tr_pet(const PetWho& who, const PetText& text, const Values&... values) {
    const std::array<std::string, sizeof...(Values)> texts{engine::as_text(values)...};
    return tr_pet_values(who, text, texts);
}

}  // namespace zuli_text
