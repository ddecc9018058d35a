// The mini-games' shared frame: starting from the menu, one reward per win, the celebration, its
// confetti and "De novo".
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

#include "game/controller/game_fixture.hpp"
#include "game/controller/overlay_find.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

// Wins the running game with its own operations, as fast as the rules allow.
void win(ZuliMain& g) {
    if (g.mode == "hide") {
        for (int i = 0; i < 3; ++i) {
            g.found_pet();
            g.update_hide(2.0);
        }
    } else if (g.mode == "bubbles") {
        while (g.mode == "bubbles" && !g.bubble_targets.empty()) g.bubble_targets.front().button->press();
    } else if (g.mode == "memory") {
        for (const char* picture : {"bowl", "heart", "ball"}) {
            for (int64_t i = 0; i < 6; ++i)
                if (g.memory_values[static_cast<size_t>(i)] == picture) g.flip_memory(i);
            g.memory_wait = 0.0;
            g.resolve_memory();
        }
    }
}

struct Progress {
    int64_t stars, xp, games;
    std::vector<std::string> badges;
    bool operator==(const Progress&) const = default;
};
Progress progress_of(const ZuliPetState& s) {
    const auto games = s.stats.find("games");
    return {s.stars, s.xp, games == s.stats.end() ? 0 : games->second, s.badges};
}

const char* const GAMES[] = {"hide", "bubbles", "memory"};

TEST(GameFrame, EachMenuButtonStartsItsGameThroughARealPress) {
    const struct {
        const char* game;
        glm::vec2 point;  // inside the menu's button
    } cases[] = {{"hide", {411, 430}}, {"bubbles", {640, 430}}, {"memory", {869, 430}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        GameFixture f;
        f.start_home();
        ZuliMain& g = f.game;
        f.tap(*g.care_buttons[5]);  // "Joguinhos"
        ASSERT_EQ(g.mode, "menu");
        f.tap(c.point);
        EXPECT_EQ(g.mode, c.game);
        ASSERT_NE(g.modal, nullptr);
        ASSERT_NE(g.game_label, nullptr);
    }
}

TEST(GameFrame, AWinPaysOnceEvenWhenFinishIsCalledAgain) {
    for (const char* game : GAMES) {
        SCOPED_TRACE(game);
        GameFixture f;
        f.start_home();
        ZuliMain& g = f.game;
        const Progress before = progress_of(g.state);
        g.start_game(game);
        win(g);
        ASSERT_EQ(g.mode, "celebration");
        const Progress after = progress_of(g.state);
        EXPECT_EQ(after.stars, before.stars + 1);
        EXPECT_EQ(after.games, before.games + 1);
        EXPECT_EQ(after.badges, std::vector<std::string>{game});
        for (const char* again : GAMES) g.finish_game(again);
        EXPECT_EQ(progress_of(g.state), after);
        EXPECT_EQ(g.confetti.size(), 34u) << "no second celebration";
    }
}

TEST(GameFrame, FinishOutsideAGameDoesNothing) {
    const struct {
        const char* name;
        std::function<void(GameFixture&)> open;
    } cases[] = {
        {"welcome", [](GameFixture& f) { f.start(); }},
        {"home", [](GameFixture& f) { f.start_home(); }},
        {"menu", [](GameFixture& f) { f.start_home(), f.game.show_games(); }},
        {"help", [](GameFixture& f) { f.start_home(), f.game.show_help(); }},
        {"pause", [](GameFixture& f) { f.start_home(), f.game.toggle_pause(); }},
        {"album", [](GameFixture& f) { f.start_home(), f.game.show_album(); }},
        {"wardrobe", [](GameFixture& f) { f.start_home(), f.game.show_wardrobe(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f;
        c.open(f);
        ZuliMain& g = f.game;
        ASSERT_EQ(g.mode, c.name);
        const Progress before = progress_of(g.state);
        const engine::Control* screen = g.modal;
        for (const char* game : GAMES) g.finish_game(game);
        EXPECT_EQ(g.mode, c.name);
        EXPECT_EQ(g.modal, screen);
        EXPECT_EQ(progress_of(g.state), before);
        EXPECT_TRUE(g.confetti.empty());
    }
}

TEST(GameFrame, AnUnknownGameOnlyStopsTheWalk) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.walk_to(ZuliConnectedHouse::room_spawn(2));
    ASSERT_FALSE(g.route.empty());
    g.start_game("tag");
    EXPECT_TRUE(g.route.empty());
    EXPECT_FALSE(g.pet->moving);
    EXPECT_EQ(g.mode, "home");
    EXPECT_EQ(g.modal, nullptr);
}

TEST(GameFrame, DeNovoRestartsTheSameGameFromZero) {
    for (const char* game : GAMES) {
        SCOPED_TRACE(game);
        GameFixture f;
        f.start_home();
        ZuliMain& g = f.game;
        g.start_game(game);
        win(g);
        ASSERT_EQ(g.mode, "celebration");
        g.zoom_target = 12.0;  // wherever the last find left the camera
        engine::Button* again = overlay_find::button(g.modal, "De novo");
        ASSERT_NE(again, nullptr);
        f.tap(*again);
        EXPECT_EQ(g.mode, game);
        ASSERT_NE(g.game_label, nullptr);
        EXPECT_TRUE(g.confetti.empty());
        const std::string game_id = game;
        if (game_id == "hide") {
            EXPECT_EQ(g.hide_score, 0);
            EXPECT_EQ(g.game_label->text(), "Cadê o Nuvi?    0 / 3");
            EXPECT_EQ(g.zoom_target, 26.0) << "back to the whole house";
            EXPECT_EQ(g.focus_target, glm::vec3(0.0f, 0.7f, 0.0f));
        } else if (game_id == "bubbles") {
            EXPECT_EQ(g.bubble_score, 0);
            EXPECT_EQ(g.bubble_targets.size(), 5u);
            EXPECT_EQ(g.game_label->text(), "Bolhas mágicas    0 / 12");
        } else {
            EXPECT_EQ(g.memory_pairs, 0);
            EXPECT_TRUE(g.memory_matched.empty());
            EXPECT_EQ(g.game_label->text(), "Pares fofinhos    0 / 3");
        }
        EXPECT_EQ(g.state.stars, 1) << "starting again pays nothing";
    }
}

TEST(GameFrame, TheCelebrationIsReachedAndLeftWithTheKeyboard) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.start_game("memory");
    win(g);
    ASSERT_EQ(g.mode, "celebration");
    // Only the card's two buttons are reachable over the shade: "Voltar para casa", then "De novo".
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Tab));
    EXPECT_EQ(g.interface()->focused_button(), overlay_find::button(g.modal, "Voltar para casa"));
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Tab));
    EXPECT_EQ(g.interface()->focused_button(), overlay_find::button(g.modal, "De novo"));
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Enter));
    EXPECT_EQ(g.mode, "memory");
    f.frames(1);
    win(g);
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Tab));
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Space));
    EXPECT_EQ(g.mode, "home");
    EXPECT_EQ(g.modal, nullptr);
}

