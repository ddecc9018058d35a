// SPDX-License-Identifier: GPL-3.0-or-later
// The one voice on Emscripten's OpenAL, which plays through the page's Web Audio. The browser
// starts audio only after the player's first touch or key; notes before it are silent.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/sound_player.hpp"

namespace engine {

namespace {

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
ALuint buffer = 0;

}  // namespace

SoundPlayer::~SoundPlayer() {
    if (device_ == 0) return;
    const ALuint source = device_;
    alSourceStop(source);
    alDeleteSources(1, &source);
    if (buffer) alDeleteBuffers(1, &buffer);
    buffer = 0;
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
}

void SoundPlayer::set_volume_db(double db) {
    volume_db_ = db;
    gain_ = db_to_gain(db);
}

bool SoundPlayer::ensure_device() {
    if (device_ != 0) return true;
    if (open_attempted_) return false;
    open_attempted_ = true;
    device = alcOpenDevice(nullptr);
    if (!device) return false;
    context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) return false;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return false;
    device_ = source;
    audio_initialised_ = true;
    return true;
}

bool SoundPlayer::play(std::vector<std::int16_t> samples) {
    if (!ensure_device()) return false;
    const ALuint source = device_;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    if (buffer) alDeleteBuffers(1, &buffer);
    buffer = 0;
    // The volume is in the samples, clamped as the desktop's mixer clamps them.
    std::vector<std::int16_t> scaled(samples.size());
    mix_pcm(samples, gain_, scaled);
    samples_ = std::move(samples);
    position_ = 0;
    if (scaled.empty()) return true;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, scaled.data(),
                 static_cast<ALsizei>(scaled.size() * sizeof(std::int16_t)), SAMPLE_RATE);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(source);
    return true;
}

void SoundPlayer::stop() {
    if (device_ == 0) return;
    alSourceStop(device_);
    samples_.clear();
}

bool SoundPlayer::is_playing() const {
    if (device_ == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(device_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

std::vector<std::int16_t> SoundPlayer::current_samples() const {
    if (device_ == 0) return {};
    return samples_;
}

}  // namespace engine
