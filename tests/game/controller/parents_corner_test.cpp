// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' corner: reached from the help card by keys, by a pad, or by taps; each choice
// applied at once and kept in settings.json for the next start; a hostile settings file ignored; and
// the play-time reminder, whose card closes with one press and leaves the game as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/motion_settings.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "game/controller/overlay_find.hpp"
#include "game/controller/reach_driver.hpp"
#include "game/interface/tones.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/settings/play_settings.hpp"

namespace {

using engine::Key;
namespace fs = std::filesystem;

fs::path settings_of(const GameFixture& f) {
    return f.dir.path / zuli_setup::DATA_FOLDER / "settings.json";
}

void write_settings(const GameFixture& f, const std::string& text) {
    fs::create_directories(settings_of(f).parent_path());
    write_text(settings_of(f).string(), text);
}

engine::Slider* volume_slider(const ZuliMain& g) {
    for (const auto& child : g.modal()->children())
        if (auto* slider = dynamic_cast<engine::Slider*>(child.get())) return slider;
    return nullptr;
}

// The button on the current screen showing the icon `id`.
engine::Button* icon_button(const ZuliMain& g, const std::string& id) {
    for (engine::Button* b : overlay_find::all<engine::Button>(g.modal()))
        if (auto* icon = b->find_child<engine::ImageBox>(); icon && icon->icon() == id) return b;
    return nullptr;
}

struct Corner : ReachFixture {
    ZuliMain& g = game;

    void open_corner() {
        ASSERT_TRUE(driver->ready());
        start();
        press(Key::Enter);  // "Vamos brincar"
        ASSERT_EQ(g.mode(), Mode::Naming);
        press(Key::Enter);  // "Nuvi" as it stands
        ASSERT_EQ(g.mode(), Mode::Home);
        choose(g.hud().help_button);
        ASSERT_EQ(g.mode(), Mode::Help);
        choose(overlay_find::button(g.modal(), "Para os adultos"));
        ASSERT_EQ(g.mode(), Mode::Help);  // a page of the help card
        ASSERT_NE(volume_slider(g), nullptr);
    }
};

TEST_P(Corner, EachChoiceIsAppliedAtOnceAndRemembered) {
    open_corner();
    engine::Slider* volume = volume_slider(g);
    EXPECT_EQ(focused(), volume);  // the corner opens on the volume
    EXPECT_EQ(volume->value(), 10);
    EXPECT_TRUE(g.interface()->focus_visible());  // still shown from the help card
    for (int i = 0; i < 3; ++i) press(Key::Left);
    EXPECT_EQ(volume->value(), 7);
    EXPECT_EQ(g.tones().volume_percent(), 70);
    EXPECT_EQ(zuli_settings::read_play_settings(settings_of(*this)).volume, 70);

    engine::Button* motion = overlay_find::button(g.modal(), "Desligado");
    choose(motion);
    EXPECT_TRUE(g.parents_corner().less_motion);
    EXPECT_TRUE(engine::read_less_motion(settings_of(*this)));
    EXPECT_EQ(motion->find_child<engine::Label>()->text(), "Ligado");

    engine::Button* reminder = overlay_find::button(g.modal(), "Desligado");  // the one left
    choose(reminder);
    choose(reminder);
    EXPECT_EQ(g.parents_corner().play.reminder_minutes, 40);
    EXPECT_EQ(reminder->find_child<engine::Label>()->text(), "40 minutos");
    EXPECT_EQ(zuli_settings::read_play_settings(settings_of(*this)).reminder_minutes, 40);

    // The sound's own button stays, beside the volume.
    EXPECT_TRUE(g.state().sound);
    choose(icon_button(g, "sound"));
    EXPECT_FALSE(g.state().sound);

    press(Key::Escape);  // or B: back to home play
    EXPECT_EQ(g.mode(), Mode::Home);

    // The next start applies what was chosen before anything is shown.
    GameFixture next;
    fs::create_directories(settings_of(next).parent_path());
    fs::copy_file(settings_of(*this), settings_of(next));
    next.start();
    EXPECT_EQ(next.game.parents_corner().play, (zuli_settings::PlaySettings{70, 40}));
    EXPECT_TRUE(next.game.parents_corner().less_motion);
    EXPECT_EQ(next.game.tones().volume_percent(), 70);
}

INSTANTIATE_TEST_SUITE_P(Devices, Corner, testing::Values(Device::Keyboard, Device::Pad), device_name);

TEST(ParentsCorner, TapsReachEveryChoiceToo) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    f.tap(*g.hud().help_button);
    f.tap(*overlay_find::button(g.modal(), "Para os adultos"));
    engine::Slider* volume = volume_slider(g);
    ASSERT_NE(volume, nullptr);
    const engine::Rect track = volume->track_rect();
    f.tap(track.position + glm::vec2(track.size.x * 0.3f, track.size.y * 0.5f));
    EXPECT_EQ(g.parents_corner().play.volume, 30);
    f.tap(*overlay_find::button(g.modal(), "Desligado"));
    EXPECT_TRUE(g.parents_corner().less_motion);
    f.tap(*overlay_find::button(g.modal(), "Desligado"));
    EXPECT_EQ(g.parents_corner().play.reminder_minutes, 20);
    EXPECT_EQ(zuli_settings::read_play_settings(settings_of(f)), (zuli_settings::PlaySettings{30, 20}));
}

