// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading the record. A save writes a temporary sibling and makes it durable, keeps the
// previous good file as a backup (itself written beside it and renamed into place), and only then
// renames the new file into place, so an interrupted save never destroys the last good state.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/files/private_files.hpp"
#include "game/pet/pet_state.hpp"
#include "game/pet/save_text.hpp"

using nlohmann::json;

namespace {

const char* const WRITE_FAILED = tr_noop("Não foi possível salvar neste computador.");
const char* const RENAME_FAILED = tr_noop("Não foi possível concluir o salvamento.");

// A save is about a kilobyte; a file over 1 MiB is none of ours and is refused unread, so that the
// backup is used instead (a deliberate limit, not a fault).
constexpr size_t FILE_LIMIT = size_t{1} << 20;

// The whole file as bytes, or nothing when it cannot be read. Only a regular file of at most
// FILE_LIMIT bytes, named by the path itself and not through a link, is read: a pipe would wait
// forever for a writer, a device such as /dev/zero never ends, and a link planted in a folder
// others can write would have the save copy whatever it points at into the backup.
std::optional<std::string> read_text(const std::string& path) {
    return engine::read_regular_file(path, FILE_LIMIT);
}

// Writes `text` to `path` as a new file (whatever had the name is not written through) and makes
// it reach the disk before returning.
bool write_durably(const std::string& path, std::string_view text) {
    return engine::write_new_file(path, text, /*durable=*/true);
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
        if (!directory.empty()) engine::make_private_folder(directory);

        // A temporary file that is not wholly on disk must never replace the last good save.
        if (!write_durably(tmp_path, text)) {
            ::unlink(tmp_path.c_str());
            save_warning = WRITE_FAILED;
            return false;
        }

        // The backup keeps the previous file only while it is a readable object. One that cannot
        // be written (a disk with room for the new save but not for the backup) leaves the old
        // backup whole and does not fail the save, by design: the new state still reaches the main
        // file, and every file left behind reads; a backup is never left half written.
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

bool ZuliPetState::load_game() {
    if (!save_enabled || !usable(save_path)) return false;
    for (const std::string& path : {save_path, save_path + ".bak"}) {
        auto data = read_json(path);
        if (!data || !data->is_object() || !accepted_version(*data)) continue;
        try {
            apply_data(*data);
        } catch (...) {
            // Reading rules do not throw; should memory run out, the game goes on with what it has.
        }
        return true;
    }
    return false;
}
