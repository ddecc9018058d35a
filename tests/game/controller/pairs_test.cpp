// SPDX-License-Identifier: GPL-3.0-or-later
// Pairs: the shuffled cards, the look at two of them, matches, and the presses refused meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/image_box.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/interface/ui.hpp"

namespace {

// Every test starts with a new game of pairs on the table. The fixture must stay declared before
// the reference, since members are initialised in that order.
struct Pairs : ::testing::Test {
    GameFixture f;
    ZuliMain& g = f.game;
    void SetUp() override {
        f.start_home();
        g.start_game(Mode::Pairs);
    }
    // The icon drawn on the card: "paw" while it lies face down, its picture once it is up.
    std::string face(int64_t card) const {
        return g.pairs()->pairs_buttons()[static_cast<size_t>(card)]->find_child<engine::ImageBox>()->icon();
    }
    // The two cards showing `picture`, in index order.
    std::vector<int64_t> cards_of(const std::string& picture) const {
        // The tests use the first two entries without checking, so the picture has to be one that
        // is dealt: ball, bowl or heart.
        std::vector<int64_t> out;
        for (int64_t i = 0; i < 6; ++i)
            if (g.pairs()->pairs_values()[static_cast<size_t>(i)] == picture) out.push_back(i);
        return out;
    }
    // A card whose picture differs from card `card`'s.
    int64_t other_than(int64_t card, int64_t not_this = -1) const {
        // Takes the lowest index that fits. With ball, ball, bowl, heart, heart, bowl,
        // other_than(0, 5) gives 2. Four cards always differ from any one card and at most one is
        // left out, so the -1 is not reached with a proper deal.
        for (int64_t i = 0; i < 6; ++i)
            if (i != not_this && g.pairs()->pairs_values()[static_cast<size_t>(i)] !=
                                     g.pairs()->pairs_values()[static_cast<size_t>(card)])
                return i;
        return -1;
    }
    // Goes through the pointer like a player's tap, whereas flip_card() asks the game directly.
    void press(int64_t card) { f.tap(*g.pairs()->pairs_buttons()[static_cast<size_t>(card)]); }
    // Frames until the look at two cards is over.
    void end_look() { f.frames(60); }
};

TEST_F(Pairs, SixFaceDownCardsInAGridCentredOnTheCanvas) {
    EXPECT_EQ(g.pairs()->game_label()->text(), "Pares fofinhos    0 / 3");
    EXPECT_EQ(g.modal()->pointer_filter(), engine::PointerFilter::Stop) << "the house waits under the shade";
    std::vector<std::string> pictures = g.pairs()->pairs_values();
    // A sorted copy is compared, because the order on the table changes from deal to deal.
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(pictures, (std::vector<std::string>{"ball", "ball", "bowl", "bowl", "heart", "heart"}));
    ASSERT_EQ(g.pairs()->pairs_buttons().size(), 6u);
    const glm::vec2 origin = g.pairs()->pairs_buttons()[0]->position();
    for (int64_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const engine::Button& card = *g.pairs()->pairs_buttons()[static_cast<size_t>(i)];
        EXPECT_EQ(face(i), "paw");
        EXPECT_EQ(card.size(), glm::vec2(157, 155));
        // Columns are 174 apart and rows 175, which leaves gaps of 17 and 20 between cards. Card 4
        // is in column 4 % 3 = 1 and row 4 / 3 = 1, so it lies at (174, 175) from the first.
        EXPECT_EQ(card.position() - origin, glm::vec2(174.0f * (i % 3), 175.0f * (i / 3)));
    }
    // Three columns span 2 × 174 + 157 = 505, so the middle is 252.5 right of the first card. For
    // it to be 640, that card must start at 387.5.
    const float middle = origin.x + (174.0f * 2 + 157.0f) / 2;
    EXPECT_FLOAT_EQ(middle, 640.0f);
}

TEST_F(Pairs, EveryGameDealsAfresh) {
    std::set<std::vector<std::string>> deals{g.pairs()->pairs_values()};
    for (int i = 0; i < 8; ++i) {
        // Leaves a card face up, so the new game has something to clear: every face must be a paw
        // again and no card open.
        press(0);
        g.start_game(Mode::Pairs);
        deals.insert(g.pairs()->pairs_values());
        for (int64_t card = 0; card < 6; ++card) EXPECT_EQ(face(card), "paw");
        EXPECT_TRUE(g.pairs()->pairs_open().empty());
    }
    // Two deals may well be alike. Three pairs can lie in 90 orders, so nine equal deals in a row
    // point to a missing shuffle and not to chance.
    EXPECT_GT(deals.size(), 1u);
}

TEST_F(Pairs, AThirdCardDuringTheLookIsRefusedAndAMismatchTurnsBack) {
    // Card 5 is left out because it is the third card below and must still lie face down.
    const int64_t second = other_than(0, 5);
    press(0);
    press(second);
    ASSERT_EQ(g.pairs()->pairs_open(), (std::vector<int64_t>{0, second}));
    EXPECT_DOUBLE_EQ(g.pairs()->pairs_wait(), 0.85);
    const int64_t notes = g.notes_played();
    // Asked directly, so the refusal has to come from the game's own rule and not from a button
    // that takes no press. The notes were counted after the first two cards, so any new one would
    // belong to this call.
    g.flip_card(5);
    EXPECT_EQ(g.pairs()->pairs_open().size(), 2u);
    EXPECT_EQ(face(5), "paw");
    EXPECT_EQ(g.notes_played(), notes) << "no note for a refused card";

    // The fixture's default frame is a sixtieth of a second, so the 60 frames make one second,
    // longer than the look's 0.85.
    end_look();
    EXPECT_EQ(g.pairs()->pairs_found(), 0);
    EXPECT_TRUE(g.pairs()->pairs_open().empty());
    EXPECT_EQ(face(0), "paw");
    EXPECT_EQ(face(second), "paw");
    EXPECT_EQ(g.pairs()->game_label()->text(), "Pares fofinhos    0 / 3");
}

TEST_F(Pairs, ACardAlreadyUpOrMatchedTakesNoPress) {
    const std::vector<int64_t> pair = cards_of(g.pairs()->pairs_values()[0]);
    press(pair[0]);
    const int64_t notes = g.notes_played();
    // A card pressed twice must not be taken as a pair with itself, so the list still holds it
    // once.
    press(pair[0]);  // face up already
    EXPECT_EQ(g.pairs()->pairs_open(), std::vector<int64_t>{pair[0]});
    EXPECT_EQ(g.notes_played(), notes);

    press(pair[1]);
    end_look();
    ASSERT_EQ(g.pairs()->pairs_found(), 1);
    EXPECT_EQ(g.pairs()->game_label()->text(), "Pares fofinhos    1 / 3");
    // The normal and the disabled style must both be this green, so a matched card looks the same
    // whichever of them is drawn.
    const engine::StyleBox green = ZuliUI::panel("dcefe2", 22, "97bfab", 0);
    for (const int64_t card : pair) {
        const engine::Button& button = *g.pairs()->pairs_buttons()[static_cast<size_t>(card)];
        EXPECT_TRUE(button.disabled());
        EXPECT_EQ(button.style(engine::ButtonStyle::Normal), green);
        EXPECT_EQ(button.style(engine::ButtonStyle::Disabled), green);
        EXPECT_EQ(face(card), g.pairs()->pairs_values()[static_cast<size_t>(card)]);
    }
    // Both ways in are tried, the direct call and the tap. A card let through would show up in the
    // open list.
    g.flip_card(pair[0]);  // matched: refused even when asked directly
    press(pair[1]);
    EXPECT_TRUE(g.pairs()->pairs_open().empty());
    EXPECT_EQ(g.pairs()->pairs_found(), 1);
}

// Each wait is a full second, longer than the look of 0.85 s, once with no card up and once with
// one. The single card must stay up, since only two open cards start the look.
TEST_F(Pairs, TimeWithoutTwoOpenCardsChangesNothing) {
    f.frames(10, 0.1);
    press(3);
    f.frames(10, 0.1);
    EXPECT_EQ(g.pairs()->pairs_open(), std::vector<int64_t>{3});
    EXPECT_EQ(face(3), g.pairs()->pairs_values()[3]);
    EXPECT_EQ(g.pairs()->pairs_found(), 0);
}

TEST_F(Pairs, ThreePairsWinTheGame) {
    const char* const labels[] = {"Pares fofinhos    1 / 3", "Pares fofinhos    2 / 3"};
    int found = 0;
    for (const char* picture : {"heart", "ball", "bowl"}) {
        // The pictures are found in a fixed order wherever they were dealt, so the shuffle does
        // not affect the test.
        const std::vector<int64_t> pair = cards_of(picture);
        press(pair[0]);
        press(pair[1]);
        end_look();
        // The counter is read after the first two pairs only. The third ends the game, and the
        // celebration takes the table's place.
        if (found < 2) {
            EXPECT_EQ(g.pairs()->game_label()->text(), labels[found]);
        }
        ++found;
    }
    EXPECT_EQ(g.mode(), Mode::Celebration);
    ASSERT_NE(g.celebration(), nullptr);
    EXPECT_EQ(g.celebration()->game(), Mode::Pairs);
    EXPECT_EQ(g.state().stars, 1);
}

TEST_F(Pairs, LeavingDuringTheLookResolvesNothingLater) {
    // A matching pair is chosen on purpose: if the look were still resolved after leaving, it
    // would count as a find.
    const std::vector<int64_t> pair = cards_of("ball");
    press(pair[0]);
    press(pair[1]);
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Escape));
    ASSERT_EQ(g.mode(), Mode::Home);
    EXPECT_EQ(g.pairs(), nullptr) << "the look is gone with the game";
    // Runs past the 0.85 s at which the look would have ended.
    end_look();
    EXPECT_EQ(g.pairs(), nullptr);
    EXPECT_EQ(g.state().stars, 0);
}

