// SPDX-License-Identifier: GPL-3.0-or-later
// The page's touch, mouse, wheel and key events become the game's as the desktop's do: canvas
// pixels whatever the pixel ratio, the first finger also the left button, fingers numbered from 0
// again once all are lifted, wheel deltas gathered into notches, and only the game's own keys taken.
#include "engine/web/web_events.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// take() empties the queue, so each call returns only what came in since the last one. Tests also
// call it just to discard earlier events. App events are left out here; a test that wants them
// calls take() itself.
std::vector<InputEvent> inputs(WebEvents& events) {
    std::vector<InputEvent> out;
    for (const WebQueued& q : events.take())
        if (!q.is_app) out.push_back(q.input);
    return out;
}

// With this view a CSS pixel is also a canvas pixel, so tests can expect the same coordinates they
// send. Positions taken in device pixels by mistake would come out doubled.
WebEvents landscape() {
    WebEvents events;
    events.set_view({1280.0f, 800.0f}, {2560, 1600});  // a pixel ratio of 2
    return events;
}

TEST(WebEvents, CssPixelsBecomeCanvasPixels) {
    struct Case {
        glm::vec2 css_size;
        glm::ivec2 drawable;
        glm::vec2 css;
        glm::vec2 canvas;
    };
    // The portrait rows are worked from the centre, which stays at canvas (640, 400). In the
    // fifth, x = 0 lies 205 CSS pixels left of it, which is 410 device pixels, or 410 / 1.5 =
    // 273.3 canvas pixels, giving 366.7. In the last, y comes to 400 - 640 = -240: canvas
    // positions may be negative.
    const Case cases[] = {
        {{1280, 800}, {1280, 800}, {0, 0}, {0, 0}},
        {{1280, 800}, {2560, 1600}, {640, 400}, {640, 400}},
        {{1280, 800}, {2560, 1600}, {1280, 800}, {1280, 800}},
        // Portrait: a canvas of its own, at most 1.5 device pixels a canvas pixel at a density of 1.
        {{410, 590}, {820, 1180}, {205, 295}, {640, 400}},
        {{410, 590}, {820, 1180}, {0, 295}, {640 - 410 / 1.5f, 400}},
        {{360, 640}, {1080, 1920}, {0, 0}, {640 - 540 / 1.5f, 400 - 960 / 1.5f}},
    };
    for (const Case& c : cases) {
        WebEvents events;
        events.set_view(c.css_size, c.drawable);
        const glm::vec2 got = events.to_canvas(c.css);
        // A tolerance, since the portrait positions contain thirds that a float can't hold
        // exactly.
        EXPECT_NEAR(got.x, c.canvas.x, 0.01f);
        EXPECT_NEAR(got.y, c.canvas.y, 0.01f);
    }
}

