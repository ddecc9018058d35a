// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/sound_player.hpp"

// Every sound of the game is one short sine note with a quick swell and a soft decay, computed when
// the event happens and played on the game's single voice.
class ZuliTones {
  public:
    static constexpr int NOTE_SAMPLES = 5512;
    static constexpr int SAMPLE_RATE = engine::SoundPlayer::SAMPLE_RATE;
    static constexpr double VOLUME_DB = -17.0;

    // The samples of one note of the given frequency in hertz.
    static std::vector<std::int16_t> build_note(double frequency);

    // Makes its own player at the game's volume.
    ZuliTones();
    explicit ZuliTones(std::unique_ptr<engine::SoundPlayer> player);

    // Silent, computing nothing, while the sound is off or in a self-check run; otherwise the note
    // replaces whatever was playing. Returns whether a note was built and handed to the player.
    bool play_note(double frequency, bool sound_on, bool test_mode);
    // Cuts off the note that is playing; nothing restarts it.
    void stop();
    // How loud, in percent of the game's volume: the player's decibels follow, and at 0 no note is
    // built or played at all.
    void set_volume_percent(int percent);
    int volume_percent() const { return volume_percent_; }

    engine::SoundPlayer& player() { return *player_; }
    const engine::SoundPlayer& player() const { return *player_; }
    // How many notes have been computed so far.
    std::int64_t notes_built() const { return notes_built_; }

  private:
    std::unique_ptr<engine::SoundPlayer> player_;
    std::int64_t notes_built_ = 0;
    int volume_percent_ = 100;
};
