// Hide-and-seek: where Nuvi hides, which taps find it at each zoom, the paw hint, and three finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

#include "game/controller/game_fixture.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "game/controller/hud_layout.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

const char* const SEARCH_STATUS = "Procure pela casa inteira. Aproxime para espiar os móveis.";
const char* const HINT_STATUS = "Uma patinha deixou uma pista...";

// The camera on `point` at `size`, at once.
void look_at(ZuliMain& g, glm::vec3 point, double size) {
    g.focus_target = point;
    g.zoom_target = size;
    g.update_camera(1.0, true);
}

struct Hide : ::testing::Test {
    GameFixture f;
    ZuliMain& g = f.game;
    std::vector<FurnitureEntry>& furniture() { return g.house->furniture; }
    glm::vec2 on_screen(glm::vec3 world) const { return g.camera->project(world); }

    void SetUp() override {
        f.start_home();
        g.start_game("hide");
    }
    // Hides Nuvi behind spot `index` for a fresh search.
    void hide_at(int64_t index) {
        g.hide_index = index;
        g.hide_room = furniture()[static_cast<size_t>(index)].room;
        g.hide_found = false;
        g.update_hidden_pet();
    }
};

TEST_F(Hide, TheGameStartsOnTheWholeHouseWithNuviSmallBehindASpot) {
    EXPECT_EQ(g.hide_score, 0);
    EXPECT_FALSE(g.hide_found);
    EXPECT_EQ(g.game_label->text(), "Cadê o Nuvi?    0 / 3");
    EXPECT_EQ(g.status_label->text(), SEARCH_STATUS);
    EXPECT_EQ(g.zoom_target, 26.0);
    EXPECT_EQ(g.room_title->text(), "Nossa casa inteira");
    const FurnitureEntry& spot = furniture()[static_cast<size_t>(g.hide_index)];
    EXPECT_EQ(g.hide_room, spot.room);
    EXPECT_EQ(g.pet->position, spot.peek);
    EXPECT_EQ(g.pet->scale, glm::vec3(0.8f));
    EXPECT_TRUE(g.pet->visible);
    EXPECT_EQ(g.pet->mood, "idle");
    EXPECT_EQ(g.modal->pointer_filter(), engine::PointerFilter::Ignore) << "the house stays usable";
}

TEST_F(Hide, EverySpotCanBeChosenAndTheSameOneTwiceInARow) {
    std::set<int64_t> chosen;
    bool repeated = false;
    int64_t last = g.hide_index;
    for (int i = 0; i < 300; ++i) {
        g.next_hide();
        chosen.insert(g.hide_index);
        repeated = repeated || g.hide_index == last;
        last = g.hide_index;
    }
    EXPECT_EQ(chosen.size(), furniture().size());
    EXPECT_EQ(*chosen.begin(), 0);
    EXPECT_TRUE(repeated);
}

// Tap radii in canvas pixels by camera size: for a piece's radius 75, 85, 90, 95, 105, 110, and the kitten.
struct RadiusRow {
    double size;
    double piece[6];
    double kitten;
};
const double PIECE_RADII[6] = {75, 85, 90, 95, 105, 110};
const RadiusRow RADIUS_TABLE[] = {
    {26.0, {37.5, 42.5, 45, 47.5, 52.5, 55}, 27.5},
    {13.5, {72.2, 81.9, 86.7, 91.5, 95, 95}, 53.0},
    {10.0, {95, 95, 95, 95, 95, 95}, 65},
    {29.0, {33.6, 38.1, 40.3, 42.6, 47.1, 49.3}, 24.7},
};

TEST_F(Hide, APieceFindsNuviWithinItsReachForTheZoom) {
    // One piece of each radius alone in the house, and the kitten out of the way.
    const std::vector<FurnitureEntry> all = furniture();
    for (const RadiusRow& row : RADIUS_TABLE) {
        for (int r = 0; r < 6; ++r) {
            SCOPED_TRACE(testing::Message() << "size " << row.size << ", radius " << PIECE_RADII[r]);
            const auto piece = std::find_if(
                all.begin(), all.end(), [&](const FurnitureEntry& e) { return e.radius == PIECE_RADII[r]; });
            ASSERT_NE(piece, all.end());
            furniture() = {*piece};
            hide_at(0);
            g.pet->visible = false;
            look_at(g, piece->anchor, row.size);
            const glm::vec2 anchor = on_screen(piece->anchor);
            const int64_t score = g.hide_score;

            f.tap(anchor + glm::vec2(row.piece[r] + 0.6, 0));
            EXPECT_EQ(g.hide_score, score) << "just outside";
            f.tap(anchor + glm::vec2(0, row.piece[r] - 0.6));
            EXPECT_EQ(g.hide_score, score + 1) << "just inside";
        }
    }
}