TEST(WebEvents, TheFirstFingerIsAlsoTheLeftButton) {
    WebEvents events = landscape();
    // The ids 7, 9 and 11 are the browser's own, while the game sees small finger numbers. The
    // last member says whether this touch changed in the event.
    const TouchPoint one{7, {100, 200}, true};
    events.touches(TouchPhase::Start, std::vector{one});
    std::vector<InputEvent> got = inputs(events);
    // One touch gives two events in a fixed order, the touch first and then the mouse button,
    // which carries from_touch so it can be told from a real mouse.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, InputType::TouchPress);
    EXPECT_EQ(got[0].finger, 0);
    EXPECT_TRUE(got[0].pressed);
    EXPECT_EQ(got[1].type, InputType::MouseButton);
    EXPECT_EQ(got[1].button, MOUSE_LEFT);
    EXPECT_TRUE(got[1].pressed && got[1].from_touch);
    EXPECT_EQ(got[1].position, glm::vec2(100, 200));

    // The DOM lists every touch down; only the changed ones are news.
    const TouchPoint still{7, {100, 200}, false};
    // Finger 7 is listed again but unchanged, so it must not be pressed a second time; only id 9
    // makes an event.
    const TouchPoint two{9, {300, 200}, true};
    events.touches(TouchPhase::Start, std::vector{still, two});
    got = inputs(events);
    ASSERT_EQ(got.size(), 1u) << "a second finger is no mouse";
    EXPECT_EQ(got[0].finger, 1);

    // The relative motion comes from the position remembered for this id: from (100, 200) to (110,
    // 190) is (10, -10). The touch and the mouse event must agree on it.
    const TouchPoint moved{7, {110, 190}, true};
    events.touches(TouchPhase::Move, std::vector{moved, TouchPoint{9, {300, 200}, false}});
    got = inputs(events);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, InputType::TouchDrag);
    EXPECT_EQ(got[0].relative, glm::vec2(10, -10));
    EXPECT_EQ(got[1].type, InputType::MouseMotion);
    EXPECT_EQ(got[1].button_mask, MASK_LEFT);
    EXPECT_EQ(got[1].relative, glm::vec2(10, -10));

    // The first finger lifted; the second stays finger 1, and a new one takes the free 0.
    events.touches(TouchPhase::End, std::vector{moved});
    // Lifting the first finger releases both the touch and the left button; without the second
    // event the button would stay down.
    got = inputs(events);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0].pressed);
    EXPECT_FALSE(got[1].pressed);
    events.touches(TouchPhase::Start, std::vector{TouchPoint{11, {500, 500}, true}});
    got = inputs(events);
    // Only the first event is checked, so this test leaves open whether a finger that takes over
    // number 0 also presses the mouse button.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].finger, 0);
    EXPECT_EQ(events.fingers().at(9), 1);
}

TEST(WebEvents, TouchesNotDownAreIgnoredAndAPauseForgetsThem) {
    // Id 3 never had a Start, so neither its move nor its end may reach the game.
    WebEvents events = landscape();
    events.touches(TouchPhase::Move, std::vector{TouchPoint{3, {10, 10}, true}});
    events.touches(TouchPhase::End, std::vector{TouchPoint{3, {10, 10}, true}});
    EXPECT_TRUE(inputs(events).empty());

    events.touches(TouchPhase::Start,
                   std::vector{TouchPoint{3, {10, 10}, true}, TouchPoint{4, {20, 10}, true}});
    // Pausing clears the finger table at once, without waiting for an End from the browser.
    events.app(AppEvent::Paused);
    EXPECT_TRUE(events.fingers().empty());
    const std::vector<WebQueued> queued = events.take();
    ASSERT_FALSE(queued.empty());
    // The pause has to be last in the queue, behind whatever the two touches put there, so the
    // game handles those first.
    EXPECT_TRUE(queued.back().is_app);
    EXPECT_EQ(queued.back().app, AppEvent::Paused);
    // After the pause, the next touch is the first finger again.
    events.touches(TouchPhase::Start, std::vector{TouchPoint{4, {20, 10}, true}});
    const std::vector<InputEvent> got = inputs(events);
    // Id 4 was the second finger before the pause. Now it gets number 0 and the mouse button with
    // it, hence two events.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].finger, 0);
}

