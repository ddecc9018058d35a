#pragma once
// The languages the game speaks: Brazilian Portuguese, its own, in which every text is written, and
// those with a catalog beside the game. The player's desktop decides unless a grown-up chose one.
#include <array>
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
// The game's own language first; the others have a catalog.
inline constexpr std::array<std::string_view, 3> LANGUAGES{"pt_BR", "en", "es"};

// What the parents' corner offers, in order: follow the desktop, or one language by its own name.
struct LanguageChoice {
    std::string_view setting;
    std::string_view name;  // shown as written, except "Automático", which is translated
};
inline constexpr std::array<LanguageChoice, 4> LANGUAGE_CHOICES{{
    {"auto", engine::tr_noop("Automático")},
    {"pt_BR", "Português"},
    {"en", "English"},
    {"es", "Español"},
}};
// The settings the game accepts: "auto" and each language.
std::vector<std::string_view> language_settings();
// The choice after `setting` in LANGUAGE_CHOICES, round again after the last (the first for one not offered).
std::string_view next_language_choice(std::string_view setting);
// What the parents' corner shows for `setting`: "Automático" in the language spoken, a language by its
// own name.
std::string language_choice_name(std::string_view setting);

// The grown-up's choice kept in the settings file `file`: a LANGUAGE_CHOICES setting, "auto" when none.
std::string read_choice(const std::filesystem::path& file);

// The language a setting means: one of LANGUAGES as such, and for "auto" (or anything else) the first
// one the environment asks for that the game speaks, Portuguese when it asks for none of them.
std::string language_for(std::string_view setting, const engine::EnvironmentReader& getenv);

// Where catalogs are looked for, for a game whose files are in `resource_dir`: beside the built game
// (<build>/locale) and, installed, in <prefix>/share/locale.
std::vector<std::filesystem::path> locale_dirs(const std::filesystem::path& resource_dir);

// Makes `language` the one the texts are shown in and returns it; Portuguese when it is the source or
// its catalog is not found or not sound.
std::string speak(std::string_view language, const std::filesystem::path& resource_dir);

// The process's own environment, for language_for.
const char* process_environment(const char* name);

}  // namespace zuli_text
