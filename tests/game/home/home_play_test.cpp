// SPDX-License-Identifier: GPL-3.0-or-later
// Home play on its own: a house, a kitten, a camera and an interface layer of its own, and a record
// of what it asks of the game, with no controller at all.
#include "game/home/home_play.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/picture.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "engine/text/text_format.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/home/care_actions.hpp"
#include "game/home/home_services.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/pet/pet_state.hpp"
#include "game/screens/tuning.hpp"
#include "game/world/connected_house.hpp"
#include "game/world/shapes.hpp"

namespace {

// Runs home play with no game around it. HomeWorld answers the HomeServices interface with a real
// house, kitten, camera and interface root, and keeps a record of requests, notes, status text,
// saves and refreshes; services that no test here looks at do nothing or return an empty value.
// The Home fixture hands this world to a HomePlay by reference. Its play() moves the world's clock
// and then calls update, so minutes of play pass without waiting. Tests act on HomePlay, then
// compare its life() and care_state() with what the world recorded.
struct HomeWorld final : HomeServices {
    engine::Node3D root{"root"};
    ZuliConnectedHouse* house_node = nullptr;
    ZuliAnimatedKitten* kitten = nullptr;
    engine::OrthographicCamera* eye = nullptr;
    engine::MeshInstance* marker = nullptr;
    engine::UiRoot interface { ZULI_SOURCE_DIR };
    ZuliPetState record;
    // A fixed seed, and a new world for each test, so a test draws the same sequence however many
    // ran before it.
    std::mt19937_64 chance{5};
    double now = 0.0;
    bool calm = false;  // less motion
    // What home play asked of the game.
    std::vector<Request> asked;
    std::vector<double> notes;
    int saves = 0;
    int refreshes = 0;
    std::string status;

    HomeWorld() {
        house_node = root.make_child<ZuliConnectedHouse>();
        house_node->build();
        kitten = root.make_child<ZuliAnimatedKitten>();
        // An EXPECT and not an ASSERT: the ASSERT macros return from the function, which a
        // constructor does not allow. After a failure the test runs on, with the kitten's own
        // error in the log.
        EXPECT_TRUE(kitten->start(ZULI_SOURCE_DIR)) << kitten->error;
        eye = root.make_child<engine::OrthographicCamera>("camera");
        eye->size = 26.0f;
        eye->position = glm::vec3(12.0f, 23.7f, 28.0f);
        eye->look_at(glm::vec3(0.0f, 0.7f, 0.0f));
        marker = ZuliShapes::ring(&root, {0.0f, 0.11f, 0.0f}, 0.23f, 0.28f, "fff1bf");
        // Starts in room 0, so the walks to rooms 1, 2 and 3 have a way to go.
        kitten->position = ZuliConnectedHouse::room_spawn(0);
    }

