// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pet's whole record: its needs, personality, progress and save settings, with the operations
// that change them. Plain data and logic only, so it can be built and tested without a window.
#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Marks a text the interface shows for the catalogs of the game's languages; the record keeps it in
// Portuguese, and the interface translates it where it shows it.
inline constexpr const char* tr_noop(const char* text) {
    return text;
}

// One entry of the album's quest table.
struct Quest {
    std::string id;
    std::string icon;
    std::string title;
    int64_t target = 0;
    int64_t xp = 0;  // bonus given once, on completion
};

class ZuliPetState {
  public:
    // Experience at which levels 1 to 5 begin.
    static constexpr std::array<int64_t, 5> LEVELS{0, 25, 60, 110, 175};
    static const std::vector<Quest> QUESTS;
    static constexpr int64_t XP_CAP = 1000000;
    static constexpr size_t NAME_LIMIT = 24;  // code points kept of a loaded name
    // Whether the kitten is a boy or a girl (the texts about it agree), and the colour of its fur.
    // The first of each is the kitten every new game starts with.
    static constexpr std::array<std::string_view, 2> GENDERS{"boy", "girl"};
    static constexpr std::array<std::string_view, 5> COATS{"cream", "ginger", "grey", "cocoa", "snow"};

    // The main save file, an absolute path set by the game (zuli_save.json in its per-user data
    // folder). Empty, or relative, is nowhere: saving fails with the warning and loading finds nothing.
    std::string save_path;
    double food = 78.0;
    double energy = 84.0;
    double joy = 76.0;
    int64_t affection = 0;
    int64_t stars = 0;
    int64_t room = 0;
    std::string pet_name = "Nuvi";
    std::string pet_gender = std::string(GENDERS[0]);
    std::string coat = std::string(COATS[0]);
    std::map<std::string, double> traits{{"curiosity", 0.82}, {"sociability", 0.74}, {"playfulness", 0.9}};
    std::vector<std::string> badges;
    bool sound = true;
    bool save_enabled = true;
    std::string save_warning;
    double cleanliness = 82.0;
    int64_t xp = 0;
    std::map<std::string, int64_t> stats;
    std::vector<int64_t> visited;
    std::vector<int64_t> discoveries;
    std::vector<std::string> milestones;
    int64_t scarf_color = 0;
    int64_t accessory = 0;
    int64_t theme = 0;
    std::map<std::string, double> care_cooldowns;

    // Needs and care.
    void tick(double delta);
    std::string need() const;
    // `roll` is a uniform draw in 0..1 made by the caller, which keeps the choice testable.
    std::string choose_activity(double roll) const;
    void care(const std::string& action);

    // Experience, quests and unlocks.
    void record(const std::string& event, int64_t amount);
    int64_t level() const;
    double level_progress() const;
    void visit(int64_t index);
    bool discover(int64_t index);
    int64_t quest_progress(const std::string& id) const;
    void check_milestones();
    bool can_wear(const std::string& kind, int64_t index) const;
    bool equip(const std::string& kind, int64_t index);
    void reward(const std::string& game);

    // The save file.
    nlohmann::json to_data() const;
    void apply_data(const nlohmann::json& data);
    static double safe_number(const nlohmann::json& value, double fallback, double low, double high);
    static std::vector<int64_t> valid_indices(const nlohmann::json& value, int64_t count);
    static std::optional<nlohmann::json> read_json(const std::string& path);
    bool save_game();
    // True when a file (the main one or its backup) was read into the record.
    bool load_game();

    // `text` with every invalid UTF-8 sequence replaced by U+FFFD, cut after `limit` code points.
    static std::string clean_utf8(std::string_view text, size_t limit);
};

// Inline, so it is ready before any record another file builds at start-up.
inline const std::vector<Quest> ZuliPetState::QUESTS{
    {"explore", "home", tr_noop("Conhecer a casa"), 4, 10},
    {"feed", "bowl", tr_noop("Três lanchinhos"), 3, 10},
    {"heart", "heart", tr_noop("Carinho de sobra"), 3, 10},
    {"variety", "cards", tr_noop("Brincar de tudo"), 3, 20},
    {"discover", "spark", tr_noop("Flores escondidas"), 6, 25},
    {"games", "star", tr_noop("Seis aventuras"), 6, 20},
};
