#include "engine/app/window_fit.hpp"

#include <gtest/gtest.h>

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
