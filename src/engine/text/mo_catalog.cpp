// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/mo_catalog.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/text/utf8.hpp"

namespace engine {

namespace {

constexpr uint32_t MAGIC = 0x950412de;
constexpr uint32_t MAGIC_SWAPPED = 0xde120495;
// The game's catalogs are a few kilobytes; anything near this is not one of them.
constexpr uintmax_t MAX_CATALOG_BYTES = 8u << 20;

uint32_t swapped(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

// Reads the file's 32-bit words in the byte order its magic number shows.
struct Words {
    std::string_view bytes;
    bool swap = false;
    std::optional<uint32_t> at(uint64_t offset) const {
        if (offset + 4 > bytes.size()) return std::nullopt;
        uint32_t v;
        std::memcpy(&v, bytes.data() + offset, 4);
        return swap ? swapped(v) : v;
    }
    // The text a table entry at `entry` points to: a length, then an offset; it must lie in the file.
    std::optional<std::string_view> text(uint64_t entry) const {
        const auto length = at(entry), offset = at(entry + 4);
        if (!length || !offset || uint64_t{*offset} + *length > bytes.size()) return std::nullopt;
        return bytes.substr(*offset, *length);
    }
};

std::vector<std::string> split_at_nul(std::string_view text) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (true) {
        const size_t nul = text.find('\0', at);
        parts.emplace_back(
            text.substr(at, nul == std::string_view::npos ? std::string_view::npos : nul - at));
        if (nul == std::string_view::npos) return parts;
        at = nul + 1;
    }
}

// A header's character set is UTF-8 or not said; any other would show as broken letters.
bool utf8_header(std::string_view header) {
    const size_t at = header.find("charset=");
    if (at == std::string_view::npos) return true;
    std::string_view charset = header.substr(at + 8);
    charset = charset.substr(0, charset.find_first_of(" ;\n"));
    std::string lower;
    for (char c : charset) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower == "utf-8" || lower == "utf8";
}

// A translation that is not UTF-8 would show as boxes, and one many times longer than its source
// would cover the screen: neither is a translation, and the source text is shown instead.
bool sound_translation(std::string_view source, const std::vector<std::string>& forms) {
    if (!valid_utf8(source)) return false;
    size_t longest_source = 0;
    for (const std::string& part : split_at_nul(source))
        longest_source = std::max(longest_source, part.size());
    const size_t limit = longest_source * MoCatalog::MAX_GROWTH + MoCatalog::GROWTH_MARGIN_BYTES;
    return std::all_of(forms.begin(), forms.end(),
                       [&](const std::string& form) { return form.size() <= limit && valid_utf8(form); });
}

}  // namespace

std::optional<MoCatalog> MoCatalog::parse(std::string_view bytes) {
    Words words{bytes};
    const auto magic = words.at(0);
    if (!magic || (*magic != MAGIC && *magic != MAGIC_SWAPPED)) return std::nullopt;
    words.swap = *magic == MAGIC_SWAPPED;
    const auto revision = words.at(4), count = words.at(8), sources = words.at(12),
               translations = words.at(16);
    if (!revision || !count || !sources || !translations) return std::nullopt;
    if ((*revision >> 16) > 1) return std::nullopt;  // a later major revision could mean anything
    // Each table has `count` entries of two words; both must end inside the file.
    const uint64_t table_bytes = uint64_t{*count} * 8;
    if (uint64_t{*sources} + table_bytes > bytes.size() ||
        uint64_t{*translations} + table_bytes > bytes.size())
        return std::nullopt;

    MoCatalog catalog;
    catalog.entries_.reserve(*count);
    for (uint64_t i = 0; i < *count; ++i) {
        const auto source = words.text(*sources + i * 8);
        const auto translation = words.text(*translations + i * 8);
        if (!source || !translation) return std::nullopt;
        if (source->empty()) {
            if (!utf8_header(*translation)) return std::nullopt;
            if (auto rule = parse_plural_forms(*translation)) catalog.rule_ = *rule;
            continue;
        }
        std::vector<std::string> forms = split_at_nul(*translation);
        if (!sound_translation(*source, forms)) continue;
        catalog.entries_.push_back({std::string(*source), std::move(forms)});
    }
    for (size_t i = 0; i < catalog.entries_.size(); ++i)
        catalog.index_.emplace(catalog.entries_[i].source, i);
    return catalog;
}

std::optional<MoCatalog> MoCatalog::read(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > MAX_CATALOG_BYTES) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
    return parse(bytes);
}

const std::string* MoCatalog::find(std::string_view source) const {
    const auto it = index_.find(source);
    if (it == index_.end()) return nullptr;
    const Entry& entry = entries_[it->second];
    return entry.forms.empty() || entry.forms[0].empty() ? nullptr : &entry.forms[0];
}

const std::string* MoCatalog::find_plural(std::string_view singular, std::string_view plural,
                                          int64_t n) const {
    std::string key(singular);
    key += '\0';
    key += plural;
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    const Entry& entry = entries_[it->second];
    const size_t form = static_cast<size_t>(rule_.index(n));
    return form < entry.forms.size() && !entry.forms[form].empty() ? &entry.forms[form] : nullptr;
}

std::string MoCatalog::context_key(std::string_view context, std::string_view source) {
    std::string key(context);
    key += '\x04';
    key += source;
    return key;
}

const std::string* MoCatalog::find_in_context(std::string_view context, std::string_view source) const {
    return find(context_key(context, source));
}

const std::string* MoCatalog::find_plural_in_context(std::string_view context, std::string_view singular,
                                                     std::string_view plural, int64_t n) const {
    return find_plural(context_key(context, singular), plural, n);
}

}  // namespace engine
