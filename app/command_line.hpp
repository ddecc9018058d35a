// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's switches, looked at before any window opens: the ones that answer and end
// (--help, --version) do so here, a mistyped one ends with a message, the rest go to the game.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// `args` are the user's arguments, without the program's name. Nothing when the game should start;
// otherwise the status to end the program with, after writing the answer to `out` or the complaint
// and the usage to `err`.
std::optional<int> handle_command_line(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err);

// The usage text --help prints.
std::string command_line_usage();
