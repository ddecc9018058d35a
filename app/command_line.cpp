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

struct Switch {
    std::string_view name;
    std::string_view help;
};

// The self-check switches are carried out by the game itself once it runs.
constexpr Switch SWITCHES[] = {
    {"--smoke-test", engine::tr_noop("verifica o jogo e sai")},
    {"--ui-test", engine::tr_noop("verifica a interface e sai")},
    {"--screenshots", engine::tr_noop("fotografa as telas e sai")},
    {"--version", engine::tr_noop("mostra a versão e sai")},
    {"--help", engine::tr_noop("mostra esta ajuda e sai")},
};

bool known(std::string_view arg) {
    return std::any_of(std::begin(SWITCHES), std::end(SWITCHES),
                       [&](const Switch& s) { return s.name == arg; });
}

}  // namespace

std::string command_line_usage() {
    std::string text = engine::tr("Uso: casa-da-zuli [opção]\n\nSem opções, abre o jogo.\n\n");
    for (const Switch& s : SWITCHES) {
        std::string line = "  " + std::string(s.name);
        line.resize(18, ' ');
        text += line + engine::tr(s.help) + "\n";
    }
    return text;
}

std::optional<int> handle_command_line(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err) {
    // A mistake anywhere wins over everything else, so a typo never starts the game or goes unseen.
    for (const std::string& arg : args) {
        if (!known(arg)) {
            err << engine::format_text(engine::tr("casa-da-zuli: opção desconhecida: {1}"), arg) << "\n\n"
                << command_line_usage();
            return 2;
        }
    }
    const auto given = [&](std::string_view name) {
        return std::find(args.begin(), args.end(), name) != args.end();
    };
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
