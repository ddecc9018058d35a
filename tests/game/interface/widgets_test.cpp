// SPDX-License-Identifier: GPL-3.0-or-later
// The look kit's geometry and styles, and how presses, hover, focus and keys reach its buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/color_rect.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/interface/ui.hpp"

using engine::Button;
using engine::ButtonStyle;
using engine::Color;
using engine::ImageBox;
using engine::InputEvent;
using engine::InputType;
using engine::Key;
using engine::Label;
using engine::PointerFilter;

namespace {

// A button event, or a motion with the left button held when `pressed`.
InputEvent mouse(InputType type, glm::vec2 at, bool pressed = false, int button = engine::MOUSE_LEFT) {
    // For a motion `button` plays no part, and the relative movement is always zero, so the tests
    // rest on the absolute position alone.
    if (type == InputType::MouseMotion)
        return InputEvent::motion(at, {0, 0}, pressed ? engine::MASK_LEFT : 0u);
    return InputEvent::mouse_button(at, button, pressed);
}

// Shift is off unless asked for; the focus test turns it on to walk backwards with Tab.
InputEvent key(Key k, bool shift = false) {
    return InputEvent::key_press(k, true, shift);
}

// A click: press and release at one point; returns whether the interface took the press.
bool click(engine::UiRoot& ui, glm::vec2 at) {
    // The pointer moves there first, as a real one would, so the hover is up to date when the
    // press comes. The pointer stays at that point after the click, which the overlay test relies
    // on.
    ui.route_input(mouse(InputType::MouseMotion, at));
    bool taken = ui.route_input(mouse(InputType::MouseButton, at, true));
    ui.route_input(mouse(InputType::MouseButton, at, false));
    return taken;
}

// GoogleTest makes a new fixture for each test, so each one starts with an empty tree. `root`
// refers into `ui` and must stay declared after it, since members are initialised in order of
// declaration.
class Widgets : public ::testing::Test {
  protected:
    engine::UiRoot ui{ZULI_SOURCE_DIR};
    engine::Control& root = ui.root();
};

}  // namespace

TEST_F(Widgets, ButtonLaysOutIconAndCaptionFromItsSize) {
    struct Case {
        glm::vec2 size;
        const char* caption;
        float icon;
        glm::vec2 icon_at;
    };
    // The captioned sizes follow the height: 97 - 32 = 65 and 119 - 32 = 87. The ones without a
    // caption follow the width: 52 - 18 = 34 and 90 - 18 = 72. The icon is centred across, as in
    // (107 - 65) / 2 = 21, and starts 6 below the top.
    const Case cases[] = {
        {{107, 97}, "Comidinha", 65, {21, 6}},  // a captioned care button
        {{52, 52}, "", 34, {9, 6}},             // a close button
        {{90, 90}, "", 72, {9, 6}},             // a bubble: the width rule wins
        {{211, 119}, "Laço", 87, {62, 6}},      // a wardrobe choice: the height rule wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
        Button* b = ZuliUI::button(root, "bowl", c.caption, {10, 20}, c.size, [] {});
        EXPECT_EQ(b->parent(), &root);
        EXPECT_EQ(b->position(), glm::vec2(10, 20));
        EXPECT_EQ(b->size(), c.size);
        EXPECT_EQ(b->cursor(), engine::CursorShape::PointingHand);
        EXPECT_EQ(ZuliUI::caption_of(*b), c.caption);
        EXPECT_EQ(b->tooltip(), "");  // a caption says it already

        int images = 0;
        // find_child() hands back a single icon, so a second one would go unnoticed without this
        // count. Each successful cast adds 1.
        for (const auto& child : b->children()) images += dynamic_cast<ImageBox*>(child.get()) != nullptr;
        EXPECT_EQ(images, 1);
        ImageBox* icon = b->find_child<ImageBox>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->icon(), "bowl");
        EXPECT_EQ(icon->size(), glm::vec2(c.icon, c.icon));
        EXPECT_EQ(icon->position(), c.icon_at);
        EXPECT_EQ(icon->pointer_filter(), PointerFilter::Ignore);

        Label* caption = b->find_child<Label>();
        // An empty caption makes no label at all, not a label with empty text, so the icon is the
        // only child.
        if (std::string(c.caption).empty()) {
            EXPECT_EQ(caption, nullptr);
            EXPECT_EQ(b->child_count(), 1u);
        } else {
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->text(), c.caption);
            // For the 97-high button the caption runs from 67 to 91, which leaves 6 below it, and
            // it keeps 3 free at either side.
            EXPECT_EQ(caption->position(), glm::vec2(3, c.size.y - 30));
            EXPECT_EQ(caption->size(), glm::vec2(c.size.x - 6, 24));
            EXPECT_EQ(caption->font_size(), 16);
            EXPECT_EQ(caption->align(), engine::TextAlign::Center);
            EXPECT_EQ(caption->color(), ZuliUI::INK);
            EXPECT_EQ(caption->pointer_filter(), PointerFilter::Ignore);
        }
    }
}

