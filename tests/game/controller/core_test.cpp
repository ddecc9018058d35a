// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the frame loop, the modes and the lifecycle notifications.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/camera.hpp"
#include "engine/ui/label.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

// A snapshot of the four needs. The defaulted comparison is exact, with no tolerance, which suits
// tests where time must stand still or two games must agree.
struct Needs {
    double food, energy, joy, cleanliness;
    bool operator==(const Needs&) const = default;
};
Needs needs_of(const ZuliPetState& s) {
    // The values fill the fields by position. All four are doubles, so a changed order would still
    // compile and silently mix them up.
    return {s.food, s.energy, s.joy, s.cleanliness};
}

TEST(GameStart, SavedRoomAndLevelShowTheWholeHouseWithoutNews) {
    GameFixture f;
    // Level 3 begins at 60 experience.
    f.write_save(R"({"version":2,"room":3,"xp":70,"visited":[0,1,2,3],"sound":true})");
    f.start();
    ZuliMain& g = f.game;
    EXPECT_EQ(g.mode(), Mode::Welcome);
    EXPECT_EQ(g.state().level(), 3);
    // The level already reached counts as seen from the start. If this began at 1, the first
    // frames would announce a level rise that is not new.
    EXPECT_EQ(g.hud().level_seen, 3);
    EXPECT_LT(glm::distance(g.pet().position, ZuliConnectedHouse::room_spawn(3)), 1e-4f);
    EXPECT_EQ(g.life().pet_room, 3);
    EXPECT_EQ(g.hud().room_title->text(), "Nossa casa inteira");
    EXPECT_EQ(g.view().focus_target, glm::vec3(0.0f, 0.7f, 0.0f));
    EXPECT_EQ(g.view().zoom_target, 26.0);
    // The target and the camera's actual size agree before any frame, so the game opens on the
    // whole house without a zoom.
    EXPECT_FLOAT_EQ(g.camera().size, 26.0f);
    // Only the "Banho" button shows the chosen style.
    for (int i = 0; i < 4; ++i) {
        const auto& normal = g.hud().room_buttons[i]->style(engine::ButtonStyle::Normal);
        ASSERT_TRUE(normal.has_value());
        // Comparing two truth values checks both sides: room 3 must have the colour and the other
        // three must not.
        EXPECT_EQ(normal->fill == engine::Color::hex("eee4f0"), i == 3) << "room " << i;
    }
    // News or notes could also come from the frame loop, so a few frames pass before their absence
    // is checked.
    f.frames(3);
    EXPECT_NE(g.hud().status_label->text(), "Nossa amizade cresceu! Há novidades em Personalizar.");
    EXPECT_EQ(g.last_note(), 0.0) << "no note at start-up";
}

TEST(GameStart, SelfCheckSwitchesTouchNoSaveAndShowNoWelcome) {
    for (const char* flag : {"--smoke-test", "--ui-test", "--screenshots"}) {
        SCOPED_TRACE(flag);
        GameFixture f({flag});
        // Four saved stars make loading visible: the game would show 4 instead of 0 if it read the
        // file.
        f.write_save(R"({"version":2,"room":2,"stars":4})");
        const std::string before = *file_text(f.save_file().string());
        f.platform->start();
        EXPECT_TRUE(f.game.test_mode());
        EXPECT_FALSE(f.game.state().save_enabled);
        EXPECT_EQ(f.game.state().stars, 0) << "nothing is loaded";
        EXPECT_NE(f.game.mode(), Mode::Welcome);
        // Saving is asked for outright, and the comparison is on the file's full text, so even a
        // rewrite in another layout would be noticed.
        f.game.save();
        EXPECT_EQ(*file_text(f.save_file().string()), before) << "nothing is saved";
    }
}

TEST(GameStart, AMissingModelQuitsWithTheReason) {
    // A resource folder without the model: the platform says where assets are, the body finds none.
    GameFixture f;
    // Inherits the headless platform's constructors and changes one answer, where the resources
    // are, so the rest of start-up runs as usual.
    struct NoAssets : engine::HeadlessPlatform {
        using HeadlessPlatform::HeadlessPlatform;
        std::filesystem::path resource_dir() const override { return "/nonexistent-zuli"; }
    };
    NoAssets platform({}, {1280, 800}, f.dir.path);
    ZuliMain game;
    // The handler must be set before start(), since start-up is what calls into the game. This
    // game uses its own platform; the fixture lends its folder.
    platform.set_handler(&game);
    testing::internal::CaptureStderr();
    platform.start();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(platform.quitting());
    // Status 1 tells the failed start apart from a normal close, which ends with 0.
    EXPECT_EQ(platform.status(), 1);
    EXPECT_NE(err.find("nuvi.glb"), std::string::npos) << err;
    EXPECT_FALSE(game.started());
}

