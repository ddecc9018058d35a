// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/plural_rule.hpp"

#include <string>

namespace engine {

// A recursive-descent reader of the expression in C's order of operators, writing the steps as it
// goes. Every way down the grammar passes `nest`, which counts and bounds how deep it is.
struct PluralRule::Compiler {
    std::string_view text;
    size_t at = 0;
    int depth = 0;
    // Once set it stays set: the operator loops stop, and compile() throws away whatever steps
    // were written.
    bool failed = false;
    std::vector<Step> steps;

    void skip_blanks() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
            ++at;
    }
    // Takes `token` when it comes next (and, for one-character operators, is not the start of a
    // longer one such as "<=" or "==").
    bool take(std::string_view token, std::string_view unless_followed_by = {}) {
        skip_blanks();
        // Near the end of the text substr yields a shorter piece, which cannot equal the token, so
        // no separate length check is needed.
        if (text.substr(at, token.size()) != token) return false;
        const size_t after = at + token.size();
        if (after < text.size() && unless_followed_by.find(text[after]) != std::string_view::npos)
            return false;
        at = after;
        return true;
    }
    size_t emit(Op op, uint64_t value = 0) {
        steps.push_back({op, value});
        return steps.size() - 1;
    }
    // Fills in a jump emitted earlier, whose target was not yet known, so that it leads to the
    // next step to be written.
    void land(size_t jump) { steps[jump].value = steps.size(); }

    bool nest() {
        // A failed call leaves depth raised, which does no harm because the failure is final.
        if (++depth > MAX_NESTING) failed = true;
        return !failed;
    }

    // Lays out the condition, a jump to the else branch, the first branch, a jump to the end, then
    // the else branch. "n ? 1 : 0" becomes 0 Count, 1 JumpIfZero to 4, 2 Number 1, 3 Jump to 5, 4
    // Number 0. The else branch is itself a conditional, so chains of "?:" group to the right, as
    // in C.
    void conditional() {
        if (!nest()) return;
        logical_or();
        if (!failed && take("?")) {
            const size_t to_else = emit(Op::JumpIfZero);
            conditional();
            const size_t to_end = emit(Op::Jump);
            if (!take(":")) failed = true;
            land(to_else);
            conditional();
            land(to_end);
        }
        --depth;
    }
    // a || b: 1 when a holds, else whether b does; b is not run once a holds.
    void logical_or() {
        logical_and();
        while (!failed && take("||")) {
            // The jump pops a, so both paths leave exactly one value: the 1 pushed next, or the
            // truth of b.
            const size_t to_b = emit(Op::JumpIfZero);
            emit(Op::Number, 1);
            const size_t to_end = emit(Op::Jump);
            land(to_b);
            logical_and();
            emit(Op::Truth);
            land(to_end);
        }
    }
    void logical_and() {
        equality();
        while (!failed && take("&&")) {
            const size_t to_false = emit(Op::JumpIfZero);
            equality();
            emit(Op::Truth);
            const size_t to_end = emit(Op::Jump);
            land(to_false);
            // Stands in for the a that the jump popped; b was skipped, so without this the stack
            // would be one value short.
            emit(Op::Number, 0);
            land(to_end);
        }
    }
    void equality() {
        relation();
        while (!failed) {
            if (take("==")) {
                relation();
                // Written after both operands, so run() finds them on the stack, the right one on
                // top.
                emit(Op::Equal);
            } else if (take("!=")) {
                relation();
                emit(Op::NotEqual);
            } else {
                return;
            }
        }
    }
    void relation() {
        sum();
        while (!failed) {
            Op op;
            // The two-character operators are tried first; otherwise "<" would match the start of
            // "<=" and leave a stray "=".
            if (take("<="))
                op = Op::LessEqual;
            else if (take(">="))
                op = Op::GreaterEqual;
            else if (take("<"))
                op = Op::Less;
            else if (take(">"))
                op = Op::Greater;
            else
                return;
            sum();
            emit(op);
        }
    }
    void sum() {
        product();
        while (!failed) {
            Op op;
            if (take("+"))
                op = Op::Add;
            else if (take("-"))
                op = Op::Subtract;
            else
                return;
            product();
            // Emitting inside the loop makes equal operators group to the left: 10 - 3 - 2
            // subtracts 3 before 2 is read, giving 5 and not 9.
            emit(op);
        }
    }
    void product() {
        unary();
        while (!failed) {
            Op op;
            if (take("*"))
                op = Op::Multiply;
            else if (take("/"))
                op = Op::Divide;
            else if (take("%"))
                op = Op::Remainder;
            else
                return;
            unary();
            emit(op);
        }
    }
    void unary() {
        // Counted here as well as in conditional(), so a run of "!" is bounded too; each pair of
        // parentheses costs two levels.
        if (!nest()) return;
        // The exclusion keeps "!=" from being read as a negation.
        if (take("!", "=")) {
            unary();
            emit(Op::Not);
        } else {
            primary();
        }
        --depth;
    }
    void primary() {
        skip_blanks();
        if (take("(")) {
            // Parentheses start again at the loosest operator, so anything may stand inside them.
            conditional();
            if (!failed && !take(")")) failed = true;
            return;
        }
        if (at < text.size() && text[at] == 'n') {
            ++at;
            emit(Op::Count);
            return;
        }
        // An integer of at most 18 digits, so it cannot overflow.
        const size_t start = at;
        uint64_t value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 18)
            value = value * 10 + static_cast<uint64_t>(text[at++] - '0');
        // Fails when there is no digit at all, or when a 19th follows the 18 that were read.
        if (at == start || (at < text.size() && text[at] >= '0' && text[at] <= '9')) {
            failed = true;
            return;
        }
        emit(Op::Number, value);
    }
};

