// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of captures with references: renderer noise passes; a missing kitten, a moved
// button and a recoloured room do not.
#include "image_compare.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace image_compare;

namespace {

void fill(Image& image, int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            uint8_t* p = image.at(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
}

// Something like a capture: a cream background, a floor, a rug, a row of buttons and a kitten.
struct Scene {
    int rug_shift = 0;   // added to the rug's colour
    int button_x = 300;  // the first button's left edge
    bool kitten = true;
    int kitten_x = 520;  // the kitten's left edge
};

Image draw(const Scene& s) {
    Image image(1280, 800);
    fill(image, 0, 0, 1280, 800, 245, 238, 229);
    fill(image, 260, 130, 760, 480, 222, 200, 170);
    const auto rug = static_cast<uint8_t>(222 + s.rug_shift);
    fill(image, 380, 300, 300, 150, rug, 190, 213);
    for (int i = 0; i < 6; ++i) fill(image, s.button_x + 117 * i, 690, 107, 97, 255, 252, 244);
    for (int i = 0; i < 6; ++i) fill(image, s.button_x + 117 * i + 30, 710, 47, 47, 200, 120, 150);
    if (s.kitten) fill(image, s.kitten_x, 330, 40, 46, 120, 90, 60);
    return image;
}

Comparison against_reference(const Image& reference_capture, const Image& capture) {
    return compare(shrink(reference_capture, 160, 100), shrink(capture, 160, 100));
}

TEST(ImageCompare, TheSameCaptureAndRendererNoiseMatch) {
    const Image base = draw({});
    EXPECT_TRUE(against_reference(base, base).matches);
    EXPECT_EQ(against_reference(base, base).strong_pixels, 0);

    // Dither of a few levels on every pixel, and the kitten a pixel further in its animation.
    Image noisy = draw({.kitten_x = 521});
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> jitter(-6, 6);
    for (uint8_t& v : noisy.rgb) v = static_cast<uint8_t>(std::clamp(int(v) + jitter(rng), 0, 255));
    const Comparison result = against_reference(base, noisy);
    EXPECT_TRUE(result.matches) << result.strong_pixels << " strong, " << result.moderate_pixels
                                << " visible, mean " << result.mean;
}

TEST(ImageCompare, AMissingKittenAMovedButtonAndARecolouredRugDiffer) {
    const Image base = draw({});
    EXPECT_FALSE(against_reference(base, draw({.kitten = false})).matches) << "missing kitten";
    EXPECT_FALSE(against_reference(base, draw({.button_x = 340})).matches) << "moved buttons";
    EXPECT_FALSE(against_reference(base, draw({.rug_shift = -24})).matches) << "rug of another colour";
    Image tinted = base;
    for (size_t i = 0; i < tinted.rgb.size(); i += 3)
        tinted.rgb[i] = static_cast<uint8_t>(tinted.rgb[i] - 10);
    EXPECT_FALSE(against_reference(base, tinted).matches) << "the whole picture redder";
}

TEST(ImageCompare, DifferentSizesNeverMatch) {
    EXPECT_FALSE(compare(Image(160, 100), Image(160, 99)).matches);
}

TEST(ImageCompare, ShrinkAveragesBlocks) {
    Image image(4, 2);
    fill(image, 0, 0, 2, 2, 100, 0, 255);
    fill(image, 2, 0, 2, 2, 200, 50, 0);
    image.at(0, 0)[0] = 104;
    const Image small = shrink(image, 2, 1);
    EXPECT_EQ(small.at(0, 0)[0], 101);
    EXPECT_EQ(small.at(0, 0)[2], 255);
    EXPECT_EQ(small.at(1, 0)[0], 200);
    EXPECT_EQ(small.at(1, 0)[1], 50);
}

TEST(ImageCompare, AFlatPictureIsBlankAndADrawnOneIsNot) {
    EXPECT_TRUE(is_blank(Image(1280, 800, 0)));
    Image almost(1280, 800, 90);
    almost.at(3, 3)[0] = 255;
    EXPECT_TRUE(is_blank(almost));
    EXPECT_FALSE(is_blank(draw({})));
}

TEST(ImageCompare, DifferenceImageShowsWhereTheyDiffer) {
    const Image a = shrink(draw({}), 160, 100);
    const Image b = shrink(draw({.kitten = false}), 160, 100);
    const Image d = difference_image(a, b, 4);
    ASSERT_EQ(d.width, 640);
    ASSERT_EQ(d.height, 400);
    // The kitten stood at (520..560, 330..376): block (66, 42) shows red; a far corner stays grey.
    const uint8_t* kitten = d.at(67 * 4, 43 * 4);
    const uint8_t* corner = d.at(2, 2);
    EXPECT_GT(kitten[0], kitten[1] + 100);
    EXPECT_EQ(corner[0], corner[1]);
}

}  // namespace