TEST(GameFrame, PauseAndBackgroundFreezeEverything) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    // Some play first, so that the clock and needs have left their starting values and a reset
    // would show up too.
    f.frames(2);

    g.toggle_pause();
    ASSERT_TRUE(g.paused());
    const Needs before = needs_of(g.state());
    const double clock = g.clock();
    // A long frame makes any leak of time plain, even with the cap of 0.1 s per frame.
    f.frames(1, 5.0);
    EXPECT_EQ(needs_of(g.state()), before);
    EXPECT_EQ(g.clock(), clock);
    g.resume_game();

    f.platform->send_app_event(engine::AppEvent::FocusOut);
    EXPECT_FALSE(g.app_active());
    f.frames(1, 5.0);
    // The snapshot from before the pause still applies: no frame has run between resuming and
    // losing the focus.
    EXPECT_EQ(needs_of(g.state()), before);
    EXPECT_EQ(g.clock(), clock);
    f.platform->send_app_event(engine::AppEvent::FocusIn);
    EXPECT_TRUE(g.app_active());
}

TEST(GameFrame, ALongFrameAdvancesATenthOfASecond) {
    // Two separate games, one given a 5 s frame and one a 0.1 s frame, must end up with exactly
    // the same needs.
    GameFixture a, b;
    a.start_home();
    b.start_home();
    a.frames(1, 5.0);
    b.frames(1, 0.1);
    EXPECT_DOUBLE_EQ(a.game.clock(), 0.1);
    EXPECT_EQ(needs_of(a.game.state()), needs_of(b.game.state()));
    // Shows that time did pass; two games in which nothing moved would also be equal.
    EXPECT_LT(a.game.state().food, 78.0);
}

TEST(GameFrame, AutosaveCountsHomeTimeOnly) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    const auto saved = [&] { return std::filesystem::exists(f.save_file()); };
    std::filesystem::remove(f.save_file());
    // A step of 1/16 s is exact in binary, so 320 steps add up to exactly 20. With steps of 0.1
    // rounding could move the save by a frame.
    f.frames(319, 0.0625);  // 19.9375 s at home
    EXPECT_FALSE(saved());
    g.show_games();
    f.frames(100, 0.0625);  // the games menu does not count
    EXPECT_FALSE(saved());
    g.leave_game();  // which saves once by itself
    EXPECT_TRUE(saved());
    std::filesystem::remove(f.save_file());
    // One home frame completes 319 + 1 = 320. It also shows that the save made by leave_game did
    // not restart the count.
    f.frames(1, 0.0625);  // the 20th second of home time
    EXPECT_TRUE(saved());
    std::filesystem::remove(f.save_file());
    // The autosave does restart the count: another 319 frames pass without a file, and the 320th
    // writes it.
    f.frames(319, 0.0625);
    EXPECT_FALSE(saved());
    f.frames(1, 0.0625);
    EXPECT_TRUE(saved());
}

TEST(GameLifecycle, CloseRequestSavesThenQuits) {
    GameFixture f;
    f.start_home();
    std::filesystem::remove(f.save_file());
    f.platform->send_app_event(engine::AppEvent::CloseRequest);
    EXPECT_TRUE(std::filesystem::exists(f.save_file()));
    EXPECT_TRUE(f.platform->quitting());
    EXPECT_EQ(f.platform->status(), 0);
}

TEST(GameLifecycle, BackRequestAndEscapeDifferOnlyInThePause) {
    // Both rows end at home and unpaused, so the mode alone cannot tell them apart. The sleep
    // begun below can: resuming keeps it, leaving cancels it.
    struct Case {
        const char* name;
        bool back_request;
        Mode mode_after;
        bool paused_after;
    };
    const Case cases[] = {
        {"escape resumes", false, Mode::Home, false},
        {"back request leaves", true, Mode::Home, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f;
        f.start_home();
        ZuliMain& g = f.game;
        g.care("moon");  // a sleep under way
        ASSERT_EQ(g.hud().status_label->text(), "Um soninho tranquilo. Toque nele para acordar.");
        // From home the first back request opens the pause in both cases; what follows differs by
        // row.
        f.platform->send_app_event(engine::AppEvent::GoBack);
        ASSERT_EQ(g.mode(), Mode::Pause);
        if (c.back_request) {
            f.platform->send_app_event(engine::AppEvent::GoBack);
            EXPECT_EQ(g.care_state().action_time, 0.0) << "leave_game cancels the sleep";
            EXPECT_EQ(g.hud().status_label->text(),
                      "Arraste para olhar • use + e − para aproximar • toque no chão para passear");
        } else {
            f.platform->push_event(engine::InputEvent::key_press(engine::Key::Escape));
            // No frame has run, but the check is for more than 0 rather than 14, since what
            // matters is that the sleep goes on.
            EXPECT_GT(g.care_state().action_time, 0.0) << "resuming keeps the sleep";
            EXPECT_EQ(g.hud().status_label->text(), "Um soninho tranquilo. Toque nele para acordar.");
        }
        EXPECT_EQ(g.mode(), c.mode_after);
        EXPECT_EQ(g.paused(), c.paused_after);
        EXPECT_EQ(g.modal(), nullptr);
    }
}

TEST(GameLifecycle, NotificationsBeforeStartUpAreDropped) {
    GameFixture f;
    // Sent straight to the game, which the fixture has built but not started. If it took effect,
    // the game would begin inactive and its frames would be frozen until a FocusIn.
    f.game.handle_app_event(engine::AppEvent::FocusOut);
    EXPECT_TRUE(f.game.app_active());
}

}  // namespace
