// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which language the user's environment asks for, read as GNU gettext reads it for messages: the
// locale is the first set one of LC_ALL, LC_MESSAGES and LANG; LANGUAGE, a list separated by colons,
// comes before it unless that locale is "C" or "POSIX", which ask for the program's own texts.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using EnvironmentReader = std::function<const char*(const char*)>;

// The languages asked for, most wanted first, each as language or language_TERRITORY ("pt_BR",
// "es"), without encoding or modifier. Empty when the locale is C or nothing is set.
std::vector<std::string> requested_languages(const EnvironmentReader& getenv);

// The first of `requested` that `offered` has: the same tag, else one of the same language (so
// "en_GB" finds "en" and "pt_PT" finds "pt_BR"). Nothing when none is offered.
std::optional<std::string> pick_language(const std::vector<std::string>& requested,
                                         const std::vector<std::string>& offered);

// A locale variable longer than this is no locale anyone set on purpose.
inline constexpr size_t MAX_LOCALE_VALUE_BYTES = 1024;

// The locale variables (LANGUAGE, LANG and every LC_*) whose values are not well-formed UTF-8 or
// are absurdly long. Libraries the program uses (the icons' renderer among them) abort on such a
// value, so the program treats it as unset.
std::vector<const char*> unsound_locale_variables(const EnvironmentReader& getenv);

// Removes those variables from this process's environment. Called first thing in main, before any
// library reads the locale and before any other thread runs.
void unset_unsound_locale_variables();

}  // namespace engine
