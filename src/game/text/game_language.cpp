// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/text/game_language.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/app/language_settings.hpp"

namespace zuli_text {

namespace fs = std::filesystem;

std::vector<Language> installed_languages(const fs::path& resource_dir) {
    std::vector<Language> found;
    for (const fs::path& dir : locale_dirs(resource_dir)) {
        std::error_code ec;
        // With the error code, a folder that does not exist yields no entries instead of throwing,
        // so either locale folder may be absent.
        for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
            const std::string code = entry.path().filename().string();
            // The first folder with a sound catalog for a code wins, the same order speak()
            // searches in. The source language is skipped because it is added by hand below.
            if (code == SOURCE_LANGUAGE ||
                std::any_of(found.begin(), found.end(), [&](const Language& l) { return l.code == code; }))
                continue;
            const fs::path file = engine::catalog_path(dir, code, DOMAIN);
            if (!fs::is_regular_file(file, ec)) continue;
            const auto catalog = engine::MoCatalog::read(file);
            // An unreadable catalog is not recorded, so the same code can still be found in the
            // next folder.
            if (!catalog) continue;
            const std::string* name = catalog->find_in_context(OWN_NAME_CONTEXT, SOURCE_LANGUAGE_NAME);
            found.push_back({code, name ? *name : code});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Language& a, const Language& b) { return a.code < b.code; });
    // Inserted only after the sort; put in earlier, "pt_BR" would land behind "en" and "es".
    found.insert(found.begin(), {std::string(SOURCE_LANGUAGE), std::string(SOURCE_LANGUAGE_NAME)});
    return found;
}

std::vector<std::string> language_settings(const std::vector<Language>& languages) {
    std::vector<std::string> out{std::string(engine::AUTOMATIC_LANGUAGE)};
    for (const Language& language : languages) out.push_back(language.code);
    return out;
}

// With "en" and "es" installed the round is auto, pt_BR, en, es, then auto again. The list is
// never empty, since "auto" is always in it, so front() is sound.
std::string next_language_choice(std::string_view setting, const std::vector<Language>& languages) {
    const std::vector<std::string> settings = language_settings(languages);
    const auto at = std::find(settings.begin(), settings.end(), setting);
    if (at == settings.end() || at + 1 == settings.end()) return settings.front();
    return *(at + 1);
}

std::string language_choice_name(std::string_view setting, const std::vector<Language>& languages) {
    for (const Language& language : languages)
        if (language.code == setting) return language.name;
    // Reached for "auto" and for a setting whose language is not in the list.
    return engine::tr("Automático");
}

std::string read_choice(const fs::path& file, const std::vector<Language>& languages) {
    const std::vector<std::string> settings = language_settings(languages);
    // These views point into `settings`, which must stay alive and unchanged until the read below
    // is done.
    const std::vector<std::string_view> offered(settings.begin(), settings.end());
    return engine::read_language_setting(file, offered);
}

std::string language_for(std::string_view setting, const std::vector<Language>& languages,
                         const engine::EnvironmentReader& getenv) {
    std::vector<std::string> codes;
    for (const Language& language : languages) codes.push_back(language.code);
    // A chosen language is settled before the environment is looked at. "auto" is not among the
    // codes, so it falls through to the desktop's wishes.
    if (std::find(codes.begin(), codes.end(), setting) != codes.end()) return std::string(setting);
    return engine::pick_language(engine::requested_languages(getenv), codes)
        .value_or(std::string(SOURCE_LANGUAGE));
}

std::vector<fs::path> locale_dirs(const fs::path& resource_dir) {
    // Normalising is purely textual: /usr/share/casa-da-zuli/../locale becomes /usr/share/locale
    // without looking at the disk.
    return {resource_dir / "locale", (resource_dir / ".." / "locale").lexically_normal()};
}

// The returned code is the language really in use, which can differ from the one asked for, so
// callers should go by the result.
std::string speak(std::string_view language, const fs::path& resource_dir) {
    if (language != SOURCE_LANGUAGE) {
        for (const fs::path& dir : locale_dirs(resource_dir)) {
            auto catalog = engine::MoCatalog::read(engine::catalog_path(dir, language, DOMAIN));
            if (!catalog) continue;
            engine::use_catalog(std::move(catalog));
            return std::string(language);
        }
    }
    // Dropping the catalog matters when another language was spoken before: without this its texts
    // would stay on.
    engine::use_catalog(std::nullopt);
    return std::string(SOURCE_LANGUAGE);
}

const char* process_environment(const char* name) {
    // Null for a variable that is not set; the text belongs to the environment and must not be
    // freed.
    return std::getenv(name);
}

}  // namespace zuli_text
