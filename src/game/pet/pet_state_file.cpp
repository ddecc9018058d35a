// Saving and loading the record. A save writes a temporary sibling and makes it durable, keeps the
// previous good file as a backup (itself written beside it and renamed into place), and only then
// renames the new file into place, so an interrupted save never destroys the last good state.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "game/pet/pet_state.hpp"
#include "game/pet/save_text.hpp"

using nlohmann::json;

namespace {

const char* const WRITE_FAILED = tr_noop("Não foi possível salvar neste computador.");
const char* const RENAME_FAILED = tr_noop("Não foi possível concluir o salvamento.");

// A save is a few hundred bytes; a file far larger is none of ours and is not worth the memory.
constexpr size_t FILE_LIMIT = size_t{1} << 20;

// At most `limit` bytes to the end of `fd`, or nothing when it cannot be read or holds more.
std::optional<std::string> read_to_end(int fd, size_t limit) {
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return text;
        if (static_cast<size_t>(n) > limit - text.size()) return std::nullopt;  // grew while read
        text.append(buffer, static_cast<size_t>(n));
    }
}

// The whole file as bytes, or nothing when it cannot be read. Only a regular file of at most
// FILE_LIMIT bytes is read: a pipe would wait forever for a writer (so it is opened without
// waiting) and a device such as /dev/zero never ends.
std::optional<std::string> read_text(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= FILE_LIMIT)
        text = read_to_end(fd, FILE_LIMIT);
    ::close(fd);
    return text;
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes `text` to `path` (created or emptied) and makes it reach the disk before returning.
bool write_durably(const std::string& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, text);
    // A file that cannot be synced at all (EINVAL) still holds what was written.
    if (ok && ::fsync(fd) != 0 && errno != EINVAL) ok = false;
    if (::close(fd) != 0) ok = false;
    return ok;
}

// Puts all of `text` at `path` through the sibling `path` + ".tmp", so that whatever happens
// `path` holds either what it held before or the whole new text.
bool replace_durably(const std::string& path, std::string_view text) {
    const std::string tmp_path = path + ".tmp";
    if (write_durably(tmp_path, text) && ::rename(tmp_path.c_str(), path.c_str()) == 0) return true;
    ::unlink(tmp_path.c_str());
    return false;
}

// Makes a rename in `directory` durable; the rename has already happened, so this is best effort.
void sync_directory(const std::filesystem::path& directory) {
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Only an absolute path is a place to save: a relative one would follow wherever the game was
// started, and an empty one means the game has not said where yet.
bool usable(const std::string& save_path) {
    return std::filesystem::path(save_path).is_absolute();
}

bool accepted_version(const json& data) {
    auto it = data.find("version");
    if (it == data.end() || !it->is_number()) return false;
    double version = it->get<double>();
    return version == 1.0 || version == 2.0;
}

}  // namespace

std::optional<json> ZuliPetState::read_json(const std::string& path) {
    try {
        return parse_save_text(read_text(path).value_or(""));
    } catch (...) {
        return std::nullopt;  // out of memory on a huge file: nothing usable was read
    }
}

bool ZuliPetState::save_game() {
    if (!save_enabled) return true;
    if (!usable(save_path)) {
        save_warning = WRITE_FAILED;
        return false;
    }
    const std::string tmp_path = save_path + ".tmp";
    const std::string backup_path = save_path + ".bak";
    try {
        // Invalid UTF-8 in a name set by hand is replaced rather than refused.
        std::string text = to_data().dump(1, '\t', false, json::error_handler_t::replace) + "\n";
        std::filesystem::path directory = std::filesystem::path(save_path).parent_path();
        std::error_code ignored;
        if (!directory.empty()) std::filesystem::create_directories(directory, ignored);

        // A temporary file that is not wholly on disk must never replace the last good save.
        if (!write_durably(tmp_path, text)) {
            ::unlink(tmp_path.c_str());
            save_warning = WRITE_FAILED;
            return false;
        }

        // The backup keeps the previous file only while it is a readable object. One that cannot
        // be written leaves the old backup whole and does not fail the save: the new state still
        // reaches the main file, and every file left behind reads.
        if (auto previous = read_text(save_path)) {
            auto old_data = parse_save_text(*previous);
            if (old_data && old_data->is_object()) replace_durably(backup_path, *previous);
        }

        if (::rename(tmp_path.c_str(), save_path.c_str()) != 0) {
            save_warning = RENAME_FAILED;
            return false;
        }
        sync_directory(directory);
    } catch (...) {
        save_warning = WRITE_FAILED;
        return false;
    }
    save_warning.clear();
    return true;
}

void ZuliPetState::load_game() {
    if (!save_enabled || !usable(save_path)) return;
    for (const std::string& path : {save_path, save_path + ".bak"}) {
        auto data = read_json(path);
        if (!data || !data->is_object() || !accepted_version(*data)) continue;
        try {
            apply_data(*data);
        } catch (...) {
            // Reading rules do not throw; should memory run out, the game goes on with what it has.
        }
        return;
    }
}
