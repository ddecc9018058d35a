// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/sound_player.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

SoundPlayer::~SoundPlayer() {
    // Closing the device ends the callbacks, which use this object through their user pointer, so
    // it must come before the members are destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audio_initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::set_volume_db(double db) {
    volume_db_ = db;
    double g = db_to_gain(db);
    // fill reads gain_ on the audio thread, and the lock keeps it out during the write. Before a
    // device is open there is no callback and nothing to lock.
    if (device_ != 0) SDL_LockAudioDevice(device_);
    gain_ = g;
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

bool SoundPlayer::ensure_device() {
    if (device_ != 0) return true;
    // One attempt only: a machine without sound stays silent instead of retrying on every note.
    if (open_attempted_) return false;
    // Set before anything can fail, so a failure at either step below counts as the one attempt.
    open_attempted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audio_initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // At 22050 samples per second, 512 samples are about 23 ms of sound per callback.
    want.samples = 512;
    want.callback = &SoundPlayer::fill;
    want.userdata = this;
    SDL_AudioSpec got{};
    // No allowed changes: SDL converts to whatever the hardware wants behind the callback.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        // Undone here with the flag cleared, so the destructor does not quit the subsystem a
        // second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio_initialised_ = false;
        return false;
    }
    // SDL opens a device paused; until this call fill is not run. The device then keeps running,
    // and fill writes silence once the samples are used up.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SoundPlayer::fill(void* self, std::uint8_t* stream, int length) {
    auto* player = static_cast<SoundPlayer*>(self);
    // SDL gives the length in bytes: 1024 of them are 512 mono samples.
    std::span<std::int16_t> out(reinterpret_cast<std::int16_t*>(stream),
                                static_cast<std::size_t>(length) / sizeof(std::int16_t));
    std::span<const std::int16_t> rest(player->samples_);
    // At the end of the buffer this leaves an empty span, for which mix_pcm writes only silence.
    // The min keeps the offset within the span, as subspan requires.
    rest = rest.subspan(std::min(player->position_, rest.size()));
    player->position_ += mix_pcm(rest, player->gain_, out);
}

bool SoundPlayer::play(std::vector<std::int16_t> samples) {
    if (!ensure_device()) return false;
    // Samples and position change under one lock, so fill cannot pair the new buffer with the old
    // position. A swap is quick however long the buffers are.
    SDL_LockAudioDevice(device_);
    samples_.swap(samples);
    position_ = 0;
    SDL_UnlockAudioDevice(device_);
    // The old buffer is freed here, outside the lock.
    return true;
}

void SoundPlayer::stop() {
    if (device_ == 0) return;
    // Declared outside the locked stretch, so the buffer swapped into it is freed on return, after
    // the unlock.
    std::vector<std::int16_t> old;
    SDL_LockAudioDevice(device_);
    samples_.swap(old);
    position_ = 0;
    SDL_UnlockAudioDevice(device_);
}

bool SoundPlayer::is_playing() const {
    if (device_ == 0) return false;
    SDL_LockAudioDevice(device_);
    // This turns false once the last sample is handed to SDL, which may be slightly before it is
    // heard.
    bool playing = position_ < samples_.size();
    SDL_UnlockAudioDevice(device_);
    return playing;
}

std::vector<std::int16_t> SoundPlayer::current_samples() const {
    if (device_ == 0) return {};
    SDL_LockAudioDevice(device_);
    // The whole buffer is copied, including samples already played; one that ran to its end is
    // still here until stop or the next play.
    std::vector<std::int16_t> copy = samples_;
    SDL_UnlockAudioDevice(device_);
    return copy;
}

}  // namespace engine
