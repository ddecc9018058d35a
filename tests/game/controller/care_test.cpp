// SPDX-License-Identifier: GPL-3.0-or-later
// Care actions, their props, notes and texts, and the need bubble.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

#include "engine/scene/camera.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

TEST(Care, EachActionStagesItsMoment) {
    // One row per care action, holding the state expected right after care() and before any frame
    // has run. The id is both the argument and the name of the icon shown.
    struct Case {
        const char* id;
        Mood mood;
        double action_time;
        bool prop;
        const char* status;
        double note;
    };
    const Case cases[] = {
        {"bowl", Mood::Eat, 4, true, "Nhac, nhac! Um lanchinho para o Nuvi.", 660},
        {"heart", Mood::Happy, 4, false, "Um carinho deixa tudo mais gostoso.", 660},
        {"moon", Mood::Sleep, 14, false, "Um soninho tranquilo. Toque nele para acordar.", 440},
        {"ball", Mood::Happy, 4, true, "Nuvi adora brincar com você!", 660},
        {"wash", Mood::Groom, 4, true, "Espuminha e carinho. Nuvi limpinho!", 660},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh game for each row keeps the prop, mood and timers of one action out of the next.
        GameFixture f;
        f.start_home();
        ZuliMain& g = f.game;
        // Starting home play may leave a save behind. With it removed, the file found below must
        // have been written by care().
        std::filesystem::remove(f.save_file());
        g.care(c.id);
        EXPECT_EQ(g.pet().mood, c.mood);
        EXPECT_EQ(g.care_state().action_time, c.action_time);
        EXPECT_EQ(g.care_state().effect_time, 3.0);
        EXPECT_EQ(g.care_state().effect_icon, c.id);
        EXPECT_EQ(g.care_state().care_prop != nullptr, c.prop);
        EXPECT_EQ(g.hud().status_label->text(), c.status);
        EXPECT_EQ(g.last_note(), c.note);
        EXPECT_TRUE(std::filesystem::exists(f.save_file()));
        EXPECT_TRUE(g.view().follow_pet);
        // The camera closes in on the pet: 12 here, against 26 for the view of the whole house.
        EXPECT_EQ(g.view().zoom_target, 12.0);
    }
}

TEST(Care, FoodAndBathRaiseTheirNeeds) {
    GameFixture f;
    f.start_home();
    f.game.state().food = 40;
    f.game.state().cleanliness = 20;
    // The tap goes through the real button, which proves that button 0 feeds. A meal adds 28, so
    // 40 becomes 68.
    f.tap(*f.game.hud().care_buttons[0]);
    EXPECT_NEAR(f.game.state().food, 68.0, 0.01);  // one frame of decay ran during the tap
    f.game.care("wash");
    // A bath adds 35, so 20 becomes 55. The tolerance again covers the decay from the tap's frame.
    EXPECT_NEAR(f.game.state().cleanliness, 55.0, 0.01);
}

TEST(Care, OutsideHomeOrWhilePausedNothingHappens) {
    const ScreenOpener screens[] = {
        {Mode::Hide, [](ZuliMain& g) { g.start_game(Mode::Hide); }},
        {Mode::Bubbles, [](ZuliMain& g) { g.start_game(Mode::Bubbles); }},
        {Mode::Menu, [](ZuliMain& g) { g.show_games(); }},
        {Mode::Pause, [](ZuliMain& g) { g.toggle_pause(); }},
    };
    for_each_opened(screens, [](GameFixture& f, Mode mode) {
        ZuliMain& g = f.game;
        // These check that the opener reached its screen; otherwise the refusal below would be
        // tested in the wrong mode.
        ASSERT_EQ(g.mode(), mode);
        ASSERT_EQ(g.paused(), mode == Mode::Pause);
        const std::string status = g.hud().status_label->text();
        // Removed after the screen has opened, so that a save made on the way in is not mistaken
        // for one made by care().
        std::filesystem::remove(f.save_file());
        const double food = g.state().food;
        g.care("bowl");
        // No frame runs between the readings, so decay cannot blur the comparison and the values
        // must match exactly.
        EXPECT_EQ(g.state().food, food);
        EXPECT_EQ(g.pet().mood, Mood::Idle);
        EXPECT_EQ(g.hud().status_label->text(), status);
        EXPECT_FALSE(std::filesystem::exists(f.save_file()));
    });
}

