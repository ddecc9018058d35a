// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' choices in settings.json: only the values the game offers are taken, and they share
// the file with the window's and the motion's members.
#include "game/settings/play_settings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/app/motion_settings.hpp"
#include "engine/app/window_settings.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using zuli_settings::PlaySettings;

TEST(PlaySettings, OnlyValuesTheGameOffersAreTaken) {
    // A refused member falls back to its default, 100 for the volume and 0 for the reminder. The
    // volume 50.0 is refused although 50 is a step, so the way a number is written counts as well
    // as its value. 18446744073709551615 is the largest unsigned 64-bit value and would turn into
    // -1 if it were narrowed to a signed integer before the check.
    const std::pair<const char*, PlaySettings> cases[] = {
        {R"({"volume": 40, "play_reminder_minutes": 20})", {40, 20}},
        {R"({"volume": 0, "play_reminder_minutes": 60})", {0, 60}},
        {R"({"volume": 100, "play_reminder_minutes": 0})", {100, 0}},
        {R"({"volume": 45, "play_reminder_minutes": 30})", {100, 0}},  // not a step, not a choice
        {R"({"volume": -10, "play_reminder_minutes": -20})", {100, 0}},
        {R"({"volume": 1e300, "play_reminder_minutes": 18446744073709551615})", {100, 0}},
        {R"({"volume": 50.0, "play_reminder_minutes": 40.5})", {100, 0}},  // fractions are not whole
        {R"({"volume": "60", "play_reminder_minutes": true})", {100, 0}},
        {R"({"volume": null, "play_reminder_minutes": [20]})", {100, 0}},
        {R"({"volume": 70, "play_reminder_minutes": {"x": 1}})", {70, 0}},  // each member on its own
        {R"({"window": {"volume": 10}})", {100, 0}},
        {R"([{"volume": 10}])", {100, 0}},
        {R"({"volume": 10)", {100, 0}},
        {"", {100, 0}},
    };
    // Unclosed or empty text has to come back as plain defaults too, since the parser returns
    // settings and no sign of failure.
    for (const auto& [text, expected] : cases) {
        const PlaySettings got = zuli_settings::parse_play_settings(text);
        EXPECT_EQ(got.volume, expected.volume) << text;
        EXPECT_EQ(got.reminder_minutes, expected.reminder_minutes) << text;
    }
}

TEST(PlaySettings, StepsOfTheSliderAndTheReminderButton) {
    EXPECT_EQ(zuli_settings::stepped_volume(100, 1), 100);
    EXPECT_EQ(zuli_settings::stepped_volume(100, -1), 90);
    EXPECT_EQ(zuli_settings::stepped_volume(0, -1), 0);
    // With no step to take, the volume still snaps to the nearest ten, so 44 becomes 40.
    EXPECT_EQ(zuli_settings::stepped_volume(44, 0), 40);
    // The start value is brought into range before the steps are added: -500 becomes 0, then two
    // steps give 20. Clamping only the sum would give 0.
    EXPECT_EQ(zuli_settings::stepped_volume(-500, 2), 20);
    int minutes = 0;
    std::vector<int> seen;
    // Each result is fed back in, so five presses go once round the choices and show the wrap from
    // 60 to 0.
    for (int i = 0; i < 5; ++i) seen.push_back(minutes = zuli_settings::next_reminder_choice(minutes));
    EXPECT_EQ(seen, (std::vector<int>{20, 40, 60, 0, 20}));
    EXPECT_EQ(zuli_settings::next_reminder_choice(33), 0);
    EXPECT_TRUE(zuli_settings::is_reminder_choice(40));
    EXPECT_FALSE(zuli_settings::is_reminder_choice(30));
    // What is written is always what can be read back.
    const PlaySettings odd{47, 33};
    // 47 is written as 50. Written unchanged, it would be refused on reading and come back as 100.
    EXPECT_EQ(zuli_settings::parse_play_settings(zuli_settings::format_play_settings(odd)),
              (PlaySettings{50, 0}));
}

class PlaySettingsFile : public testing::Test {
  protected:
    void SetUp() override { file_ = dir_ / "settings.json"; }
    TempDir scratch_;
    // Refers into scratch_, which must stay declared above it because members are initialised in
    // that order.
    const fs::path& dir_ = scratch_.path;
    fs::path file_;
};

TEST_F(PlaySettingsFile, KeptBesideTheWindowAndTheMotionWithoutLosingAny) {
    EXPECT_EQ(zuli_settings::read_play_settings(file_), PlaySettings{});  // no file: the defaults
    const engine::WindowSettings window{{1024, 640}, true};
    ASSERT_TRUE(engine::write_window_settings(file_, window));
    ASSERT_TRUE(engine::write_less_motion(file_, true));
    ASSERT_TRUE(zuli_settings::write_play_settings(file_, {30, 40}));
    EXPECT_EQ(zuli_settings::read_play_settings(file_), (PlaySettings{30, 40}));
    EXPECT_EQ(engine::read_window_settings(file_), window);
    EXPECT_TRUE(engine::read_less_motion(file_));
    // Now the window is written last, to show that its writer keeps the play settings as well.
    ASSERT_TRUE(engine::write_window_settings(file_, {{900, 600}, false}));
    EXPECT_EQ(zuli_settings::read_play_settings(file_), (PlaySettings{30, 40}));

    fs::remove(file_);
    fs::create_directory(file_);  // a folder in its place
    EXPECT_FALSE(zuli_settings::write_play_settings(file_, {30, 40}));
    EXPECT_EQ(zuli_settings::read_play_settings(file_), PlaySettings{});
}

}  // namespace
