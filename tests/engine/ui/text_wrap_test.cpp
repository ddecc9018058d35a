// SPDX-License-Identifier: GPL-3.0-or-later
// Lines broken between words to fit a width, measured with the interface's own fonts.
#include "engine/ui/text_wrap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/fonts.hpp"

namespace {

// Wrapping and measuring share this pixel size. A width measured at one size would say nothing
// about lines wrapped at another.
constexpr int SIZE = 20;

// The layout breaks only at newlines, so a line without one is measured whole; a layout with no
// lines would leave the result at 0.
float width_of(engine::Fonts& fonts, const std::string& line) {
    float widest = 0.0f;
    for (float w : fonts.layout(line, SIZE).line_widths) widest = std::max(widest, w);
    return widest;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The loop ends when no newline is left, and the rest is pushed after it. Text without a
    // newline so gives one line, and empty text gives one empty line, as the last case expects.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(TextWrap, BreaksBetweenWordsToFitAndKeepsSignsWithTheirWords) {
    engine::Fonts fonts;
    ASSERT_GT(fonts.face_count(), 0u);
    struct Case {
        std::string text;
        std::string fits;  // the widest line that must fit: the width is its own plus a pixel
        std::vector<std::string> lines;
    };
    // In the second case the break falls on a run of four spaces, and none of them may be left on
    // either line.
    const std::vector<Case> cases{
        {"Cuide, explore e brinque", "Cuide, explore", {"Cuide, explore", "e brinque"}},
        {"Pares fofinhos    0 / 3", "Pares fofinhos", {"Pares fofinhos", "0 / 3"}},
        {"Amizade nível 5 · novas cores", "Amizade nível 5 · novas", {"Amizade nível 5 · novas", "cores"}},
        {"Uma linha\nOutra linha longa", "Outra linha", {"Uma linha", "Outra linha", "longa"}},
        {"Cabe inteira", "Cabe inteira", {"Cabe inteira"}},
        {"Descobertas!", "Desc", {"Descobertas!"}},  // a word wider than the width stays whole
        {"", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The width is measured from the fonts at run time, so the cases name words rather than
        // pixel counts.
        const float width = width_of(fonts, c.fits) + 1.0f;
        const std::vector<std::string> got = lines_of(engine::wrap_text(fonts, c.text, SIZE, width));
        EXPECT_EQ(got, c.lines);
        for (const std::string& line : got) {
            // A line with no space is one word, which may be wider than the limit: "Descobertas!"
            // stays whole at the width of "Desc".
            if (line.find(' ') != std::string::npos) {
                EXPECT_LE(width_of(fonts, line), width) << line;
            }
        }
    }
}

}  // namespace
