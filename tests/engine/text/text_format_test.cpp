// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/text_format.hpp"

#include <gtest/gtest.h>

namespace {

// Checks how format_text replaces {1}, {2} and so on with its arguments, counted from 1, in
// whatever order or number the text uses them.
TEST(TextFormat, PutsEachValueWhereItsNumberStands) {
    EXPECT_EQ(engine::format_text("Achou!    {1} / {2}", 1, 3), "Achou!    1 / 3");
    EXPECT_EQ(engine::format_text("{2} of {1} found", 3, 1), "1 of 3 found");
    EXPECT_EQ(engine::format_text("{1} and {1}", "Nuvi"), "Nuvi and Nuvi");
    EXPECT_EQ(engine::format_text("{3} {1}", 7), "{3} 7") << "a number with no value stays";
    // Numbers start at 1, so {0} names no value; a name or an unclosed brace is copied unchanged
    // too.
    EXPECT_EQ(engine::format_text("{0} {x} {1", 5), "{0} {x} {1");
    EXPECT_EQ(engine::format_text("no values"), "no values");
    EXPECT_EQ(engine::format_text("{1}", int64_t{-12}), "-12");
}

}  // namespace
