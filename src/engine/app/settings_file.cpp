// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/settings_file.hpp"

#include <unistd.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/app/window_settings.hpp"
#include "engine/files/private_files.hpp"

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> read_settings_text(const fs::path& file) {
    return read_regular_file(file, MAX_SETTINGS_FILE_BYTES);
}

bool replace_settings_text(const fs::path& file, const std::string& text) {
    if (file.empty()) return false;
    // Named for this process, so two copies of the game never write into the same temporary file,
    // and made new each time, so a link planted at the name is not written through.
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid());
    if (!write_new_file(temporary, text, /*durable=*/false)) return false;
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool update_settings_text(const fs::path& file, const std::function<std::string(std::string_view)>& change) {
    if (file.empty()) return false;
    return replace_settings_text(file, change(read_settings_text(file).value_or("")));
}

nlohmann::json settings_object(std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    return doc.is_object() ? doc : nlohmann::json::object();
}

std::string settings_text(const nlohmann::json& document) {
    return document.dump(2) + "\n";
}

}  // namespace engine
