// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes given to the loader either fail to parse or load into a record that keeps every
// invariant, and whose data saves and reads back unchanged.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/pet/pet_state.hpp"

using nlohmann::json;

namespace {

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

bool valid_utf8(const std::string& text) {
    return ZuliPetState::clean_utf8(text, SIZE_MAX) == text;
}

void check_invariants(const ZuliPetState& pet) {
    for (double need : {pet.food, pet.energy, pet.joy, pet.cleanliness}) {
        require(need >= 0.0 && need <= 100.0, "a need within 0..100");
    }
    require(pet.room >= 0 && pet.room <= 3, "room within 0..3");
    require(pet.xp >= 0 && pet.xp <= ZuliPetState::XP_CAP, "experience within its cap");
    require(pet.stars >= 0 && pet.affection >= 0, "counts never negative");
    require(pet.traits.size() == 3 && pet.traits.count("curiosity") && pet.traits.count("sociability") &&
                pet.traits.count("playfulness"),
            "exactly the three traits");
    for (const auto& [key, value] : pet.traits) require(value >= 0.0 && value <= 1.0, "a trait within 0..1");
    for (int64_t room : pet.visited) require(room >= 0 && room < 4, "visited rooms in range");
    for (int64_t flower : pet.discoveries) require(flower >= 0 && flower < 6, "flowers in range");
    require(pet.can_wear("scarf", pet.scarf_color), "scarf unlocked");
    require(pet.can_wear("accessory", pet.accessory), "accessory unlocked");
    require(pet.can_wear("theme", pet.theme), "theme unlocked");
    require(valid_utf8(pet.pet_name), "the name is whole UTF-8");
    size_t code_points = 0;
    for (unsigned char c : pet.pet_name) code_points += (c & 0xC0) != 0x80;
    require(code_points <= ZuliPetState::NAME_LIMIT, "the name within 24 characters");
    for (const auto& [key, value] : pet.stats)
        require(value >= 0 && value <= ZuliPetState::XP_CAP, "stats in range");
    require(pet.care_cooldowns.empty(), "loading sets no cooldown");
}

std::string scratch_dir() {
    // tmpfs where there is one: the fsyncs of every save then cost nothing.
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string dir = base + "/petstate-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const std::string dir = scratch_dir();
    const std::string path = dir + "/zuli_save.json";
    std::filesystem::remove(path + ".bak");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    auto parsed = ZuliPetState::read_json(path);
    if (!parsed) return 0;

    // Whatever parses is read by the rules, whether the loader would take the file or not.
    ZuliPetState direct;
    direct.save_enabled = false;
    direct.apply_data(*parsed);
    check_invariants(direct);

    ZuliPetState pet;
    pet.save_path = path;
    pet.load_game();
    check_invariants(pet);
    const json* version =
        parsed->is_object() && parsed->contains("version") ? &(*parsed)["version"] : nullptr;
    bool accepted =
        version && version->is_number() && (version->get<double>() == 1.0 || version->get<double>() == 2.0);
    require(pet.to_data() == (accepted ? direct : ZuliPetState()).to_data(),
            "the loader takes exactly the accepted files, read by the rules");

    // The record's data saves and reads back as it was.
    json data = pet.to_data();
    require(pet.save_game(), "saving a loaded record");
    require(pet.save_warning.empty(), "no warning after a save");
    auto written = ZuliPetState::read_json(path);
    require(written.has_value() && *written == data, "the saved file reads back to the same data");

    // Read again, the data holds still: reading rules settle after one pass.
    ZuliPetState again;
    again.save_path = path;
    again.load_game();
    json settled = data;
    if (settled["stats"].empty()) {
        // a record without stats writes {}, which reads back as the eight counters at 0
        for (const char* key : {"explore", "feed", "heart", "moon", "wash", "ball", "games", "discover"}) {
            settled["stats"][key] = 0;
        }
    }
    require(again.to_data() == settled, "data read back equals the data saved");
    return 0;
}
