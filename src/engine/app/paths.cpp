#include "engine/app/paths.hpp"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The folder `cmake --install` puts the assets in, under <prefix>/share.
constexpr std::string_view INSTALLED_FOLDER_NAME = "casa-da-zuli";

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

fs::path find_resource_dir(const fs::path& executable_dir, const fs::path& working_dir) {
    if (!executable_dir.empty()) {
        if (has_assets(executable_dir)) return executable_dir;
        // An install keeps the executable in <prefix>/bin and its files in <prefix>/share/<name>; this
        // comes before the walk up, which could reach the assets of a tree the prefix sits in.
        const fs::path installed =
            (executable_dir / ".." / "share" / INSTALLED_FOLDER_NAME).lexically_normal();
        if (has_assets(installed)) return installed;
    }
    for (const fs::path& start : {executable_dir, working_dir}) {
        if (start.empty()) continue;
        if (auto found = search_upwards(start)) return *found;
    }
    return executable_dir.empty() ? working_dir : executable_dir;
}

fs::path resource_dir() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return find_resource_dir(executable_dir(), ec ? fs::path() : cwd);
}

std::optional<fs::path> xdg_data_dir(const char* xdg_data_home, const char* home) {
    // Empty or relative values are to be ignored, as if unset.
    if (xdg_data_home && *xdg_data_home && fs::path(xdg_data_home).is_absolute()) {
        return fs::path(xdg_data_home) / DATA_FOLDER_NAME;
    }
    if (home && *home && fs::path(home).is_absolute()) {
        return fs::path(home) / ".local" / "share" / DATA_FOLDER_NAME;
    }
    return std::nullopt;
}

fs::path data_dir() {
    std::optional<fs::path> dir;
#if defined(__linux__)
    dir = xdg_data_dir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#endif
    if (!dir) {
        // SDL knows each platform's place for it and makes the folder itself.
        char* pref = SDL_GetPrefPath(nullptr, std::string(DATA_FOLDER_NAME).c_str());
        if (!pref) return {};
        dir = fs::path(pref);
        SDL_free(pref);
    }
    std::error_code ec;
    fs::create_directories(*dir, ec);
    if (!fs::is_directory(*dir, ec)) return {};
    return *dir;
}

}  // namespace engine
