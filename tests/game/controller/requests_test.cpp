// SPDX-License-Identifier: GPL-3.0-or-later
// Every command tried on every screen: one that the screen takes changes the game, one it does not
// take changes nothing at all, and nothing reads freed memory afterwards (run under the sanitizers).
// Then long random runs of commands, taps and keys from fixed seeds, keeping the screen and its
// overlay one consistent thing throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/camera.hpp"
#include "engine/ui/label.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/controller/overlay_find.hpp"
#include "game/interface/tones.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

using Opener = std::function<void(GameFixture&)>;

// The mode is what the opener must reach, not an input to it: the test asserts it before giving
// any command, so an opener that ends on the wrong screen fails there and not as a false verdict
// on the command.
struct ScreenCase {
    Mode mode;
    Opener open;
};

// Each screen opened on a new game, with the view on a room where the screen lets it move, so that
// a command that moves the view shows.
std::vector<ScreenCase> screens() {
    // The wrapper copies the opener into the returned function, which outlives this call. The room
    // is changed before the opener runs because most screens refuse change_room, so a room picked
    // after the album or the menu had opened would have no effect.
    const auto from_home = [](std::function<void(ZuliMain&)> open) {
        return [open](GameFixture& f) {
            f.start_home();
            f.game.change_room(1);
            f.frames(1);
            open(f.game);
        };
    };
    return {
        {Mode::Home, from_home([](ZuliMain&) {})},
        {Mode::Welcome,
         [](GameFixture& f) {
             f.start();
             f.game.change_room(1);
         }},
        {Mode::Menu, from_home([](ZuliMain& g) { g.show_games(); })},
        {Mode::Hide, from_home([](ZuliMain& g) {
             g.start_game(Mode::Hide);
             // Hide-and-seek takes change_room too, so it picks its own room after starting. Rooms
             // 1 and 2 are used by the openers, which leaves room 3 for the change_room command to
             // make a visible difference.
             g.change_room(2);
         })},
        {Mode::Bubbles, from_home([](ZuliMain& g) { g.start_game(Mode::Bubbles); })},
        {Mode::Pairs, from_home([](ZuliMain& g) { g.start_game(Mode::Pairs); })},
        {Mode::Celebration, from_home([](ZuliMain& g) {
             // Finishing is taken only while that same game is on, so Pairs has to start before it
             // can lead to the celebration.
             g.start_game(Mode::Pairs);
             g.finish_game(Mode::Pairs);
         })},
        {Mode::Album, from_home([](ZuliMain& g) { g.show_album(); })},
        {Mode::Wardrobe, from_home([](ZuliMain& g) { g.show_wardrobe(); })},
        {Mode::Help, from_home([](ZuliMain& g) { g.show_help(); })},
        {Mode::Pause, from_home([](ZuliMain& g) { g.toggle_pause(); })},
        {Mode::Naming,
         [](GameFixture& f) {
             f.start();
             f.game.begin_play();  // a first start
         }},
    };
}

// A mode absent from taken_in is an expectation too: the test asserts that the command is refused
// there. An empty list therefore means refused on all the screens that are tried.
struct CommandCase {
    std::string name;
    std::function<void(GameFixture&)> run;
    std::vector<Mode> taken_in;  // the screens that take it; every other one refuses it
};

// gtest names a case by its command.
void PrintTo(const CommandCase& command, std::ostream* out) {
    *out << command.name;
}

// The same twelve modes as screens() opens. A mode added there belongs here as well, or
// toggle_sound would be expected to do nothing on it.
const std::vector<Mode> EVERY_SCREEN{Mode::Home,     Mode::Welcome, Mode::Menu,        Mode::Hide,
                                     Mode::Bubbles,  Mode::Pairs,   Mode::Celebration, Mode::Album,
                                     Mode::Wardrobe, Mode::Help,    Mode::Pause,       Mode::Naming};

