// SPDX-License-Identifier: GPL-3.0-or-later
// Names as a child types or pastes them become one short line the game can keep and show.
#include "game/text/pet_name.hpp"

#include <gtest/gtest.h>

#include "engine/text/utf8.hpp"

namespace {

// Runs `tidy_pet_name` over a table of typed names and compares the text kept and the three flags
// that tell what was done to it. Each result must also obey rules that hold for any name: no
// longer than the limit, no line end, and unchanged by a second pass. The long inputs are built by
// `repeat`, which counts pieces and not bytes, so 24 times "é" is 24 letters in 48 bytes.
std::string repeat(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(PetName, BadNamesBecomeOneShortLineAndSayWhatHappened) {
    struct Case {
        const char* what;
        // A `std::string` and not a plain pointer, so that a NUL can stand inside a typed name.
        std::string typed;
        std::string kept;
        // `blank`: nothing is left to show. `shortened`: the name was cut at the limit. `dropped`:
        // characters other than blanks were taken out. Trimming or joining blanks sets none of
        // them, and a name of control characters alone is both blank and dropped.
        bool blank, shortened, dropped;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\x07a"
    // would be one character. The NUL row gives its length, 4, or the string would end at "Mi". A
    // cut never leaves a loose end: 23 letters and " bcd" cut at 24 would end on the space, so 23
    // remain. "Mia " takes 4 places, so 24 hold six of them, and without the last space 23 are
    // kept. U+0085 counts as a blank, not as a dropped control.
    const Case cases[] = {
        {"a plain name", "Mia", "Mia", false, false, false},
        {"letters with accents", "Açaí", "Açaí", false, false, false},
        {"a decomposed diaeresis stays with its letter", "Zoe\xcc\x88", "Zoe\xcc\x88", false, false, false},
        {"nothing", "", "", true, false, false},
        {"only blanks", "   \t  ", "", true, false, false},
        {"only line breaks and a no-break space", "\n\r\n\xc2\xa0\n", "", true, false, false},
        {"only control characters", "\x01\x02\x7f", "", true, false, true},
        {"only direction marks", "\xe2\x80\x8f\xe2\x80\xae", "", true, false, true},
        {"blanks around", "  Luna  ", "Luna", false, false, false},
        {"runs of blanks inside", "Dona   Flor", "Dona Flor", false, false, false},
        {"a paste of many lines", "Mia\nLuna\r\nBela\n\n", "Mia Luna Bela", false, false, false},
        {"a tab and a line separator",
         "Mia\tLuna\xe2\x80\xa8"
         "Bela",
         "Mia Luna Bela", false, false, false},
        {"control characters inside",
         "Mi\x07"
         "a\x1b",
         "Mia", false, false, true},
        {"a C1 control",
         "Mi\xc2\x85"
         "a",
         "Mi a", false, false, false},
        {"a NUL", std::string("Mi\0a", 4), "Mia", false, false, true},
        {"broken bytes",
         "Mi\xff"
         "a\xc3",
         "Mia", false, false, true},
        {"an overlong slash",
         "a\xc0\xaf"
         "b",
         "ab", false, false, true},
        {"a thousand letters", repeat("a", 1000), repeat("a", 24), false, true, false},
        {"a thousand accented letters, cut between letters", repeat("é", 1000), repeat("é", 24), false, true,
         false},
        {"emoji, four bytes each", repeat("🐱", 30), repeat("🐱", 24), false, true, false},
        {"an emoji kept whole", "Gato 🐈", "Gato 🐈", false, false, false},
        {"a cut that would end on a space", repeat("a", 23) + " bcd", repeat("a", 23), false, true, false},
        {"a cut that would end on a joiner",
         repeat("a", 23) + "\xe2\x80\x8d"
                           "b",
         repeat("a", 23), false, true, false},
        {"right-to-left letters in their own order", "مشمش", "مشمش", false, false, false},
        {"Hebrew with a right-to-left override",
         "\xe2\x80\xae"
         "שלום",
         "שלום", false, false, true},
        {"a byte-order mark",
         "\xef\xbb\xbf"
         "Mia",
         "Mia", false, false, true},
        {"a long paste of lines", repeat("Mia\n", 300), "Mia Mia Mia Mia Mia Mia", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zuli_text::TidyName name = zuli_text::tidy_pet_name(c.typed);
        EXPECT_EQ(name.text, c.kept);
        EXPECT_EQ(name.blank, c.blank);
        EXPECT_EQ(name.shortened, c.shortened);
        EXPECT_EQ(name.dropped, c.dropped);
        // The limit counts code points: 24 cats fit, though they take 96 bytes.
        EXPECT_LE(engine::code_point_count(name.text), zuli_text::NAME_LIMIT);
        EXPECT_EQ(name.text.find('\n'), std::string::npos);
        // What it keeps is already tidy: a second pass changes nothing.
        EXPECT_EQ(zuli_text::tidy_pet_name(name.text).text, name.text);
    }
}

}  // namespace
