// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/utf8.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks reading, writing, counting and stepping back over UTF-8 code points. Valid letters make a
// round trip through read_code_point and append_code_point; a broken sequence is reported invalid
// with a length of one byte, so a reader can go on at the next byte.
TEST(CodePoints, ReadWholeLettersAndRefuseBrokenOnes) {
    struct Case {
        std::string text;
        char32_t value;
        size_t bytes;
        bool valid;
    };
    const Case cases[] = {
        {"a", U'a', 1, true},
        {"é", U'é', 2, true},
        {"€", U'€', 3, true},
        {"🐱", U'🐱', 4, true},
        {"\xf4\x8f\xbf\xbf", 0x10ffff, 4, true},
        {"\xff", 0, 1, false},
        {"\x80", 0, 1, false},              // a continuation byte alone
        {"\xc3", 0, 1, false},              // cut short
        {"\xe2\x82", 0, 1, false},          // cut short
        {"\xc0\xaf", 0, 1, false},          // overlong
        {"\xe0\x80\xaf", 0, 1, false},      // overlong
        {"\xed\xa0\x80", 0, 1, false},      // a surrogate
        {"\xf4\x90\x80\x80", 0, 1, false},  // past U+10FFFF
        {"\xc3"
         "a",
         0, 1, false},  // a lead byte followed by no continuation
    };
    for (const Case& c : cases) {
        const engine::CodePoint point = engine::read_code_point(c.text, 0);
        EXPECT_EQ(point.valid, c.valid) << c.text;
        EXPECT_EQ(point.bytes, c.bytes) << c.text;
        if (c.valid) {
            EXPECT_EQ(point.value, c.value) << c.text;
            std::string written;
            // Writing the value back must give the same bytes, which ties the two functions to one
            // encoding.
            engine::append_code_point(written, point.value);
            EXPECT_EQ(written, c.text);
        }
    }
    std::string nothing;
    // 0xd800 is the first surrogate and 0x110000 the first value past the range; both leave the
    // string as it was.
    engine::append_code_point(nothing, 0xd800);
    engine::append_code_point(nothing, 0x110000);
    EXPECT_EQ(nothing, "") << "no surrogate nor a value past U+10FFFF is written";
}

TEST(CodePoints, CountAndStepBackByWholeLetters) {
    // The letters start at 0, 1, 3, 6, 10 and 11 in 12 bytes, the stray \xff counting as one of
    // the six. The literal is split because \xffb would be read as a single escape.
    const std::string text =
        "aé€🐱\xff"
        "b";
    EXPECT_EQ(engine::code_point_count(text), 6u);
    std::vector<size_t> starts;
    // Starts one past the last byte. Each step must return a smaller offset, or the loop would not
    // end.
    for (size_t at = text.size(); at > 0;) {
        at = engine::previous_code_point(text, at);
        starts.push_back(at);
    }
    EXPECT_EQ(starts, (std::vector<size_t>{11, 10, 6, 3, 1, 0}));
    EXPECT_EQ(engine::previous_code_point(text, 0), 0u);
    EXPECT_EQ(engine::code_point_count(""), 0u);
}

}  // namespace