// Random play runs these same functions in whatever state it has reached, so each must be callable
// on a screen outside its own list, without assuming that a game or a card exists.
std::vector<CommandCase> commands() {
    using M = Mode;
    // Names the game being played, or Hide when none is on. In Bubbles, finish_game thus asks to
    // finish Bubbles and is taken, while on the menu it asks for Hide and is refused. "finish
    // another game" asks for Pairs whatever is on, so Hide and Bubbles must refuse it.
    const auto game_on = [](const ZuliMain& g) { return is_game(g.mode()) ? g.mode() : Mode::Hide; };
    return {
        {"care", [](GameFixture& f) { f.game.care("bowl"); }, {M::Home}},
        {"walk_to", [](GameFixture& f) { f.game.walk_to(ZuliConnectedHouse::room_spawn(2)); }, {M::Home}},
        {"find_flower", [](GameFixture& f) { f.game.find_flower(0); }, {M::Home}},
        {"change_room", [](GameFixture& f) { f.game.change_room(3); }, {M::Home, M::Hide, M::Welcome}},
        {"show_entire_house",
         [](GameFixture& f) { f.game.show_entire_house(); },
         {M::Home, M::Hide, M::Welcome}},
        {"look_at",
         [](GameFixture& f) {
             f.game.look_at({3.0f, 0.7f, 2.0f}, 15.0);
         },
         {M::Home, M::Hide}},
        {"focus_on_pet", [](GameFixture& f) { f.game.focus_on_pet(); }, {M::Home}},
        {"zoom_by", [](GameFixture& f) { f.game.zoom_by(3.0); }, {M::Home, M::Hide}},
        {"toggle_sound", [](GameFixture& f) { f.game.toggle_sound(); }, EVERY_SCREEN},
        {"show_welcome", [](GameFixture& f) { f.game.show_welcome(); }, {M::Home}},
        {"show_games", [](GameFixture& f) { f.game.show_games(); }, {M::Home}},
        {"show_help", [](GameFixture& f) { f.game.show_help(); }, {M::Home}},
        {"show_parents_corner", [](GameFixture& f) { f.game.show_parents_corner(); }, {M::Help}},
        {"show_album", [](GameFixture& f) { f.game.show_album(); }, {M::Home}},
        {"show_wardrobe", [](GameFixture& f) { f.game.show_wardrobe(); }, {M::Home}},
        {"toggle_pause", [](GameFixture& f) { f.game.toggle_pause(); }, {M::Home, M::Pause}},
        {"resume_game", [](GameFixture& f) { f.game.resume_game(); }, {M::Pause}},
        {"leave_game",
         [](GameFixture& f) { f.game.leave_game(); },
         {M::Welcome, M::Menu, M::Hide, M::Bubbles, M::Pairs, M::Celebration, M::Album, M::Wardrobe, M::Help,
          M::Pause, M::Home, M::Naming}},
        {"start_game",
         [](GameFixture& f) { f.game.start_game(Mode::Bubbles); },
         {M::Home, M::Menu, M::Hide, M::Bubbles, M::Pairs, M::Celebration, M::Pause}},
        {"finish_game",
         [game_on](GameFixture& f) { f.game.finish_game(game_on(f.game)); },
         {M::Hide, M::Bubbles, M::Pairs}},
        {"finish another game", [](GameFixture& f) { f.game.finish_game(Mode::Pairs); }, {M::Pairs}},
        {"found_pet", [](GameFixture& f) { f.game.found_pet(); }, {M::Hide}},
        {"pop_bubble",
         [](GameFixture& f) {
             // Outside Bubbles the pointer is null, and a care button of the HUD is passed
             // instead: a live button that is no bubble. Within the game, front() needs at least
             // one bubble in the list.
             const Bubbles* game = f.game.bubbles();
             f.game.pop_bubble(game ? game->bubble_targets().front().button : f.game.hud().care_buttons[0]);
         },
         {M::Bubbles}},
        {"flip_card", [](GameFixture& f) { f.game.flip_card(0); }, {M::Pairs}},
        {"equip_choice", [](GameFixture& f) { f.game.equip_choice("scarf", 0); }, {M::Wardrobe}},
        {"choose_language",
         [](GameFixture& f) { f.game.choose_language("en"); },
         {M::Home, M::Welcome, M::Help}},
        {"begin_play", [](GameFixture& f) { f.game.begin_play(); }, {M::Welcome}},
        {"show_naming", [](GameFixture& f) { f.game.show_naming(); }, {M::Help}},
        // A kitten alone at its first start: no room yet for a brother or sister to be named.
        {"show_naming for a new kitten", [](GameFixture& f) { f.game.show_naming(true); }, {}},
        {"name_kitten", [](GameFixture& f) { f.game.name_kitten("Mia", "girl", "ginger"); }, {M::Naming}},
        {"name_kitten blank", [](GameFixture& f) { f.game.name_kitten(" ", "girl", "ginger"); }, {}},
        {"name_kitten with no such coat",
         [](GameFixture& f) { f.game.name_kitten("Mia", "girl", "plaid"); },
         {}},
        {"play_kitten", [](GameFixture& f) { f.game.play_kitten(0); }, {M::Welcome}},
        {"play_kitten not there", [](GameFixture& f) { f.game.play_kitten(3); }, {}},
        {"remove_kitten the only one", [](GameFixture& f) { f.game.remove_kitten(); }, {}},
        {"take_photo",
         [](GameFixture& f) {
             // The buffer has to match the size given: 16 × 10 pixels of four bytes, 640 in all.
             // The snapshot does not record this picture itself, so setting it cannot make a
             // refused photo look like a change.
             f.platform->set_scene_picture({16, 10, std::vector<unsigned char>(16 * 10 * 4, 200)});
             f.game.take_photo();
         },
         {M::Home, M::Hide, M::Bubbles}},
    };
}

