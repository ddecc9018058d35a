// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/window_icon.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(WindowIcon, PremultipliedPixelsGetTheirColourBack) {
    struct Case {
        std::vector<std::uint8_t> in, out;
    };
    // Each colour becomes colour * 255 / alpha, rounded to nearest: 64 at alpha 128 gives 127.5,
    // hence 128. 200 at alpha 100 would give 510 and stops at 255. Alpha itself stays, and alpha 0
    // must not be divided by.
    const Case cases[] = {
        {{10, 20, 30, 255}, {10, 20, 30, 255}},  // opaque stays
        {{0, 0, 0, 0}, {0, 0, 0, 0}},            // clear stays
        {{128, 64, 0, 128}, {255, 128, 0, 128}},
        {{1, 1, 1, 3}, {85, 85, 85, 3}},
        {{200, 0, 0, 100}, {255, 0, 0, 100}},  // a bad pixel is clamped, not wrapped
        {{60, 30, 15, 120, 0, 0, 0, 0, 8, 8, 8, 16}, {128, 64, 32, 120, 0, 0, 0, 0, 128, 128, 128, 16}},
    };
    for (const Case& c : cases) {
        // The call changes its argument in place, so it works on a copy of the constant case.
        std::vector<std::uint8_t> pixels = c.in;
        engine::unpremultiply(pixels);
        EXPECT_EQ(pixels, c.out);
    }
}

TEST(WindowIcon, TheShippedIconIsARoundedTileWithSolidMiddle) {
    const auto icon = engine::load_app_icon(fs::path(ZULI_SOURCE_DIR) / "assets", 64);
    // Stops the test here on a failed load, since the lines below dereference the icon.
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->size, glm::ivec2(64));
    ASSERT_EQ(icon->rgba.size(), 64u * 64u * 4u);
    // Four bytes per pixel in rows of 64, with alpha at offset 3.
    const auto alpha = [&](int x, int y) { return icon->rgba[(static_cast<size_t>(y) * 64 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);  // the rounded corner lets the desktop show through
    EXPECT_EQ(alpha(63, 63), 0);
    EXPECT_EQ(alpha(32, 32), 255);
    EXPECT_EQ(alpha(32, 4), 255);  // the tile reaches near the edges
}

TEST(WindowIcon, AMissingOrBrokenIconIsNoIcon) {
    const fs::path dir = fs::path(ZULI_TEST_OUTPUT_DIR) / "desktop" / "broken_icon";
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the load reads it.
    std::ofstream(dir / "app_icon.svg") << "<svg this is not";
    EXPECT_FALSE(engine::load_app_icon(dir, 64));
    EXPECT_FALSE(engine::load_app_icon(dir / "nowhere", 64));
    // The folder is the one that loads at 64 above, so only the size of 0 can make this fail.
    EXPECT_FALSE(engine::load_app_icon(fs::path(ZULI_SOURCE_DIR) / "assets", 0));
}

}  // namespace
