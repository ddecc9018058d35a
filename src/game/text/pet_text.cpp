// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/text/pet_text.hpp"

#include <vector>

#include "engine/text/translation.hpp"
#include "game/pet/pet_state.hpp"

namespace zuli_text {

// The contexts are the record's own genders, its first (a new kitten's) the boy.
static_assert(ZuliPetState::GENDERS[0] == BOY && ZuliPetState::GENDERS[1] == GIRL);

PetWho who_is(const ZuliPetState& pet) {
    return {pet.pet_name, pet.pet_gender};
}

std::string tr_pet_values(const PetWho& who, const PetText& text, std::span<const std::string> values) {
    if (!text.about_pet()) return engine::fill_text(engine::tr(text.boy), values);
    const bool girl = who.gender == GIRL;
    const std::string pattern = engine::tr_context(girl ? GIRL : BOY, girl ? text.girl : text.boy);
    std::vector<std::string> all{std::string(who.name)};
    all.insert(all.end(), values.begin(), values.end());
    return engine::fill_text(pattern, all);
}

}  // namespace zuli_text
