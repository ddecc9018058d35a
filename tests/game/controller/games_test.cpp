// SPDX-License-Identifier: GPL-3.0-or-later
// The mini-games' shared frame: starting from the menu, one reward per win, the celebration, its
// confetti and "De novo".
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/controller/overlay_find.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

// Frames of 0.1 s for `seconds`.
void play(ZuliMain& g, double seconds) {
    // Rounds to the nearest whole frame instead of cutting off, so a product just below a whole
    // number loses no frame; 2.0 seconds gives 20 updates.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 10.0)); ++i) g.update_frame(0.1);
}

// Wins the running game with its own operations, as fast as the rules allow.
void win(ZuliMain& g) {
    // Each branch plays by its own game's rules, and the last step leads to the celebration, which
    // the callers assert. Any other mode falls through and changes nothing.
    if (g.mode() == Mode::Hide) {
        // Three finds win the round. The 2 seconds after each one let the game move on to the next
        // hiding place, or to the celebration after the third.
        for (int i = 0; i < 3; ++i) {
            g.found_pet();
            play(g, 2.0);
        }
    } else if (g.mode() == Mode::Bubbles) {
        // The game is checked for null before its targets are read, because the winning press can
        // end it in the middle of the loop. Pressing the front bubble until then gives the 12 pops
        // needed, though only a few float at once.
        while (g.bubbles() && !g.bubbles()->bubble_targets().empty())
            g.bubbles()->bubble_targets().front().button->press();
    } else if (g.mode() == Mode::Pairs) {
        // Takes one picture at a time and flips its cards among the six, so no mismatch ever costs
        // a turn. The wait after a pair is then played out before the next flip; the null check
        // covers the last pair, whose wait can end the game.
        for (const char* picture : {"bowl", "heart", "ball"}) {
            for (int64_t i = 0; i < 6; ++i)
                if (g.pairs()->pairs_values()[static_cast<size_t>(i)] == picture) g.flip_card(i);
            while (g.pairs() && g.pairs()->pairs_wait() > 0.0) g.update_frame(0.1);
        }
    }
}

// The running game's banner or title text.
const engine::Label* game_label(const ZuliMain& g) {
    // At most the running game's accessor gives an object, so the first one found decides. Null
    // means that no game is running, which the tests use to tell that one has started.
    if (const HideAndSeek* round = g.hide_and_seek()) return round->game_label();
    if (const Bubbles* bubbles = g.bubbles()) return bubbles->game_label();
    if (const Pairs* pairs = g.pairs()) return pairs->game_label();
    return nullptr;
}

// A copy of everything a win can pay, taken at one moment. It holds values and no references, so
// it stays as it was while the game goes on, and the default comparison makes "nothing was
// granted" a single check of all four fields.
struct Progress {
    int64_t stars, xp, games;
    std::vector<std::string> badges;
    bool operator==(const Progress&) const = default;
};
// A new save may have no "games" entry yet. The lookup through find counts that as 0 and leaves
// the state unchanged.
Progress progress_of(const ZuliPetState& s) {
    const auto games = s.stats.find("games");
    return {s.stars, s.xp, games == s.stats.end() ? 0 : games->second, s.badges};
}

// The modes that can be won; the tests below loop over them so that the shared rules are checked
// for each.
const Mode GAMES[] = {Mode::Hide, Mode::Bubbles, Mode::Pairs};