std::optional<PluralRule> PluralRule::compile(std::string_view expression, int forms) {
    if (forms < 1 || forms > MAX_FORMS || expression.size() > MAX_EXPRESSION_BYTES) return std::nullopt;
    Compiler compiler;
    compiler.text = expression;
    compiler.conditional();
    compiler.skip_blanks();
    // Text left over means the expression was only partly understood: "n 1" stops after n and is
    // refused.
    if (compiler.failed || compiler.at != expression.size()) return std::nullopt;
    PluralRule rule;
    rule.steps_ = std::move(compiler.steps);
    rule.forms_ = forms;
    return rule;
}

PluralRule PluralRule::one_is_singular() {
    // Dereferenced unchecked, so the literal and its form count must remain something compile()
    // accepts.
    return *compile("n != 1", 2);
}

PluralRule PluralRule::zero_one_singular() {
    return *compile("n > 1", 2);
}

// Runs the steps on a stack of values. The compiler lands each jump beyond the jump itself, so
// `at` only moves forward and the loop ends.
std::optional<uint64_t> PluralRule::run(uint64_t n) const {
    // Unsigned arithmetic, as gettext's: wrapping is defined, never undefined behaviour.
    std::vector<uint64_t> stack;
    // A step pushes at most one value, so the stack never outgrows this.
    stack.reserve(steps_.size());
    size_t at = 0;
    while (at < steps_.size()) {
        const Step& step = steps_[at++];
        switch (step.op) {
            case Op::Count:
                stack.push_back(n);
                continue;
            case Op::Number:
                stack.push_back(step.value);
                continue;
            case Op::Jump:
                // Targets are absolute step numbers, replacing the increment already made; one
                // equal to the step count ends the run.
                at = step.value;
                continue;
            default:
                break;
        }
        if (stack.empty()) return std::nullopt;
        const uint64_t b = stack.back();
        if (step.op == Op::Not || step.op == Op::Truth) {
            stack.back() = step.op == Op::Not ? b == 0 : b != 0;
            continue;
        }
        stack.pop_back();
        if (step.op == Op::JumpIfZero) {
            if (b == 0) at = step.value;
            continue;
        }
        if (stack.empty()) return std::nullopt;
        // The result overwrites the left operand in place, so two values become one.
        uint64_t& a = stack.back();
        switch (step.op) {
            case Op::Multiply:
                a *= b;
                break;
            case Op::Divide:
                // Unsigned division by zero is undefined in C++, so the run gives no value and
                // index() falls back.
                if (b == 0) return std::nullopt;
                a /= b;
                break;
            case Op::Remainder:
                if (b == 0) return std::nullopt;
                a %= b;
                break;
            case Op::Add:
                a += b;
                break;
            case Op::Subtract:
                a -= b;
                break;
            case Op::Less:
                a = a < b;
                break;
            case Op::LessEqual:
                a = a <= b;
                break;
            case Op::Greater:
                a = a > b;
                break;
            case Op::GreaterEqual:
                a = a >= b;
                break;
            case Op::Equal:
                a = a == b;
                break;
            case Op::NotEqual:
                a = a != b;
                break;
            default:
                return std::nullopt;
        }
    }
    if (stack.size() != 1) return std::nullopt;
    return stack.back();
}

