// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/settings_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/app/window_settings.hpp"
#include "engine/files/private_files.hpp"
#include "engine/files/shallow_json.hpp"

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
    // A member nested absurdly deep is someone else's and is dropped; the game's own stay.
    ShallowJson doc = parse_shallow_json(text);
    return doc.value.is_object() ? std::move(doc.value) : nlohmann::json::object();
}

std::string settings_text(const nlohmann::json& document) {
    const auto text_of = [](const nlohmann::json& value) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::string text = text_of(document) + "\n";
    if (text.size() <= MAX_SETTINGS_FILE_BYTES || !document.is_object()) return text;
    // Too large to be read back, which would lose every setting: the largest members go first,
    // and those are never the game's own few small ones.
    std::vector<std::pair<size_t, std::string>> sizes;
    for (const auto& [key, value] : document.items()) sizes.emplace_back(text_of(value).size(), key);
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    nlohmann::json kept = document;
    for (const auto& [size, key] : sizes) {
        kept.erase(key);
        text = text_of(kept) + "\n";
        if (text.size() <= MAX_SETTINGS_FILE_BYTES) break;
    }
    return text;
}

}  // namespace engine