TEST(GameFrame, EachMenuButtonStartsItsGameThroughARealPress) {
    const struct {
        Mode game;
        glm::vec2 point;  // inside the menu's button
    } cases[] = {{Mode::Hide, {411, 430}}, {Mode::Bubbles, {640, 430}}, {Mode::Pairs, {869, 430}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        GameFixture f;
        f.start_home();
        ZuliMain& g = f.game;
        // The menu is opened from the HUD like a player would, and the game is then chosen by a
        // point on the canvas rather than by a button object, so hit testing and layout are
        // covered too. The three points lie 229 pixels apart around the middle at x = 640.
        f.tap(*g.hud().care_buttons[5]);  // "Joguinhos"
        ASSERT_EQ(g.mode(), Mode::Menu);
        f.tap(c.point);
        EXPECT_EQ(g.mode(), c.game);
        ASSERT_NE(g.modal(), nullptr);
        ASSERT_NE(game_label(g), nullptr);
    }
}

TEST(GameFrame, AWinPaysOnceEvenWhenFinishIsCalledAgain) {
    for (const Mode game : GAMES) {
        SCOPED_TRACE(game);
        GameFixture f;
        f.start_home();
        ZuliMain& g = f.game;
        // Read before the game starts, so the difference afterwards is this one win's reward.
        const Progress before = progress_of(g.state());
        g.start_game(game);
        win(g);
        ASSERT_EQ(g.mode(), Mode::Celebration);
        const Progress after = progress_of(g.state());
        EXPECT_EQ(after.stars, before.stars + 1);
        EXPECT_EQ(after.games, before.games + 1);
        // Compares the complete list: a new game has no badges, so after one win it holds exactly
        // the won game's own, named by its mode's text.
        EXPECT_EQ(after.badges, std::vector<std::string>{std::string(mode_text(game))});
        // Calls finish for all three modes, the one just won included. The mode is Celebration by
        // now, so none of the calls may pay again.
        for (const Mode again : GAMES) g.finish_game(again);
        EXPECT_EQ(progress_of(g.state()), after);
        // The count stays at one celebration's 34 pieces; a second batch added to the first would
        // make it larger.
        EXPECT_EQ(g.celebration()->confetti().size(), 34u) << "no second celebration";
    }
}

TEST(GameFrame, FinishOutsideAGameDoesNothing) {
    const struct {
        Mode name;
        std::function<void(GameFixture&)> open;
    } cases[] = {
        {Mode::Welcome, [](GameFixture& f) { f.start(); }},
        {Mode::Home, [](GameFixture& f) { f.start_home(); }},
        {Mode::Menu, [](GameFixture& f) { f.start_home(), f.game.show_games(); }},
        {Mode::Help, [](GameFixture& f) { f.start_home(), f.game.show_help(); }},
        {Mode::Pause, [](GameFixture& f) { f.start_home(), f.game.toggle_pause(); }},
        {Mode::Album, [](GameFixture& f) { f.start_home(), f.game.show_album(); }},
        {Mode::Wardrobe, [](GameFixture& f) { f.start_home(), f.game.show_wardrobe(); }},
    };
    // Each case starts a game of its own, so a screen left open by one cannot influence the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f;
        c.open(f);
        ZuliMain& g = f.game;
        ASSERT_EQ(g.mode(), c.name);
        const Progress before = progress_of(g.state());
        // The pointer is kept to show that the very same card stays open; a card closed and built
        // again could pass the mode check alone.
        const engine::Control* screen = g.modal();
        for (const Mode game : GAMES) g.finish_game(game);
        EXPECT_EQ(g.mode(), c.name);
        EXPECT_EQ(g.modal(), screen);
        EXPECT_EQ(progress_of(g.state()), before);
        EXPECT_EQ(g.celebration(), nullptr) << "no celebration, no confetti";
    }
}

TEST(GameFrame, AModeThatIsNoGameOnlyStopsTheWalk) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.walk_to(ZuliConnectedHouse::room_spawn(2));
    // Makes sure a walk is really under way, since the empty route expected below would otherwise
    // prove nothing.
    ASSERT_FALSE(g.life().route.empty());
    // The call still clears the route and the moving flag before it turns out that there is
    // nothing to start, so the kitten stands still while the mode stays Home.
    g.start_game(Mode::Album);  // not a game
    EXPECT_TRUE(g.life().route.empty());
    EXPECT_FALSE(g.pet().moving);
    EXPECT_EQ(g.mode(), Mode::Home);
    EXPECT_EQ(g.modal(), nullptr);
}

