// SPDX-License-Identifier: GPL-3.0-or-later
// Experience, quests, levels and the wardrobe's unlocks.
#include <algorithm>

#include "game/pet/pet_state.hpp"

namespace {

// Level needed for index 0, 1, 2 of each kind of cosmetic.
struct Unlock {
    const char* kind;
    std::array<int64_t, 3> levels;
};
constexpr std::array<Unlock, 3> UNLOCKS{{
    {"scarf", {1, 2, 3}},
    {"accessory", {1, 4, 5}},
    {"theme", {1, 3, 5}},
}};

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Adds experience up to the cap, without overflowing on the way.
int64_t add_xp(int64_t xp, int64_t amount) {
    if (amount >= ZuliPetState::XP_CAP - std::min(xp, ZuliPetState::XP_CAP)) return ZuliPetState::XP_CAP;
    return xp + amount;
}

}  // namespace

void ZuliPetState::record(const std::string& event, int64_t amount) {
    stats[event] += 1;
    xp = add_xp(xp, amount);
    check_milestones();
}

void ZuliPetState::check_milestones() {
    // Bonuses are not counted by any quest, so one pass completes everything due.
    for (const Quest& quest : QUESTS) {
        if (contains(milestones, quest.id) || quest_progress(quest.id) < quest.target) continue;
        milestones.push_back(quest.id);
        xp = add_xp(xp, quest.xp);
    }
}

int64_t ZuliPetState::quest_progress(const std::string& id) const {
    if (id == "explore") return static_cast<int64_t>(visited.size());
    if (id == "variety") return static_cast<int64_t>(badges.size());
    if (id == "discover") return static_cast<int64_t>(discoveries.size());
    auto it = stats.find(id);
    return it == stats.end() ? 0 : it->second;
}

int64_t ZuliPetState::level() const {
    int64_t reached = 1;
    for (size_t i = 1; i < LEVELS.size(); ++i) {
        if (xp >= LEVELS[i]) reached = static_cast<int64_t>(i) + 1;
    }
    return reached;
}

double ZuliPetState::level_progress() const {
    int64_t l = level();
    if (l >= static_cast<int64_t>(LEVELS.size())) return 1.0;
    double start = static_cast<double>(LEVELS[l - 1]);
    double span = static_cast<double>(LEVELS[l]) - start;
    return std::clamp((static_cast<double>(xp) - start) / span, 0.0, 1.0);
}

void ZuliPetState::visit(int64_t index) {
    // Only the four rooms of the house can be visited.
    if (index < 0 || index > 3 || contains(visited, index)) return;
    visited.push_back(index);
    record("explore", 3);
}

bool ZuliPetState::discover(int64_t index) {
    if (index < 0 || index >= 6 || contains(discoveries, index)) return false;
    discoveries.push_back(index);
    record("discover", 5);
    save_game();
    return true;
}

bool ZuliPetState::can_wear(const std::string& kind, int64_t index) const {
    if (index < 0 || index > 2) return false;
    for (const Unlock& unlock : UNLOCKS) {
        if (kind == unlock.kind) return level() >= unlock.levels[static_cast<size_t>(index)];
    }
    return false;
}

bool ZuliPetState::equip(const std::string& kind, int64_t index) {
    if (!can_wear(kind, index)) return false;
    if (kind == "scarf") scarf_color = index;
    if (kind == "accessory") accessory = index;
    if (kind == "theme") theme = index;
    save_game();
    return true;
}

void ZuliPetState::reward(const std::string& game) {
    stars += 1;
    joy = std::min(100.0, joy + 22.0);
    // The badge comes first, so the win that brings the third game completes its quest at once.
    if (!contains(badges, game)) badges.push_back(game);
    record("games", 12);
    save_game();
}
