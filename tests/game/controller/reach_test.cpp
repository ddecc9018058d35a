// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen played by keys alone, and the same again by a virtual gamepad: the welcome card, the
// kitten cuddled and sent to a flower, whole games of hide-and-seek, bubbles and pairs won, and the
// view moved by the Page keys, + and −, Start, Y and the right stick.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/scene/camera.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/controller/overlay_find.hpp"
#include "game/controller/reach_driver.hpp"
#include "game/interface/focus_targets.hpp"
#include "game/interface/tones.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/screens/hud_layout.hpp"
#include "game/world/connected_house.hpp"

namespace {

using engine::Key;

struct Reach : ReachFixture {
    ZuliMain& g = game;

    // From the welcome card to home play, as a player without a mouse does it.
    void start_by_keys() {
        ASSERT_TRUE(driver->ready());
        start();
        ASSERT_EQ(g.mode(), Mode::Welcome);
        press(Key::Enter);  // "Vamos brincar" has the focus from the start
        ASSERT_EQ(g.mode(), Mode::Naming);  // a first start names the kitten
        press(Key::Enter);                  // the name field has the focus, and "Nuvi" in it
        ASSERT_EQ(g.mode(), Mode::Home);
        frames(120);  // the camera settles on the whole house
    }
    // The games menu, and the game at `index` in it.
    void open_game(int index) {
        choose(g.hud().care_buttons[5]);  // "Joguinhos"
        ASSERT_EQ(g.mode(), Mode::Menu);
        for (int i = 0; i < index; ++i) press(Key::Right);  // the first game has the focus
        press(Key::Enter);
    }
    // Hide-and-seek to its win, behind each piece in view in turn as a child looks.
    void win_hide_and_seek() {
        for (int find = 0; find < 3; ++find) {
            ASSERT_NE(g.hide_and_seek(), nullptr);
            // The whole house in view again: − as far as it goes.
            for (int i = 0; i < 8; ++i) press(Key::Minus);
            frames(150);
            const int64_t score = g.hide_and_seek()->hide_score();
            std::vector<std::string> pieces;
            for (size_t i = 0; i < g.house().furniture.size(); ++i)
                if (g.focus_targets().button("piece " + std::to_string(i)))
                    pieces.push_back("piece " + std::to_string(i));
            ASSERT_FALSE(pieces.empty());
            for (const std::string& piece : pieces) {
                engine::Button* target = g.focus_targets().button(piece);
                if (!target) continue;
                choose(target);
                if (g.hide_and_seek()->hide_score() > score) break;
            }
            ASSERT_EQ(g.hide_and_seek()->hide_score(), score + 1) << "find " << find;
            EXPECT_EQ(g.focus_targets().count(), 0u);  // nothing to look behind while it shows itself
            frames(120);                               // the pause after a find
        }
    }
    // Bubbles to its win: Enter alone, the focus always on a live bubble.
    void win_bubbles() {
        for (int pop = 0; pop < 12; ++pop) {
            ASSERT_NE(g.bubbles(), nullptr) << pop;
            ASSERT_TRUE(g.bubbles()->is_live(focused())) << "the focus is on a bubble before pop " << pop;
            press(Key::Enter);
            frames(2);
        }
    }
    // Pairs to its win: each pair's two cards reached by the arrows.
    void win_pairs() {
        for (const char* picture : {"bowl", "heart", "ball"}) {
            std::vector<int64_t> cards;
            for (int64_t i = 0; i < 6; ++i)
                if (g.pairs()->pairs_values()[static_cast<size_t>(i)] == picture) cards.push_back(i);
            for (int64_t card : cards) choose(g.pairs()->pairs_buttons()[static_cast<size_t>(card)]);
            frames(60);  // the look at the two cards
        }
    }
};

TEST_P(Reach, TheWelcomeCardTakesEnterAndTheKittenIsCuddledAndSentToAFlower) {
    start_by_keys();
    engine::Button* kitten = g.focus_targets().button("kitten");
    ASSERT_NE(kitten, nullptr);
    choose(kitten);
    EXPECT_EQ(g.hud().status_label->text(), "Um carinho deixa tudo mais gostoso.");
    EXPECT_EQ(g.care_state().effect_icon, "heart");
    frames(300);  // the cuddle runs its course

    // A golden flower in view, reached and chosen: Nuvi walks off to find it.
    int64_t flower = -1;
    for (int64_t i = 0; i < 6 && flower < 0; ++i)
        if (g.focus_targets().button("flower " + std::to_string(i))) flower = i;
    ASSERT_GE(flower, 0) << "no flower in view of the whole house";
    choose(g.focus_targets().button("flower " + std::to_string(flower)));
    EXPECT_EQ(g.life().pending_discovery, flower);
    EXPECT_TRUE(g.life().walking());
    // Walking there, it finds it.
    for (int i = 0; i < 60 && g.life().pending_discovery >= 0; ++i) frames(30, 0.1);
    EXPECT_NE(std::find(g.state().discoveries.begin(), g.state().discoveries.end(), flower),
              g.state().discoveries.end());
    EXPECT_EQ(g.focus_targets().button("flower " + std::to_string(flower)), nullptr);
}

// The arrows go where the eye expects: from Nuvi, down is the tray below it, not a flower far off.
TEST_P(Reach, FromTheKittenDownIsTheTrayBelowIt) {
    start_by_keys();
    g.focus_on_pet();
    frames(120);
    engine::Button* kitten = g.focus_targets().button("kitten");
    ASSERT_TRUE(reach(kitten));
    press(Key::Down);
    const auto& tray = g.hud().care_buttons;
    ASSERT_NE(focused(), nullptr);
    EXPECT_NE(std::find(tray.begin(), tray.end(), focused()), tray.end())
        << "down from Nuvi went to the button at " << centre(*focused()).x << ", " << centre(*focused()).y;
}

TEST_P(Reach, AWholeGameOfHideAndSeekIsWonByLookingBehindThePieces) {
    start_by_keys();
    open_game(0);
    ASSERT_EQ(g.mode(), Mode::Hide);
    win_hide_and_seek();
    EXPECT_EQ(g.mode(), Mode::Celebration);
    EXPECT_EQ(g.state().stars, 1);
    EXPECT_EQ(focused(), overlay_find::button(g.modal(), "De novo"));
}

// Whether an opaque panel of the HUD lies over `point` (canvas pixels).
bool under_a_panel(const engine::Control& control, glm::vec2 point) {
    if (!control.visible()) return false;
    if (const auto* panel = dynamic_cast<const engine::Panel*>(&control))
        if (panel->style().fill.a >= 0.5f && panel->global_rect().contains(point)) return true;
    for (const auto& child : control.children())
        if (under_a_panel(*child, point)) return true;
    return false;
}

// Zoomed in on hide-and-seek, the hiding places under the HUD's panels or off the screen are not on
// the ring's way: wherever the arrows take it, the ring is on something a player can see.
TEST_P(Reach, ZoomedInOnHideAndSeekTheRingOnlyGoesWhereItCanBeSeen) {
    start_by_keys();
    open_game(0);
    ASSERT_EQ(g.mode(), Mode::Hide);
    for (int i = 0; i < 8; ++i) press(Key::Plus);
    frames(150);
    const engine::Rect view = g.interface()->visible_canvas();
    int visits = 0;
    for (Key way : {Key::Right, Key::Down, Key::Left, Key::Up, Key::Right, Key::Up, Key::Left, Key::Down}) {
        for (int step = 0; step < 6; ++step) {
            press(way);
            const engine::Button* on = focused();
            ASSERT_NE(on, nullptr);
            if (on->pointer_filter() != engine::PointerFilter::Ignore) continue;  // a button of the HUD
            ++visits;
            const glm::vec2 at = centre(*on);
            EXPECT_TRUE(view.contains(at)) << "the ring went off screen to " << at.x << ", " << at.y;
            EXPECT_FALSE(under_a_panel(*g.hud().root, at))
                << "the ring went under a panel at " << at.x << ", " << at.y;
        }
    }
    EXPECT_GT(visits, 0) << "the ring visited no hiding place at all";
}

TEST_P(Reach, AWholeGameOfBubblesIsWonWithEnterAlone) {
    start_by_keys();
    open_game(1);
    ASSERT_EQ(g.mode(), Mode::Bubbles);
    win_bubbles();
    EXPECT_EQ(g.mode(), Mode::Celebration);
    EXPECT_EQ(g.state().stars, 1);
}

TEST_P(Reach, AWholeGameOfPairsIsWonByTheArrows) {
    start_by_keys();
    open_game(2);
    ASSERT_EQ(g.mode(), Mode::Pairs);
    EXPECT_EQ(focused(), g.pairs()->pairs_buttons()[0]);
    win_pairs();
    EXPECT_EQ(g.mode(), Mode::Celebration);
    EXPECT_EQ(g.state().stars, 1);
}

TEST_P(Reach, RoomsZoomPauseAndFollowingByTheirKeys) {
    start_by_keys();
    press(Key::PageDown);
    EXPECT_EQ(g.hud().room_title->text(), ZuliConnectedHouse::ROOM_TITLES[0]);
    EXPECT_DOUBLE_EQ(g.view().zoom_target, 13.5);
    press(Key::PageDown);
    EXPECT_EQ(g.hud().room_title->text(), ZuliConnectedHouse::ROOM_TITLES[1]);
    press(Key::PageUp);
    press(Key::PageUp);
    EXPECT_EQ(g.hud().room_title->text(), ZuliConnectedHouse::ROOM_TITLES[3]);
    press(Key::Plus);
    EXPECT_DOUBLE_EQ(g.view().zoom_target, 11.0);
    press(Key::Minus);
    press(Key::Minus);
    EXPECT_DOUBLE_EQ(g.view().zoom_target, 16.0);
    press(Key::Follow);
    EXPECT_TRUE(g.view().follow_pet);
    press(Key::Pause);
    EXPECT_EQ(g.mode(), Mode::Pause);
    EXPECT_EQ(focused(), overlay_find::button(g.modal(), "Continuar"));
    press(Key::Pause);
    EXPECT_EQ(g.mode(), Mode::Home);
    press(Key::Escape);  // Escape, or a pad's B, pauses as before
    EXPECT_EQ(g.mode(), Mode::Pause);
    press(Key::Enter);
    EXPECT_EQ(g.mode(), Mode::Home);
}

INSTANTIATE_TEST_SUITE_P(Devices, Reach, testing::Values(Device::Keyboard, Device::Pad), device_name);

struct PadOnly : Reach {};

TEST_P(PadOnly, AnyPressShowsTheRingAMouseMoveHidesItAndTheRightStickPans) {
    ASSERT_TRUE(driver->ready());
    start();
    VirtualPad& pad = *this->pad();
    const engine::Button* play = overlay_find::button(g.modal(), "Vamos brincar");
    EXPECT_EQ(focused(), play);
    EXPECT_FALSE(g.interface()->focus_visible());
    press(Key::Follow);  // Y does nothing on the welcome card but show where the focus is
    EXPECT_EQ(pad.open_count(), 1u);
    EXPECT_EQ(g.mode(), Mode::Welcome);
    EXPECT_TRUE(g.interface()->focus_visible());
    platform->push_event(engine::InputEvent::motion({700, 500}, {5, 0}));
    EXPECT_FALSE(g.interface()->focus_visible());
    press(Key::Enter);  // A on the focused button presses it, ring or not
    ASSERT_EQ(g.mode(), Mode::Naming);
    press(Key::Enter);  // and A on the name field keeps the name
    ASSERT_EQ(g.mode(), Mode::Home);
    frames(120);

    // In home play nothing has the focus: the first A brings it to Nuvi and cuddles nobody.
    EXPECT_EQ(focused(), nullptr);
    const std::string status = g.hud().status_label->text();
    press(Key::Enter);
    EXPECT_EQ(focused(), g.focus_targets().button("kitten"));
    EXPECT_TRUE(g.interface()->focus_visible());
    EXPECT_EQ(g.hud().status_label->text(), status);
    press(Key::Enter);
    EXPECT_EQ(g.hud().status_label->text(), "Um carinho deixa tudo mais gostoso.");

    // The right stick held to the right pans the view right, and stops when let go.
    press(Key::Follow);
    const glm::vec3 before = g.view().focus_target;
    pad.tilt(*this, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    frames(30);
    EXPECT_FALSE(g.view().follow_pet);
    EXPECT_GT(glm::dot(g.view().focus_target - before, g.camera().right()), 1.0f);
    pad.tilt(*this, SDL_CONTROLLER_AXIS_RIGHTX, 0);
    const glm::vec3 resting = g.view().focus_target;
    frames(30);
    EXPECT_EQ(g.view().focus_target, resting);
}

INSTANTIATE_TEST_SUITE_P(Devices, PadOnly, testing::Values(Device::Pad), device_name);

}  // namespace

namespace {

// The ring after a press. A ring drawn (shown, on a button that takes a press) is on a button the
// keys reach, in the window and under nothing drawn; after a key that moves the focus (an arrow,
// Tab) a ring is drawn wherever the screen has something to point at.
testing::AssertionResult ring_in_sight(ZuliMain& g, engine::Key key) {
    const engine::UiRoot& ui = *g.interface();
    const std::vector<engine::Button*> chain = ui.focus_chain();
    const engine::Button* on = ui.focused_button();
    const bool drawn = on && ui.focus_visible() && !on->disabled();
    const bool moves_focus = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down ||
                             key == Key::Tab;
    if (!drawn) {
        if (moves_focus && !chain.empty()) return testing::AssertionFailure() << "no ring after a focus key";
        return testing::AssertionSuccess();
    }
    const glm::vec2 at = GameFixture::centre(*on);
    if (std::find(chain.begin(), chain.end(), on) == chain.end())
        return testing::AssertionFailure() << "the ring is on a button the keys cannot reach, at " << at.x << ", "
                                           << at.y;
    if (!ui.visible_canvas().contains(at))
        return testing::AssertionFailure() << "the ring is off screen at " << at.x << ", " << at.y;
    if (ui.drawn_over(*on, at))
        return testing::AssertionFailure() << "the ring is under a panel at " << at.x << ", " << at.y;
    return testing::AssertionSuccess();
}

}  // namespace

// A whole afternoon by keys alone (and again by a pad): the welcome card, each care action, a flower,
// each room, each game to its win, the album, the wardrobe, the pause and the grown-ups' corner; after
// every press the ring shows on something a player can see.
TEST_P(Reach, APlaythroughWithTheRingAlwaysInSight) {
    start_by_keys();
    int presses = 0;
    after_press = [&](Key key) {
        ++presses;
        EXPECT_TRUE(ring_in_sight(g, key)) << "in " << mode_text(g.mode()) << ", press " << presses;
    };
    press(Key::Down);  // the ring shows
    const auto home_again = [&] {
        for (int i = 0; i < 3 && g.mode() != Mode::Home; ++i) press(Key::Escape);
        ASSERT_EQ(g.mode(), Mode::Home);
        frames(60);
    };

    // Each care action from the tray, each run to its end.
    const char* const actions[] = {"bowl", "heart", "moon", "ball", "wash"};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(actions[i]);
        choose(g.hud().care_buttons[i]);
        EXPECT_EQ(g.care_state().effect_icon, actions[i]);
        frames(160, 0.1);
        press(Key::Down);  // the ring stays where the player left it
    }

