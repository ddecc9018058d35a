// SPDX-License-Identifier: GPL-3.0-or-later
// Hide-and-seek: where Nuvi hides, which taps find it at each zoom, the paw hint, and three finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <set>
#include <utility>

#include "engine/scene/camera.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/screens/hud_layout.hpp"
#include "game/world/connected_house.hpp"

namespace {

// The wording for a pointer in hand: with keys or a pad the line names another gesture, so a test
// that compares with this text must not press a key first.
const char* const SEARCH_STATUS = "Procure pela casa inteira. Aproxime para espiar os móveis.";
const char* const HINT_STATUS = "Uma patinha deixou uma pista...";

// The camera on `point` at `size`, at once.
void look_at(ZuliMain& g, glm::vec3 point, double size) {
    // The view asked for is reached only over later frames, so settling comes second. Without it a
    // projection taken right after would belong to a camera still on its way.
    g.look_at(point, size);
    g.settle_camera();
}

// Frames of `step` seconds (at most 0.1, as the game takes them) until `seconds` have passed.
void play(ZuliMain& g, double seconds, double step = 0.1) {
    // The last frame takes what is left: 7.9 s in steps of 0.0625 is 126 full frames and one of
    // 0.025. The small threshold absorbs rounding, since taking 0.1 from 1.0 ten times leaves
    // about 1e-16, which would otherwise run an eleventh frame.
    for (double left = seconds; left > 1e-12; left -= step) g.update_frame(std::min(step, left));
}

struct Hide : ::testing::Test {
    GameFixture f;
    // A reference into `f`, so `f` has to be declared before it: members are initialised in the
    // order of declaration.
    ZuliMain& g = f.game;
    const std::vector<FurnitureEntry>& furniture() const { return g.house().furniture; }
    glm::vec2 on_screen(glm::vec3 world) const { return g.camera().project(world); }
    // Dereferences without a check, so it is for use only while a hide-and-seek round exists,
    // which SetUp asserts for the start of each test.
    const HideAndSeek& round() const { return *g.hide_and_seek(); }
    // Looks the index up anew at each call. Once the next search has begun it may name another
    // piece, so a test that needs the old spot after a find copies what it needs beforehand.
    const FurnitureEntry& spot() const { return furniture()[static_cast<size_t>(round().hide_index())]; }