TEST_F(Widgets, ButtonStatesCarryTheirOwnStyles) {
    // The last argument is the resting fill. It comes back in the Normal row alone; the other
    // states have fills of their own.
    Button* b = ZuliUI::button(
        root, "heart", "Carinho", {0, 0}, {107, 97}, [] {}, "f7eef2");
    struct Case {
        ButtonStyle state;
        const char* fill;
        const char* border;
        float shadow;
        float border_width = 1.0f;
    };
    const Case cases[] = {
        {ButtonStyle::Normal, "f7eef2", "e7dad5", 5},
        {ButtonStyle::Hover, "ffffff", "cfb6d8", 7},
        {ButtonStyle::Pressed, "f2e7ed", "bd9fc9", 1},
        {ButtonStyle::Focus, "ffffff00", "6a4c93", 0, 3.0f},  // a ring that shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        // A state may have no style, so the optional is checked before it is read.
        const auto& style = b->style(c.state);
        ASSERT_TRUE(style.has_value());
        // to_hex() writes six digits for an opaque colour and eight when there is transparency,
        // hence "ffffff00" for the ring.
        EXPECT_EQ(style->fill.to_hex(), c.fill);
        EXPECT_EQ(style->border_color.to_hex(), c.border);
        EXPECT_EQ(style->border_width, c.border_width);
        EXPECT_EQ(style->corner_radius, 22.0f);
        EXPECT_EQ(style->shadow_size, c.shadow);
        EXPECT_EQ(style->shadow_offset, glm::vec2(0, 4));
        EXPECT_EQ(style->shadow_color, (Color{0.35f, 0.25f, 0.35f, 0.08f}));
    }
    EXPECT_EQ(b->style(ButtonStyle::Focus)->fill.a, 0.0f);
    // No style is set for Disabled, so code that reads it has to check has_value() first.
    EXPECT_FALSE(b->style(ButtonStyle::Disabled).has_value());
}

