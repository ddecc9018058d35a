// SPDX-License-Identifier: GPL-3.0-or-later
// Documents nested deeper than the bound lose the member that holds the deep part, and only that;
// nothing deep is ever built, however deep the text goes.
#include "engine/files/shallow_json.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::parse_shallow_json;
using nlohmann::json;

// `levels` arrays one inside the other, the innermost holding `inner`.
std::string nested(int levels, const std::string& inner = "0") {
    // nested(2) gives [[0]]; the inner text itself adds no level unless it holds brackets.
    return std::string(static_cast<size_t>(levels), '[') + inner +
           std::string(static_cast<size_t>(levels), ']');
}

// `levels` objects one inside the other: {"k": {"k": ... {} ...}}.
std::string nested_objects(int levels) {
    std::string text;
    // Starts at 1 because the innermost {} is a level too: nested_objects(3) gives {"k": {"k":
    // {}}}.
    for (int i = 1; i < levels; ++i) text += R"({"k": )";
    text += "{}";
    return text + std::string(static_cast<size_t>(levels - 1), '}');
}

// How many levels of arrays and objects `value` holds, counted without recursion.
int depth_of(const json& value) {
    int deepest = 0;
    std::vector<std::pair<const json*, int>> todo{{&value, 0}};
    while (!todo.empty()) {
        // Copied out, not bound by reference, because the next line removes the entry.
        const auto [v, d] = todo.back();
        todo.pop_back();
        if (!v->is_structured()) continue;
        // d counts the containers around v, and v adds one more: a plain number has depth 0, []
        // has 1 and [1, [2]] has 2.
        deepest = std::max(deepest, d + 1);
        for (const json& child : *v) todo.emplace_back(&child, d + 1);
    }
    return deepest;
}

// The cut is made at the outermost container's member: when the deep part sits under "d" inside
// "c", all of "c" goes.
TEST(ShallowJson, DropsOnlyTheMemberThatNestsTooDeep) {
    constexpr int MAX = engine::MAX_JSON_DEPTH;
    struct Case {
        const char* what;
        std::string text;
        json expected;
        bool cut;
    };
    // The enclosing object counts as a level, so MAX - 1 arrays inside it just fit and MAX do not.
    // The text that is not JSON is 100000 opening brackets with none closed, since substr keeps
    // the first half of the nesting.
    const Case cases[] = {
        {"a flat object", R"({"a": 1, "b": [2, {"c": 3}]})", json::parse(R"({"a": 1, "b": [2, {"c": 3}]})"),
         false},
        {"at the bound exactly", R"({"a": )" + nested(MAX - 1) + R"(, "b": 2})",
         json::parse(R"({"a": )" + nested(MAX - 1) + R"(, "b": 2})"), false},
        {"one level past it", R"({"a": )" + nested(MAX) + R"(, "b": 2})", json::parse(R"({"b": 2})"), true},
        {"objects nested past it", R"({"volume": 40, "x": )" + nested_objects(100) + "}",
         json::parse(R"({"volume": 40})"), true},
        {"thirty thousand levels between two members",
         R"({"volume": 40, "junk": )" + nested(30000) + R"(, "language": "en"})",
         json::parse(R"({"volume": 40, "language": "en"})"), true},
        {"several deep members and a shallow one after each",
         R"({"a": )" + nested(100) + R"(, "b": 1, "c": {"d": )" + nested(100) + R"(}, "e": [1]})",
         json::parse(R"({"b": 1, "e": [1]})"), true},
        {"a deep element of a top-level array", "[1, " + nested(100) + ", 3]", json::parse("[1, 3]"), true},
        {"a deep top-level array", nested(5000), json::array(), true},
        {"not JSON at all", "{\"a\": " + nested(100000).substr(0, 100000), json::value_t::discarded, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::ShallowJson parsed = parse_shallow_json(c.text);
        // Text that cannot be parsed gives a discarded value, which is tested for directly, not
        // compared. Its cut flag and depth are not looked at.
        if (c.expected.is_discarded()) {
            EXPECT_TRUE(parsed.value.is_discarded());
            continue;
        }
        EXPECT_EQ(parsed.value, c.expected);
        EXPECT_EQ(parsed.cut, c.cut);
        // Holds whatever was dropped: what remains is itself within the bound.
        EXPECT_LE(depth_of(parsed.value), MAX);
    }
}

TEST(ShallowJson, ABoundOfItsOwn) {
    // With a bound of 2 the outer object uses one level. "b" adds one and stays; "a" and "c" each
    // add two, making three, and are dropped.
    const engine::ShallowJson parsed = parse_shallow_json(R"({"a": [[1]], "b": [2], "c": {"d": {}}})", 2);
    EXPECT_EQ(parsed.value, json::parse(R"({"b": [2]})"));
    EXPECT_TRUE(parsed.cut);
}

}  // namespace
