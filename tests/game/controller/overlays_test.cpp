// SPDX-License-Identifier: GPL-3.0-or-later
// The overlays: which screens open where, what a dimming one blocks, and the ways back home.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/camera.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/controller/overlay_find.hpp"
#include "game/interface/tones.hpp"
#include "game/interface/ui.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

// Compared whole with the status label, so a change to the hint's wording, bullets or minus sign
// has to be made here too.
const char* const HOME_TEXT = "Arraste para olhar • use + e − para aproximar • toque no chão para passear";

// The save puts the kitten in room 1. After the play button the pet must stand at that room's
// spawn point.
TEST(Overlays, WelcomeLeadsHomeWithThePetAtItsRoom) {
    GameFixture f;
    f.write_save(R"({"version":2,"room":1})");
    f.start();
    ZuliMain& g = f.game;
    ASSERT_EQ(g.mode(), Mode::Welcome);
    ASSERT_NE(g.modal(), nullptr);
    // Moves the pet away first, so that standing at the spawn point later can only come from the
    // button.
    g.pet().position = {0, 0, 0};
    // "Vamos brincar" (beside "Novo gatinho": a kitten lives here already).
    engine::Button* play = nullptr;
    // The button is searched for by its caption in the focus chain, so its place among the
    // welcome's buttons does not matter.
    for (engine::Button* b : g.interface()->focus_chain()) {
        if (ZuliUI::caption_of(*b) == "Vamos brincar") play = b;
    }
    ASSERT_NE(play, nullptr);
    f.tap(*play);
    EXPECT_EQ(g.mode(), Mode::Home);
    EXPECT_EQ(g.modal(), nullptr);
    EXPECT_LT(glm::distance(g.pet().position, ZuliConnectedHouse::room_spawn(1)), 1e-4f);
    EXPECT_EQ(g.hud().status_label->text(), HOME_TEXT);
}

// With Help open, the games menu and the pause are both refused. The unchanged modal pointer shows
// that the card was neither replaced nor built again, which the mode alone would not tell.
TEST(Overlays, ScreensOpenOnlyFromHome) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.show_help();
    ASSERT_EQ(g.mode(), Mode::Help);
    const engine::Control* help = g.modal();
    g.show_games();
    g.toggle_pause();
    EXPECT_EQ(g.mode(), Mode::Help);
    EXPECT_EQ(g.modal(), help);
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Escape));
    EXPECT_EQ(g.mode(), Mode::Home);
    f.tap(*g.hud().care_buttons[5]);
    EXPECT_EQ(g.mode(), Mode::Menu);
}

TEST(Overlays, ADimmingOverlayBlocksTheHudAndTheWorld) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.show_help();
    // Read after the card has opened, so only the taps below could make a difference.
    const double food = g.state().food;
    const bool sound = g.state().sound;
    // The taps aim at a care button, a room button, the sound button and the floor. Food, route
    // and sound are then compared, so a press that got through the shade would leave a trace.
    f.tap(*g.hud().care_buttons[0]);
    f.tap(*g.hud().room_buttons[2]);
    f.tap(*g.hud().sound_button);
    f.tap(g.camera().project(ZuliConnectedHouse::room_spawn(3)));
    EXPECT_EQ(g.state().food, food);
    EXPECT_EQ(g.state().sound, sound);
    EXPECT_TRUE(g.life().route.empty());
    EXPECT_EQ(g.mode(), Mode::Help);
}

TEST(Overlays, ACardFadingOutTakesNoPressOrKey) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.show_games();
    // The centre is measured after the growing, so the later tap lands where the button really
    // stood.
    f.frames(30);  // the card has grown in
    engine::Button* hide = overlay_find::button(g.modal(), "Cadê o Nuvi?");
    ASSERT_NE(hide, nullptr);
    // Kept as a point, because the button itself is not touched again once the card has been told
    // to close.
    const glm::vec2 where = GameFixture::centre(*hide);
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Escape));
    f.frames(1);
    ASSERT_EQ(g.mode(), Mode::Home);
    // Still on screen while it fades, but a tap where its button shows, or Enter, starts nothing.
    f.tap(where);
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Enter));
    f.frames(1);
    EXPECT_EQ(g.mode(), Mode::Home);
    EXPECT_EQ(g.hide_and_seek(), nullptr);
}

