// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/window_fit.hpp"

#include <gtest/gtest.h>

#include "engine/app/window_memory.hpp"

namespace {

TEST(WindowFit, OpensAsAskedOrAsLargeAsFitsInTheSameShape) {
    struct Case {
        glm::ivec2 desired, usable, expected;
    };
    const Case cases[] = {
        {{1280, 800}, {1920, 1040}, {1280, 800}},  // room to spare
        {{1280, 800}, {1280, 800}, {1280, 800}},   // exactly
        {{1280, 800}, {1366, 728}, {1164, 728}},   // a laptop with a panel: height decides
        {{1280, 800}, {1024, 1280}, {1024, 640}},  // a portrait screen: width decides
        {{1280, 800}, {800, 480}, {768, 480}},
        {{1280, 800}, {0, 0}, {1280, 800}},  // the display could not say
        {{1280, 800}, {-5, 700}, {1280, 800}},
        {{1000, 1000}, {600, 900}, {600, 600}},  // another shape keeps its own
        {{1280, 800}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.desired.x << "x" << c.desired.y << " in " << c.usable.x << "x" << c.usable.y);
        const glm::ivec2 size = engine::initial_window_size(c.desired, c.usable);
        EXPECT_EQ(size.x, c.expected.x);
        EXPECT_EQ(size.y, c.expected.y);
    }
}

TEST(WindowFit, NeverLargerThanTheUsableAreaAndAlwaysTheShapeWithinAPixel) {
    const glm::ivec2 desired{1280, 800};
    for (int w = 200; w <= 2000; w += 37) {
        for (int h = 150; h <= 1400; h += 41) {
            const glm::ivec2 size = engine::initial_window_size(desired, {w, h});
            ASSERT_LE(size.x, w);
            ASSERT_LE(size.y, h);
            ASSERT_TRUE(size.x == std::min(w, desired.x) || size.y == std::min(h, desired.y))
                << w << "x" << h;
            // 16:10 within the pixel lost to rounding down.
            ASSERT_NEAR(size.x * 10.0 / 16.0, size.y, 1.0) << w << "x" << h;
        }
    }
}

}  // namespace

namespace {

TEST(FirstWindow, TallScreensAreTakenWholeAndLargeOnesMostlyIn16By10) {
    struct Case {
        glm::ivec2 usable, expected;
    };
    const Case cases[] = {
        {{800, 1000}, {800, 1000}},    // a tall screen: all of it, the house shows taller
        {{1024, 1280}, {1024, 1280}},  // a portrait screen
        {{1280, 1024}, {1280, 1024}},  // 5:4, narrower than the picture
        {{1279, 800}, {1279, 800}},    // just narrower
        {{1280, 800}, {1280, 800}},    // the picture's own size and shape
        {{1366, 728}, {1164, 728}},    // a small laptop with a panel: fitted as before
        {{1920, 1040}, {1331, 832}},   // four fifths of a common desktop: a little larger
        {{2560, 1600}, {2048, 1280}},  // a large laptop: four fifths, not a quarter
        {{3840, 2080}, {2662, 1664}},  // a wide 4K screen, 16:10 kept
        {{0, 0}, {1280, 800}},         // the display could not say
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usable.x << "x" << c.usable.y);
        const glm::ivec2 size = engine::first_window_size({1280, 800}, c.usable);
        EXPECT_EQ(size.x, c.expected.x);
        EXPECT_EQ(size.y, c.expected.y);
    }
}

TEST(FirstWindow, NeverLargerThanTheUsableAreaAndNeverSmallerThanBefore) {
    const glm::ivec2 design{1280, 800};
    for (int w = 200; w <= 4000; w += 53) {
        for (int h = 150; h <= 3000; h += 47) {
            const glm::ivec2 size = engine::first_window_size(design, {w, h});
            ASSERT_LE(size.x, w);
            ASSERT_LE(size.y, h);
            const glm::ivec2 before = engine::initial_window_size(design, {w, h});
            ASSERT_GE(size.x, before.x) << w << "x" << h;
            ASSERT_GE(size.y, before.y) << w << "x" << h;
        }
    }
}

TEST(FirstWindow, ARememberedSizeStillWins) {
    const engine::WindowSettings kept{{1000, 700}, true};
    const engine::WindowSettings opened = engine::window_to_open(kept, {1280, 800}, {800, 1000});
    EXPECT_EQ(opened.size, glm::ivec2(800, 560));  // fitted into the screen, its own shape kept
    EXPECT_TRUE(opened.fullscreen);
    const engine::WindowSettings first = engine::window_to_open(std::nullopt, {1280, 800}, {800, 1000});
    EXPECT_EQ(first.size, glm::ivec2(800, 1000));
    EXPECT_FALSE(first.fullscreen);
}

}  // namespace

namespace {

// A window manager's frame counts against the usable area: a window whose title bar or borders would
// leave it is brought inside, and shrunk in its shape when it cannot fit whole.
TEST(WindowFit, TheFrameIsBroughtInsideTheUsableArea) {
    const engine::FrameExtents openbox{1, 1, 20, 5};  // left, right, top, bottom
    struct Case {
        const char* what;
        engine::WindowPlace place;
        engine::FrameExtents frame;
        glm::ivec2 origin, usable;
        engine::WindowPlace expected;
    };
    const Case cases[] = {
        {"the design size on a screen of the same size: shrunk in its shape and centred",
         {{1, 20}, {1280, 800}}, openbox, {0, 0}, {1280, 800}, {{20, 20}, {1240, 775}}},
        {"a panel at the top: the frame starts below it",
         {{0, 0}, {1280, 800}}, openbox, {0, 32}, {1366, 736}, {{114, 52}, {1137, 711}}},
        {"room to spare: left where it is", {{100, 100}, {1280, 800}}, openbox, {0, 0}, {1920, 1040},
         {{100, 100}, {1280, 800}}},
        {"small enough but its title bar above the screen: centred, not shrunk",
         {{300, 5}, {800, 500}}, openbox, {0, 0}, {1920, 1040}, {{560, 277}, {800, 500}}},
        {"no frame and inside: as it is", {{0, 0}, {1280, 800}}, {}, {0, 0}, {1280, 800}, {{0, 0}, {1280, 800}}},
        {"the usable area unknown: as it is", {{1, 20}, {1280, 800}}, openbox, {0, 0}, {0, 0},
         {{1, 20}, {1280, 800}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::WindowPlace fitted = engine::fit_with_frame(c.place, c.frame, c.origin, c.usable);
        EXPECT_EQ(fitted.position, c.expected.position);
        EXPECT_EQ(fitted.size, c.expected.size);
        if (c.usable.x <= 0) continue;
        // The frame lies inside the usable area, and the shape is kept within a pixel.
        EXPECT_GE(fitted.position.x - c.frame.left, c.origin.x);
        EXPECT_GE(fitted.position.y - c.frame.top, c.origin.y);
        EXPECT_LE(fitted.position.x + fitted.size.x + c.frame.right, c.origin.x + c.usable.x);
        EXPECT_LE(fitted.position.y + fitted.size.y + c.frame.bottom, c.origin.y + c.usable.y);
        EXPECT_NEAR(static_cast<double>(fitted.size.x) / fitted.size.y,
                    static_cast<double>(c.place.size.x) / c.place.size.y, 2.0 / fitted.size.y);
    }
}

}  // namespace