// Mixes real keys with one direct flip, as the partner of the first card may lie anywhere on the
// table.
TEST_F(Pairs, TheKeyboardTurnsCardsAndSkipsMatchedOnes) {
    // The table opens with the first card focused; Tab goes on through the cards in order.
    const auto tab = [&] { f.platform->push_event(engine::InputEvent::key_press(engine::Key::Tab)); };
    const auto enter = [&] { f.platform->push_event(engine::InputEvent::key_press(engine::Key::Enter)); };
    ASSERT_EQ(g.interface()->focused_button(), g.pairs()->pairs_buttons()[0]);
    tab();
    ASSERT_EQ(g.interface()->focused_button(), g.pairs()->pairs_buttons()[1]);
    // From card 1 the six steps go to cards 2, 3, 4 and 5, then the close button, then card 0.
    for (int i = 0; i < 6; ++i) tab();  // round past the close button, back to the first card
    ASSERT_EQ(g.interface()->focused_button(), g.pairs()->pairs_buttons()[0]);
    const std::vector<int64_t> pair = cards_of(g.pairs()->pairs_values()[0]);
    enter();
    g.flip_card(pair[1]);
    end_look();
    ASSERT_EQ(g.pairs()->pairs_found(), 1);
    // The focus left the matched card for the next one still face down.
    const engine::Button* focused = g.interface()->focused_button();
    ASSERT_NE(focused, nullptr);
    EXPECT_FALSE(focused->disabled());
    // Card 0 is matched, so the next one is card 1, unless that was its partner; then it is card
    // 2.
    EXPECT_EQ(focused, g.pairs()->pairs_buttons()[pair[1] == 1 ? 2 : 1]);
    // Enter must now turn the newly focused card, which leaves exactly one card open.
    enter();
    EXPECT_EQ(g.pairs()->pairs_open().size(), 1u);
}

}  // namespace
