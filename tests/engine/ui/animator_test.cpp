// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's animations: where they end and when, what they leave changed on screen, and
// "less motion".
#include "engine/ui/animator.hpp"

#include <gtest/gtest.h>

#include "engine/render/canvas/canvas_snapshot.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"

using engine::Animator;
using engine::Easing;
using engine::MotionPart;

namespace {

// Frames of a steady 60 per second, the way the platform calls update.
void frames(Animator& animator, int count) {
    // At this step 0.25 s is 15 frames and 0.2 s is 12, the numbers the counts in the tests below
    // rest on.
    for (int i = 0; i < count; ++i) animator.update(1.0 / 60.0);
}

// The shadow paints beyond the box itself, so checks of the painted area need some slack around a
// panel's rectangle.
engine::StyleBox plain_box() {
    engine::StyleBox style;
    style.fill = engine::Color::hex("fffcf4");
    style.corner_radius = 12.0f;
    style.border_width = 1.0f;
    style.border_color = engine::Color::hex("e7dad5");
    style.shadow_color = engine::Color{0.35f, 0.25f, 0.35f, 0.08f};
    style.shadow_size = 5.0f;
    return style;
}

}  // namespace

// eased turns the elapsed fraction of an animation into its progress. The ends are compared
// exactly, not nearly, because a control must come to rest on its target value and not a rounding
// error beside it.
TEST(Easing, StartsAtZeroAndLandsExactlyWhereItsKindEnds) {
    for (Easing e : {Easing::EaseOut, Easing::EaseIn, Easing::Spring, Easing::Wiggle}) {
        EXPECT_EQ(engine::eased(e, 0.0), 0.0f);
        EXPECT_EQ(engine::eased(e, -1.0), 0.0f);  // clamped
    }
    EXPECT_EQ(engine::eased(Easing::EaseOut, 1.0), 1.0f);
    EXPECT_EQ(engine::eased(Easing::EaseIn, 1.0), 1.0f);
    EXPECT_LT(engine::eased(Easing::EaseIn, 0.5), 0.2f);  // holds, then goes
    EXPECT_EQ(engine::eased(Easing::Spring, 1.0), 1.0f);
    EXPECT_EQ(engine::eased(Easing::Spring, 7.0), 1.0f);
    EXPECT_EQ(engine::eased(Easing::Wiggle, 1.0), 0.0f);  // there and back
    // Ease-out is past half way early; a spring goes beyond its end and comes back.
    EXPECT_GT(engine::eased(Easing::EaseOut, 0.25), 0.5f);
    // Samples the curves in steps of a hundredth, since the overshoot has no fixed moment to test.
    // The spring must pass its end by more than 2% but less than 30%; the wiggle must swing
    // clearly to both sides of zero.
    float spring_peak = 0.0f;
    float wiggle_low = 0.0f, wiggle_high = 0.0f;
    for (double t = 0.0; t <= 1.0; t += 0.01) {
        spring_peak = std::max(spring_peak, engine::eased(Easing::Spring, t));
        wiggle_low = std::min(wiggle_low, engine::eased(Easing::Wiggle, t));
        wiggle_high = std::max(wiggle_high, engine::eased(Easing::Wiggle, t));
    }
    EXPECT_GT(spring_peak, 1.02f);
    EXPECT_LT(spring_peak, 1.3f);
    EXPECT_GT(wiggle_high, 0.5f);
    EXPECT_LT(wiggle_low, -0.3f);
}

