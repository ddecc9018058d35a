// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The family's kittens, up to four, each with its own save file in the one data folder. The first
// kitten's is the save the game always had (zuli_save.json), read and written as ever; the others lie
// beside it as zuli_save_2.json to zuli_save_4.json. Each is a ZuliPetState save with its own .tmp
// and .bak, written and read by the same careful rules, so a crash while one kitten is saved touches
// no other. Removing a kitten moves its files aside under names that never replace anything: a
// kitten removed by mistake can still be brought back by hand.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/pet/pet_state.hpp"

class ZuliKittenShelf {
  public:
    static constexpr size_t MAX_KITTENS = 4;

    // A kitten as the welcome's portraits show it.
    struct Kitten {
        size_t slot = 0;
        std::string name;
        std::string gender;
        std::string coat;
    };

    // `first_file` is the first kitten's save file (an absolute path); the others sit beside it.
    explicit ZuliKittenShelf(std::filesystem::path first_file) : first_file_(std::move(first_file)) {}

    // The save file of `slot` (0 to MAX_KITTENS − 1): the first file itself, then <stem>_2<ext>...
    std::filesystem::path file_of(size_t slot) const;
    // A kitten lives in `slot`: its file or, failing that, its backup holds a record the game reads.
    bool occupied(size_t slot) const;
    // The kittens that live here, in slot order.
    std::vector<Kitten> kittens() const;
    // The first slot without a kitten, nothing when all four have one.
    std::optional<size_t> free_slot() const;

    // The record of `slot`, read from its file (or its backup), and saving to that file. A slot
    // without a kitten gives a new game's record.
    ZuliPetState open(size_t slot) const;
    // A new kitten with this name, gender and coat (each by the save's own reading rules: the name
    // cut to 24 code points, a gender or coat not offered gives the first one), its other fields a
    // new game's, saved in the first free slot; files left there that no longer read are first set
    // aside as remove() does. Nothing when four kittens live here already or the save failed (the
    // record's warning is then in `warning`).
    std::optional<size_t> add(const std::string& name, const std::string& gender, const std::string& coat);
    // Moves the save of `slot` and its backup aside, as <file>.removed-N and <file>.bak.removed-N
    // with the first N that names no file yet; nothing is deleted or replaced. False when the slot
    // holds no kitten or a file could not be moved.
    bool remove(size_t slot);

    std::string warning;  // why the last add failed

  private:
    // Renames whatever save and backup `slot` has to the first free .removed-N pair.
    bool move_aside(size_t slot);

    std::filesystem::path first_file_;
};
