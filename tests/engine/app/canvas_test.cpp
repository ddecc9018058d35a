// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/app/event_translator.hpp"

namespace {

using engine::ViewGeometry;

struct CanvasCase {
    const char* name;
    glm::ivec2 window;
    glm::ivec2 drawable;
    glm::vec2 window_point;
    glm::vec2 canvas_point;
    float left;  // canvas x at the window's left edge
    float top;   // canvas y at the window's top edge
};

TEST(Canvas, WindowPointsBecomeCanvasPixels) {
    const CanvasCase cases[] = {
        {"default", {1280, 800}, {1280, 800}, {0, 0}, {0, 0}, 0, 0},
        {"default corner", {1280, 800}, {1280, 800}, {1280, 800}, {1280, 800}, 0, 0},
        {"2x density centre", {1280, 800}, {2560, 1600}, {640, 400}, {640, 400}, 0, 0},
        {"2x density corner", {1280, 800}, {2560, 1600}, {1280, 800}, {1280, 800}, 0, 0},
        {"small 2x window", {640, 400}, {1280, 800}, {320, 200}, {640, 400}, 0, 0},
        {"half size", {640, 400}, {640, 400}, {160, 100}, {320, 200}, 0, 0},
        {"wider shows more at the sides", {1600, 800}, {1600, 800}, {0, 0}, {-160, 0}, -160, 0},
        {"wider right edge", {1600, 800}, {1600, 800}, {1600, 800}, {1440, 800}, -160, 0},
        {"wider 2x centre", {1600, 800}, {3200, 1600}, {800, 400}, {640, 400}, -160, 0},
        {"full hd",
         {1920, 1080},
         {1920, 1080},
         {0, 0},
         {640 - 1920 / 1.35f / 2, 0},
         640 - 1920 / 1.35f / 2,
         0},
        // Narrower than the design: scaled by width, more shows above and below.
        {"taller", {1280, 1000}, {1280, 1000}, {640, 500}, {640, 400}, 0, -100},
        {"taller top edge", {1280, 1000}, {1280, 1000}, {0, 0}, {0, -100}, 0, -100},
        {"4:3 keeps the design's right edge", {1024, 768}, {1024, 768}, {1024, 704}, {1280, 800}, 0, -80},
        // Portrait: a canvas at least 380 × 680, centred on the design's centre.
        {"portrait", {400, 800}, {400, 800}, {200, 400}, {640, 400}, 450, 20},
        {"portrait corner", {400, 800}, {400, 800}, {0, 0}, {450, 20}, 450, 20},
    };
    for (const CanvasCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewGeometry view{c.window, c.drawable};
        const glm::vec2 canvas = view.window_to_canvas(c.window_point);
        EXPECT_NEAR(canvas.x, c.canvas_point.x, 1e-3);
        EXPECT_NEAR(canvas.y, c.canvas_point.y, 1e-3);
        EXPECT_NEAR(view.canvas().left(), c.left, 1e-3);
        EXPECT_NEAR(view.canvas().top(), c.top, 1e-3);
        // And back: the canvas point lands on the same device pixel.
        const glm::vec2 pixel = view.canvas().to_pixels(canvas);
        EXPECT_NEAR(pixel.x, c.window_point.x * view.pixel_ratio().x, 1e-2);
        EXPECT_NEAR(pixel.y, c.window_point.y * view.pixel_ratio().y, 1e-2);
    }
}

TEST(Canvas, MovementsAndTouchFractionsScaleWithTheWindow) {
    // A 10-point movement is 10 canvas pixels on a default or 2x window, 20 on a half-height one.
    EXPECT_EQ(ViewGeometry({1280, 800}, {2560, 1600}).window_delta_to_canvas({10, -4}), glm::vec2(10, -4));
    EXPECT_EQ(ViewGeometry({640, 400}, {640, 400}).window_delta_to_canvas({10, -4}), glm::vec2(20, -8));
    // Touch positions are fractions of the window: the centre is always the canvas centre.
    for (glm::ivec2 drawable : {glm::ivec2(1280, 800), glm::ivec2(2560, 1600), glm::ivec2(1600, 800)}) {
        const ViewGeometry view{drawable, drawable};
        EXPECT_EQ(view.normalized_to_canvas({0.5f, 0.5f}), glm::vec2(640, 400));
        EXPECT_NEAR(view.normalized_to_canvas({0.0f, 1.0f}).x, view.canvas().left(), 1e-3);
        EXPECT_EQ(view.normalized_delta_to_canvas({0.0f, 0.25f}), glm::vec2(0, 200));
    }
}

}  // namespace
