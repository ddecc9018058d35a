// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// One voice of mono, signed 16-bit PCM at 22050 samples per second. A new buffer replaces whatever
// was playing. Without an audio device every call is a quiet no-op, so the game simply goes on.
class SoundPlayer {
  public:
    static constexpr int SAMPLE_RATE = 22050;

    explicit SoundPlayer(double volume_db = 0.0);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Volume in decibels; the samples are scaled by 10^(dB/20) as they are played.
    void set_volume_db(double db);
    double volume_db() const { return volume_db_; }
    double gain() const;

    // Starts the buffer from its first sample, cutting off the one that was playing. The device is
    // opened on the first call; returns false when there is no device to play on.
    bool play(std::vector<std::int16_t> samples);
    bool play(std::span<const std::int16_t> samples);
    void stop();
    bool is_playing() const;

    // What the voice holds now (empty after stop or when there is no device).
    std::vector<std::int16_t> current_samples() const;
    // True once a device has been opened; false before the first play and when opening failed.
    bool has_device() const { return device_ != 0; }

  private:
    bool ensure_device();
    static void fill(void* self, std::uint8_t* stream, int length);

    std::uint32_t device_ = 0;
    bool audio_initialised_ = false;
    bool open_attempted_ = false;
    double volume_db_ = 0.0;
    // Read by the audio thread while the device is locked.
    double gain_ = 1.0;
    std::vector<std::int16_t> samples_;
    std::size_t position_ = 0;
};

// Decibels to a linear amplitude factor.
double db_to_gain(double db);

// Writes src scaled by gain (clamped to the 16-bit range) into out, and silence after it. Returns
// how many source samples were used.
std::size_t mix_pcm(std::span<const std::int16_t> src, double gain, std::span<std::int16_t> out);

}  // namespace engine
