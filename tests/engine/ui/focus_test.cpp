// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's focus across a screen: arrows to the nearest button that way, focus groups that come
// first, targets for the keyboard alone, and the ring that shows only while keys are in use.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/focus_navigation.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_root.hpp"

using engine::Button;
using engine::FocusDirection;
using engine::InputEvent;
using engine::Key;
using engine::Rect;

namespace {

InputEvent key(Key k, bool shift = false) {
    return InputEvent::key_press(k, true, shift);
}

TEST(FocusNavigation, TheNearestThatWayFollowingRowsAndColumnsFirst) {
    // A 3 x 2 grid of cards 157 x 155, 174 across and 175 down, as the pairs game lays them out.
    std::vector<Rect> grid;
    for (int i = 0; i < 6; ++i)
        grid.push_back({{360.0f + 174.0f * (i % 3), 200.0f + 175.0f * (i / 3)}, {157, 155}});
    struct Case {
        int from;
        FocusDirection direction;
        int expected;
    };
    const Case cases[] = {
        {0, FocusDirection::Right, 1}, {1, FocusDirection::Right, 2}, {2, FocusDirection::Right, -1},
        {0, FocusDirection::Down, 3},  {4, FocusDirection::Up, 1},    {5, FocusDirection::Left, 4},
        {3, FocusDirection::Left, -1}, {1, FocusDirection::Up, -1},   {2, FocusDirection::Down, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << static_cast<int>(c.direction));
        const Rect from = grid[static_cast<size_t>(c.from)];
        EXPECT_EQ(engine::nearest_in_direction(from, grid, c.direction), c.expected);
    }
    // A diagonal neighbour is taken only when nothing lies straight that way.
    const std::vector<Rect> row_and_far{{{600, 0}, {50, 50}}, {{120, 300}, {50, 50}}};
    EXPECT_EQ(engine::nearest_in_direction({{0, 0}, {50, 50}}, row_and_far, FocusDirection::Right), 0);
    EXPECT_EQ(engine::nearest_in_direction({{0, 0}, {50, 50}}, row_and_far, FocusDirection::Down), 1);
    EXPECT_EQ(engine::nearest_to({{100, 280}, {50, 50}}, row_and_far), 1);
    // Overlapping rings (hiding places close together) lead to each other, both ways.
    const Rect sofa{{100, 100}, {80, 80}}, cushion{{115, 103}, {80, 80}};
    EXPECT_EQ(engine::nearest_in_direction(sofa, {cushion}, FocusDirection::Right), 0);
    EXPECT_EQ(engine::nearest_in_direction(cushion, {sofa}, FocusDirection::Left), 0);
    EXPECT_EQ(engine::nearest_in_direction(sofa, {cushion}, FocusDirection::Down), -1);  // mostly aside
    EXPECT_EQ(engine::nearest_to({{0, 0}, {1, 1}}, {}), -1);
}

class Focus : public ::testing::Test {
  protected:
    engine::UiRoot ui{ZULI_SOURCE_DIR};
    engine::Control& root = ui.root();
    std::string pressed;