TEST(GameFrame, AGameStartedInThePauseRunsUnpaused) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.toggle_pause();
    ASSERT_TRUE(g.manual_pause);
    g.start_game("bubbles");
    EXPECT_FALSE(g.manual_pause);
    const double clock = g.clock;
    const glm::vec2 at = g.bubble_targets.front().button->position();
    f.frames(30);
    EXPECT_GT(g.clock, clock);
    EXPECT_NE(g.bubble_targets.front().button->position(), at) << "the bubbles float";
}

TEST(GameFrame, AfterAWinNuviStandsHappyInTheRoomItWasIn) {
    GameFixture f;
    f.write_save(R"({"version":2,"room":1,"visited":[1]})");
    f.start_home();
    ZuliMain& g = f.game;
    ASSERT_EQ(g.pet_room, 1);
    g.start_game("hide");
    // Every find in the bedroom: the kitten and the camera end up there.
    for (int find = 0; find < 3; ++find) {
        const auto spot = std::find_if(g.house->furniture.begin(), g.house->furniture.end(),
                                       [](const FurnitureEntry& e) { return e.room == 2; });
        g.hide_index = spot - g.house->furniture.begin();
        g.hide_room = 2;
        g.found_pet();
        g.update_hide(2.0);
    }
    ASSERT_EQ(g.mode, "celebration");
    EXPECT_LT(glm::distance(g.pet->position, ZuliConnectedHouse::room_spawn(1)), 1e-4f);
    EXPECT_EQ(g.pet->mood, "happy");
    EXPECT_EQ(g.pet->scale, glm::vec3(1.0f));
    EXPECT_TRUE(g.pet->visible);
    EXPECT_LT(glm::distance(g.focus_target, ZuliConnectedHouse::room_spawn(2) + glm::vec3(0, 0.7f, 0)), 1e-4f)
        << "the camera keeps showing the last find";
}

