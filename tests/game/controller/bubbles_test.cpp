// SPDX-License-Identifier: GPL-3.0-or-later
// Bubbles: twelve pops win, never more than five afloat, each pressed through the real input route.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/controller/game_fixture.hpp"
#include "game/interface/ui.hpp"
#include "game/kitten/animated_kitten.hpp"

namespace {

// Every test here starts with the bubble game already open. The order of the members matters: g
// refers to f.game, so f has to be declared, and thus built, before it.
struct Bubbles : ::testing::Test {
    GameFixture f;
    ZuliMain& g = f.game;
    void SetUp() override {
        f.start_home();
        g.start_game(Mode::Bubbles);
    }
    // Callers must know that the game is open and a bubble is afloat: bubbles() is null after the
    // winning pop, and front() on an empty list is undefined. The button is looked up anew on each
    // call because a pop changes the list.
    engine::Button* first() const { return g.bubbles()->bubble_targets().front().button; }
};

TEST_F(Bubbles, FiveBubblesFloatAtTheStart) {
    EXPECT_EQ(g.bubbles()->bubble_score(), 0);
    EXPECT_EQ(g.bubbles()->game_label()->text(), "Bolhas mágicas    0 / 12");
    EXPECT_EQ(g.hud().status_label->text(), "Toque nas bolhas para estourar.");
    ASSERT_EQ(g.bubbles()->bubble_targets().size(), 5u);
    // On the banner's overlay, in a layer of their own that the keys go through first.
    ASSERT_NE(g.bubbles()->layer(), nullptr);
    EXPECT_EQ(g.bubbles()->layer()->parent(), g.modal());
    EXPECT_TRUE(g.bubbles()->layer()->focus_group());
    EXPECT_EQ(g.interface()->focused_button(), g.bubbles()->bubble_targets()[0].button);
    EXPECT_FALSE(g.interface()->focus_visible());  // no ring until a key is used
    for (size_t i = 0; i < 5; ++i) {
        const BubbleTarget& b = g.bubbles()->bubble_targets()[i];
        SCOPED_TRACE(i);
        const glm::vec2 size = b.button->size();
        // The panels have a corner value of 60, more than half of the largest size, 104, so equal
        // sides matter for a round look.
        EXPECT_EQ(size.x, size.y);
        EXPECT_TRUE(size.x >= 77 && size.x <= 104) << size.x;
        EXPECT_TRUE(b.base.x >= 268 && b.base.x <= 940 && b.base.y >= 246 && b.base.y <= 536);
        EXPECT_TRUE(b.speed >= 0.8 && b.speed <= 1.4);
        // The phases are 0, 1.6, 3.2, 4.8 and 6.4, which keeps the five from swaying in step.
        EXPECT_DOUBLE_EQ(b.phase, 1.6 * static_cast<double>(i));
        EXPECT_EQ(b.button->style(engine::ButtonStyle::Normal), ZuliUI::panel("dff5f2dc", 60, "ffffff", 5));
        EXPECT_EQ(b.button->style(engine::ButtonStyle::Hover), ZuliUI::panel("f8e8f4ed", 60, "ffffff", 6));
        EXPECT_EQ(b.button->parent(), g.bubbles()->layer());
    }
}

TEST_F(Bubbles, PressingTheFirstLiveBubbleTwelveTimesWins) {
    // Live bubbles after each pop: the first seven are replaced, then they run out.
    const size_t live_after[12] = {5, 5, 5, 5, 5, 5, 5, 4, 3, 2, 1, 0};
    for (int pop = 1; pop <= 12; ++pop) {
        SCOPED_TRACE(pop);
        ASSERT_FALSE(g.bubbles()->bubble_targets().empty());
        // Presses in a row without a frame require the game to update its score, list and label
        // inside the press itself, not in the next update.
        first()->press();  // no frame in between
        // The pitch climbs by 35 a pop: 555 for the first, 905 for the eleventh. The twelfth would
        // give 940, but the 1047 of the celebration is the last note heard.
        EXPECT_EQ(g.last_note(), pop < 12 ? 520.0 + 35.0 * pop : 1047.0)
            << "the twelfth gives way to the celebration";
        // After the twelfth pop bubbles() is null, so the checks that read it stop at the
        // eleventh.
        if (pop < 12) {
            ASSERT_NE(g.bubbles(), nullptr);
            EXPECT_EQ(g.bubbles()->bubble_score(), pop);
            EXPECT_EQ(g.bubbles()->bubble_targets().size(), live_after[pop - 1]);
            // Popped and floating bubbles together stay within the twelve needed. After pop 7 that
            // is 7 + 5 = 12, so pop 8 gets no replacement and leaves 8 + 4.
            EXPECT_LE(
                g.bubbles()->bubble_score() + static_cast<int64_t>(g.bubbles()->bubble_targets().size()), 12);
            EXPECT_EQ(g.bubbles()->game_label()->text(),
                      "Bolhas mágicas    " + std::to_string(pop) + " / 12");
        }
    }
    EXPECT_EQ(g.mode(), Mode::Celebration);
    EXPECT_EQ(g.bubbles(), nullptr) << "the game and its bubbles are gone";
    ASSERT_NE(g.celebration(), nullptr);
    EXPECT_EQ(g.celebration()->game(), Mode::Bubbles);
    EXPECT_EQ(g.state().stars, 1);
    EXPECT_EQ(g.pet().mood, Mood::Happy);
}

TEST_F(Bubbles, ATapOnABubblePopsItOnceAndATapBetweenThemPopsNothing) {
    f.frames(1);
    // A lower bubble could be covered by another one, and the tap would then land on the wrong
    // button. The hit test below confirms the choice before the tap.
    engine::Button* bubble = g.bubbles()->bubble_targets().back().button;  // the topmost
    ASSERT_EQ(g.interface()->hit_test(GameFixture::centre(*bubble)), bubble);
    f.tap(*bubble);
    EXPECT_EQ(g.bubbles()->bubble_score(), 1);
    // Release is put off to the end of the frame, so the pointer can still be used for the two
    // late pops below. After the next f.frames call it must not be touched.
    EXPECT_TRUE(bubble->queued_for_release());
    bubble->press();  // pressed again before the end of the frame
    // Both ways in are tried, the button's own press and the direct call, and neither may count
    // the same bubble twice.
    g.pop_bubble(bubble);
    EXPECT_EQ(g.bubbles()->bubble_score(), 1);
    f.frames(1);

    // A point on no bubble and no HUD button: the press reaches the house, which does nothing with it.
    const auto on_a_bubble = [&](glm::vec2 p) {
        return std::any_of(g.bubbles()->bubble_targets().begin(), g.bubbles()->bubble_targets().end(),
                           [&](const BubbleTarget& b) { return b.button->global_rect().contains(p); });
    };
    // A negative point stands for "none found". The bubbles' places vary, so several candidates
    // are tried, the last free one is kept, and the assertion stops the test if all were covered.
    glm::vec2 empty{-1, -1};
    for (const glm::vec2 p :
         {glm::vec2(640, 620), glm::vec2(300, 630), glm::vec2(980, 630), glm::vec2(640, 225)})
        if (!on_a_bubble(p)) empty = p;
    ASSERT_GE(empty.x, 0.0f);
    f.tap(empty);
    EXPECT_EQ(g.bubbles()->bubble_score(), 1);
    // At home a tap on the floor can start a walk. An empty route shows that the tap which missed
    // the bubbles did not.
    EXPECT_TRUE(g.life().route.empty());
    EXPECT_FALSE(g.pet().moving);
}

TEST_F(Bubbles, APopOutsideTheGameChangesNothing) {
    engine::Button* bubble = first();
    g.leave_game();  // the bubble is gone from the game, still alive until the frame ends
    g.pop_bubble(bubble);
    EXPECT_EQ(g.bubbles(), nullptr);
    EXPECT_EQ(g.mode(), Mode::Home);
    EXPECT_EQ(g.state().stars, 0);

    g.start_game(Mode::Bubbles);
    // Eleven pops leave a single bubble afloat, so first() then returns the one that will win the
    // game.
    for (int i = 0; i < 11; ++i) first()->press();
    engine::Button* last = first();
    last->press();
    ASSERT_EQ(g.mode(), Mode::Celebration);
    const int64_t stars = g.state().stars;
    // No frame has run since the winning press, so the button still exists. A second pop of it
    // must not bring another star.
    g.pop_bubble(last);
    EXPECT_EQ(g.mode(), Mode::Celebration);
    EXPECT_EQ(g.state().stars, stars);
}

TEST_F(Bubbles, BubblesSwayAboutTheirSpawnPointAndNeverDriftAway) {
    for (int second = 0; second < 40; ++second) {
        // Ten frames of 0.1 s make one second, so the bounds are checked once a second for 40 s.
        // Drift that added up from frame to frame would leave them in that time.
        f.frames(10, 0.1);
        for (const BubbleTarget& b : g.bubbles()->bubble_targets()) {
            const glm::vec2 off = b.button->position() - b.base;
            // Sine and cosine stay within 1, so the amplitudes 29 and 38 are the furthest a bubble
            // can get from its base; the small extra is for float rounding.
            EXPECT_LE(std::abs(off.x), 29.0f + 1e-3f);
            EXPECT_LE(std::abs(off.y), 38.0f + 1e-3f);
        }
    }
    // At a known clock the place follows from the clock alone.
    const BubbleTarget& b = g.bubbles()->bubble_targets().front();
    // Only the sideways sway uses the bubble's own speed; the vertical one runs at 0.8 for all. A
    // bubble with phase 0 would stand at (0, 38) from its base at clock 0.
    const glm::vec2 expected = b.base + glm::vec2(29.0 * std::sin(g.clock() * b.speed + b.phase),
                                                  38.0 * std::cos(0.8 * g.clock() + b.phase));
    EXPECT_NEAR(b.button->position().x, expected.x, 1e-3);
    EXPECT_NEAR(b.button->position().y, expected.y, 1e-3);
}

TEST_F(Bubbles, TheKeyboardPopsEveryBubbleWithTheFocusMovingOn) {
    // The null check comes first because the game object disappears with the twelfth pop while
    // this loop is still asking.
    const auto live = [&](const engine::Button* b) { return g.bubbles() && g.bubbles()->is_live(b); };
    // A live bubble can be missing from the focus chain while another floats over it, so being
    // live is not enough to be pressed by key.
    const auto reachable = [&](const engine::Button* b) {
        const auto chain = g.interface()->focus_chain();
        return std::find(chain.begin(), chain.end(), b) != chain.end();
    };
    // Shift+Tab from nowhere lands on the last button of the screen: the topmost bubble.
    int presses = 0;
    // The step limit keeps the test finite. A step that finds no reachable bubble presses nothing
    // and lets a frame pass, so the bubbles can move apart.
    for (int step = 0; step < 300 && g.mode() == Mode::Bubbles; ++step) {
        const engine::Button* focused = g.interface()->focused_button();
        if (!live(focused) || !reachable(focused)) {
            // A bubble floated over the focused one: look for another.
            f.platform->push_event(engine::InputEvent::key_press(engine::Key::Tab, true, true));
            focused = g.interface()->focused_button();
        }
        if (live(focused) && reachable(focused)) {
            // Taken before the key event, since the press is handled within push_event and the
            // score has changed by the next line.
            const int64_t score = g.bubbles()->bubble_score();
            f.platform->push_event(engine::InputEvent::key_press(engine::Key::Enter));
            ++presses;
            if (score + 1 < 12) {
                ASSERT_NE(g.bubbles(), nullptr);
                EXPECT_EQ(g.bubbles()->bubble_score(), score + 1);
            } else {
                EXPECT_EQ(g.mode(), Mode::Celebration) << "the twelfth pop wins";
            }
            // Worked out after the press, on the bubbles now left. If all of them are covered
            // there is nowhere for the focus to go, and the check below is skipped.
            const bool any_reachable =
                g.bubbles() &&
                std::any_of(g.bubbles()->bubble_targets().begin(), g.bubbles()->bubble_targets().end(),
                            [&](const BubbleTarget& t) { return reachable(t.button); });
            if (g.mode() == Mode::Bubbles && any_reachable) {
                EXPECT_TRUE(live(g.interface()->focused_button())) << "the focus moves on to another bubble";
            }
        }
        f.frames(1);
    }
    EXPECT_EQ(g.mode(), Mode::Celebration);
    // Twelve presses for twelve pops: no key press was wasted on a dead or covered button.
    EXPECT_EQ(presses, 12);
}

}  // namespace