TEST(GameFrame, DeNovoRestartsTheSameGameFromZero) {
    for (const Mode game : GAMES) {
        SCOPED_TRACE(game);
        GameFixture f;
        f.start_home();
        ZuliMain& g = f.game;
        g.start_game(game);
        win(g);
        ASSERT_EQ(g.mode(), Mode::Celebration);
        // Hide-and-seek's last find left the camera close to it.
        engine::Button* again = overlay_find::button(g.modal(), "De novo");
        ASSERT_NE(again, nullptr);
        // Restarts through the card's button, so the card itself must remember which game was won.
        f.tap(*again);
        EXPECT_EQ(g.mode(), game);
        ASSERT_NE(game_label(g), nullptr);
        EXPECT_EQ(g.celebration(), nullptr) << "the confetti is gone with the celebration";
        if (game == Mode::Hide) {
            EXPECT_EQ(g.hide_and_seek()->hide_score(), 0);
            EXPECT_EQ(game_label(g)->text(), "Cadê o Nuvi?    0 / 3");
            // The last find had moved the camera in, so both the zoom and the focus have to be set
            // back, or the new round would open on a single room.
            EXPECT_EQ(g.view().zoom_target, 26.0) << "back to the whole house";
            EXPECT_EQ(g.view().focus_target, glm::vec3(0.0f, 0.7f, 0.0f));
        } else if (game == Mode::Bubbles) {
            EXPECT_EQ(g.bubbles()->bubble_score(), 0);
            // A fresh round begins with five bubbles on screen, while the label counts towards 12.
            EXPECT_EQ(g.bubbles()->bubble_targets().size(), 5u);
            EXPECT_EQ(game_label(g)->text(), "Bolhas mágicas    0 / 12");
        } else {
            EXPECT_EQ(g.pairs()->pairs_found(), 0);
            EXPECT_TRUE(g.pairs()->pairs_matched().empty());
            EXPECT_EQ(game_label(g)->text(), "Pares fofinhos    0 / 3");
        }
        // The one star comes from the win at the top of the loop; a restart that paid would make
        // it 2.
        EXPECT_EQ(g.state().stars, 1) << "starting again pays nothing";
    }
}

TEST(GameFrame, TheCelebrationIsReachedAndLeftWithTheKeyboard) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.start_game(Mode::Pairs);
    win(g);
    ASSERT_EQ(g.mode(), Mode::Celebration);
    // Only the card's two buttons are reachable over the shade: "Voltar para casa", then "De novo".
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Tab));
    EXPECT_EQ(g.interface()->focused_button(), overlay_find::button(g.modal(), "Voltar para casa"));
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Tab));
    EXPECT_EQ(g.interface()->focused_button(), overlay_find::button(g.modal(), "De novo"));
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Enter));
    EXPECT_EQ(g.mode(), Mode::Pairs);
    // The restarted game runs for a frame before it is won a second time.
    f.frames(1);
    win(g);
    // In the new celebration the focus starts over, so one Tab reaches "Voltar para casa" and
    // Space presses it. Together with Enter above, both keys are shown to press the focused
    // button.
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Tab));
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Space));
    EXPECT_EQ(g.mode(), Mode::Home);
    EXPECT_EQ(g.modal(), nullptr);
}

TEST(GameFrame, AGameStartedInThePauseRunsUnpaused) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.toggle_pause();
    ASSERT_TRUE(g.paused());
    g.start_game(Mode::Bubbles);
    EXPECT_FALSE(g.paused());
    // Clock and position are copied before the frames run. If the pause were still on, both would
    // be unchanged after the 30 frames.
    const double clock = g.clock();
    const glm::vec2 at = g.bubbles()->bubble_targets().front().button->position();
    f.frames(30);
    EXPECT_GT(g.clock(), clock);
    EXPECT_NE(g.bubbles()->bubble_targets().front().button->position(), at) << "the bubbles float";
}

