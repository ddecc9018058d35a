// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/paths.hpp"

#include <SDL.h>

#if defined(__linux__)
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <system_error>

#include "engine/files/private_files.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool absolute(const char* dir) {
    return dir && *dir && fs::path(dir).is_absolute();
}

bool has_assets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "assets", ec);
}

// The folder itself or the nearest ancestor that holds `assets/`.
std::optional<fs::path> search_upwards(fs::path dir) {
    while (!dir.empty()) {
        if (has_assets(dir)) return dir;
        fs::path parent = dir.parent_path();
        if (parent == dir) break;
        dir = parent;
    }
    return std::nullopt;
}

fs::path executable_dir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    fs::path dir(base);
    SDL_free(base);
    return dir;
}

}  // namespace

fs::path find_resource_dir(const fs::path& executable_dir, const fs::path& working_dir,
                           std::string_view installed_folder) {
    if (!executable_dir.empty()) {
        if (has_assets(executable_dir)) return executable_dir;
        // An install keeps the executable in <prefix>/bin and its files in <prefix>/share/<name>; this
        // comes before the walk up, which could reach the assets of a tree the prefix sits in.
        if (!installed_folder.empty()) {
            const fs::path installed =
                (executable_dir / ".." / "share" / installed_folder).lexically_normal();
            if (has_assets(installed)) return installed;
        }
    }
    for (const fs::path& start : {executable_dir, working_dir}) {
        if (start.empty()) continue;
        if (auto found = search_upwards(start)) return *found;
    }
    return executable_dir.empty() ? working_dir : executable_dir;
}

fs::path resource_dir(std::string_view installed_folder) {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return find_resource_dir(executable_dir(), ec ? fs::path() : cwd, installed_folder);
}

namespace {

// An XDG base folder: the variable when it is absolute (empty or relative values are to be ignored,
// as if unset), else its default under the home.
std::optional<fs::path> xdg_dir(const char* variable, const char* home, const fs::path& under_home,
                                std::string_view folder_name) {
    if (absolute(variable)) return fs::path(variable) / folder_name;
    if (absolute(home)) return fs::path(home) / under_home / folder_name;
    return std::nullopt;
}

#if defined(__linux__)
const char* home_dir() {
    const char* home = std::getenv("HOME");
    if (absolute(home)) return home;
    // Started without a home in the environment (a service, a bare shell): the account knows it.
    const passwd* user = ::getpwuid(::getuid());
    return user ? user->pw_dir : nullptr;
}
#endif

// Anything relative would follow wherever the program happened to be started; and the folder is
// private to the player: others on the computer have no business reading or changing it.
fs::path made_private(const std::optional<fs::path>& dir) {
    if (!dir || !dir->is_absolute()) return {};
    if (!make_private_folder(*dir)) return {};
    return *dir;
}

}  // namespace

std::optional<fs::path> xdg_data_dir(const char* xdg_data_home, const char* home,
                                     std::string_view folder_name) {
    return xdg_dir(xdg_data_home, home, fs::path(".local") / "share", folder_name);
}

std::optional<fs::path> xdg_cache_dir(const char* xdg_cache_home, const char* home,
                                      std::string_view folder_name) {
    return xdg_dir(xdg_cache_home, home, ".cache", folder_name);
}

fs::path data_dir(std::string_view folder_name) {
#if defined(__linux__)
    return made_private(xdg_data_dir(std::getenv("XDG_DATA_HOME"), home_dir(), folder_name));
#else
    // SDL knows each platform's place for it and makes the folder itself.
    std::optional<fs::path> dir;
    if (char* pref = SDL_GetPrefPath(nullptr, std::string(folder_name).c_str())) {
        dir = fs::path(pref);
        SDL_free(pref);
    }
    return made_private(dir);
#endif
}

fs::path cache_dir(std::string_view folder_name) {
#if defined(__linux__)
    return made_private(xdg_cache_dir(std::getenv("XDG_CACHE_HOME"), home_dir(), folder_name));
#else
    const fs::path data = data_dir(folder_name);
    return data.empty() ? fs::path() : made_private(data / "cache");
#endif
}

}  // namespace engine
