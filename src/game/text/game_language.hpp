// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The languages the game speaks: Brazilian Portuguese, its own, in which every text is written, and
// each language whose catalog is installed beside the game; a catalog names its own language. The
// player's desktop decides unless a grown-up chose one.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/locale_language.hpp"
#include "engine/text/translation.hpp"

namespace zuli_text {

// The catalogs' name: <locale folder>/<language>/LC_MESSAGES/casa-da-zuli.mo.
inline constexpr std::string_view DOMAIN = "casa-da-zuli";
inline constexpr std::string_view SOURCE_LANGUAGE = "pt_BR";

// Marks the text a catalog names its language by, with its context, for the extraction.
constexpr std::string_view own_name_noop(std::string_view /*context*/, std::string_view source) {
    return source;
}
inline constexpr std::string_view OWN_NAME_CONTEXT = "this catalog's language, in its own words";
inline constexpr std::string_view SOURCE_LANGUAGE_NAME =
    // TRANSLATORS: not "Portuguese" in your language, but the name of your language in your
    // language ("English", "Español"): the parents' corner offers it by that name.
    own_name_noop("this catalog's language, in its own words", "Português");

struct Language {
    std::string code;  // the catalog's folder: "pt_BR", "en", "es"
    std::string name;  // in its own words
};
// Portuguese first, then each language with a sound catalog in one of the locale folders, by code; a
// catalog that gives no name for its language is named by its code.
std::vector<Language> installed_languages(const std::filesystem::path& resource_dir);

// The settings the game accepts, in the order the parents' corner offers them: "auto" (follow the
// desktop), then each language.
std::vector<std::string> language_settings(const std::vector<Language>& languages);
// The setting after `setting`, round again after the last (the first for one not offered).
std::string next_language_choice(std::string_view setting, const std::vector<Language>& languages);
// What the parents' corner shows for `setting`: "Automático" in the language spoken, a language by
// its own name.
std::string language_choice_name(std::string_view setting, const std::vector<Language>& languages);

// The grown-up's choice kept in the settings file `file`: one of language_settings, "auto" when none.
std::string read_choice(const std::filesystem::path& file, const std::vector<Language>& languages);

// The language a setting means: one of `languages` as such, and for "auto" (or anything else) the
// first one the environment asks for that the game speaks, Portuguese when it asks for none of them.
std::string language_for(std::string_view setting, const std::vector<Language>& languages,
                         const engine::EnvironmentReader& getenv);

// Where catalogs are looked for, for a game whose files are in `resource_dir`: beside the built game
// (<build>/locale) and, installed, in <prefix>/share/locale.
std::vector<std::filesystem::path> locale_dirs(const std::filesystem::path& resource_dir);

// Makes `language` the one the texts are shown in and returns it; Portuguese when it is the source or
// its catalog is not found or not sound.
std::string speak(std::string_view language, const std::filesystem::path& resource_dir);

// The process's own environment, for language_for.
const char* process_environment(const char* name);

}  // namespace zuli_text