TEST(ParentsCorner, AHostileSettingsFileIsIgnoredAndTheGameStartsAsNew) {
    const char* hostile[] = {
        R"({"volume": -40, "play_reminder_minutes": 1e308, "less_motion": "yes"})",
        R"({"volume": 5000, "play_reminder_minutes": 7, "window": {"width": -1}})",
        R"({"volume": [70], "play_reminder_minutes": null)",
        "\x01\x02 not json at all",
    };
    for (const char* text : hostile) {
        SCOPED_TRACE(text);
        GameFixture f;
        write_settings(f, text);
        f.start();
        EXPECT_EQ(f.game.mode(), Mode::Welcome);
        EXPECT_EQ(f.game.parents_corner().play, zuli_settings::PlaySettings{});
        EXPECT_FALSE(f.game.parents_corner().less_motion);
        EXPECT_EQ(f.game.tones().volume_percent(), 100);
        // A choice made then writes a sound file again.
        f.game.leave_game();
        f.game.set_volume(60);
        EXPECT_EQ(zuli_settings::read_play_settings(settings_of(f)).volume, 60);
    }
}

TEST(ParentsCorner, SelfChecksNeitherReadNorWriteTheSettings) {
    GameFixture f({"--smoke-test"});
    write_settings(f, R"({"volume": 20, "play_reminder_minutes": 20})");
    f.start();
    EXPECT_EQ(f.game.parents_corner().play, zuli_settings::PlaySettings{});
    f.game.set_volume(50);
    EXPECT_EQ(zuli_settings::read_play_settings(settings_of(f)).volume, 20);
}

TEST(PlayReminder, NuviYawnsACardSuggestsABreakAndOnePressClosesItWithTheGameAsItWas) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.set_play_reminder(20);
    g.start_game(Mode::Bubbles);
    g.pop_bubble(g.bubbles()->bubble_targets().front().button);
    f.frames(20 * 60 * 10 - 20, 0.1);
    EXPECT_EQ(g.parents_corner().break_card, nullptr);
    f.frames(30, 0.1);
    ASSERT_NE(g.parents_corner().break_card, nullptr);
    EXPECT_EQ(g.pet().mood, Mood::Stretch);  // the yawn
    EXPECT_EQ(g.mode(), Mode::Bubbles);
    EXPECT_EQ(g.bubbles()->bubble_score(), 1);
    EXPECT_EQ(g.bubbles()->bubble_targets().size(), 5u);
    // It lies over everything: a tap on a bubble under it pops nothing.
    f.tap(*g.bubbles()->bubble_targets().front().button);
    EXPECT_EQ(g.bubbles()->bubble_score(), 1);
    ASSERT_NE(g.parents_corner().break_card, nullptr);
    // One press: Enter, as "Combinado" has the focus.
    f.platform->push_event(engine::InputEvent::key_press(Key::Enter));
    EXPECT_EQ(g.parents_corner().break_card, nullptr);
    EXPECT_EQ(g.mode(), Mode::Bubbles);
    EXPECT_EQ(g.bubbles()->bubble_score(), 1);

    // Escape closes it as well, without leaving the game beneath; off, it never comes.
    f.frames(20 * 60 * 10 + 10, 0.1);
    ASSERT_NE(g.parents_corner().break_card, nullptr);
    f.platform->push_event(engine::InputEvent::key_press(Key::Escape));
    EXPECT_EQ(g.parents_corner().break_card, nullptr);
    EXPECT_EQ(g.mode(), Mode::Bubbles);
    g.set_play_reminder(0);
    f.frames(70 * 60 * 10, 0.1);
    EXPECT_EQ(g.parents_corner().break_card, nullptr);
}

}  // namespace
