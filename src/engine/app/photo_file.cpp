// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/photo_file.hpp"

#include <fcntl.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The most photos kept within one second before giving up: a key held down, not a family.
constexpr int MAX_SAME_SECOND = 99;
// user-dirs.dirs is a few lines; anything larger is not read.
constexpr std::uintmax_t MAX_USER_DIRS_BYTES = 64 * 1024;

// The quoted value of a `XDG_PICTURES_DIR="…"` line, unescaped; nothing when the line is not one.
std::optional<std::string> quoted_value(std::string_view line) {
    const std::string_view key = "XDG_PICTURES_DIR";
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line.substr(i, key.size()) != key) return std::nullopt;
    i = line.find_first_not_of(" \t", i + key.size());
    if (i == std::string_view::npos || line[i] != '=') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string_view::npos || line[i] != '"') return std::nullopt;
    std::string value;
    for (++i; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            const size_t rest = line.find_first_not_of(" \t", i + 1);
            if (rest != std::string_view::npos && line[rest] != '#') return std::nullopt;
            return value;
        }
        if (c == '\\') {
            if (++i == line.size()) return std::nullopt;
            value += line[i];
            continue;
        }
        // No variables but a leading $HOME (handled by the caller), no commands.
        if (c == '$' || c == '`') {
            if (!(value.empty() && line.substr(i, 5) == "$HOME")) return std::nullopt;
        }
        value += c;
    }
    return std::nullopt;  // no closing quote
}

bool absolute(const char* path) {
    return path && path[0] == '/';
}

bool same_folder(const fs::path& a, const fs::path& b) {
    const auto plain = [](const fs::path& p) {
        std::string s = p.lexically_normal().string();
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    return plain(a) == plain(b);
}

}  // namespace

std::optional<fs::path> pictures_dir_from_user_dirs(std::string_view text, const fs::path& home) {
    std::optional<fs::path> found;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.find("XDG_PICTURES_DIR") == std::string_view::npos) continue;
        const std::optional<std::string> value = quoted_value(line);
        if (!value) continue;
        fs::path dir;
        if (value->rfind("$HOME", 0) == 0) {
            const std::string rest = value->substr(5);
            if (!rest.empty() && rest[0] != '/') continue;  // "$HOMEWORK" is no home
            if (!home.is_absolute()) continue;
            dir = home / fs::path(rest).relative_path();
        } else {
            dir = *value;
        }
        if (!dir.is_absolute()) continue;
        // The home folder itself means the desktop has no pictures folder; the last line counts.
        found = same_folder(dir, home) ? std::nullopt : std::optional<fs::path>(dir.lexically_normal());
    }
    return found;
}

std::optional<fs::path> pictures_dir(const char* home, const char* xdg_config_home) {
    if (!absolute(home)) return std::nullopt;
    const fs::path home_dir = home;
    const fs::path config = absolute(xdg_config_home) ? fs::path(xdg_config_home) : home_dir / ".config";
    const fs::path file = config / "user-dirs.dirs";
    std::error_code ec;
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) <= MAX_USER_DIRS_BYTES && !ec) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (auto dir = pictures_dir_from_user_dirs(text.str(), home_dir)) return dir;
    }
    return home_dir / "Pictures";
}

std::string photo_file_name(std::string_view name, const std::tm& when, int n) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", when.tm_year + 1900, when.tm_mon + 1,
                  when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    std::string file = std::string(name) + " " + stamp;
    if (n > 1) file += " (" + std::to_string(n) + ")";
    return file + ".png";
}

namespace {

void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool write_all(int fd, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

PhotoResult save_photo(const fs::path& folder, std::string_view name, const std::tm& when, int width,
                       int height, const unsigned char* rgba) {
    PhotoResult result;
    if (width <= 0 || height <= 0 || !rgba) {
        result.error = "no picture to save";
        return result;
    }
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(append_bytes, &png, width, height, 4, rgba, width * 4) || png.empty()) {
        result.error = "the picture could not be encoded";
        return result;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        result.error = "no folder for photos at " + folder.string();
        return result;
    }
    for (int n = 1; n <= MAX_SAME_SECOND; ++n) {
        const fs::path file = folder / photo_file_name(name, when, n);
        // Created here and now or not at all: a photo already there is never touched.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            result.error = "cannot create " + file.string() + ": " + std::strerror(errno);
            return result;
        }
        const bool written = write_all(fd, png);
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            result.error = "cannot write " + file.string() + ": " + std::strerror(errno);
            fs::remove(file, ec);  // a half photo is no photo
            return result;
        }
        result.ok = true;
        result.file = file;
        return result;
    }
    result.error = "too many photos in one second";
    return result;
}

}  // namespace engine
