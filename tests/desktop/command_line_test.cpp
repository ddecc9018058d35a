// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one call answered: `status` is empty when the game should start, otherwise it is the exit
// code.
struct Outcome {
    std::optional<int> status;
    std::string out, err;
};

// Each call gets fresh streams, so text from one case cannot leak into the next.
Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome o;
    o.status = handle_command_line(args, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

TEST(CommandLine, AnswersOrHandsOverToTheGame) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> status;
        bool usage_on_out, usage_on_err;
    };
    // Help wins over version in either order, and one unknown argument turns the whole line into a
    // mistake, even beside --help. Switches must match exactly, so -h, --HELP and an empty
    // argument are refused with status 2.
    const Case cases[] = {
        {{}, std::nullopt, false, false},
        {{"--smoke-test"}, std::nullopt, false, false},
        {{"--ui-test"}, std::nullopt, false, false},
        {{"--screenshots"}, std::nullopt, false, false},
        {{"--help"}, 0, true, false},
        {{"--smoke-test", "--help"}, 0, true, false},
        {{"--help", "--version"}, 0, true, false},
        {{"--version", "--help"}, 0, true, false},
        {{"--verbose"}, 2, false, true},
        {{"-h"}, 2, false, true},
        {{"save.json"}, 2, false, true},
        {{""}, 2, false, true},
        {{"--help", "--bogus"}, 2, false, true},
        {{"--smoke-test", "--bogus"}, 2, false, true},
        {{"--HELP"}, 2, false, true},
    };
    const std::string usage = command_line_usage();
    for (const Case& c : cases) {
        std::string joined;
        // The brackets make an empty argument visible as [] in a failure message, where no
        // arguments at all leave the trace blank.
        for (const auto& a : c.args) joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.out.find(usage) != std::string::npos, c.usage_on_out);
        EXPECT_EQ(o.err.find(usage) != std::string::npos, c.usage_on_err);
        // An empty status must leave both streams untouched, because the game goes on to start.
        // Otherwise the answer uses one stream: output for status 0, errors for status 2.
        if (!c.status) {
            EXPECT_EQ(o.out + o.err, "");
        } else if (*c.status == 0) {
            EXPECT_EQ(o.err, "");
        } else {
            EXPECT_EQ(o.out, "");
        }
    }
}

TEST(CommandLine, UsageNamesEverySwitchWithItsMeaning) {
    const std::string usage = command_line_usage();
    for (const char* line :
         {"--smoke-test", "verifica o jogo e sai", "--ui-test", "verifica a interface e sai", "--screenshots",
          "fotografa as telas e sai", "--version", "--help"}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
}

TEST(CommandLine, VersionIsTheProjectsOwn) {
    const Outcome o = run({"--version"});
    EXPECT_EQ(o.status, 0);
    // The literals are joined at compile time, so ZULI_VERSION must be defined as a quoted string.
    EXPECT_EQ(o.out, "Casa da Zuli " ZULI_VERSION "\n");
    EXPECT_EQ(o.err, "");
}

TEST(CommandLine, AMistakeIsNamedInOneLineBeforeTheUsage) {
    const Outcome o = run({"--smoke-test", "--fulscreen"});
    ASSERT_EQ(o.status, 2);
    // Without a line break this takes the whole text, and the exact comparison below then fails,
    // as it requires the line, a blank line and the usage, with nothing after them.
    const std::string first = o.err.substr(0, o.err.find('\n'));
    EXPECT_NE(first.find("--fulscreen"), std::string::npos) << first;
    EXPECT_EQ(o.err, first + "\n\n" + command_line_usage());
}

}  // namespace
