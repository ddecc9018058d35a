// SPDX-License-Identifier: GPL-3.0-or-later
// The family's kittens: the naming card and what it keeps, the kitten chosen on the welcome, and a
// kitten removed from the grown-ups' page. Each kitten is its own save file (ZuliKittenShelf), read
// and written by the same careful rules as the first one's.
#include <algorithm>

#include "engine/ui/label.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/pet/kitten_shelf.hpp"
#include "game/world/connected_house.hpp"

Family ZuliMain::family() const {
    Family family;
    family.playing = slot_;
    const Family::Kitten playing{slot_, state_.pet_name, state_.pet_gender, state_.coat};
    if (family_file_.empty()) {
        family.kittens.push_back(playing);
        return family;
    }
    const ZuliKittenShelf shelf(family_file_);
    for (const ZuliKittenShelf::Kitten& kitten : shelf.kittens())
        if (kitten.slot != slot_)
            family.kittens.push_back({kitten.slot, kitten.name, kitten.gender, kitten.coat});
    // The one playing as it is now, written or not yet.
    family.kittens.push_back(playing);
    std::sort(family.kittens.begin(), family.kittens.end(),
              [](const Family::Kitten& a, const Family::Kitten& b) { return a.slot < b.slot; });
    family.room_for_more = !first_start_ && family.kittens.size() < ZuliKittenShelf::MAX_KITTENS;
    return family;
}

void ZuliMain::open_naming(bool new_kitten) {
    NamingScreen& naming = enter<NamingScreen>();
    in_screen([&] { naming.open(new_kitten); });
}

void ZuliMain::do_name_kitten(const ask::NameKitten& named) {
    if (named.new_kitten) {
        if (family_file_.empty()) return;
        save();  // the kitten playing now keeps its progress
        ZuliKittenShelf shelf(family_file_);
        const std::optional<size_t> slot = shelf.add(named.name, named.gender, named.coat);
        if (!slot) {
            state_.save_warning = shelf.warning;  // shown on the status line; nothing else changed
            do_leave_game();
            return;
        }
        ZuliPetState next = shelf.open(*slot);
        next.save_enabled = state_.save_enabled;
        state_ = std::move(next);
        slot_ = *slot;
        wear_record();
    } else {
        const bool renamed = named.name != state_.pet_name || named.gender != state_.pet_gender;
        state_.pet_name = named.name;
        state_.pet_gender = named.gender;
        state_.coat = named.coat;
        if (renamed) remake_hud();  // its texts carry the name
    }
    first_start_ = false;
    do_leave_game();  // dressed in the record's coat, and saved
}

void ZuliMain::do_play_kitten(size_t slot) {
    if (slot != slot_) {
        if (family_file_.empty()) return;
        const ZuliKittenShelf shelf(family_file_);
        if (!shelf.occupied(slot)) return;
        save();  // the kitten playing now keeps its progress
        ZuliPetState next = shelf.open(slot);
        next.save_enabled = state_.save_enabled;
        state_ = std::move(next);
        slot_ = slot;
        wear_record();
    }
    do_leave_game();
}

void ZuliMain::do_remove_kitten() {
    if (family_file_.empty()) return;
    ZuliKittenShelf shelf(family_file_);
    if (family().kittens.size() < 2) return;  // the last kitten stays: the game always has one
    if (shelf.occupied(slot_) && !shelf.remove(slot_)) return;
    const std::vector<ZuliKittenShelf::Kitten> left = shelf.kittens();
    if (left.empty()) return;
    // Nothing of the kitten set aside is written again: the first one left plays now.
    ZuliPetState next = shelf.open(left.front().slot);
    next.save_enabled = state_.save_enabled;
    state_ = std::move(next);
    slot_ = left.front().slot;
    wear_record();
    WelcomeScreen& welcome = enter<WelcomeScreen>();
    in_screen([&] { welcome.open(); });
}

void ZuliMain::wear_record() {
    pet_->set_coat(state_.coat);
    pet_->set_look(state_.scarf_color, state_.accessory);
    house_->set_theme(state_.theme);
    pet_->position = ZuliConnectedHouse::room_spawn(state_.room);
    home_.begin_in(std::clamp<int64_t>(state_.room, 0, 3));
    hud_.level_seen = state_.level();
    remake_hud();
}

// --- The commands, each one request ----------------------------------------------------------

void ZuliMain::begin_play() {
    submit(ask::BeginPlay{});
}
void ZuliMain::show_naming(bool new_kitten) {
    submit(ask::OpenNaming{new_kitten});
}
void ZuliMain::name_kitten(const std::string& name, const std::string& gender, const std::string& coat) {
    const NamingScreen* naming = std::get_if<NamingScreen>(&screen_);
    submit(ask::NameKitten{name, gender, coat, naming && naming->for_new_kitten()});
}
void ZuliMain::play_kitten(size_t slot) {
    submit(ask::PlayKitten{slot});
}
void ZuliMain::remove_kitten() {
    submit(ask::RemoveKitten{});
}