    void SetUp() override {
        f.start_home();
        g.start_game(Mode::Hide);
        // A fatal failure here keeps the test's body from running, so no test starts with a null
        // round.
        ASSERT_NE(g.hide_and_seek(), nullptr);
    }
    // What a tap finds among `pieces`, with the game's camera and kitten.
    HideTap tap_on(const std::vector<FurnitureEntry>& pieces, glm::vec2 at, glm::vec3 kitten,
                   bool kitten_visible = true) const {
        // Asks the rule directly and leaves the game's score, notes and kitten alone. The index in
        // the answer counts within `pieces`, not within the house: with a list of one, 0 is a hit
        // and -1 a miss.
        return resolve_hide_tap(pieces, g.camera(), kitten, kitten_visible, at);
    }
};

TEST_F(Hide, TheGameStartsOnTheWholeHouseWithNuviSmallBehindASpot) {
    EXPECT_EQ(g.hide_and_seek()->hide_score(), 0);
    EXPECT_FALSE(g.hide_and_seek()->hide_found());
    EXPECT_EQ(round().game_label()->text(), "Cadê o Nuvi?    0 / 3");
    EXPECT_EQ(g.hud().status_label->text(), SEARCH_STATUS);
    // A new game heads for the whole-house size. A later search in the same game does not go back
    // to it, as the test of a find shows.
    EXPECT_EQ(g.view().zoom_target, 26.0);
    EXPECT_EQ(g.hud().room_title->text(), "Nossa casa inteira");
    const FurnitureEntry& spot = furniture()[static_cast<size_t>(g.hide_and_seek()->hide_index())];
    EXPECT_EQ(g.hide_and_seek()->hide_room(), spot.room);
    EXPECT_EQ(g.pet().position, spot.peek);
    EXPECT_EQ(g.pet().scale, glm::vec3(0.8f));
    EXPECT_TRUE(g.pet().visible);
    EXPECT_EQ(g.pet().mood, Mood::Idle);
    EXPECT_EQ(g.modal()->pointer_filter(), engine::PointerFilter::Ignore) << "the house stays usable";
}

TEST_F(Hide, EverySpotCanBeChosenAndTheSameOneTwiceInARow) {
    std::set<int64_t> chosen;
    bool repeated = false;
    // The spot drawn in SetUp counts as the previous one, so even the first pass of the loop can
    // be a repeat.
    int64_t last = g.hide_and_seek()->hide_index();
    for (int i = 0; i < 300; ++i) {
        g.start_game(Mode::Hide);  // each game draws its first spot
        chosen.insert(g.hide_and_seek()->hide_index());
        // Compared before `last` is replaced; the other way round each draw would equal itself and
        // the check would pass for nothing.
        repeated = repeated || g.hide_and_seek()->hide_index() == last;
        last = g.hide_and_seek()->hide_index();
    }
    EXPECT_EQ(chosen.size(), furniture().size());
    // The count alone would also accept indices that run from 1 to the number of pieces. The
    // smallest being 0 rules that out.
    EXPECT_EQ(*chosen.begin(), 0);
    EXPECT_TRUE(repeated);
}

// Tap radii in canvas pixels by camera size: for a piece's radius 70, 75, 85, 90, 95, 100, 105, and
// the kitten.
constexpr int RADII = 7;
// One camera size with the reaches expected there. `piece` runs parallel to PIECE_RADII, so a
// radius added or moved there has to be added or moved in each row, and RADII has to agree.
struct RadiusRow {
    double size;
    double piece[RADII];
    double kitten;
};
const double PIECE_RADII[RADII] = {70, 75, 85, 90, 95, 100, 105};
// The numbers fit radius * 13 / size, capped at 95 for a piece: at 13.5 a radius of 70 gives 67.4,
// while 100 would give 96.3 and stops at 95. The kitten's column fits 55 * 13 / size with a cap of
// 65, so at 10.0 its 71.5 becomes 65.
const RadiusRow RADIUS_TABLE[] = {
    {26.0, {35, 37.5, 42.5, 45, 47.5, 50, 52.5}, 27.5},
    {13.5, {67.4, 72.2, 81.9, 86.7, 91.5, 95, 95}, 53.0},
    {10.0, {91, 95, 95, 95, 95, 95, 95}, 65},
    {29.0, {31.4, 33.6, 38.1, 40.3, 42.6, 44.8, 47.1}, 24.7},
};

TEST_F(Hide, APieceFindsNuviWithinItsReachForTheZoom) {
    // One piece of each radius alone in the house, and the kitten out of the way.
    const std::vector<FurnitureEntry> all = furniture();
    for (const RadiusRow& row : RADIUS_TABLE) {
        for (int r = 0; r < RADII; ++r) {
            SCOPED_TRACE(testing::Message() << "size " << row.size << ", radius " << PIECE_RADII[r]);
            // The house must hold at least one piece of each radius in the list, else the
            // assertion below stops the test.
            const auto piece = std::find_if(
                all.begin(), all.end(), [&](const FurnitureEntry& e) { return e.radius == PIECE_RADII[r]; });
            ASSERT_NE(piece, all.end());
            look_at(g, piece->anchor, row.size);
            // The reaches in the row hold for this size only, so the test stops here if the camera
            // ended up at another zoom, for instance through a limit on it.
            ASSERT_FLOAT_EQ(g.camera().size, static_cast<float>(row.size));
            const glm::vec2 anchor = on_screen(piece->anchor);
            // So far from the house that the kitten's own reach has no part in the answer.
            const glm::vec3 kitten_away{40.0f, 0.0f, 40.0f};

            // The margin of 0.6 pixels is wider than the rounding of the table to one decimal. For
            // radius 70 at size 26 a tap 35.6 pixels to the right misses, and one 34.4 pixels
            // below hits, so the reach is tried along both axes.
            EXPECT_EQ(tap_on({*piece}, anchor + glm::vec2(row.piece[r] + 0.6, 0), kitten_away).piece, -1)
                << "just outside";
            EXPECT_EQ(tap_on({*piece}, anchor + glm::vec2(0, row.piece[r] - 0.6), kitten_away).piece, 0)
                << "just inside";
        }
    }
}

TEST_F(Hide, TheKittenItselfFindsItWithinItsReachForTheZoom) {
    // Nuvi in the open, the only piece far away from it.
    FurnitureEntry far = furniture().front();
    // Moves the copy only; the house keeps its furniture. The piece has to be out of reach of the
    // tap, because a piece in reach would take the answer from the kitten.
    far.anchor = {-9.0f, 0.5f, -6.5f};
    const glm::vec3 open_floor = ZuliConnectedHouse::CENTERS[3];
    for (const RadiusRow& row : RADIUS_TABLE) {
        SCOPED_TRACE(testing::Message() << "size " << row.size);
        look_at(g, open_floor, row.size);
        // One tap just outside and one just inside: at size 26 the offsets are 28.1 and 26.9
        // around a reach of 27.5.
        for (const double offset : {row.kitten + 0.6, row.kitten - 0.6}) {
            // The kitten's reach is measured from a point 1.5 above its position, not from its
            // feet, so the offsets start from there.
            const glm::vec2 kitten = on_screen(open_floor + glm::vec3(0, 1.5f, 0));
            const HideTap hit = tap_on({far}, kitten + glm::vec2(0, offset), open_floor);
            EXPECT_EQ(hit.piece, -1);
            EXPECT_EQ(hit.kitten, offset < row.kitten) << offset;
        }
        // Tapped at the very centre of its reach, so only the visibility flag can make this a
        // miss.
        const glm::vec2 kitten = on_screen(open_floor + glm::vec3(0, 1.5f, 0));
        EXPECT_FALSE(tap_on({far}, kitten, open_floor, false).kitten) << "a hidden kitten is not found";
    }
}

TEST_F(Hide, TheNearestPieceDecidesAndAWrongOneOnlySounds) {
    // Two pieces side by side, both reaching 95 pixels at the closest zoom; the tap nearer to one
    // of them, listed first or second.
    FurnitureEntry near = furniture()[0], other = furniture()[1];
    // Close enough for both reaches to cover the tap. With the two farther apart only one piece
    // would qualify and the choice of the nearer would go untested.
    other.anchor = near.anchor + glm::vec3(0.6f, 0.0f, 0.0f);
    look_at(g, near.anchor, 10.0);
    const glm::vec2 a = on_screen(near.anchor), b = on_screen(other.anchor);
    // At 40% of the way from `a` to `b` the tap is nearer to `a`, by 0.4 against 0.6 of the gap.
    const glm::vec2 tap = a + (b - a) * 0.4f;
    // 90 lies below 91, the smallest reach the table gives a piece at size 10, so this holds
    // whichever radius the farther piece has.
    ASSERT_LT(glm::distance(tap, b), 90.0f);  // the farther piece reaches the tap too
    EXPECT_EQ(tap_on({near, other}, tap, g.pet().position).piece, 0) << "nearer piece first";
    EXPECT_EQ(tap_on({other, near}, tap, g.pet().position).piece, 1) << "nearer piece second";
    // The same piece listed twice gives two equal distances, so a later piece must be strictly
    // nearer to replace an earlier one.
    EXPECT_EQ(tap_on({near, near}, a, g.pet().position).piece, 0) << "on a tie, the earlier one";
}

TEST_F(Hide, ATapOnAWrongPieceOnlySoundsAndTheRightOneFinds) {
    // Another piece than Nuvi's, tapped square on its anchor from close by.
    const int64_t hidden = round().hide_index();
    // More than 2 units from Nuvi's piece, so that a tap square on this one is not also a tap on
    // the right one.
    const auto wrong = std::find_if(furniture().begin(), furniture().end(), [&](const FurnitureEntry& e) {
        return glm::distance(e.anchor, spot().anchor) > 2.0f;
    });
    ASSERT_NE(wrong, furniture().end());
    // A copy, taken before the tap, to compare with afterwards.
    const glm::vec3 peek = g.pet().position;
    look_at(g, wrong->anchor, 10.0);
    // Checks first that the rule picks this very piece among the whole house. Otherwise a
    // neighbour nearer to the tap could make the checks below pass or fail for another reason.
    ASSERT_EQ(tap_on(furniture(), on_screen(wrong->anchor), peek).piece, wrong - furniture().begin());
    f.tap(on_screen(wrong->anchor));
    EXPECT_EQ(round().hide_score(), 0);
    EXPECT_FALSE(round().hide_found());
    // The last note tells the outcomes apart: 330 for a wrong piece, 880 for a find.
    EXPECT_EQ(g.last_note(), 330.0);
    EXPECT_EQ(g.pet().position, peek) << "a wrong piece changes nothing else";
    EXPECT_EQ(round().hide_index(), hidden);

    // The wrong tap left the hiding place as it was, so spot() still names the piece Nuvi started
    // behind.
    look_at(g, spot().anchor, 10.0);
    ASSERT_EQ(tap_on(furniture(), on_screen(spot().anchor), peek).piece, hidden);
    f.tap(on_screen(spot().anchor));
    EXPECT_EQ(round().hide_score(), 1);
    EXPECT_EQ(g.last_note(), 880.0);
}

TEST_F(Hide, ATapOnTheKittenInsideAPiecesReachIsDecidedByThePiece) {
    FurnitureEntry piece = furniture()[0], hiding = furniture()[1];
    hiding.anchor = piece.anchor + glm::vec3(8.0f, 0.0f, 0.0f);  // far off
    look_at(g, piece.anchor, 10.0);
    const glm::vec3 wandered{piece.anchor.x, 0.0f, piece.anchor.z};  // Nuvi up to the other piece
    const glm::vec2 kitten = on_screen(wandered + glm::vec3(0, 1.5f, 0));
    // The tap must lie within the first piece's reach, at least 91 pixels at this zoom, or the
    // kitten would rightly be the one found.
    ASSERT_LT(glm::distance(kitten, on_screen(piece.anchor)), 90.0f);
    const HideTap hit = tap_on({piece, hiding}, kitten, wandered);
    EXPECT_EQ(hit.piece, 0) << "the piece, not Nuvi behind the other one";
    // The tap is at distance zero from the kitten's point and still does not count as the kitten:
    // a piece in reach is decided first, and the kitten only when there is none.
    EXPECT_FALSE(hit.kitten);
}

TEST_F(Hide, ATapNeverWalksNuviNorPicksAFlower) {
    look_at(g, {0, 0.7f, 0}, 26.0);
    const glm::vec2 flower = on_screen(g.house().treasures[0]->global_position());
    const glm::vec2 floor = on_screen({8.5f, 0.0f, 6.5f});
    for (const glm::vec2 point : {flower, floor}) {
        f.tap(point);
        // Checked after each tap, so a walk or a pending flower started by the first one cannot be
        // hidden by the second.
        EXPECT_TRUE(g.life().route.empty());
        EXPECT_EQ(g.life().pending_discovery, -1);
        EXPECT_EQ(g.mode(), Mode::Hide);
        EXPECT_TRUE(g.state().discoveries.empty());
    }
}

TEST_F(Hide, AFindShowsNuviHappyInItsRoomAndPausesTheSearch) {
    // Past the eight seconds after which the hint comes, so that the find has a hint to put away.
    play(g, 9.0);  // a hint is up
    ASSERT_NE(g.hide_and_seek()->hint_icon(), nullptr);
    // Read before the find, since spot() follows the index of whichever search is on.
    const int64_t room = spot().room;
    g.found_pet();
    EXPECT_TRUE(g.hide_and_seek()->hide_found());
    EXPECT_EQ(g.hide_and_seek()->hide_score(), 1);
    EXPECT_EQ(round().game_label()->text(), "Achou!    1 / 3");
    EXPECT_EQ(g.hud().status_label->text(), "");
    EXPECT_EQ(g.pet().position, ZuliConnectedHouse::room_spawn(room));
    EXPECT_EQ(g.pet().scale, glm::vec3(1.0f));
    EXPECT_EQ(g.pet().mood, Mood::Happy);
    // During the pause the icon still exists and is only invisible; it is gone, and the pointer
    // null, when the next search begins.
    EXPECT_FALSE(g.hide_and_seek()->hint_icon()->visible());
    EXPECT_EQ(g.last_note(), 880.0);
    EXPECT_EQ(g.view().focus_target, g.pet().position + glm::vec3(0, 0.7f, 0));
    EXPECT_EQ(g.view().zoom_target, 13.5);

    // During the pause neither a tap nor a second find counts.
    look_at(g, g.pet().position, 13.5);
    f.tap(on_screen(g.pet().position + glm::vec3(0, 1.5f, 0)));
    // Called directly, past the rules for taps, so found_pet itself has to ignore a second find
    // during the pause. Otherwise the score below would be 2.
    g.found_pet();
    play(g, 1.5);  // with the tap's frame, 1.52 s of the 1.6 s pause
    EXPECT_EQ(g.hide_and_seek()->hide_score(), 1);
    EXPECT_TRUE(g.hide_and_seek()->hide_found());

    // Brings the total to about 1.72 s, past the 1.6 s of the pause.
    play(g, 0.2);  // the pause ends: the next search, the camera still on the last room
    EXPECT_FALSE(g.hide_and_seek()->hide_found());
    EXPECT_EQ(g.hide_and_seek()->hint_icon(), nullptr);
    EXPECT_EQ(round().game_label()->text(), "Cadê o Nuvi?    1 / 3");
    EXPECT_EQ(g.hud().status_label->text(), SEARCH_STATUS);
    EXPECT_EQ(g.pet().scale, glm::vec3(0.8f));
    EXPECT_EQ(g.view().zoom_target, 13.5);
}

TEST_F(Hide, ThreeFindsWinTheGame) {
    const char* const labels[] = {"Achou!    1 / 3", "Achou!    2 / 3", "Achou!    3 / 3"};
    for (const char* label : labels) {
        // Stops the loop if the game ended early, before round() is used again. The mode must
        // still be Hide at the third pass, as the score is then only 2.
        ASSERT_EQ(g.mode(), Mode::Hide);
        g.found_pet();
        EXPECT_EQ(round().game_label()->text(), label);
        // Longer than the pause after a find, so each pass ends with a new search begun, or after
        // the third find with the celebration.
        play(g, 2.0);
    }
    EXPECT_EQ(g.mode(), Mode::Celebration);
    EXPECT_EQ(g.state().stars, 1);
    EXPECT_EQ(g.state().badges, std::vector<std::string>{"hide"});
}

TEST_F(Hide, ThePawHintComesOnlyAfterEightSeconds) {
    const struct {
        double step;
        bool shown;
    } cases[] = {{7.9, false}, {8.0, false}, {8.001, true}, {9.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Starting again gives each case a fresh clock and no hint left from the case before.
        g.start_game(Mode::Hide);
        // 0.0625 is a power of two, so 128 such frames make exactly 8.0 and the hint must still be
        // absent: the limit has to be passed, not just reached. Frames of 0.1 would gather
        // rounding errors and could fall on either side.
        play(g, c.step, 0.0625);  // steps that add up exactly
        EXPECT_EQ(g.hide_and_seek()->hint_icon() != nullptr, c.shown);
        EXPECT_EQ(g.hud().status_label->text(), c.shown ? HINT_STATUS : SEARCH_STATUS);
    }
    // Frames count too, while Nuvi is not found.
    g.start_game(Mode::Hide);
    // 79 frames make 7.9 s and the two below bring it to 8.1 s, which leaves a margin of 0.1 s on
    // both sides for rounding.
    f.frames(79, 0.1);
    EXPECT_EQ(g.hide_and_seek()->hint_icon(), nullptr);
    f.frames(2, 0.1);
    ASSERT_NE(g.hide_and_seek()->hint_icon(), nullptr);
    EXPECT_EQ(g.hide_and_seek()->hint_icon()->icon(), "paw");
    EXPECT_EQ(g.hide_and_seek()->hint_icon()->size(), glm::vec2(44, 44));
    EXPECT_EQ(g.hide_and_seek()->hint_icon()->pointer_filter(), engine::PointerFilter::Ignore);
}

TEST_F(Hide, TheHintStandsOverTheSpotInViewElseBesideItsRoomButton) {
    // The local name hides the method, hence `this->`. The copy gives the checks below one fixed
    // spot.
    const FurnitureEntry spot = this->spot();
    play(g, 9.0);
    ASSERT_NE(g.hide_and_seek()->hint_icon(), nullptr);

    // Each placement is read after one more frame (which moves the hint by the clock alone).
    look_at(g, spot.anchor, 13.5);  // the spot in the middle of the view
    // A frame is needed for the hint to take its new place after the camera moved, and one this
    // short barely advances the bobbing.
    g.update_frame(1e-6);
    const glm::vec2 over = g.hide_and_seek()->hint_icon()->position() - on_screen(spot.anchor);
    // The icon is 44 wide and its position is its left edge, so -22 centres it over the anchor.
    EXPECT_FLOAT_EQ(over.x, -22.0f);
    // The hint bobs by up to 5 pixels around a height of 45 above the anchor; the extra thousandth
    // is for float rounding.
    EXPECT_NEAR(over.y, -45.0f, 5.0f + 1e-3f);

    // Two rooms further on, wrapping at four: from room 3 this looks at room 1.
    look_at(g, ZuliConnectedHouse::CENTERS[static_cast<size_t>((spot.room + 2) % 4)], 10.0);  // far away
    const glm::vec2 away = on_screen(spot.anchor);
    // Makes sure the anchor really projects outside the part of the screen where the hint stands
    // over its piece. Without this the next check could fail on the choice of view alone.
    ASSERT_FALSE(away.x > 210 && away.x < 1090 && away.y > 200 && away.y < 550) << away.x << ", " << away.y;
    g.update_frame(1e-6);
    // Compared exactly, as the place beside the room button is fixed and does not bob.
    EXPECT_EQ(g.hide_and_seek()->hint_icon()->position(),
              hud_layout::room_button_pos(static_cast<int>(spot.room)) + glm::vec2(-46.0f, 20.0f));

    look_at(g, spot.anchor, 13.5);  // and back above the spot once it is in view again
    g.update_frame(1e-6);
    EXPECT_FLOAT_EQ(g.hide_and_seek()->hint_icon()->position().x, on_screen(spot.anchor).x - 22.0f);
}

TEST_F(Hide, EscapeLeavesWithoutAReward) {
    // With one find already made, leaving must still give no star.
    g.found_pet();
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Escape));
    // No frame runs between the key and these checks, so the game has to leave within the handling
    // of the event.
    EXPECT_EQ(g.mode(), Mode::Home);
    EXPECT_EQ(g.state().stars, 0);
    EXPECT_EQ(g.pet().scale, glm::vec3(1.0f));
    EXPECT_EQ(g.pet().position, ZuliConnectedHouse::room_spawn(g.state().room));
}

}  // namespace

