// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every benchmark does with its command line: --help says how to run it, and a switch it does
// not know is refused rather than ignored, since a long run with a mistyped switch measures the
// wrong thing.
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>

// The status to end with at once, or nothing when the benchmark should run. `usage` is the whole
// help text; `switches` are those it knows, `with_value` those of them followed by a value.
inline std::optional<int> answer_switches(int argc, char** argv, const char* usage,
                                          std::initializer_list<std::string_view> switches = {},
                                          std::initializer_list<std::string_view> with_value = {}) {
    const auto among = [](std::initializer_list<std::string_view> list, std::string_view arg) {
        for (std::string_view s : list)
            if (s == arg) return true;
        return false;
    };
    for (int a = 1; a < argc; ++a) {
        const std::string_view arg = argv[a];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg.empty() || arg[0] != '-') continue;  // a value of its own: a size, a file
        if (among(with_value, arg) && a + 1 < argc) {
            ++a;
            continue;
        }
        if (!among(switches, arg) || among(with_value, arg)) {
            std::fprintf(stderr, "%s: unknown switch %s\n%s", argv[0], argv[a], usage);
            return 2;
        }
    }
    return std::nullopt;
}