TEST(GameFrame, AfterAWinNuviStandsHappyInTheRoomItWasIn) {
    // A draw whose last hiding spot is outside the kitchen, so the two places differ.
    for (uint64_t seed = 1; seed < 40; ++seed) {
        GameFixture f;
        // The save puts Nuvi in room 1, the kitchen, so the place to return to is known and is not
        // the room a new game would start in.
        f.write_save(R"({"version":2,"room":1,"visited":[1]})");
        f.start_home(seed);
        ZuliMain& g = f.game;
        ASSERT_EQ(g.life().pet_room, 1);
        g.start_game(Mode::Hide);
        int64_t last_room = -1;
        for (int find = 0; find < 3; ++find) {
            ASSERT_NE(g.hide_and_seek(), nullptr);
            // Read before the find is reported, because the round then goes on to another hiding
            // place or ends. After the loop it holds the room of the third find.
            last_room = g.hide_and_seek()->hide_room();
            g.found_pet();
            play(g, 2.0);
        }
        // With the last hiding place in the kitchen too, standing there would not show that Nuvi
        // was brought back, so the next seed is tried.
        if (last_room == 1) continue;
        ASSERT_EQ(g.mode(), Mode::Celebration);
        EXPECT_LT(glm::distance(g.pet().position, ZuliConnectedHouse::room_spawn(1)), 1e-4f);
        EXPECT_EQ(g.pet().mood, Mood::Happy);
        // Hiding may have altered the kitten's size and visibility; both must be back to normal
        // along with the position.
        EXPECT_EQ(g.pet().scale, glm::vec3(1.0f));
        EXPECT_TRUE(g.pet().visible);
        EXPECT_LT(glm::distance(g.view().focus_target,
                                ZuliConnectedHouse::room_spawn(last_room) + glm::vec3(0, 0.7f, 0)),
                  1e-4f)
            << "the camera keeps showing the last find";
        // One suitable draw is enough. The failure below is reached only when all 39 seeds ended
        // in the kitchen.
        return;
    }
    FAIL() << "every draw hid Nuvi last in the kitchen";
}

TEST(GameFrame, ConfettiFallsSwaysTurnsAndIsAllGoneWithinSeventeenSeconds) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.start_game(Mode::Bubbles);
    win(g);
    ASSERT_NE(g.celebration(), nullptr);
    ASSERT_EQ(g.celebration()->confetti().size(), 34u);
    // The colours repeat in this order, so piece 5 has index 5 % 4 = 1 and takes the second one.
    const char* const colours[] = {"dfb2ce", "a4d3c0", "f4d58e", "b6bcdd"};
    std::vector<glm::vec2> start;
    for (size_t i = 0; i < g.celebration()->confetti().size(); ++i) {
        const ConfettiPiece& piece = g.celebration()->confetti()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(piece.node->color(), engine::Color::hex(colours[i % 4]));
        EXPECT_EQ(piece.node->size(), glm::vec2(8, 14));
        EXPECT_EQ(piece.node->pointer_filter(), engine::PointerFilter::Ignore);
        EXPECT_EQ(piece.phase, static_cast<double>(i));
        EXPECT_GE(piece.speed, 65.0);
        EXPECT_LE(piece.speed, 130.0);
        const glm::vec2 p = piece.node->position();
        // Many pieces may start above the canvas, as high as y = -300, so they come into view one
        // after another instead of all at once.
        EXPECT_TRUE(p.x >= 210 && p.x <= 1070 && p.y >= -300 && p.y <= 130) << p.x << ", " << p.y;
        // Start positions are stored by index, so the next loop relies on the pieces keeping their
        // order.
        start.push_back(p);
    }
    f.frames(1, 0.1);
    for (size_t i = 0; i < g.celebration()->confetti().size(); ++i) {
        const ConfettiPiece& piece = g.celebration()->confetti()[i];
        const glm::vec2 moved = piece.node->position() - start[i];
        // The fall is steady and follows the piece's own speed: at 65 pixels a second it drops 6.5
        // pixels in this 0.1 s frame.
        EXPECT_NEAR(moved.y, piece.speed * 0.1, 1e-3);
        EXPECT_LE(std::abs(moved.x), 2.5f + 1e-4f);  // 25 pixels a second at most, sideways
        EXPECT_NEAR(piece.node->rotation(), 0.1f, 1e-5f);
    }
    // The slowest piece from the highest start passes the canvas bottom after 1100 / 65 ≈ 16.92 s.
    // Each piece shows while its top edge is on the canvas.
    for (int frame = 0; frame < 169; ++frame) {
        f.frames(1, 0.1);
        for (const ConfettiPiece& piece : g.celebration()->confetti())
            ASSERT_EQ(piece.node->visible(), piece.node->position().y <= 800.0f) << piece.node->position().y;
    }
    for (const ConfettiPiece& piece : g.celebration()->confetti()) EXPECT_FALSE(piece.node->visible());
}