    void SetUp() override { ui.set_canvas(engine::CanvasMapping{{1280, 800}}); }
    Button* button(engine::Control& parent, const char* name, glm::vec2 at, glm::vec2 size = {60, 60}) {
        auto* b = parent.add<Button>();
        b->set_rect(at, size);
        b->on_press([this, name] { pressed += name; });
        return b;
    }
};

TEST_F(Focus, ArrowsShowTheFocusFirstThenMoveItAndAMouseMoveHidesIt) {
    Button* a = button(root, "a", {100, 100});
    Button* b = button(root, "b", {200, 100});
    Button* c = button(root, "c", {100, 200});
    ui.set_focus(a, false);  // the screen opened with its main control focused
    EXPECT_TRUE(ui.route_input(key(Key::Right)));
    EXPECT_EQ(ui.focused_button(), a);
    EXPECT_TRUE(ui.focus_visible());
    EXPECT_TRUE(ui.route_input(key(Key::Right)));
    EXPECT_EQ(ui.focused_button(), b);
    EXPECT_TRUE(ui.route_input(key(Key::Right)));  // nothing further: it stays
    EXPECT_EQ(ui.focused_button(), b);
    ui.route_input(key(Key::Left));
    ui.route_input(key(Key::Down));
    EXPECT_EQ(ui.focused_button(), c);
    EXPECT_TRUE(ui.route_input(key(Key::Space)));
    EXPECT_EQ(pressed, "c");

    ui.route_input(InputEvent::motion({500, 500}, {3, 0}));
    EXPECT_FALSE(ui.focus_visible());
    EXPECT_EQ(ui.focused_button(), c);                       // kept, only not shown
    ui.route_input(InputEvent::motion({500, 500}, {0, 0}));  // the same place again: no move
    ui.route_input(key(Key::Up));
    EXPECT_TRUE(ui.focus_visible());
    EXPECT_EQ(ui.focused_button(), c);

    // A pad's first press of any kind shows the ring, even one the interface leaves to the game.
    ui.route_input(InputEvent::motion({520, 500}, {20, 0}));
    InputEvent start = key(Key::Pause);
    start.from_pad = true;
    EXPECT_FALSE(ui.route_input(start));
    EXPECT_TRUE(ui.focus_visible());

    // With nothing focused, a pad's A brings the focus to the first button and presses nothing.
    ui.set_focus(nullptr);
    InputEvent pad_a = key(Key::Enter);
    pad_a.from_pad = true;
    EXPECT_TRUE(ui.route_input(pad_a));
    EXPECT_EQ(ui.focused_button(), ui.focus_chain().front());
    EXPECT_TRUE(ui.focus_visible());
    EXPECT_EQ(pressed, "c");
    EXPECT_TRUE(ui.route_input(pad_a));  // now it presses
    EXPECT_EQ(pressed, "ca");
}

TEST_F(Focus, AFocusGroupComesFirstInTabsOrderAndTheArrowsCrossItsEdge) {
    // The frame of the screen (a header row) and a game's own buttons below it.
    Button* header_left = button(root, "h", {100, 20});
    Button* header_right = button(root, "H", {1000, 20});
    auto* game = root.add<engine::Control>();
    game->set_cover_canvas(true);
    game->set_pointer_filter(engine::PointerFilter::Ignore);
    game->set_focus_group(true);
    Button* left = button(*game, "1", {300, 400});
    Button* right = button(*game, "2", {900, 420});
    EXPECT_EQ(ui.focus_chain(), (std::vector<Button*>{left, right, header_left, header_right}));
    // One of the group's under another of it is still reached; under the frame's, it is not.
    Button* under = button(*game, "u", {290, 390});  // below `left`, mostly hidden by it
    game->move_child(under, 0);
    EXPECT_EQ(ui.focus_chain(), (std::vector<Button*>{under, left, right, header_left, header_right}));
    under->set_position({200, 390});
    Button* lid = button(root, "l", {205, 395}, {50, 50});  // the frame's, over it
    EXPECT_EQ(ui.focus_chain(), (std::vector<Button*>{left, right, header_left, header_right, lid}));
    under->set_visible(false);
    lid->set_visible(false);

    EXPECT_TRUE(ui.route_input(key(Key::Down)));  // nothing focused: the game's first
    EXPECT_EQ(ui.focused_button(), left);
    // Past the game's top edge the header's nearest button that way.
    ui.route_input(key(Key::Right));
    EXPECT_EQ(ui.focused_button(), right);
    ui.route_input(key(Key::Up));
    EXPECT_EQ(ui.focused_button(), header_right);
    ui.route_input(key(Key::Left));
    EXPECT_EQ(ui.focused_button(), header_left);
    ui.route_input(key(Key::Down));  // back into the game
    EXPECT_EQ(ui.focused_button(), left);
    // Tab past the game's last reaches the frame, and past the frame's last the game again.
    const Button* order[] = {right, header_left, header_right, left};
    for (const Button* expected : order) {
        ui.route_input(key(Key::Tab));
        EXPECT_EQ(ui.focused_button(), expected);
    }
}

// The arrows go where the eye expects: to the nearest button that way as drawn, in a focus group or
// not. From the kitten in the world, down reaches the tray just below rather than a flower far off
// to the side that happens to be of the world's group too.
TEST_F(Focus, AnArrowGoesToTheNearestButtonThatWayAsDrawnWhateverItsGroup) {
    auto* world = root.add<engine::Control>();
    world->set_cover_canvas(true);
    world->set_pointer_filter(engine::PointerFilter::Ignore);
    world->set_focus_group(true);
    Button* kitten = button(*world, "k", {610, 370});
    Button* flower = button(*world, "f", {900, 600});
    Button* tray = button(root, "t", {610, 700});
    Button* album = button(root, "a", {40, 390});
    ui.set_focus(kitten, true);
    ui.route_input(key(Key::Down));
    EXPECT_EQ(ui.focused_button(), tray);
    ui.route_input(key(Key::Up));
    EXPECT_EQ(ui.focused_button(), kitten);
    ui.route_input(key(Key::Right));  // the flower is the only thing that way
    EXPECT_EQ(ui.focused_button(), flower);
    ui.set_focus(kitten, true);
    ui.route_input(key(Key::Left));  // out of the world's group: nothing of it lies that way
    EXPECT_EQ(ui.focused_button(), album);
}

// The ring is drawn over everything, so nothing drawn after its button (a bubble over the kitten, a
// panel beside it) hides it; it is the last shape but a tooltip.
TEST_F(Focus, TheRingIsDrawnOverEverythingDrawnAfterItsButton) {
    Button* kitten = button(root, "k", {600, 400});
    kitten->set_pointer_filter(engine::PointerFilter::Ignore);
    auto* bubble = root.add<engine::ColorRect>(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    bubble->set_rect({590, 380}, {40, 40});  // over the ring's top-left corner
    const engine::CanvasMapping canvas{glm::ivec2(1280, 800)};
    engine::CanvasList list;
    ui.build(list, canvas);
    const size_t without_ring = list.quad_count();
    ui.set_focus(kitten, true);
    ui.build(list, canvas);
    ASSERT_EQ(list.quad_count(), without_ring + 1);
    const engine::CanvasVertex& ring = list.vertices()[list.vertices().size() - 4];
    EXPECT_FLOAT_EQ(ring.shape.x, 30.0f + Button::FOCUS_GAP) << "the last shape is the ring round the kitten";
    EXPECT_FLOAT_EQ(ring.shape.y, 30.0f + Button::FOCUS_GAP);
    EXPECT_GT(ring.shape.w, 0.0f) << "a ring has a border";
    // None on a button that takes no press (a card on its way out).
    kitten->set_disabled(true);
    ui.build(list, canvas);
    EXPECT_EQ(list.quad_count(), without_ring);
    kitten->set_disabled(false);
    // Hidden with what it lies in.
    kitten->set_visible(false);
    ui.build(list, canvas);
    ASSERT_EQ(list.quad_count(), 1u);
    EXPECT_FLOAT_EQ(list.vertices()[0].shape.x, 20.0f) << "only the bubble is left";
}

TEST_F(Focus, TargetsForTheKeyboardAloneCountWhileNothingCoversThem) {
    Button* hud = button(root, "h", {100, 100});
    Button* kitten = button(root, "k", {600, 400});
    kitten->set_pointer_filter(engine::PointerFilter::Ignore);
    EXPECT_EQ(ui.hit_test({630, 430}), nullptr);  // a click goes through to the world
    EXPECT_EQ(ui.focus_chain(), (std::vector<Button*>{hud, kitten}));
    ui.set_focus(hud, true);
    ui.route_input(key(Key::Right));
    EXPECT_EQ(ui.focused_button(), kitten);
    ui.route_input(key(Key::Enter));
    EXPECT_EQ(pressed, "k");

    // Under a button, or under a dimming overlay, it is out of reach.
    Button* over = button(root, "o", {610, 410}, {40, 40});
    EXPECT_EQ(ui.focus_chain(), (std::vector<Button*>{hud, over}));
    over->set_visible(false);
    auto* modal = root.add<engine::Control>();
    modal->set_cover_canvas(true);
    Button* inside = button(*modal, "m", {600, 300});
    EXPECT_EQ(ui.focus_chain(), (std::vector<Button*>{inside}));
}

// A thing in the world is on the ring's way only while a player can see it: on screen, and with no
// panel drawn over it (the HUD's panels let presses through to the world, but hide it); when it goes
// out of sight the ring moves to the nearest thing still in sight.
TEST_F(Focus, TargetsForTheKeyboardAloneCountOnlyWhileTheyCanBeSeen) {
    auto* world = root.add<engine::Control>();
    world->set_cover_canvas(true);
    world->set_pointer_filter(engine::PointerFilter::Ignore);
    world->set_focus_group(true);
    const auto thing = [&](const char* name, glm::vec2 at) {
        Button* b = button(*world, name, at);
        b->set_pointer_filter(engine::PointerFilter::Ignore);
        return b;
    };
    Button* sofa = thing("s", {400, 300});
    Button* lamp = thing("l", {40, 300});
    Button* off_screen = thing("o", {1300, 300});
    engine::StyleBox opaque;
    opaque.fill = {1.0f, 1.0f, 1.0f, 0.95f};
    auto* panel = root.add<engine::Panel>(opaque);
    panel->set_rect({0, 250}, {160, 200});
    panel->set_pointer_filter(engine::PointerFilter::Ignore);
    EXPECT_EQ(ui.hit_test({70, 330}), nullptr) << "a press there still reaches the world";
    EXPECT_EQ(ui.focus_chain(), (std::vector<Button*>{sofa}))
        << "the lamp is under the panel, one off screen";

    // A see-through panel hides nothing; a faded one neither.
    engine::StyleBox glass = opaque;
    glass.fill.a = 0.2f;
    panel->set_style(glass);
    EXPECT_EQ(ui.focus_chain(), (std::vector<Button*>{sofa, lamp}));
    panel->set_style(opaque);
    panel->set_modulate({1.0f, 1.0f, 1.0f, 0.3f});
    EXPECT_EQ(ui.focus_chain(), (std::vector<Button*>{sofa, lamp}));
    panel->set_modulate({1.0f, 1.0f, 1.0f, 1.0f});

    // The ring on the lamp while it was in sight; the view moves it under the panel: the ring follows
    // to the nearest thing in sight, and Tab shows it there too.
    lamp->set_position({200, 300});
    ui.set_focus(lamp, true);
    lamp->set_position({40, 300});
    ui.update(0.016);
    EXPECT_EQ(ui.focused_button(), sofa);
    EXPECT_TRUE(ui.focus_visible());
    sofa->set_position({1400, 300});  // off screen too: nothing left in sight
    ui.update(0.016);
    ui.route_input(key(Key::Tab));
    EXPECT_EQ(ui.focused_button(), nullptr) << "no ring on something no one can see";
    (void)off_screen;
}

TEST_F(Focus, ALeavingButtonHandsTheFocusToItsNearestNeighbour) {
    auto* game = root.add<engine::Control>();
    game->set_focus_group(true);
    Button* hud = button(root, "h", {400, 150});
    Button* near = button(*game, "n", {400, 300});
    Button* far = button(*game, "f", {900, 700});
    Button* popped = button(*game, "p", {400, 200});
    ui.set_focus(popped, true);
    ui.move_focus_from(popped);
    EXPECT_EQ(ui.focused_button(), near);  // of its own group, though the frame's is as near
    EXPECT_TRUE(ui.focus_visible());
    popped->set_disabled(true);
    ui.move_focus_from(far);  // not focused: nothing moves
    EXPECT_EQ(ui.focused_button(), near);
    near->set_disabled(true);
    far->set_disabled(true);
    ui.move_focus_from(near);  // the group is spent: the frame
    EXPECT_EQ(ui.focused_button(), hud);
}

TEST_F(Focus, ASliderTakesLeftAndRightAndFollowsThePointerThatHoldsIt) {
    auto* slider = root.add<engine::Slider>();
    slider->set_rect({100, 100}, {300, 50});
    slider->set_steps(10);
    slider->set_value(5);
    std::vector<int> changes;
    slider->on_change([&](int v) { changes.push_back(v); });
    Button* below = button(root, "b", {100, 200});

    ui.set_focus(slider, true);
    ui.route_input(key(Key::Right));
    ui.route_input(key(Key::Right));
    ui.route_input(key(Key::Left));
    EXPECT_EQ(slider->value(), 6);
    ui.route_input(key(Key::Down));  // up and down still move the focus
    EXPECT_EQ(ui.focused_button(), below);
    EXPECT_EQ(slider->value(), 6);

    const engine::Rect track = slider->track_rect();
    const float y = track.position.y;
    ui.route_input(InputEvent::motion({track.position.x, y}, {}));
    ui.route_input(InputEvent::press({track.position.x, y}));  // the track's left end
    EXPECT_EQ(slider->value(), 0);
    ui.route_input(InputEvent::motion({track.position.x + track.size.x * 0.71f, y}, {}, engine::MASK_LEFT));
    EXPECT_EQ(slider->value(), 7);
    ui.route_input(InputEvent::motion({900, y}, {}, engine::MASK_LEFT));  // past the end: the most
    ui.route_input(InputEvent::release({900, y}));
    EXPECT_EQ(slider->value(), 10);
    EXPECT_EQ(changes, (std::vector<int>{6, 7, 6, 0, 7, 10}));
    slider->set_value(99);
    EXPECT_EQ(slider->value(), 10);
    EXPECT_EQ(changes.size(), 6u);  // no change, no action
}

}  // namespace

TEST_F(Focus, TheHandInUseIsTheOneOfTheLastEventThatShowedOne) {
    InputEvent pad_a = key(Key::Enter);
    pad_a.from_pad = true;
    InputEvent stick;
    stick.type = engine::InputType::PanStick;
    stick.from_pad = true;
    InputEvent stick_back = stick;
    stick.relative = {0.5f, 0.0f};
    InputEvent finger_motion = InputEvent::motion({300, 300}, {5, 0});
    finger_motion.from_touch = true;
    InputEvent typed;
    typed.type = engine::InputType::Text;
    typed.text = "a";
    struct Case {
        const char* what;
        InputEvent event;
        engine::Hand expected;
    };
    // In order: each row starts from the hand the row before it left.
    const Case cases[] = {
        {"a key", key(Key::Tab), engine::Hand::Keys},
        {"the mouse moved", InputEvent::motion({200, 200}, {3, 0}), engine::Hand::Pointer},
        {"a pad's button", pad_a, engine::Hand::Pad},
        {"a mouse that did not move", InputEvent::motion({200, 200}, {0, 0}), engine::Hand::Pad},
        {"a key let go", InputEvent::key_press(Key::Tab, false), engine::Hand::Pad},
        {"a finger", InputEvent::touch(0, {100, 100}, true), engine::Hand::Touch},
        {"a letter typed", typed, engine::Hand::Keys},
        {"the stick pushed", stick, engine::Hand::Pad},
        {"a click", InputEvent::press({200, 200}), engine::Hand::Pointer},
        {"the stick let go", stick_back, engine::Hand::Pointer},
        {"a finger's own mouse motion", finger_motion, engine::Hand::Touch},
    };
    EXPECT_EQ(ui.hand(), engine::Hand::Pointer);
    for (const Case& c : cases) {
        ui.route_input(c.event);
        EXPECT_EQ(ui.hand(), c.expected) << c.what;
    }
}
