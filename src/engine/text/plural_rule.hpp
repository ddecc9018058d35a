// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which plural form a count takes, as a catalog's "Plural-Forms" header says in gettext's little C
// expression ("nplurals=3; plural=n%10==1 && n%100!=11 ? 0 : ...;"), so a new language needs only
// its catalog. The expression is compiled once into a short list of steps and run on a stack of
// its own: a hostile header can neither recurse deeply, nor divide by zero, nor run anything else;
// one that does not compile is no rule, and the catalog keeps gettext's default.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class PluralRule {
  public:
    // Longer expressions, deeper nesting or more forms than any language uses are refused.
    static constexpr size_t MAX_EXPRESSION_BYTES = 1024;
    static constexpr int MAX_NESTING = 64;
    static constexpr int MAX_FORMS = 16;

    // The rule `expression` states for `forms` forms; nothing when it is not a well-formed
    // expression of `n`, integers and the operators ! * / % + - < <= > >= == != && || ?: and
    // parentheses, or `forms` is not 1..MAX_FORMS.
    static std::optional<PluralRule> compile(std::string_view expression, int forms);
    // "n != 1" in two forms: English, Spanish, and gettext's rule for a catalog that states none.
    static PluralRule one_is_singular();
    // "n > 1" in two forms: Brazilian Portuguese, French.
    static PluralRule zero_one_singular();

    int forms() const { return forms_; }
    // The form for `n`, always within 0..forms()-1: a value outside that range means the first form
    // (as gettext does), and a count for which the expression divides by zero takes the form
    // "n != 1" gives it.
    int index(int64_t n) const;

  private:
    enum class Op : uint8_t {
        Count,
        Number,
        Not,
        Multiply,
        Divide,
        Remainder,
        Add,
        Subtract,
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        Equal,
        NotEqual,
        Truth,       // 0 stays 0, anything else becomes 1
        JumpIfZero,  // takes the top value off; jumps when it is 0
        Jump,
    };
    struct Step {
        Op op;
        uint64_t value = 0;  // Number's value, a jump's target
    };
    struct Compiler;

    // The expression's value for `n`; nothing when it divides by zero.
    std::optional<uint64_t> run(uint64_t n) const;

    std::vector<Step> steps_;
    int forms_ = 2;
};

// The rule a catalog's header states, nothing when it states none or one that does not compile.
std::optional<PluralRule> parse_plural_forms(std::string_view header);

}  // namespace engine