TEST(Animator, EachPartReachesItsEndValueAtItsEndTimeAndStops) {
    struct Case {
        MotionPart part;
        Easing easing;
        glm::vec2 from, to;
    };
    // Scale and opacity are single numbers, held here as vectors with two equal components so that
    // they share the table with offsets.
    const Case cases[] = {
        {MotionPart::Scale, Easing::EaseOut, glm::vec2(0.5f), glm::vec2(1.0f)},
        {MotionPart::Scale, Easing::Spring, glm::vec2(0.94f), glm::vec2(1.0f)},
        {MotionPart::Opacity, Easing::EaseOut, glm::vec2(0.0f), glm::vec2(1.0f)},
        {MotionPart::Offset, Easing::EaseOut, {0.0f, 40.0f}, {-12.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Declared before the animator, so it is destroyed after it and outlives the animation
        // that refers to it.
        engine::Control control;
        Animator animator;
        int done = 0;
        animator.start(control, c.part, c.from, c.to, 0.25, c.easing, [&] { ++done; });
        // Reads the control anew at each call, and only the part under test, spread to a vector
        // the same way as in the table.
        const auto value = [&] {
            const engine::ControlMotion& m = control.motion();
            return c.part == MotionPart::Scale     ? glm::vec2(m.scale)
                   : c.part == MotionPart::Opacity ? glm::vec2(m.opacity)
                                                   : m.offset;
        };
        EXPECT_EQ(value(), c.from);  // from the first frame on
        frames(animator, 14);        // 0.233 s: still on its way
        EXPECT_TRUE(animator.running());
        EXPECT_NE(value(), c.to);
        EXPECT_EQ(done, 0);
        frames(animator, 1);  // 0.25 s
        EXPECT_FALSE(animator.running());
        EXPECT_EQ(value(), c.to);
        EXPECT_EQ(done, 1);
        // Further updates must neither call the callback again nor move the value off its end.
        frames(animator, 10);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(value(), c.to);
    }
}

// Animations are kept apart by control and part: a second one on Scale displaces the first, whose
// callback is then never called, while Opacity runs on undisturbed.
TEST(Animator, ANewAnimationOfAPartReplacesTheOldOneOthersGoOn) {
    engine::Control control;
    Animator animator;
    bool first_done = false, opacity_done = false;
    animator.start(control, MotionPart::Scale, 1.0f, 0.5f, 0.2, Easing::EaseOut, [&] { first_done = true; });
    animator.start(control, MotionPart::Opacity, 0.0f, 1.0f, 0.2, Easing::EaseOut,
                   [&] { opacity_done = true; });
    frames(animator, 3);
    // Starts from the scale reached so far, so the control does not jump. The new animation needs
    // 6 frames and opacity 9 more, so the 12 below finish both.
    animator.start(control, MotionPart::Scale, control.motion().scale, 1.0f, 0.1, Easing::Spring);
    frames(animator, 12);
    EXPECT_FALSE(first_done);
    EXPECT_TRUE(opacity_done);
    // A default ControlMotion is the state of rest: full scale, full opacity, no offset.
    EXPECT_EQ(control.motion(), engine::ControlMotion{});
    EXPECT_FALSE(animator.running());
}

// Less motion skips the movement but not its result: end values are set and callbacks called, so
// code that waits for an animation to finish still goes on.
TEST(Animator, LessMotionEndsEveryAnimationAsItStarts) {
    engine::Control a, b;
    Animator animator;
    int done = 0;
    animator.start(a, MotionPart::Offset, glm::vec2(0.0f), glm::vec2(0.0f, -30.0f), 0.25, Easing::EaseOut,
                   [&] { ++done; });
    frames(animator, 2);
    animator.set_less_motion(true);  // turned on half way: ends there and then
    EXPECT_FALSE(animator.running());
    EXPECT_EQ(a.motion().offset, glm::vec2(0.0f, -30.0f));
    EXPECT_EQ(done, 1);

    engine::motions::appear(animator, b);
    EXPECT_FALSE(animator.running());
    EXPECT_EQ(b.motion(), engine::ControlMotion{});
    engine::motions::wiggle(animator, b);
    EXPECT_EQ(b.motion(), engine::ControlMotion{});
    // Value and callback are both there when start returns, with no update in between.
    animator.start(a, MotionPart::Scale, 1.0f, 0.0f, 0.25, Easing::EaseOut, [&] { ++done; });
    EXPECT_EQ(a.motion().scale, 0.0f);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(animator.running());
}

// Queuing a control for release drops the animations of everything below it too, here the inner
// panel's, without calling their callbacks. The first update runs while the controls still exist,
// the second after they are freed, so both stages are covered.
TEST(Animator, AControlLeavingTheTreeTakesItsAnimationsAlong) {
    engine::UiRoot ui{ZULI_SOURCE_DIR};
    auto* card = ui.root().add<engine::Panel>(plain_box());
    auto* inner = card->add<engine::Panel>(plain_box());
    bool done = false;
    engine::motions::appear(ui.animator(), *card);
    engine::motions::disappear(ui.animator(), *inner, [&] { done = true; });
    EXPECT_TRUE(ui.moving());
    card->queue_free();
    EXPECT_FALSE(ui.moving());
    // A full second is well past the end of either animation, so a surviving one would have called
    // its callback by now.
    ui.update(1.0);
    EXPECT_FALSE(done);
    ui.release_queued();
    ui.update(1.0);  // nothing left pointing at the freed controls
    EXPECT_FALSE(ui.moving());
}

// The callback runs inside the animator's own update and queues the control whose animation is
// just ending, so the animator must bear its list of animations changing at that moment.
TEST(Animator, AFadeOutThatReleasesItsControlEndsCleanly) {
    engine::UiRoot ui{ZULI_SOURCE_DIR};
    auto* banner = ui.root().add<engine::Panel>(plain_box());
    engine::motions::disappear(ui.animator(), *banner, [banner] { banner->queue_free(); });
    // Twenty frames are a third of a second, enough for the fade. The child is gone afterwards
    // without a call to release_queued here.
    for (int i = 0; i < 20; ++i) ui.update(1.0 / 60.0);
    EXPECT_EQ(ui.root().child_count(), 0u);
    EXPECT_FALSE(ui.moving());
}

namespace {

// A little screen of a card with two buttons, drawn into canvas lists the way the window is.
class AnimatedScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        card = ui.root().add<engine::Panel>(plain_box());
        card->set_rect({200, 150}, {500, 300});
        left = card->add<engine::Button>();
        // Places inside the card count from its corner: 40, 180 in a card at 200, 150 is 240, 330
        // on the canvas.
        left->set_rect({40, 180}, {107, 97});
        right = card->add<engine::Button>();
        right->set_rect({300, 180}, {107, 97});
        // A step of no time brings the tree up to date without moving any animation on.
        ui.update(0.0);
    }
    // Where this frame's interface paints differently from the last one drawn.
    std::vector<engine::PixelRect> next_frame(double delta = 1.0 / 60.0) {
        // The order matters: the new list is compared with the last one shown and only then
        // replaces it; taken first, it would be compared with itself. The first call has no
        // earlier picture to compare with, so tests make one and ignore its result.
        ui.update(delta);
        engine::CanvasList list;
        ui.build(list, canvas);
        std::vector<engine::PixelRect> changed = shown.changed_by(list, canvas.drawable, 8);
        shown.take(list);
        return changed;
    }
    static bool inside(const engine::PixelRect& r, engine::PixelRect bounds) {
        return r.x0 >= bounds.x0 && r.y0 >= bounds.y0 && r.x1 <= bounds.x1 && r.y1 <= bounds.y1;
    }
    // A control's canvas rectangle grown by `margin`, in device pixels of the 1280 x 800 canvas.
    static engine::PixelRect around(const engine::Control& c, int margin) {
        const engine::Rect r = c.global_rect();
        return {static_cast<int>(r.position.x) - margin, static_cast<int>(r.position.y) - margin,
                static_cast<int>(r.position.x + r.size.x) + margin,
                static_cast<int>(r.position.y + r.size.y) + margin};
    }

    engine::UiRoot ui{ZULI_SOURCE_DIR};
    engine::CanvasMapping canvas{glm::ivec2(1280, 800)};
    engine::CanvasSnapshot shown;
    // The tree owns these controls; the pointers hold as long as ui does and nothing releases
    // them.
    engine::Panel* card = nullptr;
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
};

}  // namespace

