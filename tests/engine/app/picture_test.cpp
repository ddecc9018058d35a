// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures made smaller for thumbnails.
#include "engine/app/picture.hpp"

#include <gtest/gtest.h>

namespace {

// All four channels get the same value, so 0 gives clear black and 255 opaque white.
engine::Picture plain(int width, int height, unsigned char value) {
    return {width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 4, value)};
}

}  // namespace

TEST(Picture, ShrinksToFitKeepingItsShapeAndAveraging) {
    // Left half black, right half white.
    engine::Picture halves = plain(8, 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            for (int c = 0; c < 4; ++c) halves.rgba[(static_cast<size_t>(y) * 8 + x) * 4 + c] = 255;
    // Width decides: 8 to 2 is a quarter, so 4 rows become 1. Each result pixel covers a 4x4 block
    // of one colour, and rgba[4] is the second pixel's first channel.
    const engine::Picture small = engine::shrunk(halves, {2, 2});
    ASSERT_EQ(small.width, 2);
    ASSERT_EQ(small.height, 1);
    EXPECT_EQ(small.rgba[0], 0);
    EXPECT_EQ(small.rgba[4], 255);
    // Two columns into one: the average.
    const engine::Picture mixed = engine::shrunk(halves, {1, 100});
    ASSERT_EQ(mixed.width, 1);
    // Equal shares of 0 and 255 average 127.5, so the tolerance accepts rounding either way.
    EXPECT_NEAR(mixed.rgba[0], 128, 1);

    const engine::Picture big = plain(1280, 800, 7);
    // 1280 to 160 divides by 8, which takes 800 to 100.
    const engine::Picture thumb = engine::shrunk(big, {160, 160});
    EXPECT_EQ(thumb.width, 160);
    EXPECT_EQ(thumb.height, 100);
    EXPECT_EQ(thumb.rgba.size(), 160u * 100u * 4u);
    EXPECT_EQ(thumb.rgba[123], 7);

    EXPECT_EQ(engine::shrunk(halves, {100, 100}).rgba, halves.rgba);  // fits already
    EXPECT_TRUE(engine::shrunk(engine::Picture{}, {10, 10}).empty());
    // A box with a zero side gives an empty picture.
    EXPECT_TRUE(engine::shrunk(halves, {0, 10}).empty());
}
