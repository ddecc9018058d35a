// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/photo_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <stb/stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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

// A descriptor closed when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

constexpr int FOLDER_FLAGS = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// `folder` and the one holding it, opened without following a link at either (someone who may
// write in a shared pictures folder could otherwise choose where the photos land). With `make`,
// either is made when missing, and the ones above the pictures folder as usual.
int open_photo_folder(const fs::path& folder, bool make, std::string& error) {
    const fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
    const std::string leaf = folder.filename().string();
    if (leaf.empty() || leaf == "." || leaf == "..") {
        error = "no folder for photos at " + folder.string();
        return -1;
    }
    if (make) {
        std::error_code ec;
        if (!parent.parent_path().empty()) fs::create_directories(parent.parent_path(), ec);
        ::mkdir(parent.c_str(), 0755);
    }
    const Fd holder(::open(parent.c_str(), FOLDER_FLAGS));
    if (holder.fd < 0) {
        error = "no folder for photos at " + parent.string() + " (" + std::strerror(errno) + ")";
        return -1;
    }
    if (make) ::mkdirat(holder.fd, leaf.c_str(), 0755);
    const int fd = ::openat(holder.fd, leaf.c_str(), FOLDER_FLAGS);
    if (fd < 0) error = "no folder for photos at " + folder.string() + " (" + std::strerror(errno) + ")";
    return fd;
}

// The hidden name a photo has while it is written: `.unfinished-<process>-<n>.part`. Nobody's
// photo viewer shows it, and a kill leaves nothing else behind.
constexpr std::string_view UNFINISHED_PREFIX = ".unfinished-";
constexpr std::string_view UNFINISHED_SUFFIX = ".part";

std::string unfinished_name(int n) {
    return std::string(UNFINISHED_PREFIX) + std::to_string(::getpid()) + "-" + std::to_string(n) +
           std::string(UNFINISHED_SUFFIX);
}

// The process that wrote an unfinished photo's name, or 0 when the name is not one.
pid_t writer_of(std::string_view name) {
    if (name.substr(0, UNFINISHED_PREFIX.size()) != UNFINISHED_PREFIX) return 0;
    if (name.size() < UNFINISHED_SUFFIX.size() ||
        name.substr(name.size() - UNFINISHED_SUFFIX.size()) != UNFINISHED_SUFFIX)
        return 0;
    long pid = 0;
    size_t i = UNFINISHED_PREFIX.size();
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < (1L << 30); ++i)
        pid = pid * 10 + (name[i] - '0');
    return i < name.size() && name[i] == '-' ? static_cast<pid_t>(pid) : 0;
}

// Gives the written file its final name only where that name is free; false with `taken` when it
// is not. renameat2 does it in one step; where the file system lacks it, a link and an unlink.
bool claim_name(int dir, const std::string& from, const std::string& to, bool& taken) {
    taken = false;
#ifdef RENAME_NOREPLACE  // not in every C library (the browser's has no renameat2)
    if (::renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        taken = errno == EEXIST;
        return false;
    }
#endif
    if (::linkat(dir, from.c_str(), dir, to.c_str(), 0) == 0) {
        ::unlinkat(dir, from.c_str(), 0);
        return true;
    }
    if (errno != EMLINK && errno != EPERM && errno != ENOSYS && errno != ENOTSUP) {
        taken = errno == EEXIST;
        return false;
    }
    // A file system with no second names at all (the browser's): the name is looked at, then taken.
    // Only this game writes its photos there, one at a time, so nothing comes between the two.
    struct stat there {};
    if (::fstatat(dir, to.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) {
        taken = true;
        return false;
    }
    return ::renameat(dir, from.c_str(), dir, to.c_str()) == 0;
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
    const Fd dir(open_photo_folder(folder, /*make=*/true, result.error));
    if (dir.fd < 0) return result;

    // Written whole under a hidden name first, so the family never finds half a photo.
    std::string unfinished;
    int file = -1;
    for (int n = 1; file < 0 && n <= MAX_SAME_SECOND; ++n) {
        unfinished = unfinished_name(n);
        file =
            ::openat(dir.fd, unfinished.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file < 0 && errno != EEXIST) break;
    }
    if (file < 0) {
        result.error = "cannot create a photo in " + folder.string() + ": " + std::strerror(errno);
        return result;
    }
    const bool written = write_all(file, png) && ::fsync(file) == 0;
    const int write_error = errno;
    const bool closed = ::close(file) == 0;
    if (!written || !closed) {
        result.error = "cannot write a photo in " + folder.string() + ": " + std::strerror(write_error);
        ::unlinkat(dir.fd, unfinished.c_str(), 0);
        return result;
    }
    for (int n = 1; n <= MAX_SAME_SECOND; ++n) {
        const std::string final_name = photo_file_name(name, when, n);
        bool taken = false;
        // A photo, or anything at all, already under a name is never touched.
        if (claim_name(dir.fd, unfinished, final_name, taken)) {
            ::fsync(dir.fd);
            result.ok = true;
            result.file = folder / final_name;
            return result;
        }
        if (!taken) {
            result.error = "cannot name " + (folder / final_name).string() + ": " + std::strerror(errno);
            ::unlinkat(dir.fd, unfinished.c_str(), 0);
            return result;
        }
    }
    ::unlinkat(dir.fd, unfinished.c_str(), 0);
    result.error = "too many photos in one second";
    return result;
}

int remove_unfinished_photos(const fs::path& folder) {
    std::string error;
    const int dir = open_photo_folder(folder, /*make=*/false, error);
    if (dir < 0) return 0;
    DIR* listing = ::fdopendir(dir);  // owns `dir` from here
    if (!listing) {
        ::close(dir);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t writer = writer_of(entry->d_name);
        if (writer <= 0) continue;
        // Another copy of the game may be writing its photo right now; one that has ended is done.
        if (writer != ::getpid() && (::kill(writer, 0) == 0 || errno != ESRCH)) continue;
        if (::unlinkat(::dirfd(listing), entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(listing);
    return removed;
}

std::vector<PhotoFile> list_photo_files(const fs::path& folder) {
    std::vector<PhotoFile> files;
    std::string error;
    const int dir = open_photo_folder(folder, /*make=*/false, error);
    if (dir < 0) return files;
    DIR* listing = ::fdopendir(dir);  // owns `dir` from here
    if (!listing) {
        ::close(dir);
        return files;
    }
    while (const dirent* entry = ::readdir(listing)) {
        struct stat st {};
        if (::fstatat(::dirfd(listing), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        files.push_back({entry->d_name, std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec,
                         static_cast<std::uint64_t>(st.st_size)});
    }
    ::closedir(listing);
    return files;
}

std::optional<std::string> read_photo_file(const fs::path& folder, const std::string& name,
                                           std::uint64_t max_bytes) {
    std::string error;
    const Fd dir(open_photo_folder(folder, /*make=*/false, error));
    if (dir.fd < 0 || name.find('/') != std::string::npos) return std::nullopt;
    const Fd file(::openat(dir.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) > max_bytes)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;  // shorter than it said: changed under us
        done += static_cast<size_t>(n);
    }
    return bytes;
}

}  // namespace engine