TEST(GameFrame, OnATallerWindowConfettiFallsToTheWindowsBottom) {
    // A 4:3 window shows the canvas down to y = 880: pieces must not vanish in mid-air at 800.
    GameFixture f({}, {1024, 768});
    f.start_home();
    ZuliMain& g = f.game;
    g.start_game(Mode::Bubbles);
    win(g);
    ASSERT_NE(g.celebration(), nullptr);
    f.frames(1);
    // From y = -300 the slowest piece needs 1180 / 65 ≈ 18.2 seconds to pass 880, so 19 seconds
    // cover its whole fall.
    for (int frame = 0; frame < 190; ++frame) {
        f.frames(1, 0.1);
        for (const ConfettiPiece& piece : g.celebration()->confetti())
            ASSERT_EQ(piece.node->visible(), piece.node->position().y <= 880.0f) << piece.node->position().y;
    }
}

TEST(GameFrame, AWinThatRaisesTheLevelIsAnnouncedRightAfterTheCelebrationNote) {
    GameFixture f;
    f.write_save(R"({"version":2,"xp":20,"visited":[0]})");  // 12 more reach level 2 at 25
    f.start_home();
    ZuliMain& g = f.game;
    ASSERT_EQ(g.state().level(), 1);
    g.start_game(Mode::Bubbles);
    win(g);
    // Read before another frame runs, while the celebration's note is still the latest. The level
    // is announced in the next frame, which replaces it.
    EXPECT_EQ(g.last_note(), 1047.0);
    f.frames(1);
    // 20 + 12 = 32 points, which is past the 25 needed for level 2.
    EXPECT_EQ(g.state().level(), 2);
    EXPECT_EQ(g.last_note(), 990.0) << "one note at a time: the level's cuts the celebration's short";
    EXPECT_EQ(g.hud().status_label->text(), "Nossa amizade cresceu! Há novidades em Personalizar.");
    EXPECT_EQ(g.mode(), Mode::Celebration);
}

TEST(GameFrame, LeavingAGameEarlyGrantsNothing) {
    for (const Mode game : GAMES) {
        SCOPED_TRACE(game);
        GameFixture f;
        f.start_home();
        ZuliMain& g = f.game;
        const Progress before = progress_of(g.state());
        g.start_game(game);
        // Lets the game run for two frames first, so Escape leaves a game in progress and not one
        // that has only just been set up.
        f.frames(2);
        f.platform->push_event(engine::InputEvent::key_press(engine::Key::Escape));
        EXPECT_EQ(g.mode(), Mode::Home);
        EXPECT_EQ(progress_of(g.state()), before);
    }
}

}  // namespace
