// SPDX-License-Identifier: GPL-3.0-or-later
// A line with right-to-left letters is drawn in its readers' order: a table of lines, each with the
// order its letters are drawn in from left to right.
#include "engine/ui/bidi_order.hpp"

#include <gtest/gtest.h>

#include "engine/ui/fonts.hpp"
#include "engine/ui/glyph_layout.hpp"

namespace {

struct Line {
    const char* name;
    std::u32string typed;  // in the order it was typed (read)
    std::u32string drawn;  // left to right on the screen
    bool right_to_left;    // the line's own direction
};

void PrintTo(const Line& line, std::ostream* out) {
    *out << line.name;
}

class VisualOrder : public testing::TestWithParam<Line> {};

TEST_P(VisualOrder, DrawsEachLetterWhereItsReaderLooksForIt) {
    const Line& line = GetParam();
    EXPECT_EQ(engine::visual_order(line.typed), line.drawn);
    EXPECT_EQ(engine::starts_right_to_left(line.typed), line.right_to_left);
}

// Hebrew shin, yod, resh, he (שירה) and Arabic ba, alif (با).
INSTANTIATE_TEST_SUITE_P(
    Lines, VisualOrder,
    testing::Values(Line{"Latin", U"Açaí Zoë", U"Açaí Zoë", false},
                    Line{"Hebrew", U"\u05E9\u05D9\u05E8\u05D4", U"\u05D4\u05E8\u05D9\u05E9", true},
                    Line{"HebrewWords", U"\u05E9\u05D9 \u05E8\u05D4", U"\u05D4\u05E8 \u05D9\u05E9", true},
                    Line{"HebrewThenLatin", U"\u05E9\u05D9 Mia", U"Mia \u05D9\u05E9", true},
                    Line{"LatinThenHebrew", U"Mia \u05E9\u05D9!", U"Mia \u05D9\u05E9!", false},
                    Line{"HebrewWithNumber", U"\u05E9\u05D9 12", U"12 \u05D9\u05E9", true},
                    Line{"Arabic", U"\u0628\u0627", U"\u0627\u0628", true},
                    Line{"NeutralsOnly", U"!? 12", U"!? 12", false}, Line{"Empty", U"", U"", false}),
    [](const testing::TestParamInfo<Line>& info) { return info.param.name; });

TEST(VisualOrder, TheLayoutDrawsARightToLeftNameInItsOwnOrder) {
    // From the left: he, resh, yod, shin, each the glyph that letter has alone.
    engine::Fonts fonts;
    const engine::TextLayout name = fonts.layout("\u05E9\u05D9\u05E8\u05D4", 24);
    const char* const from_left[] = {"\u05D4", "\u05E8", "\u05D9", "\u05E9"};
    ASSERT_EQ(name.glyphs.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const engine::TextLayout alone = fonts.layout(from_left[i], 24);
        ASSERT_EQ(alone.glyphs.size(), 1u);
        EXPECT_EQ(name.glyphs[i].texels, alone.glyphs[0].texels) << i;
        if (i > 0) {
            EXPECT_GT(name.glyphs[i].position.x, name.glyphs[i - 1].position.x);
        }
    }
    // Each line is ordered on its own.
    const engine::TextLayout lines = fonts.layout("Mia\n\u05E9\u05D9", 24);
    ASSERT_EQ(lines.line_widths.size(), 2u);
    EXPECT_EQ(lines.glyphs.back().texels, fonts.layout("\u05E9", 24).glyphs[0].texels);
}

}  // namespace