TEST_F(Hide, NoTwoHidingPlacesOverlapOnScreenInAnyView) {
    // Each place answers a tap or a ring within its reach: two reaches that meet would leave a
    // place that a press near it can never get.
    struct View {
        const char* name;
        std::function<void()> show;
    };
    // The lambdas only run when `show` is called in the loop, one view at a time; building the
    // list moves nothing.
    const View views[] = {
        {"whole house", [&] { g.show_entire_house(); }}, {"living room", [&] { g.change_room(0); }},
        {"kitchen", [&] { g.change_room(1); }},          {"bedroom", [&] { g.change_room(2); }},
        {"bathroom", [&] { g.change_room(3); }},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        view.show();
        g.settle_camera();
        // Each pair is compared once, also when one of the two is outside the current view.
        for (size_t i = 0; i < furniture().size(); ++i)
            for (size_t j = i + 1; j < furniture().size(); ++j) {
                const float apart =
                    glm::distance(on_screen(furniture()[i].anchor), on_screen(furniture()[j].anchor));
                // Both reaches depend on the zoom, so they are worked out for each view. At size
                // 26, pieces of radius 70 and 100 reach 35 and 50 pixels and need their anchors at
                // least 85 apart.
                const double reaches = piece_reach(furniture()[i].radius, g.camera().size) +
                                       piece_reach(furniture()[j].radius, g.camera().size);
                EXPECT_GE(apart, reaches) << furniture()[i].id << " and " << furniture()[j].id;
            }
    }
}