    // Requests are only stored, never carried out, so a test reads them from the list in the order
    // they came.
    void ask(Request request) override { asked.push_back(std::move(request)); }
    engine::UiRoot& ui() override { return interface; }
    engine::Control& make_overlay(bool) override { return *interface.root().add<engine::Control>(); }
    engine::Control& effects() override { return interface.root(); }
    engine::Control& pet_anchor() override { return interface.root(); }
    void focus_first(engine::Button*) override {}
    void set_status(const std::string& text) override { status = text; }
    // Ends in the same string as set_status, so a check on status sees whichever of the two was
    // called last.
    void say(const HandWords& words) override { status = words.say(ui().hand(), zuli_text::who_is(record)); }
    glm::vec2 room_button_point(int64_t) const override { return {}; }
    engine::Rect play_area() const override { return {}; }
    glm::vec2 stars_point() const override { return {}; }
    bool world_point_seen(glm::vec2) const override { return true; }
    bool less_motion() const override { return calm; }
    ZuliPetState& state() override { return record; }
    ZuliAnimatedKitten& pet() override { return *kitten; }
    const ZuliConnectedHouse& house() const override { return *house_node; }
    const engine::OrthographicCamera& camera() const override { return *eye; }
    void glide_to(glm::vec3, double) override {}
    void hop() override {}
    void play_note(double frequency) override { notes.push_back(frequency); }
    double clock() const override { return now; }
    double random_real(double low, double high) override {
        return std::uniform_real_distribution<double>(low, high)(chance);
    }
    // Both ends are included, unlike random_real, which stops short of its upper end. In both, low
    // must not exceed high.
    int64_t random_int(int64_t low, int64_t high) override {
        return std::uniform_int_distribution<int64_t>(low, high)(chance);
    }
    std::mt19937_64& random_source() override { return chance; }
    const std::vector<engine::Picture>& photo_thumbnails() override {
        // Static, because the caller gets a reference that has to outlive this call.
        static const std::vector<engine::Picture> none;
        return none;
    }
    ParentsChoices parents_choices() const override { return {}; }
    Family family() const override { return {}; }
    engine::Node3D& world() override { return root; }
    engine::MeshInstance& walk_marker() override { return *marker; }
    void save() override { ++saves; }
    void refresh_hud() override { ++refreshes; }
    glm::vec2 pet_screen_point() const override { return eye->project(kitten->position); }
};

struct Home : ::testing::Test {
    HomeWorld world;
    // Declared after the world it refers to, so it is built later and destroyed earlier.
    HomePlay home{world};