TEST(GameFrame, ConfettiFallsSwaysTurnsAndIsAllGoneWithinSeventeenSeconds) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.start_game("bubbles");
    win(g);
    ASSERT_EQ(g.confetti.size(), 34u);
    const char* const colours[] = {"dfb2ce", "a4d3c0", "f4d58e", "b6bcdd"};
    std::vector<glm::vec2> start;
    for (size_t i = 0; i < g.confetti.size(); ++i) {
        const ConfettiPiece& piece = g.confetti[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(piece.node->color(), engine::Color::hex(colours[i % 4]));
        EXPECT_EQ(piece.node->size(), glm::vec2(8, 14));
        EXPECT_EQ(piece.node->pointer_filter(), engine::PointerFilter::Ignore);
        EXPECT_EQ(piece.phase, static_cast<double>(i));
        EXPECT_GE(piece.speed, 65.0);
        EXPECT_LE(piece.speed, 130.0);
        const glm::vec2 p = piece.node->position();
        EXPECT_TRUE(p.x >= 210 && p.x <= 1070 && p.y >= -300 && p.y <= 130) << p.x << ", " << p.y;
        start.push_back(p);
    }
    f.frames(1, 0.1);
    for (size_t i = 0; i < g.confetti.size(); ++i) {
        const ConfettiPiece& piece = g.confetti[i];
        const glm::vec2 moved = piece.node->position() - start[i];
        EXPECT_NEAR(moved.y, piece.speed * 0.1, 1e-3);
        EXPECT_LE(std::abs(moved.x), 2.5f + 1e-4f);  // 25 pixels a second at most, sideways
        EXPECT_NEAR(piece.node->rotation(), 0.1f, 1e-5f);
    }
    // The slowest piece from the highest start passes the canvas bottom after 1100 / 65 ≈ 16.92 s.
    // Each piece shows while its top edge is on the canvas.
    for (int frame = 0; frame < 169; ++frame) {
        f.frames(1, 0.1);
        for (const ConfettiPiece& piece : g.confetti)
            ASSERT_EQ(piece.node->visible(), piece.node->position().y <= 800.0f) << piece.node->position().y;
    }
    for (const ConfettiPiece& piece : g.confetti) EXPECT_FALSE(piece.node->visible());
}

TEST(GameFrame, OnATallerWindowConfettiFallsToTheWindowsBottom) {
    // A 4:3 window shows the canvas down to y = 880: pieces must not vanish in mid-air at 800.
    GameFixture f({}, {1024, 768});
    f.start_home();
    ZuliMain& g = f.game;
    g.start_game("bubbles");
    win(g);
    f.frames(1);
    for (int frame = 0; frame < 190; ++frame) {
        f.frames(1, 0.1);
        for (const ConfettiPiece& piece : g.confetti)
            ASSERT_EQ(piece.node->visible(), piece.node->position().y <= 880.0f) << piece.node->position().y;
    }
}

TEST(GameFrame, AWinThatRaisesTheLevelIsAnnouncedRightAfterTheCelebrationNote) {
    GameFixture f;
    f.write_save(R"({"version":2,"xp":20,"visited":[0]})");  // 12 more reach level 2 at 25
    f.start_home();
    ZuliMain& g = f.game;
    ASSERT_EQ(g.state.level(), 1);
    g.start_game("bubbles");
    win(g);
    EXPECT_EQ(g.last_note, 1047.0);
    f.frames(1);
    EXPECT_EQ(g.state.level(), 2);
    EXPECT_EQ(g.last_note, 990.0) << "one note at a time: the level's cuts the celebration's short";
    EXPECT_EQ(g.status_label->text(), "Nossa amizade cresceu! Há novidades em Personalizar.");
    EXPECT_EQ(g.mode, "celebration");
}

TEST(GameFrame, LeavingAGameEarlyGrantsNothing) {
    for (const char* game : GAMES) {
        SCOPED_TRACE(game);
        GameFixture f;
        f.start_home();
        ZuliMain& g = f.game;
        const Progress before = progress_of(g.state);
        g.start_game(game);
        f.frames(2);
        f.platform->push_event(engine::InputEvent::key_press(engine::Key::Escape));
        EXPECT_EQ(g.mode, "home");
        EXPECT_EQ(progress_of(g.state), before);
    }
}

}  // namespace
