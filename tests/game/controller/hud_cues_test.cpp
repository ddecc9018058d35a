// SPDX-License-Identifier: GPL-3.0-or-later
// What the HUD tells at a glance: a need running low, tooltips only where there is no caption, the
// status line's pill; and "less motion" kept for the next start.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/app/motion_settings.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/progress_bar.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/interface/need_cue.hpp"
#include "game/interface/ui.hpp"
#include "overlay_find.hpp"

TEST(HudCues, ALowNeedIsWarmAndMarkedTheOthersAsUsual) {
    GameFixture f;
    // Written before the game starts so that it begins with these needs. 29 and 31 lie on either
    // side of the limit of 30.
    f.write_save(R"({"version":2,"food":12,"energy":80,"joy":29,"cleanliness":31})");
    f.start_home();
    f.frames(2);  // a need that is 31 stays above 30 for minutes
    const Hud& hud = f.game.hud();
    // In the order of the HUD's bars, which is that of the save above: food, energy, joy,
    // cleanliness.
    const bool low[] = {true, false, true, false};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hud.need_marks[i]->visible(), low[i]);
        const engine::Color fill = hud.need_bars[i]->fill().fill;
        // Warm means red beyond blue by more than 0.2. Index 0 is expected to be warm whether low
        // or not, so for food only the mark tells the difference.
        EXPECT_EQ(fill.r - fill.b > 0.2f, low[i] || i == 0) << "warm";  // the food bar is peach anyway
        if (!low[i]) {
            EXPECT_EQ(fill.to_hex(), hud.need_colors[i]);
        }
    }
}

TEST(HudCues, OnlyButtonsWithoutACaptionHaveATooltip) {
    GameFixture f;
    f.start_home();
    int hinted = 0;
    for (engine::Button* b : overlay_find::all<engine::Button>(f.game.hud().root)) {
        const bool captioned = !ZuliUI::caption_of(*b).empty();
        // Names the button in a failure message by whichever text it has.
        SCOPED_TRACE(captioned ? ZuliUI::caption_of(*b) : b->tooltip());
        if (captioned) {
            EXPECT_EQ(b->tooltip(), "");
        }
        // Adds 1 for a button with a tooltip and no caption, and 0 otherwise.
        hinted += !captioned && !b->tooltip().empty();
    }
    EXPECT_EQ(hinted, 7) << "sound, pause, photo and the four view buttons";
}

TEST(HudCues, TheStatusLineHasAPillWhileItSaysSomething) {
    GameFixture f;
    f.start_home();
    const Hud& hud = f.game.hud();
    // The home screen must have a line to show, or the checks on the pill's place would mean
    // nothing.
    ASSERT_FALSE(hud.status_label->text().empty());
    EXPECT_TRUE(hud.status_pill->visible());
    const engine::Rect pill = hud.status_pill->global_rect();
    const engine::Rect line = hud.status_label->global_rect();
    // Compares the centres across, to within a pixel, since the pill and the label need not be
    // equally wide.
    EXPECT_NEAR(pill.position.x + pill.size.x / 2, line.position.x + line.size.x / 2, 1.0f);
    EXPECT_GT(pill.size.x, 200.0f);
    f.game.start_game(Mode::Bubbles);
    // Ends the game without playing it, which is enough to see its line cleared and the pill
    // hidden with it.
    f.game.finish_game(Mode::Bubbles);
    EXPECT_EQ(hud.status_label->text(), "") << "the game's words go when it ends";
    EXPECT_FALSE(hud.status_pill->visible());
}

namespace {

// The bursts of joy lie in the interface's last layer (with the kitten's anchor, which draws nothing).
size_t bursts(ZuliMain& game) {
    // Two of the controls counted are there even with no burst, so a quiet layer gives 0. The
    // count is unsigned and relies on both being present. It also relies on the bursts' layer
    // being the root's last child.
    engine::Control& root = game.interface()->root();
    return overlay_find::all<engine::Control>(root.child(root.child_count() - 1)).size() - 2;
}

}  // namespace

TEST(HudCues, LessMotionIsKeptForTheNextStartAndLeavesTheBurstsOut) {
    // Declared outside the inner block so that the copied settings outlast the first game and its
    // own folder.
    TempDir shared;
    {
        GameFixture f;
        f.start_home();
        EXPECT_FALSE(f.game.less_motion());
        f.game.care("heart");
        EXPECT_GT(bursts(f.game), 0u) << "a burst of hearts";
        f.game.set_less_motion(true);
        const auto settings = f.dir.path / zuli_setup::DATA_FOLDER / "settings.json";
        // Read back from disk while the first game is still running, so the choice is saved when
        // it is made and not on leaving.
        EXPECT_TRUE(engine::read_less_motion(settings));
        // The folder has to exist first, as copy_file does not create it.
        std::filesystem::create_directories(shared.path / zuli_setup::DATA_FOLDER);
        std::filesystem::copy_file(settings, shared.path / zuli_setup::DATA_FOLDER / "settings.json");
    }
    GameFixture again;
    // Attached before the start, so that the second game begins with the folder holding the copied
    // settings. Only the settings were copied, so less motion can come from nowhere else.
    again.attach(std::make_unique<engine::HeadlessPlatform>(std::vector<std::string>{}, glm::ivec2(1280, 800),
                                                            shared.path));
    again.start_home();
    EXPECT_TRUE(again.game.less_motion());
    // The same care that gave a burst in the first game, so the setting is what makes the
    // difference.
    again.game.care("heart");
    EXPECT_EQ(bursts(again.game), 0u) << "no burst";
    EXPECT_FALSE(again.game.interface()->moving());
}

