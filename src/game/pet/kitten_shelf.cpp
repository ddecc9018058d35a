// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/pet/kitten_shelf.hpp"

#include <nlohmann/json.hpp>

#include "engine/files/private_files.hpp"

namespace {

// More kittens than this removed from one slot is not something a family does by hand.
constexpr int MAX_REMOVALS = 999;

bool named(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

std::filesystem::path ZuliKittenShelf::file_of(size_t slot) const {
    if (slot == 0) return first_file_;
    const std::string name =
        first_file_.stem().string() + "_" + std::to_string(slot + 1) + first_file_.extension().string();
    return first_file_.parent_path() / name;
}

bool ZuliKittenShelf::occupied(size_t slot) const {
    if (slot >= MAX_KITTENS) return false;
    ZuliPetState probe;
    probe.save_path = file_of(slot).string();
    return probe.load_game();
}

std::vector<ZuliKittenShelf::Kitten> ZuliKittenShelf::kittens() const {
    std::vector<Kitten> out;
    for (size_t slot = 0; slot < MAX_KITTENS; ++slot) {
        ZuliPetState pet;
        pet.save_path = file_of(slot).string();
        if (pet.load_game()) out.push_back({slot, pet.pet_name, pet.pet_gender, pet.coat});
    }
    return out;
}

std::optional<size_t> ZuliKittenShelf::free_slot() const {
    for (size_t slot = 0; slot < MAX_KITTENS; ++slot)
        if (!occupied(slot)) return slot;
    return std::nullopt;
}

ZuliPetState ZuliKittenShelf::open(size_t slot) const {
    ZuliPetState pet;
    pet.save_path = file_of(slot).string();
    pet.load_game();
    return pet;
}

std::optional<size_t> ZuliKittenShelf::add(const std::string& name, const std::string& gender,
                                           const std::string& coat) {
    const std::optional<size_t> slot = free_slot();
    if (!slot) return std::nullopt;
    // Files there that no longer read are kept aside, not written over.
    if (!move_aside(*slot)) {
        warning = tr_noop("Não foi possível salvar neste computador.");
        return std::nullopt;
    }
    ZuliPetState pet;
    pet.save_path = file_of(*slot).string();
    // The three members through the save's own rules; every other field stays a new game's.
    pet.apply_data(nlohmann::json{{"pet_name", name}, {"pet_gender", gender}, {"coat", coat}});
    if (!pet.save_game()) {
        warning = pet.save_warning;
        return std::nullopt;
    }
    warning.clear();
    return slot;
}

bool ZuliKittenShelf::remove(size_t slot) {
    return occupied(slot) && move_aside(slot);
}

bool ZuliKittenShelf::move_aside(size_t slot) {
    const std::filesystem::path file = file_of(slot);
    const std::filesystem::path backup = file.string() + ".bak";
    for (int n = 1; n <= MAX_REMOVALS; ++n) {
        const std::string suffix = ".removed-" + std::to_string(n);
        const std::filesystem::path file_aside = file.string() + suffix;
        const std::filesystem::path backup_aside = backup.string() + suffix;
        if (named(file_aside) || named(backup_aside)) continue;
        // The backup first: were the main file moved and the backup not, the backup would bring
        // the kitten back on the next start.
        if (named(backup) && !engine::rename_without_replacing(backup, backup_aside)) return false;
        if (named(file) && !engine::rename_without_replacing(file, file_aside)) return false;
        return true;
    }
    return false;
}
