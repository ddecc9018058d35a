// SPDX-License-Identifier: GPL-3.0-or-later
// The voice's arithmetic and the parts of it that are the same whichever audio system plays it.
#include <algorithm>
#include <cmath>

#include "engine/audio/sound_player.hpp"

namespace engine {

double db_to_gain(double db) {
    return std::pow(10.0, db / 20.0);
}

std::size_t mix_pcm(std::span<const std::int16_t> src, double gain, std::span<std::int16_t> out) {
    std::size_t used = std::min(src.size(), out.size());
    for (std::size_t i = 0; i < used; ++i) {
        double v = std::clamp(static_cast<double>(src[i]) * gain, -32768.0, 32767.0);
        out[i] = static_cast<std::int16_t>(v);
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(used), out.end(), std::int16_t{0});
    return used;
}

SoundPlayer::SoundPlayer(double volume_db) {
    set_volume_db(volume_db);
}

double SoundPlayer::gain() const {
    return db_to_gain(volume_db_);
}

bool SoundPlayer::play(std::span<const std::int16_t> samples) {
    return play(std::vector<std::int16_t>(samples.begin(), samples.end()));
}

}  // namespace engine