TEST(HudCues, TheConfettiFallsBehindTheCelebrationCard) {
    GameFixture f;
    f.start_home();
    f.game.start_game(Mode::Pairs);
    f.game.finish_game(Mode::Pairs);
    ASSERT_NE(f.game.celebration(), nullptr);
    const auto& layer = f.game.modal()->children();
    // Gives the size of the layer for a control that is not a direct child. That is beyond any
    // card's index, so a confetti piece placed elsewhere fails the check below.
    const auto index_of = [&](const engine::Control* c) {
        for (size_t i = 0; i < layer.size(); ++i)
            if (layer[i].get() == c) return i;
        return layer.size();
    };
    size_t card = layer.size();
    // Takes the first panel in the layer as the card and stops there. `card` keeps the layer's
    // size if there is none, which the assertion catches.
    for (size_t i = 0; i < layer.size() && card == layer.size(); ++i)
        if (dynamic_cast<const engine::Panel*>(layer[i].get())) card = i;
    ASSERT_LT(card, layer.size());
    for (const ConfettiPiece& piece : f.game.celebration()->confetti()) EXPECT_LT(index_of(piece.node), card);
}

namespace {

// An event that shows the hand without doing anything: a key no one listens to, or a mouse moved.
engine::InputEvent taken_up(engine::Hand hand) {
    // Kept between calls so that each motion event has a new place: x runs from 5 to 21 and starts
    // again at 5.
    static float x = 5;
    x = x > 20 ? 5 : x + 1;  // a mouse that moves, every time
    if (hand == engine::Hand::Pointer) return engine::InputEvent::motion({x, 790}, {1, 0});
    engine::InputEvent e = engine::InputEvent::key_press(engine::Key::Unknown);
    // A pad's press is the same kind of event as a key's; this flag alone tells the two hands
    // apart.
    e.from_pad = hand == engine::Hand::Pad;
    return e;
}

// Looks through the texts found under `root` and stops at the first that contains the words. The
// match is exact, capitals included.
bool any_text_has(const engine::Control* root, const std::string& words) {
    for (const std::string& text : overlay_find::texts(root))
        if (text.find(words) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(HudCues, EveryLineThatNamesAGestureNamesTheOneOfTheHandInUse) {
    struct Case {
        const char* where;
        std::function<void(ZuliMain&)> open;
        // Also decides how the hand is tried: a card is opened anew for each hand, while a status
        // line is watched as the hand changes.
        bool on_card;  // the words are on the open card, else on the status line
        const char* touch;
        const char* keys;
        const char* pad;
    };
    const Case cases[] = {
        {"home", [](ZuliMain&) {}, false, "toque no chão", "Enter toca", "A toca"},
        {"asleep", [](ZuliMain& g) { g.care("moon"); }, false, "Toque nele", "Aperte Enter nele",
         "Aperte A nele"},
        {"bubbles", [](ZuliMain& g) { g.start_game(Mode::Bubbles); }, false, "Toque nas bolhas",
         "aperte Enter", "aperte A"},
        {"hide-and-seek", [](ZuliMain& g) { g.start_game(Mode::Hide); }, false, "Aproxime para espiar",
         "aperte Enter num móvel", "aperte A num móvel"},
        {"games", [](ZuliMain& g) { g.show_games(); }, true, "Toque nos desenhos", "aperte Enter",
         "aperte A"},
        {"help", [](ZuliMain& g) { g.show_help(); }, true, "Arraste o chão", "Tab passa", "A toca, B volta"},
    };
    const engine::Hand hands[] = {engine::Hand::Keys, engine::Hand::Pad, engine::Hand::Pointer};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        for (engine::Hand first : hands) {
            // A new game for each first hand, so nothing opened or worded in an earlier pass
            // remains.
            GameFixture f;
            f.start_home();
            // The hand is shown before the screen is opened, because a card takes its words at
            // that moment.
            f.platform->push_event(taken_up(first));
            f.frames(1);
            c.open(f.game);
            f.frames(2);
            // A card is worded for the hand that opened it; the status line changes with the hand.
            for (engine::Hand hand : hands) {
                if (!c.on_card) {
                    f.platform->push_event(taken_up(hand));
                    f.frames(2);
                } else {
                    // `hand` is a copy, so this changes only the current pass. For a card, each
                    // pass checks the words of the hand that opened it.
                    hand = first;
                }
                // The words expected below depend on the hand, so a hand not taken up stops the
                // test before it compares the wrong ones.
                ASSERT_EQ(f.game.interface()->hand(), hand);
                const char* expected = hand == engine::Hand::Keys  ? c.keys
                                       : hand == engine::Hand::Pad ? c.pad
                                                                   : c.touch;
                const std::string line = f.game.hud().status_label->text();
                EXPECT_TRUE(c.on_card ? any_text_has(f.game.modal(), expected)
                                      : line.find(expected) != std::string::npos)
                    << "hand " << static_cast<int>(hand) << ": \"" << expected << "\" not in \"" << line
                    << "\"";
                const char* others[] = {c.touch, c.keys, c.pad};
                for (const char* other : others) {
                    // For a status line, the words of the other two hands must be absent, so a
                    // line that named several gestures at once would fail.
                    if (other == expected || c.on_card) continue;
                    EXPECT_EQ(line.find(other), std::string::npos) << line;
                }
            }
        }
    }
}