    // A golden flower: Nuvi walks there and finds it.
    g.show_entire_house();
    frames(120);
    int64_t flower = -1;
    for (int64_t i = 0; i < 6 && flower < 0; ++i)
        if (g.focus_targets().button("flower " + std::to_string(i))) flower = i;
    ASSERT_GE(flower, 0);
    choose(g.focus_targets().button("flower " + std::to_string(flower)));
    for (int i = 0; i < 60 && g.life().pending_discovery >= 0; ++i) frames(30, 0.1);
    EXPECT_FALSE(g.state().discoveries.empty());

    // Each room by its button.
    for (size_t room = 0; room < 4; ++room) {
        choose(g.hud().room_buttons[room]);
        frames(90);
        EXPECT_EQ(g.hud().room_title->text(), ZuliConnectedHouse::ROOM_TITLES[room]);
        press(Key::Left);
    }

    // Each game to its win, and home again from the celebration.
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(game);
        open_game(game);
        const std::function<void()> wins[] = {[&] { win_hide_and_seek(); }, [&] { win_bubbles(); },
                                              [&] { win_pairs(); }};
        ASSERT_NO_FATAL_FAILURE(wins[game]());
        ASSERT_EQ(g.mode(), Mode::Celebration);
        choose(overlay_find::button(g.modal(), "Voltar para casa"));
        ASSERT_EQ(g.mode(), Mode::Home);
        frames(60);
    }
    EXPECT_EQ(g.state().stars, 3);

    // The album, and the wardrobe with a choice made.
    choose(g.hud().album_button);
    ASSERT_EQ(g.mode(), Mode::Album);
    press(Key::Down);
    home_again();
    choose(g.hud().wardrobe_button);
    ASSERT_EQ(g.mode(), Mode::Wardrobe);
    press(Key::Down);   // from the close button down to the choices
    press(Key::Enter);  // worn, and the wardrobe stays, made again with it
    EXPECT_EQ(g.mode(), Mode::Wardrobe);
    press(Key::Right);
    home_again();

    // The pause and back.
    press(Key::Pause);
    ASSERT_EQ(g.mode(), Mode::Pause);
    press(Key::Enter);  // "Continuar"
    ASSERT_EQ(g.mode(), Mode::Home);

    // The grown-ups' corner from the help card, a setting changed there, and home.
    choose(g.hud().help_button);
    ASSERT_EQ(g.mode(), Mode::Help);
    choose(overlay_find::button(g.modal(), "Para os adultos"));
    ASSERT_EQ(g.mode(), Mode::Help);  // its page of the help card
    press(Key::Left);                 // the volume has the focus
    press(Key::Left);
    EXPECT_EQ(g.tones().volume_percent(), 80);
    home_again();
    after_press = nullptr;
    EXPECT_GT(presses, 60);
}
