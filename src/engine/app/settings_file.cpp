#include "engine/app/settings_file.hpp"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "engine/app/window_settings.hpp"

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> read_settings_text(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const std::uintmax_t bytes = fs::file_size(file, ec);
    if (ec || bytes > MAX_SETTINGS_FILE_BYTES) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    text.resize(static_cast<size_t>(bytes));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.gcount() != static_cast<std::streamsize>(text.size())) return std::nullopt;
    return text;
}

bool replace_settings_text(const fs::path& file, const std::string& text) {
    if (file.empty()) return false;
    // Named for this process, so two copies of the game never write into the same temporary file.
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