TEST_F(AnimatedScreen, AStillScreenMarksNothingChanged) {
    next_frame();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(next_frame().empty()) << "frame " << i;
    EXPECT_FALSE(ui.moving());
}

TEST_F(AnimatedScreen, APressedButtonChangesOnlyItsOwnPlaceAndSettlesBackToTheSamePicture) {
    next_frame();
    engine::CanvasList before;
    // Kept from before the pointer arrives, to compare with the picture once everything has
    // settled.
    ui.build(before, canvas);
    // 50 pixels in from the corner each way, well within the 107 x 97 button.
    const glm::vec2 at = left->global_rect().position + glm::vec2(50.0f);
    ui.route_input(engine::InputEvent::motion(at, {0, 0}));
    next_frame();  // the hover look
    ui.route_input(engine::InputEvent::mouse_button(at, engine::MOUSE_LEFT, true));
    EXPECT_TRUE(ui.moving());
    int moving_frames = 0;
    for (int i = 0; i < 5; ++i) {
        const auto changed = next_frame();
        // Counted so that the loop cannot pass merely because nothing changed: with no rectangles
        // the check below would never run.
        moving_frames += !changed.empty();
        // The button's tiles only (its shadow reaches a few pixels out, tiles round up to 8).
        for (const engine::PixelRect& r : changed) EXPECT_TRUE(inside(r, around(*left, 16)));
    }
    EXPECT_GT(moving_frames, 0);
    EXPECT_LT(left->motion().scale, 1.0f);
    ui.route_input(engine::InputEvent::mouse_button(at, engine::MOUSE_LEFT, false));
    // Off the card, which ends at 700, 450. With the pointer left on the button the hover look
    // would stay, and the last picture could not match the first.
    ui.route_input(engine::InputEvent::motion({1000, 700}, {0, 0}));
    for (int i = 0; i < 20; ++i)
        for (const engine::PixelRect& r : next_frame()) EXPECT_TRUE(inside(r, around(*left, 24)));
    EXPECT_FALSE(ui.moving());
    EXPECT_EQ(left->motion(), engine::ControlMotion{});
    EXPECT_TRUE(next_frame().empty());
    engine::CanvasSnapshot first;
    first.take(before);
    engine::CanvasList after;
    ui.build(after, canvas);
    EXPECT_TRUE(first.same(after));
}

