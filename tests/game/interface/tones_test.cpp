// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/interface/tones.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Every frequency the game plays.
const double GAME_NOTES[] = {330, 440, 555, 590, 660, 760, 790, 880, 940, 990, 1047};

// Each sample is widened to int before its sign is dropped, so -32768 gives 32768, which 16 bits
// cannot hold. An empty vector gives 0.
int peak(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (std::int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

}  // namespace

TEST(ZuliTonesNote, KnownSamples) {
    struct Case {
        double frequency;
        std::size_t index;
        std::int16_t value;
    };
    // 440 Hz sample 1 is just under 3.9 and sample 25 of 660 Hz lies between -765 and -764: both
    // show the truncation toward zero.
    const Case cases[] = {{440, 0, 0}, {440, 1, 3}, {440, 2, 15}, {440, 3, 34}, {660, 0, 0}, {660, 25, -764}};
    for (const Case& c : cases) {
        auto note = ZuliTones::build_note(c.frequency);
        EXPECT_EQ(note[c.index], c.value) << c.frequency << " Hz sample " << c.index;
    }
}

TEST(ZuliTonesNote, EveryGameNoteHasTheSameShape) {
    for (double f : GAME_NOTES) {
        auto note = ZuliTones::build_note(f);
        // Asserted, not just expected: with fewer samples the first-sample read and the 50-sample
        // tail below could reach outside the vector.
        ASSERT_EQ(note.size(), 5512u) << f;
        EXPECT_EQ(note[0], 0) << f;
        // The swell peaks at about 0.26 of full scale, so nothing clips and nothing is faint.
        EXPECT_LT(peak(note), 0.26 * 32767) << f;
        // 0.2 and 0.26 of 32767 are 6553.4 and 8519.42, so the peak must lie from 6554 to 8519.
        EXPECT_GT(peak(note), 0.2 * 32767) << f;
        // The decay leaves about a hundredth of the swell at the end.
        std::vector<std::int16_t> tail(note.end() - 50, note.end());
        EXPECT_LT(peak(tail), 140) << f;
        EXPECT_GT(peak(tail), 100) << f;
    }
}

TEST(ZuliTonesPlay, SilentWhileSoundIsOffOrInASelfCheckRun) {
    // Set before the player exists, and overwriting what the environment holds (the 1). SDL's
    // dummy driver needs no sound hardware. The variable belongs to the whole process, so each
    // play test sets it anew and does not depend on which test ran before.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        bool sound_on, test_mode, plays;
    };
    for (Case c : {Case{false, false, false}, Case{true, true, false}, Case{false, true, false},
                   Case{true, false, true}}) {
        // A new object for each case, so notes_built() counts from zero.
        ZuliTones tones;
        EXPECT_EQ(tones.play_note(660, c.sound_on, c.test_mode), c.plays);
        // A refused note is not even built.
        EXPECT_EQ(tones.notes_built(), c.plays ? 1 : 0);
        EXPECT_EQ(tones.player().current_samples().empty(), !c.plays)
            << "sound " << c.sound_on << " test " << c.test_mode;
    }
}

TEST(ZuliTonesPlay, TheVolumeScalesThePlayerAndNoneIsSilence) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ZuliTones tones;
    EXPECT_DOUBLE_EQ(tones.player().volume_db(), ZuliTones::VOLUME_DB);
    tones.set_volume_percent(50);  // half the amplitude: about 6 dB down
    // 20 * log10(0.5) is about -6.02, so a level of -17 dB becomes about -23.02 dB.
    EXPECT_NEAR(tones.player().volume_db(), ZuliTones::VOLUME_DB - 6.02, 0.01);
    EXPECT_NEAR(tones.player().gain(), engine::db_to_gain(ZuliTones::VOLUME_DB) * 0.5, 1e-9);
    EXPECT_TRUE(tones.play_note(660, true, false));
    tones.set_volume_percent(0);
    EXPECT_TRUE(tones.player().current_samples().empty());  // what played is cut off
    EXPECT_FALSE(tones.play_note(660, true, false));
    // At zero volume the second note was refused before it was built, so the count still stands at
    // one.
    EXPECT_EQ(tones.notes_built(), 1);
    // The setting is held at 100, so 250 brings back the full level and no more.
    tones.set_volume_percent(250);
    EXPECT_EQ(tones.volume_percent(), 100);
    EXPECT_DOUBLE_EQ(tones.player().volume_db(), ZuliTones::VOLUME_DB);
}

TEST(ZuliTonesPlay, ANewNoteCutsOffTheOneThatPlaysAndStopSilencesIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ZuliTones tones;
    EXPECT_DOUBLE_EQ(tones.player().volume_db(), -17.0);
    ASSERT_TRUE(tones.play_note(940, true, false));
    ASSERT_TRUE(tones.play_note(1047, true, false));
    // The second note replaces the first; the two are not mixed.
    EXPECT_EQ(tones.player().current_samples(), ZuliTones::build_note(1047));
    EXPECT_EQ(tones.notes_built(), 2);

    tones.stop();
    EXPECT_FALSE(tones.player().is_playing());
    EXPECT_TRUE(tones.player().current_samples().empty());
}

TEST(ZuliTonesPlay, WithoutADeviceTheGameGoesOn) {
    // No SDL driver has this name, so no device opens. play_note() still returns true: its answer
    // means that the note was accepted, not that it is heard.
    setenv("SDL_AUDIODRIVER", "no_such_sound_driver", 1);
    ZuliTones tones;
    EXPECT_TRUE(tones.play_note(880, true, false));  // the note is still built
    EXPECT_FALSE(tones.player().is_playing());
    tones.stop();
}