// Everything a player could tell apart, and what the game keeps.
std::string snapshot(const GameFixture& f) {
    // Everything goes into one JSON text, so two games compare with a single string comparison and
    // a failure prints both. The object keeps its keys sorted, so the order of the assignments
    // below does not matter.
    const ZuliMain& g = f.game;
    nlohmann::json s;
    s["mode"] = std::string(mode_text(g.mode()));
    s["paused"] = g.paused();
    s["overlay"] = overlay_find::texts(g.modal());
    // The count catches a button that appears or goes without altering the overlay's texts.
    s["buttons"] = overlay_find::all<engine::Button>(g.modal()).size();
    // The floats are compared exactly, with no tolerance. That works only because both games go
    // through the same openings and the same number of frames.
    const glm::vec3 at = g.pet().position;
    s["pet"] = {at.x, at.y, at.z, mood_text(g.pet().mood), g.pet().moving, g.pet().visible};
    s["route"] = g.life().route.size();
    const CameraView& view = g.view();
    s["view"] = {view.focus_target.x, view.focus_target.z, view.zoom_target, view.follow_pet,
                 g.camera().size};
    s["state"] = g.state().to_data();
    s["language"] = g.language_setting();
    // A rise in this count marks a change even where the mode, the texts and the pet stay as they
    // were.
    s["notes"] = g.tones().notes_built();
    s["status"] = g.hud().status_label->text();
    s["room"] = g.hud().room_title->text();
    // The pointer is null unless that game is on, and then its key is left out altogether.
    // Starting or ending a game therefore alters the text even with a score of zero.
    if (const HideAndSeek* round = g.hide_and_seek()) s["hide"] = {round->hide_score(), round->hide_found()};
    if (const Bubbles* game = g.bubbles()) {
        s["bubbles"] = game->bubble_score();
        // The first push_back turns the empty value into an array; with no bubbles the key is
        // never made.
        for (const BubbleTarget& bubble : game->bubble_targets()) s["floating"].push_back(bubble.base.x);
    }
    if (const Pairs* game = g.pairs()) s["pairs"] = game->pairs_open().size();
    return s.dump();
}

struct EveryCommand : ::testing::TestWithParam<CommandCase> {};