TEST_F(AnimatedScreen, AGrowingCardDrawsItsChildrenWithIt) {
    // start sets the first value at once, so the list built next shows the card at half size with
    // no update.
    ui.animator().start(*card, MotionPart::Scale, 0.5f, 1.0f, 0.2, Easing::EaseOut);
    engine::CanvasList list;
    ui.build(list, canvas);
    // Every quad within the card's half-size rectangle about its centre (shadow aside).
    const engine::Rect r = card->global_rect();
    // The card is 500 x 300, so at half scale it reaches 125 and 75 from its centre, a quarter of
    // its size each way; the 8 more are for the shadow. The press tested at the end, at 600, 420,
    // lies outside the shrunken drawing of the button but inside its full rectangle: hits go by
    // the layout, not by the scale.
    const glm::vec2 centre = r.position + r.size * 0.5f;
    for (const engine::CanvasVertex& v : list.vertices()) {
        EXPECT_LE(std::abs(v.position.x - centre.x), r.size.x * 0.25f + 8.0f);
        EXPECT_LE(std::abs(v.position.y - centre.y), r.size.y * 0.25f + 8.0f);
    }
    // Presses still find the buttons where they stand.
    EXPECT_EQ(ui.hit_test(right->global_rect().position + glm::vec2(100.0f, 90.0f)), right);
}

// The need reported must turn Active as soon as the animation starts, before any update, or a loop
// that draws only on demand would never show its first frame. It must also return to Still, or
// that loop would go on drawing an unchanged picture.
TEST_F(AnimatedScreen, TheFrameLoopIsToldToDrawWhileAnAnimationRunsAndNothingOnceItEnds) {
    EXPECT_EQ(ui.frame_need().motion, engine::Motion::Still);
    engine::motions::appear(ui.animator(), *card);
    EXPECT_EQ(ui.frame_need().motion, engine::Motion::Active);
    // Half a second, enough for the card to finish appearing.
    for (int i = 0; i < 30; ++i) next_frame();
    EXPECT_EQ(ui.frame_need().motion, engine::Motion::Still);
    EXPECT_TRUE(next_frame().empty());
}
