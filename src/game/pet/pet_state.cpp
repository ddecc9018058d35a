// SPDX-License-Identifier: GPL-3.0-or-later
// Needs, the pet's own choice of activity, and care.
#include "game/pet/pet_state.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double FOOD_LOSS = 0.045;
constexpr double ENERGY_LOSS = 0.027;
constexpr double JOY_LOSS = 0.034;
constexpr double CLEANLINESS_LOSS = 0.025;
constexpr double CARE_COOLDOWN = 40.0;
constexpr int64_t CARE_XP = 3;

double fall(double value, double loss) {
    return std::max(0.0, value - loss);
}
double rise(double value, double gain) {
    return std::min(100.0, value + gain);
}

}  // namespace

void ZuliPetState::tick(double delta) {
    // Time never runs backwards for the pet, whatever the caller's clock did.
    if (!(delta > 0.0)) return;
    food = fall(food, FOOD_LOSS * delta);
    energy = fall(energy, ENERGY_LOSS * delta);
    joy = fall(joy, JOY_LOSS * delta);
    cleanliness = fall(cleanliness, CLEANLINESS_LOSS * delta);
    for (auto& [action, left] : care_cooldowns) left = std::max(0.0, left - delta);
}

std::string ZuliPetState::need() const {
    if (energy < 32.0) return "moon";
    if (food < 40.0) return "bowl";
    if (cleanliness < 40.0) return "wash";
    if (joy < 42.0) return "ball";
    return "heart";
}

std::string ZuliPetState::choose_activity(double roll) const {
    // A tired pet sleeps a little later than its bubble starts asking for rest.
    if (energy < 25.0) return "sleep";
    if (food < 40.0) return "hungry";
    auto weight = [this](const char* name) {
        auto it = traits.find(name);
        double value = it == traits.end() ? 0.0 : it->second;
        return std::isfinite(value) ? std::max(0.01, value) : 0.01;
    };
    double c = weight("curiosity");
    double s = weight("sociability");
    double p = weight("playfulness");
    if (!(roll >= 0.0)) roll = 0.0;  // also a NaN roll
    double choice = std::min(roll, 0.9999) * (c + s + p);
    if (choice < c) return "explore";
    if (choice < c + s) return "attention";
    return "play";
}

void ZuliPetState::care(const std::string& action) {
    std::string key;
    if (action == "bowl") {
        food = rise(food, 28.0);
        key = "feed";
    } else if (action == "heart") {
        joy = rise(joy, 16.0);
        affection += 1;
        key = "heart";
    } else if (action == "ball") {
        joy = rise(joy, 22.0);
        energy = fall(energy, 3.0);
        key = "ball";
    } else if (action == "moon") {
        key = "moon";  // the rest itself comes from the sleep that follows
    } else if (action == "wash") {
        cleanliness = rise(cleanliness, 35.0);
        key = "wash";
    } else {
        return;
    }
    // The effect always applies; only the experience waits for the cooldown.
    auto it = care_cooldowns.find(action);
    if (it != care_cooldowns.end() && it->second > 0.0) return;
    care_cooldowns[action] = CARE_COOLDOWN;
    record(key, CARE_XP);
}