TEST_F(Hide, TheKittenItselfFindsItWithinItsReachForTheZoom) {
    // Nuvi in the open, the only piece far away from it.
    FurnitureEntry far = furniture().front();
    far.anchor = {-9.0f, 0.5f, -6.5f};
    furniture() = {far};
    const glm::vec3 open_floor = ZuliConnectedHouse::CENTERS[3];
    for (const RadiusRow& row : RADIUS_TABLE) {
        SCOPED_TRACE(testing::Message() << "size " << row.size);
        for (const double offset : {row.kitten + 0.6, row.kitten - 0.6}) {
            hide_at(0);
            g.pet->position = open_floor;
            look_at(g, open_floor, row.size);
            const glm::vec2 kitten = on_screen(open_floor + glm::vec3(0, 1.5f, 0));
            f.tap(kitten + glm::vec2(0, offset));
            EXPECT_EQ(g.hide_found, offset < row.kitten) << offset;
        }
    }
}

TEST_F(Hide, TheNearestPieceDecidesAndAWrongOneOnlySounds) {
    // Two pieces side by side, both reaching 95 pixels at the closest zoom; the tap nearer to one
    // of them, listed first or second.
    FurnitureEntry near = furniture()[0], other = furniture()[1];
    other.anchor = near.anchor + glm::vec3(0.6f, 0.0f, 0.0f);
    for (const bool near_first : {true, false}) {
        SCOPED_TRACE(near_first ? "nearer piece first" : "nearer piece second");
        furniture() = near_first ? std::vector{near, other} : std::vector{other, near};
        const int64_t near_index = near_first ? 0 : 1;
        look_at(g, near.anchor, 10.0);
        const glm::vec2 a = on_screen(near.anchor), b = on_screen(other.anchor);
        const glm::vec2 tap = a + (b - a) * 0.4f;
        ASSERT_LT(glm::distance(tap, b), 90.0f);

        hide_at(1 - near_index);  // behind the farther piece, which reaches the tap too
        const int64_t score = g.hide_score;
        g.last_note = 0.0;
        f.tap(tap);
        EXPECT_EQ(g.hide_score, score);
        EXPECT_FALSE(g.hide_found);
        EXPECT_EQ(g.last_note, 330.0);
        EXPECT_EQ(g.pet->position, other.peek) << "a wrong piece changes nothing else";

        hide_at(near_index);
        f.tap(tap);
        EXPECT_EQ(g.hide_score, score + 1);
    }
}

TEST_F(Hide, ATapOnTheKittenInsideAPiecesReachIsDecidedByThePiece) {
    FurnitureEntry piece = furniture()[0], spot = furniture()[1];
    spot.anchor = piece.anchor + glm::vec3(8.0f, 0.0f, 0.0f);  // far off
    furniture() = {piece, spot};
    look_at(g, piece.anchor, 10.0);
    hide_at(1);
    g.pet->position = {piece.anchor.x, 0.0f, piece.anchor.z};  // Nuvi wandered up to the other piece
    const glm::vec2 kitten = on_screen(g.pet->position + glm::vec3(0, 1.5f, 0));
    ASSERT_LT(glm::distance(kitten, on_screen(piece.anchor)), 90.0f);
    g.last_note = 0.0;
    f.tap(kitten);
    EXPECT_EQ(g.hide_score, 0);
    EXPECT_EQ(g.last_note, 330.0);
}

TEST_F(Hide, ATapNeverWalksNuviNorPicksAFlower) {
    look_at(g, {0, 0.7f, 0}, 26.0);
    const glm::vec2 flower = on_screen(g.house->treasures[0]->global_position());
    const glm::vec2 floor = on_screen({8.5f, 0.0f, 6.5f});
    for (const glm::vec2 point : {flower, floor}) {
        f.tap(point);
        EXPECT_TRUE(g.route.empty());
        EXPECT_EQ(g.pending_discovery, -1);
        EXPECT_EQ(g.mode, "hide");
        EXPECT_TRUE(g.state.discoveries.empty());
    }
}

