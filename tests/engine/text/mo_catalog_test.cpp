// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/mo_catalog.hpp"

#include <gtest/gtest.h>

#include "engine/text/plural_rule.hpp"
#include "mo_bytes.hpp"

namespace {

using namespace std::string_literals;

using engine::MoCatalog;
using engine::PluralRule;

// The forms of a rule for a row of counts.
std::vector<int> forms_for(const PluralRule& rule, const std::vector<int64_t>& counts) {
    std::vector<int> out;
    for (int64_t n : counts) out.push_back(rule.index(n));
    return out;
}

// A plural entry joins its forms with a NUL. The explicit lengths, 19 and 22, carry the text past
// that NUL, where a plain C string would end. The last entry is present but untranslated.
const std::vector<std::pair<std::string, std::string>> ENTRIES = {
    {"", MO_HEADER_EN},
    {"Banho", "Bath"},
    {std::string("uma flor\0{1} flores", 19), std::string("one flower\0{1} flowers", 22)},
    {"Sem tradução", ""},
};

TEST(MoCatalog, ReadsTextsAndPluralsInEitherByteOrder) {
    // The entries are the same both times, so every expectation must hold whichever way the words
    // are stored.
    for (bool big_endian : {false, true}) {
        SCOPED_TRACE(big_endian ? "big-endian" : "little-endian");
        const auto catalog = MoCatalog::parse(mo_bytes(ENTRIES, big_endian));
        ASSERT_TRUE(catalog);
        ASSERT_TRUE(catalog->find("Banho"));
        EXPECT_EQ(*catalog->find("Banho"), "Bath");
        EXPECT_EQ(catalog->find("Cozinha"), nullptr);
        EXPECT_EQ(catalog->find("Sem tradução"), nullptr) << "an empty translation is no translation";
        EXPECT_EQ(catalog->plural_rule().forms(), 2);
        // The header's rule is n != 1, so only a count of 1 takes form 0; zero takes the plural.
        EXPECT_EQ(forms_for(catalog->plural_rule(), {0, 1, 2, 11}), (std::vector<int>{1, 0, 1, 1}));
        EXPECT_EQ(*catalog->find_plural("uma flor", "{1} flores", 1), "one flower");
        EXPECT_EQ(*catalog->find_plural("uma flor", "{1} flores", 0), "{1} flowers");
        EXPECT_EQ(*catalog->find_plural("uma flor", "{1} flores", 5), "{1} flowers");
        // The plural source must match too, not just the singular: "{1} flor" is not the "{1}
        // flores" of the entry.
        EXPECT_EQ(catalog->find_plural("uma flor", "{1} flor", 5), nullptr);
        // Four entries were written and the header is left out. The untranslated one still counts
        // here, although find returns null for it.
        EXPECT_EQ(catalog->entries().size(), 3u) << "the header is not an entry";
    }
}

TEST(MoCatalog, RefusesWhatIsNotASoundCatalog) {
    // Each damaged copy below starts from these sound little-endian bytes and changes one thing,
    // so a refusal can be traced to that change.
    const std::string good = mo_bytes(ENTRIES);
    std::string bad_magic = good;
    bad_magic[0] = 'x';
    std::string text_outside = good;
    // The sources' table starts at 28 with rows of 8 bytes. The second row's offset follows its
    // 4-byte length, and the last 3 steps to the highest byte of the word, which makes the offset
    // at least 7F000000 hex.
    text_outside[28 + 8 + 4 + 3] = '\x7f';  // the second source text's offset points far past the end
    std::string table_outside = good;
    // Byte 8 is the low byte of the entry count. It goes from 4 to 127, whose two tables alone
    // would need 2032 bytes.
    table_outside[8] = '\x7f';  // many more entries than the file holds
    // Its bytes are all plain ASCII, so it is the declared charset that gets it refused.
    const std::string latin1 = mo_bytes({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"a", "b"}});
    // Cutting 20 bytes in leaves part of the 28-byte header. Cutting 10 off the end leaves header
    // and tables whole, but a translation then runs past the end.
    const std::pair<std::string, std::string> cases[] = {
        {"empty", ""},
        {"short header", good.substr(0, 20)},
        {"wrong magic", bad_magic},
        {"text outside the file", text_outside},
        {"table outside the file", table_outside},
        {"cut short", good.substr(0, good.size() - 10)},
        {"later major revision", mo_bytes(ENTRIES, false, 2u << 16)},
        {"not UTF-8", latin1},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(MoCatalog::parse(bytes)) << name;
    // The major revision is the upper 16 bits of the word and the minor the lower 16: 2u << 16 is
    // 2.0 and refused, 1 is 0.1 and read.
    EXPECT_TRUE(MoCatalog::parse(mo_bytes(ENTRIES, false, 1))) << "revision 0.1 is the same layout";
}

// Holds numbers that share a last digit but not their last two, such as 1, 11, 21, 101 and 111,
// because Slavic rules tell them apart. Every expected row below has one form per count in this
// order, so a count added here needs a new value in each row.
const std::vector<int64_t> COUNTS = {0,  1,  2,  3,   4,   5,   11,  12,  14,
                                     21, 22, 25, 100, 101, 102, 111, 112, 1000000};

TEST(PluralRule, EvaluatesTheHeadersOfManyLanguages) {
    struct Case {
        const char* language;
        std::string header;
        int forms;
        std::vector<int> expected;  // for COUNTS
    };
    // For Polish, 22 ends in 2 and 22 % 100 is at least 20, which gives form 1, while 12 fails
    // that last test and gives form 2. The final case is 1 for odd counts: with 7, 7 / 2 * 2 is 6
    // in whole numbers, 7 - 6 is not below 1, and the "!" turns that 0 into 1.
    const Case cases[] = {
        {"Brazilian Portuguese",
         "Plural-Forms: nplurals=2; plural=(n > 1);\n",
         2,
         {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"English",
         "Plural-Forms: nplurals=2; plural=(n != 1);\n",
         2,
         {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"English, no blanks or last semicolon",
         "Plural-Forms:nplurals=2;plural=n!=1",
         2,
         {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"Spanish, with the millions' form",
         "Content-Type: x\nPlural-Forms: nplurals=3; plural=n == 1 ? 0 : n != 0 && n % 1000000 == 0 ? 1 : "
         "2;\nX: y\n",
         3,
         {2, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
        {"French, with the millions' form",
         "Plural-Forms: nplurals=3; plural=(n == 0 || n == 1) ? 0 : n != 0 && n % 1000000 == 0 ? 1 : 2;\n",
         3,
         {0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
        {"Polish",
         "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : "
         "2);\n",
         3,
         {2, 0, 1, 1, 1, 2, 2, 2, 2, 2, 1, 2, 2, 2, 1, 2, 2, 2}},
        {"Russian",
         "Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
         "n%100>=20) ? 1 : 2);\n",
         3,
         {2, 0, 1, 1, 1, 2, 2, 2, 2, 0, 1, 2, 2, 0, 1, 2, 2, 2}},
        {"Arabic",
         "Plural-Forms: nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
         "n%100>=11 ? 4 : 5);\n",
         6,
         {0, 1, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 5, 4, 4, 5}},
        {"one form",
         "Plural-Forms: nplurals=1; plural=0;\n",
         1,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"not and arithmetic",
         "Plural-Forms: nplurals=2; plural=!(n - n / 2 * 2 + 3 * 0 < 1);\n",
         2,
         {0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const auto rule = engine::parse_plural_forms(c.header);
        // The rule is dereferenced next, so a refused header has to end the test here.
        ASSERT_TRUE(rule) << c.header;
        EXPECT_EQ(rule->forms(), c.forms);
        EXPECT_EQ(forms_for(*rule, COUNTS), c.expected);
    }
    // The two built-in rules are compared with parsed headers by position, so the n > 1 case has
    // to stay first in the table and the n != 1 case second.
    EXPECT_EQ(forms_for(PluralRule::zero_one_singular(), COUNTS),
              forms_for(*engine::parse_plural_forms(cases[0].header), COUNTS));
    EXPECT_EQ(forms_for(PluralRule::one_is_singular(), COUNTS),
              forms_for(*engine::parse_plural_forms(cases[1].header), COUNTS));
}

TEST(PluralRule, RefusesMalformedHeadersAndExpressions) {
    // Balanced and legal as C, like the row of "!" below, so it can only be refused for its depth
    // or length. The 20 levels further down must compile.
    const std::string deep_parentheses = std::string(300, '(') + "n" + std::string(300, ')');
    const std::string deep_nots = std::string(500, '!') + "n";
    // A lone n padded with blanks to one byte over the limit.
    std::string too_long(PluralRule::MAX_EXPRESSION_BYTES + 1, ' ');
    too_long.front() = 'n';
    // The grammar is narrower than C's: single "=", "|" and "&" are no operators, and there is no
    // unary minus. The row of twenty nines is larger than any 64-bit number.
    const std::string expressions[] = {
        "",
        "n +",
        "(n",
        "n)",
        "n ? 1",
        "n ? 1 :",
        "n = 1",
        "n | 1",
        "n & 1",
        "x",
        "nn",
        "1 2",
        "n !! 1",
        "-n",
        "n <> 1",
        "n =< 1",
        "99999999999999999999",
        "n; 1",
        "()",
        "n ? : 1",
        deep_parentheses,
        deep_nots,
        too_long,
    };
    for (const std::string& expression : expressions)
        EXPECT_FALSE(PluralRule::compile(expression, 2)) << expression.substr(0, 40);
    // A rule needs at least one form and at most MAX_FORMS; both sides of that range are tried.
    EXPECT_FALSE(PluralRule::compile("n != 1", 0)) << "no forms";
    EXPECT_FALSE(PluralRule::compile("n != 1", PluralRule::MAX_FORMS + 1));
    EXPECT_TRUE(PluralRule::compile(std::string(20, '(') + "n" + std::string(20, ')'), 2))
        << "nesting as deep as a real catalog's is fine";

    // The header must give nplurals first, then a semicolon, then plural, with nothing but an
    // optional semicolon and blanks after the expression. A form count that is zero, not a number
    // or too large is refused as well.
    const std::string headers[] = {
        "Content-Type: text/plain\n",
        "Plural-Forms: nplurals=0; plural=0;\n",
        "Plural-Forms: nplurals=x; plural=0;\n",
        "Plural-Forms: nplurals=99; plural=0;\n",
        "Plural-Forms: nplurals=2; plural=n>1; more\n",
        "Plural-Forms: plural=n>1; nplurals=2;\n",
        "Plural-Forms: nplurals=2 plural=n>1;\n",
        "Plural-Forms: nplurals=2; plurals=n>1;\n",
        "Plural-Forms: nplurals=2; plural=(n > 1;\n",
    };
    for (const std::string& header : headers) EXPECT_FALSE(engine::parse_plural_forms(header)) << header;
}

TEST(PluralRule, LongChainsRunWithoutDeepRecursion) {
    // Nearly the whole allowed length of one flat chain: compiled and run step by step.
    std::string chain = "0";
    while (chain.size() + 4 < PluralRule::MAX_EXPRESSION_BYTES) chain += "+0*n";
    // Each "+0*n" adds nothing, so the closing "+1" alone makes the result 1, which shows that the
    // chain was evaluated to its end.
    const auto rule = PluralRule::compile(chain + "+1", 2);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->index(7), 1);
}

TEST(PluralRule, ADivisionByZeroOrAFormOutOfRangeNeverFails) {
    struct Case {
        const char* expression;
        int forms;
        std::vector<int64_t> counts;
        std::vector<int> expected;
    };
    // In the second case 0 / (0 - 1) divides by a huge wrapped number and gives 0, 1 divides by
    // zero and gets the singular's form 0, and 3 / 2 is 1. In the third, count 0 must give 0: had
    // the division by zero been reached, the fallback would have given 1. In the last, 4 - 5 wraps
    // to a huge value, which lies past the last form and so becomes form 0.
    const Case cases[] = {
        // Always a division by zero: each count takes the form "n != 1" gives it.
        {"n % 0", 2, {0, 1, 5}, {1, 0, 1}},
        {"n / (n - 1) ? 1 : 0", 2, {0, 1, 3}, {0, 0, 1}},
        // The right of && and || is only looked at when it matters, as in C.
        {"n != 0 && 10 / n > 2", 2, {0, 3, 5}, {0, 1, 0}},
        {"n == 0 || 10 / n > 2", 2, {0, 3, 5}, {1, 1, 0}},
        // A form past the last one is the first.
        {"n", 3, {0, 1, 2, 3, 40}, {0, 1, 2, 0, 0}},
        // Counts wrap as gettext's unsigned ones do, and still give a form in range.
        {"n - 5", 2, {5, 6, 4}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        // All of these compile, even "n % 0": a division by zero only shows when the rule is run
        // on a count.
        const auto rule = PluralRule::compile(c.expression, c.forms);
        ASSERT_TRUE(rule);
        EXPECT_EQ(forms_for(*rule, c.counts), c.expected);
    }
}

TEST(PluralRule, AnyStringOfItsSignsCompilesOrNotAndAlwaysGivesAFormInRange) {
    // Strings drawn from the expression's own signs, from a fixed seed: most are malformed, some
    // divide by zero or wrap; none may crash, and every rule that compiles answers within its forms.
    const std::string signs = "n0123456789!*/%+-<>=&|?:()  ";
    uint64_t state = 0x5eed;
    const auto next = [&state] {
        // A linear congruential generator on wrapping 64-bit arithmetic. Its low bits repeat after
        // short periods, so the shift keeps only the top 31.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<size_t>(state >> 33);
    };
    int compiled = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string expression;
        // Lengths run from 1 to 40, and the number of forms below from 1 to 6.
        const size_t length = 1 + next() % 40;
        for (size_t k = 0; k < length; ++k) expression += signs[next() % signs.size()];
        const int forms = 1 + static_cast<int>(next() % 6);
        const auto rule = PluralRule::compile(expression, forms);
        // Being refused is a fine outcome for a random string; only rules that compile have an
        // answer to check.
        if (!rule) continue;
        ++compiled;
        for (int64_t n : {0, 1, 2, 7, 11, 100, 1000000}) {
            const int form = rule->index(n);
            // Asserting rather than expecting stops at the first bad form and shows the expression
            // that gave it.
            ASSERT_GE(form, 0) << expression;
            ASSERT_LT(form, forms) << expression;
        }
    }
    EXPECT_GT(compiled, 100) << "the strings reach the evaluator, not only the parser";
}

TEST(MoCatalog, AMalformedPluralRuleFallsBackToOneIsSingular) {
    // The plural expression lacks its closing parenthesis. The catalog is still accepted and its
    // rule becomes n != 1, so count 1 takes "x", count 2 takes "y", and the third form "z" goes
    // unused.
    const auto catalog =
        MoCatalog::parse(mo_bytes({{"", "Plural-Forms: nplurals=3; plural=(n%10==1 ? 0 : 2;\n"},
                                   {std::string("a\0b", 3), std::string("x\0y\0z", 5)}}));
    ASSERT_TRUE(catalog);
    EXPECT_EQ(*catalog->find_plural("a", "b", 1), "x");
    EXPECT_EQ(*catalog->find_plural("a", "b", 2), "y");
}

TEST(MoCatalog, ARuleOfThreeFormsChoosesAmongThem) {
    // The key joins just the two source forms while the translation holds three, so the number of
    // forms comes from the header and not from the key. The s suffix keeps the text after each
    // NUL.
    const auto catalog = MoCatalog::parse(
        mo_bytes({{"",
                   "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
                   "n%100>=20) ? 1 : 2);\n"},
                  {"kot\0koty"s, "kot\0koty\0kotów"s}}));
    ASSERT_TRUE(catalog);
    EXPECT_EQ(*catalog->find_plural("kot", "koty", 1), "kot");
    EXPECT_EQ(*catalog->find_plural("kot", "koty", 3), "koty");
    EXPECT_EQ(*catalog->find_plural("kot", "koty", 5), "kotów");
    // 22 % 10 is 2 and 22 % 100 is 22, so it takes form 1 like 3 does, while 5 takes form 2.
    EXPECT_EQ(*catalog->find_plural("kot", "koty", 22), "koty");
}

TEST(MoCatalog, TellsTextsApartByTheirContext) {
    // A context stands before the source text, parted from it by byte 4, and in a plural entry it
    // precedes the singular only. "room" needs the octal \004: a hex escape takes every hex digit
    // that follows, so \x04 would swallow the "Ba" of "Banho".
    const auto catalog = MoCatalog::parse(mo_bytes({
        {"", MO_HEADER_EN},
        {"Banho", "Bath"},
        {std::string("room\004Banho"), "Bathroom"},
        {"girl\x04{1} está limpinha", "{1} is clean, she is"},
        {"girl\x04uma estrela\0{1} estrelas"s, "she has one star\0she has {1} stars"s},
    }));
    ASSERT_TRUE(catalog);
    EXPECT_EQ(*catalog->find("Banho"), "Bath");
    EXPECT_EQ(*catalog->find_in_context("room", "Banho"), "Bathroom");
    EXPECT_EQ(catalog->find_in_context("action", "Banho"), nullptr) << "another context is another text";
    // Entries are stored under their joined key, so a plain find that is given the whole key
    // reaches one too.
    EXPECT_NE(catalog->find("room\004Banho"), nullptr) << "the key is the file's own";
    EXPECT_EQ(*catalog->find_in_context("girl", "{1} está limpinha"), "{1} is clean, she is");
    EXPECT_EQ(catalog->find("{1} está limpinha"), nullptr) << "no text without its context";
    EXPECT_EQ(*catalog->find_plural_in_context("girl", "uma estrela", "{1} estrelas", 1), "she has one star");
    EXPECT_EQ(*catalog->find_plural_in_context("girl", "uma estrela", "{1} estrelas", 4),
              "she has {1} stars");
    // The texts exist under "girl" only, and an unknown context gives null rather than another
    // context's translation.
    EXPECT_EQ(catalog->find_plural_in_context("boy", "uma estrela", "{1} estrelas", 4), nullptr);
}

}  // namespace