// The command's effect is measured against a twin game and not against a snapshot from before,
// because the frames alone may move things and would pass for an effect of the command.
TEST_P(EveryCommand, IsTakenWhereItsScreenAllowsItAndElseChangesNothing) {
    const CommandCase& command = GetParam();
    for (const ScreenCase& screen : screens()) {
        SCOPED_TRACE(mode_text(screen.mode));
        // Two games alike; one is given the command, both then play on for a few frames.
        GameFixture asked;
        GameFixture left;
        screen.open(asked);
        screen.open(left);
        ASSERT_EQ(asked.game.mode(), screen.mode);
        // If the two openings already differed, the comparison after the command would prove
        // nothing. Being an assertion, it ends this command's test at once, where the expectations
        // below let the remaining screens run.
        ASSERT_EQ(snapshot(asked), snapshot(left));
        command.run(asked);
        // Both games must play the same number of frames, or the passing of time would count as a
        // change. These frames also make the game use whatever the command has just replaced or
        // removed.
        asked.frames(3);
        left.frames(3);
        const bool taken = std::find(command.taken_in.begin(), command.taken_in.end(), screen.mode) !=
                           command.taken_in.end();
        if (taken) {
            // Only what snapshot() records counts as a change, so a command with a new kind of
            // effect needs that effect added there before it can be listed as taken.
            EXPECT_NE(snapshot(asked), snapshot(left)) << "taken, yet nothing changed";
        } else {
            EXPECT_EQ(snapshot(asked), snapshot(left)) << "refused, yet something changed";
        }
        // What the screen shows and what it is stay one thing.
        EXPECT_EQ(asked.game.modal() == nullptr, asked.game.mode() == Mode::Home);
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, EveryCommand, ::testing::ValuesIn(commands()),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                             std::string name = info.param.name;
                             // gtest accepts only letters, digits and underscores in these names:
                             // "name_kitten blank" becomes "name_kitten_blank". Names must stay
                             // distinct after the replacement and hold no other punctuation.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// A child pressing anything at all: commands, taps anywhere, keys, in a random order.
void play_at_random(uint64_t seed, int steps) {
    GameFixture f;
    f.start(seed);
    // One seed drives both the game and the choices made here. The engine's numbers are fixed by
    // the standard but the distributions' are not, so a seed may play differently with another
    // standard library.
    std::mt19937_64 chance(seed);
    const std::vector<CommandCase> all = commands();
    const engine::Key keys[] = {engine::Key::Escape, engine::Key::Enter,  engine::Key::Tab,
                                engine::Key::Right,  engine::Key::PageUp, engine::Key::Pause,
                                engine::Key::Plus,   engine::Key::Follow, engine::Key::P};
    for (int step = 0; step < steps; ++step) {
        // Of the ten values, 0 to 4 give a command, 5 to 7 a tap and 8 or 9 a key: half, three
        // tenths and two tenths of the steps. Where the command is allowed is not looked at.
        const auto pick = std::uniform_int_distribution<int>(0, 9)(chance);
        if (pick < 5) {
            const CommandCase& command =
                all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(chance)];
            SCOPED_TRACE(command.name);
            command.run(f);
        } else if (pick < 8) {
            // Braces evaluate their parts from left to right, so x is drawn before y. Parentheses
            // would leave that order open, and the same seed could then tap elsewhere.
            const glm::vec2 at{std::uniform_real_distribution<float>(0.0f, 1280.0f)(chance),
                               std::uniform_real_distribution<float>(0.0f, 800.0f)(chance)};
            f.tap(at);
        } else {
            const engine::Key key =
                keys[std::uniform_int_distribution<size_t>(0, std::size(keys) - 1)(chance)];
            f.platform->push_event(engine::InputEvent::key_press(key));
            f.platform->push_event(engine::InputEvent::key_press(key, false));
        }
        // From 1 to 20 frames with a step of 0.05, so the next input comes after 0.05 to 1.0 of
        // game time and can land at varied moments.
        f.frames(std::uniform_int_distribution<int>(1, 20)(chance), 0.05);
        const ZuliMain& g = f.game;
        // Comparing two truths checks both directions: no overlay may linger at home, and no other
        // screen may be without one.
        ASSERT_EQ(g.modal() == nullptr, g.mode() == Mode::Home) << "step " << step;
        ASSERT_EQ(g.paused(), g.mode() == Mode::Pause) << "step " << step;
        // This and the checks below tie each game object to its own mode, so a game left behind
        // after its screen closes fails just as a missing one does.
        ASSERT_EQ(g.hide_and_seek() != nullptr, g.mode() == Mode::Hide) << "step " << step;
        ASSERT_EQ(g.bubbles() != nullptr, g.mode() == Mode::Bubbles) << "step " << step;
        ASSERT_EQ(g.pairs() != nullptr, g.mode() == Mode::Pairs) << "step " << step;
        ASSERT_EQ(g.celebration() != nullptr, g.mode() == Mode::Celebration) << "step " << step;
    }
}

TEST(Requests, RandomPlayKeepsTheScreenWhole) {
    for (const uint64_t seed : {11u, 29u, 2026u}) {
        SCOPED_TRACE(seed);
        // A failed assertion returns from play_at_random only, so the remaining seeds are still
        // played, each for up to 300 steps.
        play_at_random(seed, 300);
    }
}

}  // namespace