int PluralRule::index(int64_t n) const {
    // A negative count wraps to a huge one: -1 becomes 2^64 - 1, for which "n > 1" holds.
    const std::optional<uint64_t> value = run(static_cast<uint64_t>(n));
    // When the rule yields no value, one takes form 0 and other counts form 1.
    const uint64_t form = value ? *value : uint64_t{n != 1};
    // Keeps the result below the declared number of forms: a rule with 2 forms that computes 3
    // gives form 0.
    return form < static_cast<uint64_t>(forms_) ? static_cast<int>(form) : 0;
}

namespace {

// The header's value of `key` ("Plural-Forms:"), up to the end of its line.
std::optional<std::string_view> header_field(std::string_view header, std::string_view key) {
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find('\n', at);
        if (end == std::string_view::npos) end = header.size();
        std::string_view line = header.substr(at, end - at);
        // The key must open the line exactly, case included; the same words further along do not
        // match.
        if (line.substr(0, key.size()) == key) return line.substr(key.size());
        at = end + 1;
    }
    return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    // Text made only of blanks must stop here, since substr would throw on npos.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The value of "name=value" in `part`, nothing when `part` is not that assignment.
std::optional<std::string_view> assignment(std::string_view part, std::string_view name) {
    part = trimmed(part);
    if (part.substr(0, name.size()) != name) return std::nullopt;
    part = trimmed(part.substr(name.size()));
    // Rejects longer names that merely begin with `name`: for "plural", the text "plurals=2"
    // leaves "s=2", which has no "=" in front.
    if (part.empty() || part.front() != '=') return std::nullopt;
    return trimmed(part.substr(1));
}

}  // namespace

// From " nplurals=2; plural=n != 1;" the count is "2" and the expression "n != 1"; the "=" inside
// the expression survives because only the one right after the name is removed.
std::optional<PluralRule> parse_plural_forms(std::string_view header) {
    const auto field = header_field(header, "Plural-Forms:");
    if (!field) return std::nullopt;
    // "nplurals=N; plural=EXPRESSION;" with the last semicolon optional.
    const size_t first_end = field->find(';');
    if (first_end == std::string_view::npos) return std::nullopt;
    const auto count = assignment(field->substr(0, first_end), "nplurals");
    std::string_view rest = field->substr(first_end + 1);
    const size_t second_end = rest.find(';');
    if (second_end != std::string_view::npos) {
        // Only blanks may follow the second semicolon.
        if (!trimmed(rest.substr(second_end + 1)).empty()) return std::nullopt;
        rest = rest.substr(0, second_end);
    }
    const auto expression = assignment(rest, "plural");
    // Two digits at most keep the sum below from overflowing; compile() then applies the real
    // limits on the number of forms.
    if (!count || !expression || count->empty() || count->size() > 2) return std::nullopt;
    int forms = 0;
    for (char c : *count) {
        if (c < '0' || c > '9') return std::nullopt;
        forms = forms * 10 + (c - '0');
    }
    return PluralRule::compile(*expression, forms);
}

}  // namespace engine