TEST(WebEvents, WheelDeltasGatherIntoNotches) {
    struct Case {
        std::vector<double> deltas;
        int mode;
        int down_notches;  // negative: up
    };
    // The second number is the DOM's delta mode: 0 for pixels, 1 for lines, 2 for pages. Two
    // deltas of 40 make 80, short of a notch; a third brings 120 and gives one. A huge delta is
    // cut to MAX_WHEEL_NOTCHES.
    const Case cases[] = {
        {{100}, 0, 1},
        {{-100}, 0, -1},
        {{40, 40}, 0, 0},
        {{40, 40, 40}, 0, 1},
        {{3}, 1, 1},  // three lines
        {{1}, 2, 3},  // a page
        {{5000}, 0, WebEvents::MAX_WHEEL_NOTCHES},
    };
    for (const Case& c : cases) {
        // A new object for each case, since what is left over from a wheel delta is kept for the
        // next and would spill into the following case.
        WebEvents events = landscape();
        // wheel() is given no position, so its events use the last one the mouse reported. The
        // motion event itself is then drained, or it would upset the count below.
        events.mouse_move({640, 400}, {0, 0}, 0);
        inputs(events);
        for (double d : c.deltas) events.wheel(d, c.mode, false);
        const std::vector<InputEvent> got = inputs(events);
        const int notches = c.down_notches < 0 ? -c.down_notches : c.down_notches;
        // Each notch is a press followed by a release, so two notches make four events, with the
        // presses at the even places.
        ASSERT_EQ(got.size(), static_cast<size_t>(2 * notches));
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, InputType::MouseButton);
            EXPECT_EQ(got[i].button, c.down_notches > 0 ? MOUSE_WHEEL_DOWN : MOUSE_WHEEL_UP);
            EXPECT_EQ(got[i].pressed, i % 2 == 0);
            EXPECT_EQ(got[i].position, glm::vec2(640, 400));
        }
    }
}

TEST(WebEvents, ATrackpadPinchMagnifies) {
    WebEvents events = landscape();
    // The last argument marks the delta as a pinch. Such deltas aren't gathered into notches: 20
    // is too little to scroll, yet each call gives its own Magnify event, with a factor above 1
    // for a negative delta.
    events.wheel(-20, 0, true);  // spread
    events.wheel(20, 0, true);   // pinch
    const std::vector<InputEvent> got = inputs(events);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, InputType::Magnify);
    EXPECT_GT(got[0].factor, 1.0f);
    EXPECT_LT(got[1].factor, 1.0f);
}

TEST(WebEvents, MouseButtonsAndMotionInCanvasPixels) {
    WebEvents events = landscape();
    events.mouse_button(2, true, {320, 200});
    events.mouse_button(4, true, {320, 200});  // a "forward" button: not the game's
    // The DOM numbers buttons in two ways: in a button event 1 is the middle and 2 the right,
    // while in the mask of held buttons 2 is the right and 4 the middle. So 1 | 4 must become left
    // and middle.
    events.mouse_move({330, 210}, {10, 10}, 1u | 4u);
    const std::vector<InputEvent> got = inputs(events);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].button, MOUSE_RIGHT);
    EXPECT_EQ(got[0].position, glm::vec2(320, 200));
    EXPECT_EQ(got[1].button_mask, MASK_LEFT | MASK_MIDDLE);
    EXPECT_EQ(got[1].relative, glm::vec2(10, 10));
}

TEST(WebEvents, OnlyTheGamesKeysAreTaken) {
    struct Case {
        const char* dom;
        Key key;
    };
    // The DOM names a key by what it types, so shift or the layout can change the name of the same
    // key. That is why "+" and "=" both zoom in, and "p" and "P" are one key.
    const Case cases[] = {
        {"Escape", Key::Escape},
        {"Tab", Key::Tab},
        {"Enter", Key::Enter},
        {" ", Key::Space},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"+", Key::Plus},
        {"=", Key::Plus},
        {"-", Key::Minus},
        {"PageUp", Key::PageUp},
        {"PageDown", Key::PageDown},
        {"Pause", Key::Pause},
        {"p", Key::P},
        {"P", Key::P},
        {"a", Key::Unknown},
        {"F5", Key::Unknown},
        {"Shift", Key::Unknown},
        {"", Key::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_from_dom(c.dom), c.key) << "'" << c.dom << "'";
        WebEvents events = landscape();
        // The result says whether the game took the key. For F5 or Shift it must be false with
        // nothing queued, so the page can leave those to the browser.
        EXPECT_EQ(events.key(c.dom, true, false, true), c.key != Key::Unknown) << c.dom;
        const std::vector<InputEvent> got = inputs(events);
        if (c.key == Key::Unknown) {
            EXPECT_TRUE(got.empty());
        } else {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].key, c.key);
            EXPECT_TRUE(got[0].shift && got[0].pressed);
        }
    }
}

}  // namespace