TEST_F(Hide, EveryPressOnAHidingPlaceAnswersInEveryView) {
    // Enter on each place the ring reaches: the wrong ones give the little shake and the low note a
    // tap gives, and the right one finds Nuvi.
    const int64_t hidden = round().hide_index();
    // Returns false, with nothing pressed, when the ring cannot reach the piece in the current
    // view. The caller decides whether that is acceptable.
    const auto press_enter_on = [&](size_t piece) {
        // The buttons are named after the index in the furniture list, which ties a press to the
        // same index as hide_index().
        engine::Button* target = g.focus_targets().button("piece " + std::to_string(piece));
        // Only where the ring can go: in view, and not under the HUD.
        const std::vector<engine::Button*> chain = g.interface()->focus_chain();
        if (!target || std::find(chain.begin(), chain.end(), target) == chain.end()) return false;
        g.interface()->set_focus(target, true);
        f.platform->push_event(engine::InputEvent::key_press(engine::Key::Enter, true));
        f.platform->push_event(engine::InputEvent::key_press(engine::Key::Enter, false));
        f.frames(2);
        return true;
    };
    std::set<size_t> pressed;
    // -1 stands for the whole house, 0 to 3 for the single rooms.
    for (int64_t room = -1; room < 4; ++room) {
        SCOPED_TRACE(room);
        if (room < 0) {
            g.show_entire_house();
        } else {
            g.change_room(room);
        }
        g.settle_camera();
        f.frames(2);
        for (size_t i = 0; i < furniture().size(); ++i) {
            // Left for the end, because finding Nuvi pauses the search and would spoil the presses
            // on the other pieces.
            if (static_cast<int64_t>(i) == hidden) continue;
            const engine::Node3D& node = *furniture()[i].node;
            // The top of the piece above its foot, where a shake shows most.
            const auto top = [&] {
                // The height of the anchor above the node's origin, as a point in the node's own
                // space. The final 1 makes the transform move it as well as turn it.
                const glm::vec4 local(0.0f, furniture()[i].anchor.y - node.position.y, 0.0f, 1.0f);
                return on_screen(glm::vec3(node.global_transform() * local));
            };
            // Both resting values are taken before the press, since the piece may already be
            // moving when press_enter_on returns.
            const glm::vec2 top_at_rest = top();
            const glm::vec3 rest = node.rotation;
            // Out of reach in this view is no failure; the count after the loops asks that each
            // wrong piece was reached in at least one.
            if (!press_enter_on(i)) continue;
            pressed.insert(i);
            EXPECT_EQ(g.last_note(), 330.0) << furniture()[i].id;
            float moved = 0.0f;
            // A shake swings back through its resting place, so one sample could miss it. The
            // largest distance over 15 frames is kept.
            for (int frame = 0; frame < 15; ++frame) {
                moved = std::max(moved, glm::distance(top(), top_at_rest));
                f.frames(1);
            }
            EXPECT_GE(moved, 1.0f) << furniture()[i].id << " does not shake where a player can see";
            EXPECT_FALSE(round().hide_found());
            play(g, 1.0);
            // Compared exactly: after a second the piece must be back at its old rotation, not
            // merely near it, or repeated shakes would add up to a tilt.
            EXPECT_EQ(node.rotation, rest) << furniture()[i].id << " stands still again";
        }
    }
    // One less than the number of pieces, as the hidden one was skipped. The set counts a piece
    // once however many views it was pressed in.
    EXPECT_EQ(pressed.size(), furniture().size() - 1) << "a place the ring never reaches";
    g.change_room(spot().room);
    g.settle_camera();
    f.frames(2);
    ASSERT_TRUE(press_enter_on(static_cast<size_t>(hidden)));
    EXPECT_TRUE(round().hide_found());
    EXPECT_EQ(g.last_note(), 880.0);
}

