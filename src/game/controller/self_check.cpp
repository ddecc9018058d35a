// The unattended runs the command line asks for. (Filled in with the self-checks.)
#include "engine/app/platform.hpp"
#include "game/controller/zuli_main.hpp"

void ZuliMain::start_self_check(const std::string&) { platform->quit(0); }
