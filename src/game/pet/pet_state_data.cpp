// SPDX-License-Identifier: GPL-3.0-or-later
// The record as file data, and the field-by-field rules that read it back.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/pet/pet_state.hpp"

using nlohmann::json;

namespace {

const std::array<const char*, 3> TRAIT_KEYS{"curiosity", "sociability", "playfulness"};
const std::array<const char*, 3> GAME_IDS{"hide", "bubbles", "memory"};
const std::array<const char*, 8> STAT_KEYS{"explore", "feed", "heart", "moon",
                                           "wash",    "ball", "games", "discover"};

// The member `key` of `data`, or null when `data` is no object or lacks it.
const json& member(const json& data, const char* key) {
    static const json missing;
    if (!data.is_object()) return missing;
    auto it = data.find(key);
    return it == data.end() ? missing : *it;
}

int64_t whole(const json& value, double fallback, double low, double high) {
    return static_cast<int64_t>(std::trunc(ZuliPetState::safe_number(value, fallback, low, high)));
}

bool is_string(const json& value, const char* text) {
    return value.is_string() && value.get_ref<const std::string&>() == text;
}

// Whether `value` is a string equal to one of `ids`.
template <size_t N>
bool one_of(const json& value, const std::array<std::string_view, N>& ids) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    return std::find(ids.begin(), ids.end(), text) != ids.end();
}

