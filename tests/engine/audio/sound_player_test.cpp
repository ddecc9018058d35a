// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/sound_player.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using engine::SoundPlayer;

namespace {

// Ten seconds of a constant level: long enough that it is still playing whenever we look.
std::vector<std::int16_t> long_buffer() {
    return std::vector<std::int16_t>(SoundPlayer::SAMPLE_RATE * 10, 1000);
}

}  // namespace

// The factor is 10 to the power of dB / 20: -20 dB gives 0.1, and -17 dB gives 10 to the -0.85,
// about 0.14125.
TEST(SoundPlayerMath, DecibelsBecomeAmplitudeFactors) {
    struct Case {
        double db, gain;
    };
    for (Case c :
         {Case{0.0, 1.0}, Case{-20.0, 0.1}, Case{-6.0206, 0.5}, Case{20.0, 10.0}, Case{-17.0, 0.14125}}) {
        EXPECT_NEAR(engine::db_to_gain(c.db), c.gain, 1e-4) << c.db << " dB";
    }
    SoundPlayer player(-17.0);
    // The volume given at construction goes through the same conversion as one set later.
    EXPECT_NEAR(player.gain(), 0.14125, 1e-4);
    player.set_volume_db(-40.0);
    EXPECT_DOUBLE_EQ(player.volume_db(), -40.0);
    EXPECT_NEAR(player.gain(), 0.01, 1e-9);
}

// Results are cut to whole samples, so 7 at gain 0.5 is 3.5 and becomes 3. At gain 2, 30000 would
// be 60000 and stops at 32767.
TEST(SoundPlayerMath, MixingScalesClampsAndPadsWithSilence) {
    std::vector<std::int16_t> src{1000, -1000, 30000, -30000, 7};
    struct Case {
        double gain;
        std::size_t out_size;
        std::vector<std::int16_t> expected;
    };
    const Case cases[] = {
        {0.5, 7, {500, -500, 15000, -15000, 3, 0, 0}},  // the tail after the buffer is silent
        {2.0, 5, {2000, -2000, 32767, -32768, 14}},     // loud samples clip, never wrap
        {1.0, 3, {1000, -1000, 30000}},                 // a short output takes only what fits
        {0.0, 4, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Filled with a value found in no expected result, so a sample the mixer fails to write
        // shows up, silence included.
        std::vector<std::int16_t> out(c.out_size, 12345);
        std::size_t used = engine::mix_pcm(src, c.gain, out);
        EXPECT_EQ(out, c.expected) << "gain " << c.gain;
        // The return value counts source samples taken, not output written: 5 for an output of 7,
        // and 3 for an output of 3.
        EXPECT_EQ(used, std::min(src.size(), c.out_size));
    }
}

TEST(SoundPlayerDevice, DummyDevicePlaysReplacesAndStops) {
    // SDL's dummy driver needs no sound hardware. It is chosen before the player exists, so that
    // it is in place when SDL opens its audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundPlayer player(-17.0);
    EXPECT_FALSE(player.is_playing());
    ASSERT_TRUE(player.play(long_buffer()));
    EXPECT_TRUE(player.has_device());
    EXPECT_TRUE(player.is_playing());

    // A different level from the first buffer, so the comparison below can tell which of the two
    // is current.
    std::vector<std::int16_t> second(SoundPlayer::SAMPLE_RATE * 10, -2000);
    ASSERT_TRUE(player.play(std::span<const std::int16_t>(second)));
    EXPECT_EQ(player.current_samples(), second);
    EXPECT_TRUE(player.is_playing());

    player.stop();
    EXPECT_FALSE(player.is_playing());
    // Stopping also lets go of the samples, not just the playing state.
    EXPECT_TRUE(player.current_samples().empty());
    player.set_volume_db(-3.0);  // changing the volume while the device runs is safe
    ASSERT_TRUE(player.play(long_buffer()));
    EXPECT_TRUE(player.is_playing());
}

TEST(SoundPlayerDevice, WithoutAnyDeviceEverythingIsAQuietNoOp) {
    // The last argument makes this replace a driver name set earlier in the same process, such as
    // the dummy one above.
    setenv("SDL_AUDIODRIVER", "no_such_sound_driver", 1);
    SoundPlayer player(-17.0);
    EXPECT_FALSE(player.play(long_buffer()));
    EXPECT_FALSE(player.play(long_buffer()));  // a second try stays quiet too
    EXPECT_FALSE(player.has_device());
    EXPECT_FALSE(player.is_playing());
    EXPECT_TRUE(player.current_samples().empty());
    player.stop();
    player.set_volume_db(0.0);
    EXPECT_FALSE(player.is_playing());
}