TEST(Overlays, PauseThenContinueLetsTheActionGoOn) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.walk_to(ZuliConnectedHouse::room_spawn(2));
    // Ten steps of 0.1 s give a second of walking, so the pause falls in the middle of the route.
    f.frames(10, 0.1);
    f.tap(*g.hud().pause_button);
    ASSERT_EQ(g.mode(), Mode::Pause);
    const glm::vec3 at = g.pet().position;
    const size_t index = static_cast<size_t>(g.life().route_index);
    EXPECT_FALSE(g.hud().need_bubble->visible());
    // With the file gone, a save made by the paused frames or by the resuming would bring it back
    // and be noticed.
    std::filesystem::remove(f.save_file());
    f.frames(30, 0.1);
    EXPECT_EQ(g.pet().position, at);
    g.resume_game();
    EXPECT_FALSE(std::filesystem::exists(f.save_file())) << "resuming saves nothing";
    // The route must go on from the same point, neither starting over nor skipping ahead.
    EXPECT_EQ(static_cast<size_t>(g.life().route_index), index);
    f.frames(5, 0.1);
    EXPECT_NE(g.pet().position, at) << "the walk goes on";
}

// Opens each screen, moves the pet, leaves and looks at where it stands. The state left behind
// must be the same for all: idle, no care action or prop, a decision clock of 5 and a written
// file.
TEST(Overlays, LeavingPlacesThePetByWhereItCameFrom) {
    struct Case {
        Mode mode;
        // True when leaving puts the pet at the saved room's spawn point, false when it stays
        // where it was.
        bool to_spawn;
    };
    // Brings the game into a mode by its own call. Modes without a case of their own, here Hide,
    // Bubbles and Pairs, are started as games.
    const auto enter = [](ZuliMain& g, Mode mode) {
        switch (mode) {
            case Mode::Welcome:
                g.show_welcome();
                break;
            case Mode::Menu:
                g.show_games();
                break;
            case Mode::Help:
                g.show_help();
                break;
            case Mode::Pause:
                g.toggle_pause();
                break;
            case Mode::Album:
                g.show_album();
                break;
            case Mode::Wardrobe:
                g.show_wardrobe();
                break;
            case Mode::Celebration:
                // The celebration has no opening call here, so a game of bubbles is started and
                // finished to reach it.
                g.start_game(Mode::Bubbles);
                g.finish_game(Mode::Bubbles);
                break;
            default:
                g.start_game(mode);
        }
    };
    const Case cases[] = {{Mode::Welcome, true}, {Mode::Hide, true},      {Mode::Celebration, true},
                          {Mode::Menu, false},   {Mode::Help, false},     {Mode::Pause, false},
                          {Mode::Album, false},  {Mode::Wardrobe, false}, {Mode::Bubbles, false},
                          {Mode::Pairs, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GameFixture f;
        f.write_save(R"({"version":2,"room":2})");
        f.start_home();
        ZuliMain& g = f.game;
        const glm::vec3 elsewhere{-5.0f, 0.0f, 3.0f};
        // Starts a care action before the screen opens, so the idle mood, the zero time and the
        // missing prop below are more than the values of a fresh game.
        g.care("moon");
        enter(g, c.mode);
        ASSERT_EQ(g.mode(), c.mode);
        // Set after the screen has opened, so whatever the opening did to the position does not
        // count.
        g.pet().position = elsewhere;
        // Removed so that the file's presence at the end proves that leaving wrote it.
        std::filesystem::remove(f.save_file());
        g.leave_game();
        const glm::vec3 expected = c.to_spawn ? ZuliConnectedHouse::room_spawn(2) : elsewhere;
        EXPECT_LT(glm::distance(g.pet().position, expected), 1e-4f);
        EXPECT_EQ(g.mode(), Mode::Home);
        EXPECT_EQ(g.pet().mood, Mood::Idle);
        EXPECT_EQ(g.care_state().action_time, 0.0);
        EXPECT_EQ(g.care_state().care_prop, nullptr);
        EXPECT_EQ(g.life().decision_clock, 5.0);
        EXPECT_TRUE(std::filesystem::exists(f.save_file()));
    }
}

TEST(Overlays, SoundButtonWorksAndIsRemembered) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.care("heart");
    ASSERT_EQ(g.last_note(), 660);
    f.tap(*g.hud().sound_button);
    EXPECT_FALSE(g.state().sound);
    EXPECT_FALSE(g.tones().player().is_playing());
    // The note stays at the heart's 660; a 440 would mean that the moon had been played with the
    // sound off.
    g.care("moon");  // 440 when heard
    EXPECT_EQ(g.last_note(), 660.0) << "no note while the sound is off";
    GameFixture again;
    // A second game starts from a copy of the first one's file. Nothing here asks for a save, so
    // the tap on the sound button has to have written one.
    again.write_save(*file_text(f.save_file().string()));
    again.start();
    EXPECT_FALSE(again.game.state().sound);
}

}  // namespace