    void play(double seconds, double step = 0.1) {
        // The small margin absorbs rounding. Ten steps of 0.1 add up to just under 1.0, so without
        // it play(1.0) would take an eleventh step. Only whole steps are taken: play(0.25) makes
        // three and passes 0.3 seconds.
        for (double t = 0.0; t < seconds - 1e-9; t += step) {
            // The clock moves first, so an update that reads clock() sees the time at the end of
            // its step.
            world.now += step;
            home.update(step);
        }
    }
};

TEST_F(Home, TheNeedsRunDownAndEveryTwentySecondsItSaves) {
    const double food = world.record.food;
    // One step short of the save, then 0.2 to cross it. With a period of 20 seconds the three
    // stretches end at 19.9, 20.1 and 40.1, so the counts are 0, 1 and 2.
    play(tuning::AUTOSAVE_SECONDS - 0.1);
    EXPECT_LT(world.record.food, food);
    EXPECT_EQ(world.saves, 0);
    play(0.2);
    EXPECT_EQ(world.saves, 1);
    play(tuning::AUTOSAVE_SECONDS);
    EXPECT_EQ(world.saves, 2);
}

TEST_F(Home, AWalkFollowsTheRouteToItsEndThroughTheRoomsItCrosses) {
    const glm::vec3 bedroom = ZuliConnectedHouse::room_spawn(2);
    home.walk_to(bedroom);
    ASSERT_TRUE(home.life().walking());
    EXPECT_TRUE(home.life().player_walk);
    home.update_marker(0.0, true);
    EXPECT_TRUE(world.marker->visible) << "the marker shows where the walk ends";
    // The limit of 400 steps, 40 seconds of play, turns a walk that never ends into a failure
    // instead of a hang.
    for (int i = 0; i < 400 && home.life().walking(); ++i) play(0.1);
    EXPECT_FALSE(home.life().walking());
    EXPECT_LT(glm::distance(world.kitten->position, bedroom), 0.6f);
    EXPECT_EQ(home.life().pet_room, 2);
    EXPECT_EQ(world.record.room, 2);
    home.update_marker(2.0, true);
    EXPECT_FALSE(world.marker->visible) << "and goes after a while";
}

TEST_F(Home, AFlowerWalkedToIsFoundOnceWithItsNoteAndLine) {
    home.find_flower(0);
    // Asking for a flower only marks it as pending; the record changes on arrival. Without a
    // pending flower the loop below would end at once.
    ASSERT_EQ(home.life().pending_discovery, 0);
    for (int i = 0; i < 600 && home.life().pending_discovery >= 0; ++i) play(0.1);
    EXPECT_EQ(world.record.discoveries, std::vector<int64_t>{0});
    ASSERT_FALSE(world.notes.empty());
    EXPECT_EQ(world.notes.back(), 1047.0);
    EXPECT_EQ(world.status, "Uma flor para o álbum!    1 / 6");
    // A flower found already is no walk.
    home.stop_walk();
    home.find_flower(0);
    EXPECT_FALSE(home.life().walking());
    home.find_flower(6);  // there is no seventh
    EXPECT_FALSE(home.life().walking());
}

TEST_F(Home, EachCareActionTakesItsRowOfTheTable) {
    for (const CareAction& action : CARE_ACTIONS) {
        SCOPED_TRACE(action.id);
        home.walk_to(ZuliConnectedHouse::room_spawn(3));
        // Cleared after walk_to, so that a request made by the walk is not counted as the
        // action's.
        world.asked.clear();
        const int saves = world.saves;
        home.care(action);
        EXPECT_FALSE(home.life().walking()) << "a care action stops the walk";
        EXPECT_EQ(world.kitten->mood, action.mood);
        // Exact equality holds because no update runs between care() and the checks, so none of
        // the time has been used up.
        EXPECT_EQ(home.care_state().action_time, action.seconds);
        EXPECT_EQ(home.care_state().effect_icon, action.id);
        EXPECT_EQ(home.care_state().care_prop != nullptr, action.prop != CareProp::None);
        EXPECT_EQ(world.notes.back(), action.note);
        EXPECT_EQ(world.status, engine::format_text(action.line.touch.boy, world.record.pet_name))
            << "the source, the name in it";
        EXPECT_EQ(world.saves, saves + 1);
        ASSERT_EQ(world.asked.size(), 1u);
        EXPECT_TRUE(std::holds_alternative<ask::FollowPet>(world.asked.front())) << "the camera follows Nuvi";
    }
}

TEST_F(Home, AnActionEndsInTimeWithItsPropGoneAndASleepEndsInAStretch) {
    const CareAction& ball = *care_action("ball");
    home.care(ball);
    // Kept aside because care_prop is null once the action ends. The prop can still be asked about
    // then, as it is queued for release and not yet freed.
    const engine::Node3D* prop = home.care_state().care_prop;
    ASSERT_NE(prop, nullptr);
    play(ball.seconds - 0.2);
    EXPECT_EQ(world.kitten->mood, Mood::Happy);
    play(0.3);
    EXPECT_EQ(world.kitten->mood, Mood::Idle);
    EXPECT_EQ(home.care_state().care_prop, nullptr);
    EXPECT_TRUE(prop->is_queued_for_release());

    // Lowered first, to leave room for the rise that is checked after the sleep.
    world.record.energy = 20.0;
    const CareAction& moon = *care_action("moon");
    home.care(moon);
    play(moon.seconds + 0.1);
    EXPECT_EQ(world.kitten->mood, Mood::Stretch);
    EXPECT_GT(world.record.energy, 20.0) << "sleep brings energy back";
}

TEST_F(Home, TheHopIsLeftOutUnderLessMotion) {
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        world.calm = calm;
        home.hop();
        // The time doubles as a flag: a negative hop_since means that no hop is under way.
        EXPECT_EQ(home.care_state().hop_since >= 0.0, !calm);
        home.update_hop(0.1);
        home.settle_hop();
        EXPECT_LT(home.care_state().hop_since, 0.0);
    }
}

TEST_F(Home, ComingHomeForgetsTheWalkAndTheAction) {
    home.care(*care_action("bowl"));
    home.walk_to(ZuliConnectedHouse::room_spawn(1));
    home.find_flower(2);
    home.come_home();
    EXPECT_FALSE(home.life().walking());
    // No flower is -1, since 0 is the first flower's own number.
    EXPECT_EQ(home.life().pending_discovery, -1);
    EXPECT_EQ(home.care_state().action_time, 0.0);
    EXPECT_EQ(home.care_state().care_prop, nullptr);
}

}  // namespace
