// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/mode.hpp"

#include <ostream>

// Maps each mode to its fixed text, which streaming a mode writes too. The texts stand apart from
// the enumerators' names: Pairs gives "memory". The switch has no default, so a compiler can warn
// of a new mode left out.
std::string_view mode_text(Mode mode) {
    switch (mode) {
        case Mode::Home:
            return "home";
        case Mode::Welcome:
            return "welcome";
        case Mode::Menu:
            return "menu";
        case Mode::Hide:
            return "hide";
        case Mode::Bubbles:
            return "bubbles";
        case Mode::Pairs:
            return "memory";
        case Mode::Celebration:
            return "celebration";
        case Mode::Album:
            return "album";
        case Mode::Wardrobe:
            return "wardrobe";
        case Mode::Help:
            return "help";
        case Mode::Pause:
            return "pause";
        case Mode::Naming:
            return "naming";
    }
    return "";  // not a mode
}

// A value outside the enum writes nothing.
std::ostream& operator<<(std::ostream& out, Mode mode) {
    return out << mode_text(mode);
}
