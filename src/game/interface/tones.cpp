// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/interface/tones.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

std::vector<std::int16_t> ZuliTones::build_note(double frequency) {
    std::vector<std::int16_t> samples(NOTE_SAMPLES);
    for (int i = 0; i < NOTE_SAMPLES; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        // A linear swell over the first 1/60 s under an exponential decay.
        double envelope = std::min(1.0, 60.0 * t) * std::exp(-18.0 * t);
        // The factor 0.35 keeps the peak below 11469 of the 32767 a sample can hold, so the cast
        // cannot overflow.
        double value = std::sin(2.0 * std::numbers::pi * frequency * t) * envelope * 0.35;
        // The cast truncates toward zero, which is what the note's shape expects.
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value * 32767.0);
    }
    return samples;
}

ZuliTones::ZuliTones() : ZuliTones(std::make_unique<engine::SoundPlayer>(VOLUME_DB)) {}

ZuliTones::ZuliTones(std::unique_ptr<engine::SoundPlayer> player) : player_(std::move(player)) {}

bool ZuliTones::play_note(double frequency, bool sound_on, bool test_mode) {
    // A refused note is neither built nor counted.
    if (!sound_on || test_mode || volume_percent_ <= 0) return false;
    ++notes_built_;
    player_->play(build_note(frequency));
    return true;
}

void ZuliTones::stop() {
    player_->stop();
}

void ZuliTones::set_volume_percent(int percent) {
    volume_percent_ = std::clamp(percent, 0, 100);
    // Zero percent has no finite decibel value, as log10(0) is minus infinity, so the player is
    // stopped instead, and play_note refuses until the volume rises.
    if (volume_percent_ == 0) {
        player_->stop();
        return;
    }
    // The percent scales the amplitude on top of VOLUME_DB: 100 adds nothing, 50 adds about -6 dB
    // and 10 adds -20 dB.
    player_->set_volume_db(VOLUME_DB + 20.0 * std::log10(volume_percent_ / 100.0));
}