TEST(Care, ALevelRiseIsHeardAsTheLevelNoteAlone) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    // LEVELS is indexed from 0, so entry 1 is where level 2 begins. The experience for one action
    // is enough to cross it.
    g.state().xp = ZuliPetState::LEVELS[1] - 1;  // one point short of level 2
    g.care("bowl");
    EXPECT_EQ(g.state().level(), 2);
    // A meal without a level rise leaves note 660 and its own text, so both checks show that the
    // level news comes last and replaces them.
    EXPECT_EQ(g.last_note(), 990);
    EXPECT_EQ(g.hud().status_label->text(), "Nossa amizade cresceu! Há novidades em Personalizar.");
}

TEST(Care, TwoActionsLeaveOnlyTheSecondProp) {
    GameFixture f;
    f.start_home();
    f.game.care("bowl");
    // Kept to look at the first prop after it has been replaced. That works because no frame runs
    // in this test, and a queued node lives until the frame ends.
    engine::Node3D* bowl = f.game.care_state().care_prop;
    ASSERT_NE(bowl, nullptr);
    f.game.care("ball");
    EXPECT_TRUE(bowl->is_queued_for_release());
    // Hidden at once as well as queued, so that the bowl and the ball are not seen together.
    EXPECT_FALSE(bowl->visible);
    ASSERT_NE(f.game.care_state().care_prop, nullptr);
    EXPECT_NE(f.game.care_state().care_prop, bowl);
    EXPECT_FALSE(f.game.care_state().care_prop->is_queued_for_release());
}

TEST(Care, ActionDuringAWalkStopsThePetAndForgetsTheFlower) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.find_flower(1);
    ASSERT_FALSE(g.life().route.empty());
    // Two seconds of walking bring the pet somewhere along the route, at most 3.5 from where it
    // set out.
    f.frames(20, 0.1);
    const glm::vec3 stopped = g.pet().position;
    g.care("heart");
    EXPECT_TRUE(g.life().route.empty());
    EXPECT_EQ(g.life().pending_discovery, -1);
    // 80 frames are 8 s, which stays under 4 + 5 = 9 s; running longer would let the pet walk off
    // by its own decision.
    f.frames(80, 0.1);  // the 4 s cuddle, then less than the 5 s before its next own decision
    EXPECT_LT(glm::distance(g.pet().position, stopped), 1e-4f) << "it stays until it decides by itself";
    EXPECT_TRUE(g.state().discoveries.empty());
}

TEST(NeedBubble, ShowsTheEffectThenTheNeed) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.state().food = 30;  // hungry: the need is the bowl
    g.care("heart");
    f.frames(1, 0.1);
    EXPECT_EQ(g.hud().need_bubble_icon->icon(), "heart");
    // With the frame above this makes 3.2 s, just past the 3 s of the heart effect, so the bubble
    // falls back to the need.
    f.frames(31, 0.1);
    EXPECT_EQ(g.hud().need_bubble_icon->icon(), "bowl");
    g.care("moon");
    // The moon's own 3 s effect is over too, while the 14 s sleep goes on. Food is still low, so
    // this shows that sleep comes before hunger.
    f.frames(32, 0.1);
    EXPECT_EQ(g.hud().need_bubble_icon->icon(), "moon") << "a sleeping pet shows the moon";
}

TEST(NeedBubble, StaysInsideItsBoxOrHides) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    f.frames(1);
    ASSERT_TRUE(g.hud().need_bubble->visible());
    // The bubble is tied to a point 2.5 above the pet's position, projected to the screen.
    const glm::vec2 point = g.camera().project(g.pet().position + glm::vec3(0.0f, 2.5f, 0.0f));
    const glm::vec2 top_left = g.hud().need_bubble->position();
    EXPECT_NEAR(top_left.x, point.x - 40.0f, 1e-3);
    // The vertical tolerance is far wider than the sideways one and lets the bubble sit up to 3
    // above or below its resting place.
    EXPECT_NEAR(top_left.y, point.y - 79.0f, 3.01);
    // Near the left edge of the view the bubble hides rather than squeezing in.
    g.look_at(g.pet().position + glm::vec3(9.0f, 0.7f, 0.0f), 10.0);
    // Puts the camera at its target right away; a camera still gliding would leave the pet
    // elsewhere on the screen.
    g.settle_camera();
    f.frames(1);
    // Confirms the setup: the point really is near the left edge, so the hiding that follows has
    // the intended cause.
    EXPECT_LE(g.camera().project(g.pet().position + glm::vec3(0.0f, 2.5f, 0.0f)).x, 220.0f);
    EXPECT_FALSE(g.hud().need_bubble->visible());
    // Any other mode hides it too.
    g.settle_camera();
    // Brings the pet back into view first, so that the bubble's absence is due to the help screen
    // and not to the edge.
    g.show_entire_house();
    g.settle_camera();
    g.show_help();
    f.frames(1);
    EXPECT_FALSE(g.hud().need_bubble->visible());
}

}  // namespace
