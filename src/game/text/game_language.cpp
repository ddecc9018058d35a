#include "game/text/game_language.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/app/language_settings.hpp"

namespace zuli_text {

std::vector<std::string_view> language_settings() {
    std::vector<std::string_view> out;
    for (const LanguageChoice& choice : LANGUAGE_CHOICES) out.push_back(choice.setting);
    return out;
}

std::string_view next_language_choice(std::string_view setting) {
    for (size_t i = 0; i < LANGUAGE_CHOICES.size(); ++i)
        if (LANGUAGE_CHOICES[i].setting == setting)
            return LANGUAGE_CHOICES[(i + 1) % LANGUAGE_CHOICES.size()].setting;
    return LANGUAGE_CHOICES[0].setting;
}

std::string language_choice_name(std::string_view setting) {
    for (const LanguageChoice& choice : LANGUAGE_CHOICES)
        if (choice.setting == setting)
            return choice.setting == engine::AUTOMATIC_LANGUAGE ? engine::tr(choice.name)
                                                                : std::string(choice.name);
    return engine::tr(LANGUAGE_CHOICES[0].name);
}

std::string read_choice(const std::filesystem::path& file) {
    const std::vector<std::string_view> offered = language_settings();
    return engine::read_language_setting(file, offered);
}

std::string language_for(std::string_view setting, const engine::EnvironmentReader& getenv) {
    if (std::find(LANGUAGES.begin(), LANGUAGES.end(), setting) != LANGUAGES.end())
        return std::string(setting);
    const std::vector<std::string> offered(LANGUAGES.begin(), LANGUAGES.end());
    return engine::pick_language(engine::requested_languages(getenv), offered)
        .value_or(std::string(SOURCE_LANGUAGE));
}

std::vector<std::filesystem::path> locale_dirs(const std::filesystem::path& resource_dir) {
    return {resource_dir / "locale", (resource_dir / ".." / "locale").lexically_normal()};
}

std::string speak(std::string_view language, const std::filesystem::path& resource_dir) {
    if (language != SOURCE_LANGUAGE) {
        for (const std::filesystem::path& dir : locale_dirs(resource_dir)) {
            auto catalog = engine::MoCatalog::read(engine::catalog_path(dir, language, DOMAIN));
            if (!catalog) continue;
            engine::use_catalog(std::move(catalog));
            return std::string(language);
        }
    }
    engine::use_catalog(std::nullopt);
    return std::string(SOURCE_LANGUAGE);
}

const char* process_environment(const char* name) {
    return std::getenv(name);
}

}  // namespace zuli_text