namespace {

// WCAG's relative luminance and contrast ratio.
double luminance(Color c) {
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
// The lighter colour always goes on top, so the order of the arguments does not matter. Equal
// colours give 1, and black on white gives 1.05 / 0.05 = 21.
double contrast(Color a, Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST_F(Widgets, TheFocusRingStandsOutOnEveryCardAndFollowsTheButtonsCorners) {
    const Color ring = Color::hex(ZuliUI::FOCUS_RING);
    // Every card, tint and button state colour the ring is drawn on or beside.
    for (const char* under : {"fffcf4", "fffaf2", "f7eef2", "ffffff", "f2e7ed", "e9f6ee", "fdf1d8"})
        EXPECT_GE(contrast(ring, Color::hex(under)), 4.5) << under;
    EXPECT_LT(contrast(Color::hex("a493ba"), Color::hex("fffcf4")), 3.0);  // the old ring did not

    // A round bubble: the ring is round too, just outside it.
    Button* bubble = ZuliUI::button(root, "bubbles", "", {300, 300}, {90, 90}, [] {});
    // A radius of 45 is half of the 90-pixel side, which makes the square button a circle. Only
    // the Normal style is replaced, so the ring has to take its corners from there and not from
    // the Focus style, whose radius is 22.
    engine::StyleBox round = ZuliUI::panel("ffffff", 45, "e7dad5", 5);
    bubble->set_style(ButtonStyle::Normal, round);
    // The `true` marks the focus as come by keys; without it no ring would be drawn.
    ui.set_focus(bubble, true);
    engine::CanvasList list;
    ui.build(list, engine::CanvasMapping{glm::ivec2(1280, 800)});
    // The ring: the one box with a 3-pixel border, radius 45 + the gap, about the grown rectangle.
    const engine::CanvasVertex* ring_quad = nullptr;
    // Each quad has four vertices that share one shape, so a step of 4 looks at each quad once. In
    // the shape, x is half the width, z the corner radius and w the border width. The pointer kept
    // here is good only until the list is built again.
    for (size_t q = 0; q < list.vertices().size(); q += 4)
        if (list.vertices()[q].shape.w == ZuliUI::FOCUS_RING_WIDTH) ring_quad = &list.vertices()[q];
    ASSERT_NE(ring_quad, nullptr);
    EXPECT_FLOAT_EQ(ring_quad->shape.z, 45.0f + Button::FOCUS_GAP);
    // Half the width equals the corner radius, so the ring is a full circle.
    EXPECT_FLOAT_EQ(ring_quad->shape.x, 45.0f + Button::FOCUS_GAP);  // half its width
}

TEST_F(Widgets, AWorldTargetLetsTapsThroughAndDrawsOnlyItsRingWhenFocusedByKeys) {
    ui.set_canvas(engine::CanvasMapping{{1280, 800}});
    int cuddles = 0;
    Button* kitten = ZuliUI::world_target(root, [&] { ++cuddles; });
    // The target spans 600 to 680 across and 300 to 380 down, so the tap tested next falls on its
    // very centre.
    kitten->set_rect({600, 300}, {80, 80});
    EXPECT_EQ(ui.hit_test({640, 340}), nullptr);  // a tap there reaches the world
    engine::CanvasList list;
    ui.build(list, ui.canvas());
    EXPECT_EQ(list.quad_count(), 0u);
    // Focus and its ring are separate: a button can hold the focus, and answer Enter, while
    // nothing is drawn.
    ui.set_focus(kitten, false);  // focused, but not by keys: still nothing
    ui.build(list, ui.canvas());
    EXPECT_EQ(list.quad_count(), 0u);
    // This key does two things: it runs the action, and it makes the focus visible, so the next
    // build has a ring although set_focus() is not called again.
    EXPECT_TRUE(ui.route_input(key(Key::Enter)));
    EXPECT_EQ(cuddles, 1);
    ui.build(list, ui.canvas());
    EXPECT_GT(list.quad_count(), 0u);  // the ring, round it
    const auto& ring = kitten->style(ButtonStyle::Focus);
    ASSERT_TRUE(ring.has_value());
    EXPECT_EQ(ring->fill.a, 0.0f);
    EXPECT_GE(ring->border_width, 3.0f);
    // As drawn: a circle about the thing, not a square (the ring follows the unseen button's corners).
    const engine::CanvasVertex* ring_quad = nullptr;
    for (size_t q = 0; q < list.vertices().size(); q += 4)
        if (list.vertices()[q].shape.w == ring->border_width) ring_quad = &list.vertices()[q];
    ASSERT_NE(ring_quad, nullptr);
    // On a square, corners with a radius of at least half the width meet in a circle.
    EXPECT_GE(ring_quad->shape.z, ring_quad->shape.x) << "corner radius at least half its width";
}

TEST_F(Widgets, ASliderInTheKitsLook) {
    std::vector<int> values;
    // Ten steps, starting at 7. The callback fills `values`, which therefore has to outlive the
    // slider's use.
    engine::Slider* volume =
        ZuliUI::slider(root, {10, 10}, {300, 60}, 10, 7, [&](int v) { values.push_back(v); });
    EXPECT_EQ(volume->steps(), 10);
    EXPECT_EQ(volume->value(), 7);
    EXPECT_TRUE(values.empty());  // the first value is not a change
    EXPECT_EQ(volume->cursor(), engine::CursorShape::PointingHand);
    EXPECT_EQ(volume->style(ButtonStyle::Normal)->corner_radius, 22.0f);
    volume->step(1);
    // One step up from 7 is 8. The callback gets the new value, not the difference, and is called
    // once.
    EXPECT_EQ(values, (std::vector<int>{8}));
}

TEST_F(Widgets, PanelsAndCardsHaveTheHouseStyle) {
    engine::StyleBox plain = ZuliUI::panel();
    EXPECT_EQ(plain.fill.to_hex(), "fffcf4");
    EXPECT_EQ(plain.corner_radius, 22.0f);
    EXPECT_EQ(plain.border_color.to_hex(), "eadfdb");
    EXPECT_EQ(plain.border_width, 1.0f);
    EXPECT_EQ(plain.shadow_size, 0.0f);

    engine::StyleBox see_through = ZuliUI::panel("dff5f2dc", 60, "ffffff", 5);
    // Eight hex digits carry the alpha in the last two: dc is 13 * 16 + 12 = 220 out of 255, about
    // 0.86.
    EXPECT_NEAR(see_through.fill.a, 220.0f / 255.0f, 1e-6f);
    EXPECT_EQ(see_through.corner_radius, 60.0f);

    engine::Panel* card = ZuliUI::card(root, {5, 6}, {300, 200}, "eee4f0");
    // A card is a panel with a larger radius, a border colour of its own and a shadow; the caller
    // chooses the fill. Comparing whole boxes checks these together.
    EXPECT_EQ(card->style(), ZuliUI::panel("eee4f0", 24, "e7dbd5", 6));
    EXPECT_EQ(card->pointer_filter(), PointerFilter::Ignore);
    EXPECT_EQ(card->position(), glm::vec2(5, 6));

    Label* text = ZuliUI::label(root, "Casa da Zuli", {1, 2}, {200, 30});
    // A free label defaults to larger text set to the left, unlike the caption inside a button,
    // which is 16 and centred.
    EXPECT_EQ(text->font_size(), 20);
    EXPECT_EQ(text->color().to_hex(), "625667");
    EXPECT_EQ(text->align(), engine::TextAlign::Left);
    EXPECT_EQ(text->pointer_filter(), PointerFilter::Ignore);
    EXPECT_EQ(ZuliUI::texture(root, "star", {0, 0}, {31, 31})->pointer_filter(), PointerFilter::Ignore);
}

TEST_F(Widgets, PressesGoThroughCardsLabelsAndIconsToTheButtonBeneath) {
    int presses = 0;
    Button* b = ZuliUI::button(root, "bowl", "Comidinha", {100, 100}, {107, 97}, [&] { ++presses; });
    // Laid over the button after it, so drawn above it.
    ZuliUI::card(root, {90, 90}, {60, 60});
    ZuliUI::label(root, "Oi", {150, 110}, {60, 20});
    ZuliUI::texture(root, "star", {110, 170}, {30, 30});
    ZuliUI::card(root, {600, 600}, {100, 100});

    // The button spans 100 to 207 across and 100 to 197 down, and each point lies both inside it
    // and on something drawn above it. Its own icon starts at 100 + 21 = 121 and is 65 wide, so it
    // holds x = 153; its caption runs from 167 to 191 down, so it holds y = 180.
    const glm::vec2 points[] = {
        {120, 120},  // the card
        {160, 115},  // the label
        {120, 180},  // the free icon
        {153, 140},  // the button's own icon
        {153, 180},  // its caption
    };
    for (glm::vec2 p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        int before = presses;
        // The hit is the button itself, even where one of its children is drawn at that point.
        EXPECT_EQ(ui.hit_test(p), b);
        EXPECT_TRUE(click(ui, p));
        EXPECT_EQ(presses, before + 1);
    }
    // A card over nothing lets the press reach the world.
    EXPECT_EQ(ui.hit_test({650, 650}), nullptr);
    EXPECT_FALSE(click(ui, {650, 650}));
}

TEST_F(Widgets, DimmingCoverTakesEveryPressAndBannerLetsThemThrough) {
    int presses = 0;
    ZuliUI::button(root, "bowl", "Comidinha", {100, 100}, {107, 97}, [&] { ++presses; });

    auto* banner = root.add<engine::Control>();
    banner->set_cover_canvas(true);
    // Without this the banner would take each press, as the modal further down does, for it covers
    // the whole canvas.
    banner->set_pointer_filter(PointerFilter::Ignore);
    EXPECT_TRUE(click(ui, {150, 150}));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(click(ui, {600, 400}));
    // It leaves the tree at once, so what follows tests the modal alone.
    banner->queue_free();

    // The modal keeps its default filter and so takes the presses itself. The shade inside it only
    // draws: it ignores the pointer, and the press falls to its parent.
    auto* modal = root.add<engine::Control>();
    modal->set_cover_canvas(true);
    auto* shade = modal->add<engine::ColorRect>(Color{0.24f, 0.19f, 0.28f, 0.25f});
    shade->set_cover_canvas(true);
    shade->set_pointer_filter(PointerFilter::Ignore);
    // A window wider than the design canvas: the cover still reaches its edges.
    ui.set_canvas(engine::CanvasMapping{{2560, 800}});
    // The first point lies on the button, the others beyond the left and right ends of the
    // 1280-wide canvas, where x can be negative. A cover that kept to the canvas size would miss
    // both.
    for (glm::vec2 p : {glm::vec2(150, 150), glm::vec2(-600, 400), glm::vec2(1900, 10)}) {
        EXPECT_TRUE(click(ui, p));
        // The wheel arrives as a mouse button too, and the cover has to keep it from the world
        // behind.
        EXPECT_TRUE(ui.route_input(mouse(InputType::MouseButton, p, true, engine::MOUSE_WHEEL_UP)));
    }
    // Still the one press that came through the banner.
    EXPECT_EQ(presses, 1);
}

TEST_F(Widgets, TheLaterSiblingLiesAboveAndMovingAChildChangesThat) {
    int presses = 0;
    Button* b = ZuliUI::button(root, "bowl", "", {0, 0}, {52, 52}, [&] { ++presses; });
    // Added as a bare panel and not through card(), so it keeps a filter that takes presses.
    auto* blocker = root.add<engine::Panel>(ZuliUI::panel());
    blocker->set_rect({0, 0}, {30, 30});
    EXPECT_TRUE(click(ui, {10, 10}));
    EXPECT_EQ(presses, 0);
    // Index 0 is the bottom of the pile: drawn first and hit last. The button moves up to index 1
    // and now gets the press at the same point.
    root.move_child(blocker, 0);
    EXPECT_EQ(root.child(1), b);
    EXPECT_TRUE(click(ui, {10, 10}));
    EXPECT_EQ(presses, 1);
}

TEST_F(Widgets, OnlyAPressAndReleaseOnTheSameEnabledButtonActivatesIt) {
    int a_presses = 0, b_presses = 0;
    Button* a = ZuliUI::button(root, "bowl", "", {0, 0}, {52, 52}, [&] { ++a_presses; });
    ZuliUI::button(root, "moon", "", {100, 0}, {52, 52}, [&] { ++b_presses; });
    // on_press() adds an action and keeps the one given at creation. The amounts differ so that
    // the total tells which ones ran: 1 + 10 = 11 means each ran once.
    a->on_press([&] { a_presses += 10; });

    ui.route_input(mouse(InputType::MouseButton, {20, 20}, true));
    ui.route_input(mouse(InputType::MouseMotion, {120, 20}, true));
    // The release is taken although it happens elsewhere, because the first button still holds the
    // pointer.
    EXPECT_TRUE(ui.route_input(mouse(InputType::MouseButton, {120, 20}, false)));
    EXPECT_EQ(a_presses + b_presses, 0);  // pressed on one, released on the other

    // Leaving the button while holding does not cancel the press; what counts is where the release
    // happens.
    ui.route_input(mouse(InputType::MouseButton, {20, 20}, true));
    ui.route_input(mouse(InputType::MouseMotion, {400, 400}, true));
    ui.route_input(mouse(InputType::MouseMotion, {30, 30}, true));
    ui.route_input(mouse(InputType::MouseButton, {30, 30}, false));
    EXPECT_EQ(a_presses, 11);  // dragged off and back: both actions, in order of adding

    a->set_disabled(true);
    // A disabled button still takes the click, so it does not fall through to the world, but no
    // action runs.
    EXPECT_TRUE(click(ui, {20, 20}));
    EXPECT_EQ(a_presses, 11);
    EXPECT_EQ(ui.cursor(), engine::CursorShape::Arrow);
}

TEST_F(Widgets, HoverPressedDisabledAndCursorFollowThePointer) {
    Button* b = ZuliUI::button(root, "ball", "Brincar", {200, 200}, {107, 97}, [] {});
    EXPECT_EQ(b->draw_state(), ButtonStyle::Normal);
    EXPECT_EQ(ui.cursor(), engine::CursorShape::Arrow);

    EXPECT_TRUE(ui.route_input(mouse(InputType::MouseMotion, {250, 250})));
    EXPECT_TRUE(b->hovered());
    EXPECT_EQ(b->draw_state(), ButtonStyle::Hover);
    EXPECT_EQ(ui.cursor(), engine::CursorShape::PointingHand);

    ui.route_input(mouse(InputType::MouseButton, {250, 250}, true));
    EXPECT_TRUE(b->held());
    EXPECT_EQ(b->draw_state(), ButtonStyle::Pressed);
    // Held but off the button: it shows as normal, and the motion still belongs to the button.
    EXPECT_TRUE(ui.route_input(mouse(InputType::MouseMotion, {600, 600}, true)));
    EXPECT_EQ(b->draw_state(), ButtonStyle::Normal);
    // Releasing away from the button ends the hold. The next motion over empty canvas is therefore
    // no longer taken, which would otherwise steal the pointer from the game.
    ui.route_input(mouse(InputType::MouseButton, {600, 600}, false));
    EXPECT_FALSE(b->held());
    EXPECT_FALSE(ui.route_input(mouse(InputType::MouseMotion, {610, 600})));

    ui.route_input(mouse(InputType::MouseMotion, {250, 250}));
    // The pointer is on the button here, so this shows that Disabled wins over Hover.
    b->set_disabled(true);
    EXPECT_EQ(b->draw_state(), ButtonStyle::Disabled);
}

TEST_F(Widgets, TooltipsOnlyOnButtonsWithoutCaptionAfterThePointerRests) {
    Button* album = ZuliUI::button(root, "book", "Descobertas", {0, 0}, {107, 97}, [] {});
    Button* close = ZuliUI::button(root, "close", "", {200, 0}, {52, 52}, [] {});
    Button* plain = ZuliUI::button(root, "home", "", {300, 0}, {52, 52}, [] {});
    ZuliUI::hint(*album, "Descobertas");  // would only repeat the caption: not kept
    ZuliUI::hint(*close, "Fechar");
    EXPECT_EQ(album->tooltip(), "");
    EXPECT_EQ(close->tooltip(), "Fechar");

    // The middle of the close button: 200 + 52 / 2 = 226 across and 26 down.
    ui.route_input(mouse(InputType::MouseMotion, {226, 26}));
    // 0.3 seconds is too short and 0.6 in all is enough, so the wait must lie between the two. A
    // change of the delay beyond that range breaks this test.
    ui.update(0.3);
    EXPECT_EQ(ui.shown_tooltip(), "");
    ui.update(0.3);
    EXPECT_EQ(ui.shown_tooltip(), "Fechar");
    // 236 is still on the same button, which ends at 252: a move within the button is enough to
    // hide the hint.
    ui.route_input(mouse(InputType::MouseMotion, {236, 26}));  // moving on hides it again
    EXPECT_EQ(ui.shown_tooltip(), "");

    for (const glm::vec2 at : {glm::vec2(50, 50), glm::vec2(326, 26)}) {
        ui.route_input(mouse(InputType::MouseMotion, at));
        // A full second is well past the delay, so an empty text here means no hint and not a hint
        // still to come.
        ui.update(1.0);
        EXPECT_EQ(ui.shown_tooltip(), "") << "a captioned button, and one with no hint, show none";
    }
    EXPECT_EQ(plain->tooltip(), "");
}

TEST_F(Widgets, ATooltipNeverCoversAnotherButton) {
    // The home screen's buttons where they stand: the care tray at the bottom, the room column at
    // the right edge with the view row and help below it, the sound and pause buttons at the top,
    // the album and wardrobe at the left.
    std::vector<Button*> all;
    const auto add = [&](glm::vec2 at, glm::vec2 size) {
        all.push_back(ZuliUI::button(root, "heart", "", at, size, [] {}));
    };
    // A step of 117 with buttons 107 wide leaves gaps of 10, far too narrow for a tooltip 30 high
    // and 90 wide. The places have to be found outside the row.
    for (int i = 0; i < 6; ++i) add({294.0f + 117 * i, 691}, {107, 97});
    for (int i = 0; i < 4; ++i) add({1140, 163.0f + 99 * i}, {88, 89});
    // The row ends at 1002 + 3 * 58 + 52 = 1228, level with the column above it, which ends at
    // 1140 + 88.
    for (int i = 0; i < 4; ++i) add({1002.0f + 58 * i, 562}, {52, 52});
    add({1140, 626}, {88, 89});
    add({1090, 27}, {62, 62});
    add({1162, 27}, {62, 62});
    add({17, 466}, {114, 100});
    add({139, 466}, {114, 100});
    ui.set_canvas(engine::CanvasMapping{glm::ivec2(1280, 800)});
    const engine::Rect view = ui.visible_canvas();
    // A short and a long text. tooltip_place() works from the size alone, so no hint needs to be
    // set and no pointer moved.
    for (const glm::vec2 size : {glm::vec2(90, 30), glm::vec2(220, 30)}) {
        for (Button* b : all) {
            const engine::Rect place = ui.tooltip_place(*b, size);
            SCOPED_TRACE(testing::Message() << "button at " << b->position().x << "," << b->position().y
                                            << ", tooltip " << size.x);
            // The tooltip may be moved but not made smaller to fit.
            EXPECT_EQ(place.size, size);
            EXPECT_GE(place.position.x, view.position.x);
            EXPECT_GE(place.position.y, view.position.y);
            EXPECT_LE(place.position.x + size.x, view.position.x + view.size.x);
            EXPECT_LE(place.position.y + size.y, view.position.y + view.size.y);
            // The list includes the button the tooltip belongs to, so that one must stay uncovered
            // as well.
            for (Button* other : all) {
                const engine::Rect o = other->global_rect();
                // Two boxes overlap when each starts before the other ends, both across and down.
                // The comparisons are strict, so a tooltip that just touches a button's edge
                // passes.
                const bool overlaps =
                    place.position.x < o.position.x + o.size.x && o.position.x < place.position.x + size.x &&
                    place.position.y < o.position.y + o.size.y && o.position.y < place.position.y + size.y;
                EXPECT_FALSE(overlaps) << "covers the button at " << o.position.x << "," << o.position.y;
            }
        }
    }
}

TEST_F(Widgets, AnOverlayOpenedUnderARestingPointerTakesTheHoverAndTooltip) {
    Button* album = ZuliUI::button(root, "book", "", {0, 0}, {107, 97}, [] {});
    ZuliUI::hint(*album, "Descobertas");
    // The click leaves the pointer at rest on the button. No motion is sent from here on, so each
    // later change of hover has to come from update().
    EXPECT_TRUE(click(ui, {50, 50}));
    auto* overlay = root.add<engine::Control>();
    overlay->set_cover_canvas(true);
    ui.update(1.0);
    // The overlay is now the topmost thing under the pointer, so it has the hover, and the
    // button's hint stays away however long the wait.
    EXPECT_EQ(ui.hovered(), overlay);
    EXPECT_FALSE(album->hovered());
    EXPECT_EQ(ui.shown_tooltip(), "");

    overlay->queue_free();  // closing it gives the button back
    // Two short updates, together past the delay, are enough both to find the button under the
    // pointer again and to show its hint.
    ui.update(0.3);
    ui.update(0.3);
    EXPECT_TRUE(album->hovered());
    EXPECT_EQ(ui.shown_tooltip(), "Descobertas");
}

TEST_F(Widgets, TabAndShiftTabCycleTheReachableButtonsAndEnterOrSpacePress) {
    std::string pressed;
    Button* a = ZuliUI::button(root, "bowl", "", {0, 0}, {52, 52}, [&] { pressed += "a"; });
    Button* off = ZuliUI::button(root, "moon", "", {60, 0}, {52, 52}, [&] { pressed += "x"; });
    Button* b = ZuliUI::button(root, "heart", "", {120, 0}, {52, 52}, [&] { pressed += "b"; });
    Button* hidden = ZuliUI::button(root, "ball", "", {180, 0}, {52, 52}, [&] { pressed += "y"; });
    Button* c = ZuliUI::button(root, "wash", "", {240, 0}, {52, 52}, [&] { pressed += "c"; });
    off->set_disabled(true);
    hidden->set_visible(false);

    // The chain follows the order in which the buttons were added and leaves out the disabled and
    // the hidden one.
    EXPECT_EQ(ui.focus_chain(), (std::vector<Button*>{a, b, c}));
    struct Step {
        InputEvent event;
        Button* focus;
    };
    // With no focus yet, the first Tab goes to the first button. After the last one Tab wraps
    // round to `a`, and Shift+Tab from `a` wraps back to `c`. The walk ends on `b`, which the two
    // presses below rely on.
    const Step steps[] = {
        {key(Key::Tab), a}, {key(Key::Tab), b},       {key(Key::Tab), c},
        {key(Key::Tab), a}, {key(Key::Tab, true), c}, {key(Key::Tab, true), b},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(ui.route_input(s.event));
        EXPECT_EQ(ui.focused_button(), s.focus);
        EXPECT_TRUE(s.focus->has_focus());
    }
    EXPECT_TRUE(ui.focus_visible());
    EXPECT_TRUE(ui.route_input(key(Key::Enter)));
    EXPECT_TRUE(ui.route_input(key(Key::Space)));
    EXPECT_EQ(pressed, "bb");
    // A key the interface has no use for is not taken, so the game can have it.
    EXPECT_FALSE(ui.route_input(key(Key::Escape)));

    // A dimming overlay keeps the focus on its own buttons.
    auto* modal = root.add<engine::Control>();
    modal->set_cover_canvas(true);
    Button* inside = ZuliUI::button(*modal, "close", "", {600, 300}, {52, 52}, [&] { pressed += "m"; });
    // While an overlay covers the canvas, the buttons beneath it drop out of the chain although
    // they are still visible and enabled.
    EXPECT_EQ(ui.focus_chain(), (std::vector<Button*>{inside}));
    EXPECT_FALSE(ui.route_input(key(Key::Enter)));  // the old focus lies under the overlay
    // The old focus is no longer in the chain, so Tab starts again at the overlay's first button.
    EXPECT_TRUE(ui.route_input(key(Key::Tab)));
    EXPECT_TRUE(ui.route_input(key(Key::Enter)));
    EXPECT_EQ(pressed, "bbm");

    // A click moves the focus quietly: no ring until the keyboard is used.
    click(ui, {620, 320});
    EXPECT_EQ(ui.focused_button(), inside);
    EXPECT_FALSE(ui.focus_visible());
}

TEST_F(Widgets, TabWithNoButtonOnScreenIsLeftToTheGame) {
    // A card cannot take the focus, so the chain is empty and both keys are left over.
    ZuliUI::card(root, {0, 0}, {100, 100});
    EXPECT_FALSE(ui.route_input(key(Key::Tab)));
    EXPECT_FALSE(ui.route_input(key(Key::Enter)));
}

TEST_F(Widgets, ReleasedControlsLeaveAtOnceAndDieAtTheEndOfTheFrame) {
    auto* overlay = root.add<engine::Control>();
    overlay->set_cover_canvas(true);
    Button* bubble = nullptr;
    int pops = 0;
    bubble = ZuliUI::button(*overlay, "bubbles", "", {100, 100}, {90, 90}, [] {});
    // The action releases the very button that is running it. Deleting the button at once would
    // destroy the callback in mid-call, so queue_free() takes it out of the tree and leaves the
    // object alive until release_queued().
    bubble->on_press([&] {
        ++pops;
        bubble->set_disabled(true);
        bubble->queue_free();
    });
    // The pointer and Tab first give the bubble both hover and focus, so that the null checks
    // below prove that these were cleared and not merely unset.
    ui.route_input(mouse(InputType::MouseMotion, {140, 140}));
    ui.route_input(key(Key::Tab));
    EXPECT_TRUE(click(ui, {140, 140}));
    EXPECT_EQ(pops, 1);
    // Gone from the tree and from every pointer the layer keeps, but still alive this frame.
    EXPECT_TRUE(bubble->queued_for_release());
    // Reading the bubble is still allowed here. After release_queued() the pointer dangles, so
    // nothing below uses it.
    EXPECT_TRUE(bubble->disabled());
    EXPECT_EQ(overlay->child_count(), 0u);
    EXPECT_EQ(ui.hovered(), nullptr);
    EXPECT_EQ(ui.focused_button(), nullptr);
    EXPECT_EQ(ui.hit_test({140, 140}), overlay);
    EXPECT_EQ(ui.pending_release_count(), 1u);
    ui.release_queued();
    EXPECT_EQ(ui.pending_release_count(), 0u);

    overlay->queue_free();
    // The overlay too leaves the tree at once, without waiting for release_queued(), so the click
    // after it reaches the world.
    EXPECT_EQ(root.child_count(), 0u);
    EXPECT_FALSE(click(ui, {140, 140}));
}

TEST_F(Widgets, ModulationAndVisibilityReachEveryDescendant) {
    auto* parent = root.add<engine::Control>();
    parent->set_modulate(Color{0.75f, 0.72f, 0.76f, 0.72f});
    engine::Panel* card = ZuliUI::card(*parent, {10, 10}, {100, 100}, "ffffff");
    // Alphas multiply down the tree: 0.72 * 0.5 = 0.36.
    card->set_modulate(Color{1.0f, 1.0f, 1.0f, 0.5f});

    engine::CanvasList list;
    ui.build(list, engine::CanvasMapping{{1280, 800}});
    // The shadow first, then the card; both straight colours come back premultiplied.
    ASSERT_EQ(list.quad_count(), 2u);
    // With four vertices to a quad, vertex 4 is the first corner of the second quad, the card
    // itself. Its white fill takes the parent's tint and is then multiplied by the alpha: red
    // becomes 0.75 * 0.36 = 0.27.
    glm::vec4 fill = list.vertices()[4].fill;
    EXPECT_NEAR(fill.a, 0.36f, 1e-5f);
    EXPECT_NEAR(fill.r, 0.75f * 0.36f, 1e-5f);
    EXPECT_NEAR(fill.b, 0.76f * 0.36f, 1e-5f);
    // The shadow is faded by the same factor: 0.08 * 0.36 = 0.0288.
    EXPECT_NEAR(list.vertices()[0].fill.a, 0.08f * 0.36f, 1e-5f);

    parent->set_visible(false);
    EXPECT_FALSE(card->visible_in_tree());
    // The list still held two quads, so a count of zero also shows that build() starts it afresh.
    ui.build(list, engine::CanvasMapping{{1280, 800}});
    EXPECT_EQ(list.quad_count(), 0u);
}

// A need bar drains by a sliver of a pixel a frame: its fill keeps whole device pixels, so the
// picture (and the interface's cache) changes only when a pixel is lost, and never by more than
// half a pixel from the exact width.
TEST_F(Widgets, ABarFillsWholeDevicePixels) {
    auto* bar = root.add<engine::ProgressBar>();
    bar->set_position({40, 100});
    bar->set_size({216, 16});
    // The last size gives a scale that is not a whole number, where canvas units and device pixels
    // do not line up.
    for (glm::ivec2 drawable : {glm::ivec2(1280, 800), glm::ivec2(2560, 1600), glm::ivec2(1000, 625)}) {
        SCOPED_TRACE(std::to_string(drawable.x) + " wide");
        const engine::CanvasMapping mapping{drawable};
        auto fill_right = [&](double value) {
            bar->set_value(value);
            engine::CanvasList list;
            ui.build(list, mapping);
            // The fill is the last quad: its centre plus its half width.
            const engine::CanvasVertex& corner = list.vertices()[list.vertices().size() - 4];
            // Position minus local offset is the centre of the quad, whichever corner was picked;
            // half the width more gives the right edge.
            return corner.position.x - corner.local.x + corner.shape.x;
        };
        const float left = mapping.to_pixels({40.0f, 100.0f}).x;
        for (double value : {57.0, 12.34, 99.9}) {
            const float exact = left + 216.0f * mapping.scale() * static_cast<float>(value / 100.0);
            const float drawn = fill_right(value);
            // At scale 1 a value of 57 is 123.12 pixels wide and is drawn as 123; 12.34 is 26.65
            // and is drawn as 27. Rounding moves the edge by half a pixel at most, and the extra
            // 0.001 allows for float error.
            EXPECT_NEAR(drawn, exact, 0.5f + 1e-3f) << value;
            EXPECT_NEAR(drawn - left, std::round(drawn - left), 1e-3f) << value;
            // 0.001 more is only about 0.002 of a pixel at scale 1, and none of the values chosen
            // sits that close to a rounding step.
            EXPECT_EQ(fill_right(value + 0.001), drawn) << "a sliver changes nothing";
        }
        // 0.01 is about 0.02 of a pixel, which plain rounding would turn into no bar at all, so a
        // value above zero has to keep some width.
        EXPECT_GT(fill_right(0.01), left) << "a need all but empty still shows";
    }
}
