// SPDX-License-Identifier: GPL-3.0-or-later
// The input check: its result line and status, a broken expectation seen to fail, and the one tap
// left to chance (the hiding spot) reaching the game wherever Nuvi hides.
#include <gtest/gtest.h>

#include "check_fixture.hpp"
#include "engine/scene/camera.hpp"
#include "game/world/connected_house.hpp"

namespace {

TEST(UiCheck, PassesFromItsSwitch) {
    CheckFixture f({"--ui-test"});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    f.run_to_end();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.platform->status(), 0) << err;
    EXPECT_EQ(out, std::string(self_check::UI_PASS) + "\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(f.game.last_note(), 0.0) << "no note sounds";
    EXPECT_FALSE(std::filesystem::exists(f.data / "casa-da-zuli" / "zuli_save.json")) << "nothing is saved";
}

TEST(UiCheck, ABrokenExpectationFailsWithItsLabel) {
    CheckFixture f;
    f.start_quiet();
    self_check::UiExpectations expected;
    expected.fed_food = 90.0;  // one meal from 40 never gets there
    self_check::run_ui_tests(f.game, expected, f.output());
    f.run_to_end();
    EXPECT_EQ(f.platform->status(), 1);
    EXPECT_EQ(f.out.str(), "");
    const std::string err = f.err.str();
    EXPECT_EQ(err, std::string(self_check::UI_FAIL) + "comida\n");
}

TEST(UiCheck, AMissedGameButtonFailsTheGameAndTheSearch) {
    CheckFixture f;
    f.start_quiet();
    self_check::UiExpectations expected;
    expected.first_game_button = {640.0f, 250.0f};  // the menu card's title, not a button
    self_check::run_ui_tests(f.game, expected, f.output());
    f.run_to_end();
    EXPECT_EQ(f.platform->status(), 1);
    EXPECT_EQ(f.err.str(), std::string(self_check::UI_FAIL) + "esconde-esconde, objeto esconderijo\n");
}

// The check taps the spot's anchor from its room's view; no HUD control may stand over any of them.
TEST(UiCheck, EveryHidingSpotIsFoundByATapOnItsAnchor) {
    CheckFixture f;
    f.start_quiet();
    ZuliMain& g = f.game;
    const size_t spots = g.house().furniture.size();
    ASSERT_EQ(spots, 12u);
    for (size_t i = 0; i < spots; ++i) {
        SCOPED_TRACE("hiding spot " + g.house().furniture[i].id);
        g.leave_game();
        // New games until one hides Nuvi behind this spot.
        for (int tries = 0; tries < 1000; ++tries) {
            g.start_game(Mode::Hide);
            if (g.hide_and_seek() && g.hide_and_seek()->hide_index() == static_cast<int64_t>(i)) break;
        }
        ASSERT_EQ(g.mode(), Mode::Hide);
        ASSERT_EQ(g.hide_and_seek()->hide_index(), static_cast<int64_t>(i));
        g.change_room(g.hide_and_seek()->hide_room());
        g.settle_camera();
        f.platform->step();
        const glm::vec2 at = g.camera().project(g.house().furniture[i].anchor);
        f.platform->push_event(engine::InputEvent::press(at));
        f.platform->step();
        f.platform->push_event(engine::InputEvent::release(at));
        EXPECT_EQ(g.hide_and_seek()->hide_score(), 1) << "tap at " << at.x << ", " << at.y;
    }
}

}  // namespace
