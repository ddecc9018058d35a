// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.hpp"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"

#ifndef ZULI_VERSION
#error "ZULI_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace {

// Checks the user's arguments against one table of switches and answers those that only print
// something. The same table decides which words are known, which of them take a value and what the
// usage text lists, so a new row reaches all three. Arguments are walked once to refuse mistakes,
// and only then searched for the switches answered here. Help texts are kept untranslated and pass
// through engine::tr when printed, so the language has to be set first.
struct Switch {
    std::string_view name;
    std::string_view help;
    std::string_view value = {};  // what follows the switch, for one that takes a value
};

// The self-check switches are carried out by the game itself once it runs, and so is the folder
// they write to.
constexpr Switch SWITCHES[] = {
    {"--smoke-test", engine::tr_noop("verifica o jogo e sai")},
    {"--ui-test", engine::tr_noop("verifica a interface e sai")},
    {"--screenshots", engine::tr_noop("fotografa as telas e sai")},
    {"--output-dir", engine::tr_noop("a pasta onde as verificações gravam seus arquivos"),
     engine::tr_noop("PASTA")},
    {"--version", engine::tr_noop("mostra a versão e sai")},
    {"--help", engine::tr_noop("mostra esta ajuda e sai")},
};

// Matches the whole word, so "--output-dir=x" is unknown. The result points into the static table
// and stays valid; nullptr means no such switch.
const Switch* find_switch(std::string_view arg) {
    const auto found = std::find_if(std::begin(SWITCHES), std::end(SWITCHES),
                                    [&](const Switch& s) { return s.name == arg; });
    return found == std::end(SWITCHES) ? nullptr : found;
}

}  // namespace

std::string command_line_usage() {
    std::string text = engine::tr("Uso: casa-da-zuli [opção]\n\nSem opções, abre o jogo.\n\n");
    std::vector<std::string> names;
    size_t width = 0;
    for (const Switch& s : SWITCHES) {
        std::string name(s.name);
        if (!s.value.empty()) name.append(" ").append(engine::tr(s.value));
        names.push_back(std::move(name));
        width = std::max(width, names.back().size());
    }
    for (size_t i = 0; i < names.size(); ++i) {
        std::string line = "  " + names[i];
        // Two spaces of indent and at least two before the help. With "--output-dir PASTA" the
        // longest at 18, every help text starts after 22 characters.
        line.resize(width + 4, ' ');
        text += line + engine::tr(SWITCHES[i].help) + "\n";
    }
    return text;
}

std::optional<int> handle_command_line(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err) {
    // A mistake anywhere wins over everything else, so a typo never starts the game or goes unseen.
    for (size_t i = 0; i < args.size(); ++i) {
        const Switch* s = find_switch(args[i]);
        if (!s) {
            err << engine::format_text(engine::tr("casa-da-zuli: opção desconhecida: {1}"), args[i]) << "\n\n"
                << command_line_usage();
            return 2;
        }
        if (s->value.empty()) continue;
        // An empty value counts as missing, as when a script passes an unset variable in quotes.
        if (i + 1 == args.size() || args[i + 1].empty()) {
            err << engine::format_text(engine::tr("casa-da-zuli: falta a pasta depois de {1}"), args[i])
                << "\n\n"
                << command_line_usage();
            return 2;
        }
        ++i;  // the folder, whatever its name
    }
    const auto given = [&](std::string_view name) {
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i] == name) return true;
            // Steps over values just as the first loop does: in "--output-dir --help" the second
            // word is a folder, so no help is printed. That loop has already made sure the value
            // exists.
            if (const Switch* s = find_switch(args[i]); s && !s->value.empty()) ++i;
        }
        return false;
    };
    // Asked before --version, so help wins when both are given, in either order.
    if (given("--help")) {
        out << command_line_usage();
        return 0;
    }
    if (given("--version")) {
        out << "Casa da Zuli " << ZULI_VERSION << "\n";
        return 0;
    }
    return std::nullopt;
}