TEST_F(Hide, ThePawFollowsItsPieceThroughEveryViewAndTheRingChangesNothing) {
    play(g, 9.0);
    ASSERT_NE(round().hint_icon(), nullptr);
    const size_t hidden = static_cast<size_t>(round().hide_index());
    const std::string target_id = "piece " + std::to_string(hidden);
    struct View {
        const char* name;
        std::function<void()> show;
    };
    // Copied once, so that the views and the checks all refer to the same point.
    const glm::vec3 at = spot().anchor;
    const View views[] = {
        {"whole house", [&] { g.show_entire_house(); }},
        {"living room", [&] { g.change_room(0); }},
        {"kitchen", [&] { g.change_room(1); }},
        {"bedroom", [&] { g.change_room(2); }},
        {"bathroom", [&] { g.change_room(3); }},
        {"zoomed in on it", [&] { look_at(g, at, 10.0); }},
        {"panned left of it", [&] { look_at(g, at + glm::vec3(4.0f, 0.0f, 0.0f), 10.0); }},
        {"panned right of it", [&] { look_at(g, at - glm::vec3(4.0f, 0.0f, 0.0f), 13.5); }},
        {"panned below it", [&] { look_at(g, at + glm::vec3(0.0f, 0.0f, 3.0f), 10.0); }},
    };
    // Counts how often each placement was met, so that the test cannot pass with one of the two
    // branches never taken.
    int over_it = 0, beside_the_button = 0;
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        view.show();
        g.settle_camera();
        f.frames(1);
        // Where the ring could go, the paw stands: over the piece while the ring could reach it.
        engine::Button* target = g.focus_targets().button(target_id);
        const std::vector<engine::Button*> chain = g.interface()->focus_chain();
        // The button may be missing altogether, so it is checked before the search. Being in the
        // chain is what counts as within the ring's reach.
        const bool seen = target && std::find(chain.begin(), chain.end(), target) != chain.end();
        const glm::vec2 paw = round().hint_icon()->global_rect().position;
        const glm::vec2 over = paw - on_screen(at);
        if (seen) {
            ++over_it;
            EXPECT_NEAR(over.x, -22.0f, 1e-3f);
            EXPECT_NEAR(over.y, -45.0f, 5.0f + 1e-3f);
        } else {
            ++beside_the_button;
            EXPECT_EQ(paw,
                      hud_layout::room_button_pos(static_cast<int>(spot().room)) + glm::vec2(-46.0f, 20.0f));
        }
        // The ring on the right place, on another, or the pointer over it: the same paw, line and ring.
        const std::string line = g.hud().status_label->text();
        // Returns copies of the rectangle and the text, so a reading taken earlier stays as it was
        // while the interface changes.
        const auto looks = [&] {
            return std::pair(round().hint_icon()->global_rect(), g.hud().status_label->text());
        };
        const auto seen_now = looks();
        std::vector<std::pair<engine::Rect, std::string>> others;
        // Only here is `target` known to exist and to be able to take the focus.
        if (seen) {
            g.interface()->set_focus(target, true);
            f.frames(1);
            others.push_back(looks());
            // Measured with the focus on it, to compare with its size once the focus has moved to
            // another button.
            const glm::vec2 size_on_it = target->size();
            for (engine::Button* other : chain)
                if (other != target && other->parent() == target->parent()) {
                    g.interface()->set_focus(other, true);
                    f.frames(1);
                    others.push_back(looks());
                    EXPECT_EQ(target->size(), size_on_it) << "the right place's ring is the same off it";
                    break;
                }
            f.platform->push_event(engine::InputEvent::motion(on_screen(at), {1, 0}));
            f.frames(1);
            others.push_back(looks());
        }
        for (const auto& other : others) {
            // The paw bobs with the clock alone: its place across, and its line, stay.
            EXPECT_NEAR(other.first.position.x, seen_now.first.position.x, 1e-3f);
            // Two readings can each be 5 pixels off the middle of the bob, in opposite directions,
            // hence 10.
            EXPECT_NEAR(other.first.position.y, seen_now.first.position.y, 10.0f + 1e-3f);
            EXPECT_EQ(other.second, line);
        }
        EXPECT_FALSE(round().hide_found());
    }
    // At least four views must show the paw over the piece, and at least one beside the room
    // button.
    EXPECT_GT(over_it, 3);
    EXPECT_GT(beside_the_button, 0);
}