// Code point length of a UTF-8 sequence starting with `lead`, and the range its second byte
// must lie in (this rules out overlong forms, surrogates and values past U+10FFFF).
struct Lead {
    size_t length;
    unsigned char low;
    unsigned char high;
};
Lead lead_of(unsigned char c) {
    if (c < 0x80) return {1, 0, 0};
    if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF};
    if (c == 0xED) return {3, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF) return {3, 0x80, 0xBF};
    if (c == 0xF0) return {4, 0x90, 0xBF};
    if (c >= 0xF1 && c <= 0xF3) return {4, 0x80, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

std::string ZuliPetState::clean_utf8(std::string_view text, size_t limit) {
    static constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
    std::string out;
    size_t i = 0;
    for (size_t kept = 0; i < text.size() && kept < limit; ++kept) {
        auto c = static_cast<unsigned char>(text[i]);
        Lead lead = lead_of(c);
        size_t n = 1;  // bytes of this sequence that are well formed so far
        if (lead.length > 1) {
            for (; n < lead.length && i + n < text.size(); ++n) {
                auto next = static_cast<unsigned char>(text[i + n]);
                bool fits = n == 1 ? next >= lead.low && next <= lead.high : next >= 0x80 && next <= 0xBF;
                if (!fits) break;
            }
        }
        if (lead.length != 0 && n == lead.length) {
            out.append(text.substr(i, n));
        } else {
            out.append(REPLACEMENT);  // one replacement per broken sequence
        }
        i += n;
    }
    return out;
}

double ZuliPetState::safe_number(const json& value, double fallback, double low, double high) {
    if (!value.is_number()) return fallback;
    double number = value.get<double>();
    if (!std::isfinite(number)) return fallback;
    return std::clamp(number, low, high);
}

std::vector<int64_t> ZuliPetState::valid_indices(const json& value, int64_t count) {
    std::vector<int64_t> indices;
    if (!value.is_array()) return indices;
    for (const json& element : value) {
        if (!element.is_number()) continue;
        double number = element.get<double>();
        if (!std::isfinite(number) || number < 0.0 || number >= static_cast<double>(count)) continue;
        if (number != std::trunc(number)) continue;
        auto index = static_cast<int64_t>(number);
        if (std::find(indices.begin(), indices.end(), index) == indices.end()) indices.push_back(index);
    }
    return indices;
}

json ZuliPetState::to_data() const {
    json data = json::object();
    data["version"] = 2;
    data["food"] = food;
    data["energy"] = energy;
    data["joy"] = joy;
    data["affection"] = affection;
    data["stars"] = stars;
    data["room"] = room;
    data["pet_name"] = pet_name;
    data["pet_gender"] = pet_gender;
    data["coat"] = coat;
    data["traits"] = traits;
    data["badges"] = badges;
    data["sound"] = sound;
    data["cleanliness"] = cleanliness;
    data["xp"] = xp;
    data["stats"] = stats;
    data["visited"] = visited;
    data["discoveries"] = discoveries;
    data["milestones"] = milestones;
    data["scarf_color"] = scarf_color;
    data["accessory"] = accessory;
    data["theme"] = theme;
    return data;
}

void ZuliPetState::apply_data(const json& data) {
    food = safe_number(member(data, "food"), 78.0, 0.0, 100.0);
    energy = safe_number(member(data, "energy"), 84.0, 0.0, 100.0);
    joy = safe_number(member(data, "joy"), 76.0, 0.0, 100.0);
    affection = whole(member(data, "affection"), 0.0, 0.0, XP_CAP);
    stars = whole(member(data, "stars"), 0.0, 0.0, XP_CAP);
    room = whole(member(data, "room"), 0.0, 0.0, 3.0);

    const json& name = member(data, "pet_name");
    // Invalid UTF-8 is replaced here, so a later save can always write the name.
    if (name.is_string()) pet_name = clean_utf8(name.get_ref<const std::string&>(), NAME_LIMIT);

    // A gender or coat the game does not offer leaves the one the record had.
    const json& gender = member(data, "pet_gender");
    if (one_of(gender, GENDERS)) pet_gender = gender.get<std::string>();
    const json& coat_value = member(data, "coat");
    if (one_of(coat_value, COATS)) coat = coat_value.get<std::string>();

    const json& sound_value = member(data, "sound");
    if (sound_value.is_boolean()) sound = sound_value.get<bool>();

    const json& trait_values = member(data, "traits");
    if (trait_values.is_object()) {
        for (const char* key : TRAIT_KEYS)
            traits[key] = safe_number(member(trait_values, key), traits[key], 0.0, 1.0);
    }

    badges.clear();
    const json& badge_values = member(data, "badges");
    if (badge_values.is_array()) {
        for (const json& element : badge_values) {
            for (const char* game : GAME_IDS) {
                if (is_string(element, game) &&
                    std::find(badges.begin(), badges.end(), game) == badges.end()) {
                    badges.emplace_back(game);
                }
            }
        }
    }

    cleanliness = safe_number(member(data, "cleanliness"), 82.0, 0.0, 100.0);
    // An older file without experience counts every star won as one game's worth; the cap keeps
    // the fallback inside the range every later reading accepts.
    xp = whole(member(data, "xp"), static_cast<double>(std::min(XP_CAP, 12 * stars)), 0.0, XP_CAP);

    stats.clear();
    const json& stat_values = member(data, "stats");
    if (stat_values.is_object()) {
        for (const char* key : STAT_KEYS) stats[key] = whole(member(stat_values, key), 0.0, 0.0, XP_CAP);
    }

    visited = valid_indices(member(data, "visited"), 4);
    discoveries = valid_indices(member(data, "discoveries"), 6);

    milestones.clear();
    const json& milestone_values = member(data, "milestones");
    if (milestone_values.is_array()) {
        for (const Quest& quest : QUESTS) {
            bool listed =
                std::any_of(milestone_values.begin(), milestone_values.end(),
                            [&](const json& element) { return is_string(element, quest.id.c_str()); });
            if (listed) milestones.push_back(quest.id);
        }
    }

    scarf_color = whole(member(data, "scarf_color"), 0.0, 0.0, 2.0);
    accessory = whole(member(data, "accessory"), 0.0, 0.0, 2.0);
    theme = whole(member(data, "theme"), 0.0, 0.0, 2.0);
    // Nothing is worn that the level just read does not unlock.
    if (!can_wear("scarf", scarf_color)) scarf_color = 0;
    if (!can_wear("accessory", accessory)) accessory = 0;
    if (!can_wear("theme", theme)) theme = 0;
}