TEST_F(Hide, AFindShowsNuviHappyInItsRoomAndPausesTheSearch) {
    hide_at(3);
    g.update_hide(9.0);  // a hint is up
    ASSERT_NE(g.hint_icon, nullptr);
    g.found_pet();
    const int64_t room = furniture()[3].room;
    EXPECT_TRUE(g.hide_found);
    EXPECT_EQ(g.hide_score, 1);
    EXPECT_EQ(g.game_label->text(), "Achou!    1 / 3");
    EXPECT_EQ(g.status_label->text(), "");
    EXPECT_EQ(g.pet->position, ZuliConnectedHouse::room_spawn(room));
    EXPECT_EQ(g.pet->scale, glm::vec3(1.0f));
    EXPECT_EQ(g.pet->mood, "happy");
    EXPECT_FALSE(g.hint_icon->visible());
    EXPECT_EQ(g.last_note, 880.0);
    EXPECT_EQ(g.focus_target, g.pet->position + glm::vec3(0, 0.7f, 0));
    EXPECT_EQ(g.zoom_target, 13.5);

    // During the pause neither a tap nor a second find counts.
    look_at(g, g.pet->position, 13.5);
    f.tap(on_screen(g.pet->position + glm::vec3(0, 1.5f, 0)));
    g.found_pet();
    g.update_hide(1.5);
    EXPECT_EQ(g.hide_score, 1);
    EXPECT_TRUE(g.hide_found);

    g.update_hide(0.2);  // the pause ends: the next search, the camera still on the last room
    EXPECT_FALSE(g.hide_found);
    EXPECT_EQ(g.hint_icon, nullptr);
    EXPECT_EQ(g.game_label->text(), "Cadê o Nuvi?    1 / 3");
    EXPECT_EQ(g.status_label->text(), SEARCH_STATUS);
    EXPECT_EQ(g.pet->scale, glm::vec3(0.8f));
    EXPECT_EQ(g.zoom_target, 13.5);
}

TEST_F(Hide, ThreeFindsWinTheGame) {
    const char* const labels[] = {"Achou!    1 / 3", "Achou!    2 / 3", "Achou!    3 / 3"};
    for (const char* label : labels) {
        ASSERT_EQ(g.mode, "hide");
        g.found_pet();
        EXPECT_EQ(g.game_label->text(), label);
        g.update_hide(2.0);
    }
    EXPECT_EQ(g.mode, "celebration");
    EXPECT_EQ(g.state.stars, 1);
    EXPECT_EQ(g.state.badges, std::vector<std::string>{"hide"});
}

TEST_F(Hide, ThePawHintComesOnlyAfterEightSeconds) {
    const struct {
        double step;
        bool shown;
    } cases[] = {{7.9, false}, {8.0, false}, {8.001, true}, {9.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        g.start_game("hide");
        g.update_hide(c.step);
        EXPECT_EQ(g.hint_icon != nullptr, c.shown);
        EXPECT_EQ(g.status_label->text(), c.shown ? HINT_STATUS : SEARCH_STATUS);
    }
    // Frames count too, while Nuvi is not found.
    g.start_game("hide");
    f.frames(79, 0.1);
    EXPECT_EQ(g.hint_icon, nullptr);
    f.frames(2, 0.1);
    ASSERT_NE(g.hint_icon, nullptr);
    EXPECT_EQ(g.hint_icon->icon(), "paw");
    EXPECT_EQ(g.hint_icon->size(), glm::vec2(44, 44));
    EXPECT_EQ(g.hint_icon->pointer_filter(), engine::PointerFilter::Ignore);
}

TEST_F(Hide, TheHintStandsOverTheSpotInViewElseBesideItsRoomButton) {
    hide_at(5);
    const FurnitureEntry spot = furniture()[5];
    g.update_hide(9.0);
    ASSERT_NE(g.hint_icon, nullptr);

    look_at(g, spot.anchor, 13.5);  // the spot in the middle of the view
    g.update_hide(0.0);
    const glm::vec2 over = g.hint_icon->position() - on_screen(spot.anchor);
    EXPECT_FLOAT_EQ(over.x, -22.0f);
    EXPECT_NEAR(over.y, -45.0f, 5.0f + 1e-3f);

    look_at(g, ZuliConnectedHouse::CENTERS[static_cast<size_t>((spot.room + 2) % 4)], 10.0);  // far away
    const glm::vec2 away = on_screen(spot.anchor);
    ASSERT_FALSE(away.x > 210 && away.x < 1090 && away.y > 200 && away.y < 550) << away.x << ", " << away.y;
    g.update_hide(0.0);
    EXPECT_EQ(g.hint_icon->position(),
              hud_layout::room_button_pos(static_cast<int>(spot.room)) + glm::vec2(-46.0f, 20.0f));

    look_at(g, spot.anchor, 13.5);  // and back above the spot once it is in view again
    g.update_hide(0.0);
    EXPECT_FLOAT_EQ(g.hint_icon->position().x, on_screen(spot.anchor).x - 22.0f);
}

TEST_F(Hide, EscapeLeavesWithoutAReward) {
    g.found_pet();
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Escape));
    EXPECT_EQ(g.mode, "home");
    EXPECT_EQ(g.state.stars, 0);
    EXPECT_EQ(g.pet->scale, glm::vec3(1.0f));
    EXPECT_EQ(g.pet->position, ZuliConnectedHouse::room_spawn(g.state.room));
}

}  // namespace
