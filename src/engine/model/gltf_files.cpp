// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/gltf_files.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/files/private_files.hpp"

namespace engine::gltf {

namespace fs = std::filesystem;

namespace {

// The value 0 to 15 of a hex digit in either case, or -1 for any other character, which decoded()
// takes to mean that a '%' is not an escape.
int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A URI's file name as the glTF library decodes it before asking for the file.
std::string decoded(std::string_view uri) {
    // The result is the key under which declared_ keeps a buffer, so it must match the library's
    // own decoding letter for letter, or inside() would refuse a file the model does name.
    std::string name;
    for (size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] == '+') {
            name += ' ';
        } else if (uri[i] == '%' && i + 2 < uri.size() && hex(uri[i + 1]) >= 0 && hex(uri[i + 2]) >= 0) {
            // "%20" gives 2 * 16 + 0 = 32, a space. A '%' without two hex digits after it, as in
            // "50%" or "%zz", stays as it is.
            name += static_cast<char>(hex(uri[i + 1]) * 16 + hex(uri[i + 2]));
            i += 2;
        } else {
            name += uri[i];
        }
    }
    return name;
}

// The caller must make sure that four bytes lie at `at`. Each goes through unsigned char so that
// one above 0x7F is not sign-extended over the others: 20 01 00 00 gives 0x120, or 288.
uint32_t little_endian(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// Whether `path` lies within `folder` (both without links, `..` or `.`).
bool within(const fs::path& path, const fs::path& folder) {
    // Compares whole path parts, not characters, so /models/cat2 is not taken to lie in
    // /models/cat. The folder itself does not count as within: at least one part must be left
    // over.
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (f->empty())
            break;  // a folder given with a trailing separator
        else if (p == path.end() || *p != *f)
            return false;
    return p != path.end();
}

}  // namespace

std::string_view model_json(std::string_view bytes) {
    if (bytes.substr(0, 4) != "glTF") return bytes;
    // A .glb: a 12-byte header, then the JSON chunk's length and type.
    if (bytes.size() < 20 || little_endian(bytes, 16) != 0x4E4F534Au) return {};
    const size_t length = little_endian(bytes, 12);
    // The length comes from the file, so it is compared with what is left after the first 20
    // bytes, which the check above proved to be there. In a 100-byte file a length of 80 fits and
    // 81 gives an empty view. The result points into `bytes` and lives no longer than they do.
    return length <= bytes.size() - 20 ? bytes.substr(20, length) : std::string_view{};
}

ModelFiles::ModelFiles(const fs::path& folder, std::string_view document)
    : base_(folder.empty() ? std::string(".") : folder.string()) {
    std::error_code ec;
    folder_ = fs::canonical(base_, ec);
    // An empty folder_ marks a folder that could not be resolved; inside() then refuses every
    // file.
    if (ec) folder_.clear();
    // With exceptions turned off, broken JSON gives a value that is not an object. declared_ then
    // stays empty, so no file can be read.
    const nlohmann::json doc = nlohmann::json::parse(document.begin(), document.end(), nullptr, false);
    const auto buffers = doc.is_object() ? doc.find("buffers") : doc.end();
    if (!doc.is_object() || buffers == doc.end() || !buffers->is_array()) return;
    for (const nlohmann::json& buffer : *buffers) {
        if (!buffer.is_object()) continue;
        const auto uri = buffer.find("uri"), length = buffer.find("byteLength");
        // A buffer without a URI, such as the one held in a .glb itself, needs no file. A negative
        // or fractional length is not an unsigned number, so that buffer is left out too.
        if (uri == buffer.end() || !uri->is_string() || length == buffer.end() ||
            !length->is_number_unsigned())
            continue;
        const std::string name = decoded(uri->get_ref<const std::string&>());
        const uint64_t bytes = length->get<uint64_t>();
        // Two buffers may name the same file. The larger length is kept, so 100 and 400 allow 400
        // bytes, whichever comes first.
        size_t& kept = declared_[name];
        kept = std::max(kept, static_cast<size_t>(std::min<uint64_t>(bytes, SIZE_MAX)));
    }
}

tinygltf::FsCallbacks ModelFiles::callbacks() {
    return {&ModelFiles::exists, &ModelFiles::expand, &ModelFiles::read, &ModelFiles::write, this};
}

// Tests the name as text first and touches the file system only for a declared name. `why` is set
// exactly when the returned path is empty, which read() relies on.
fs::path ModelFiles::inside(const std::string& path, size_t& declared, std::string& why) const {
    // The library asks for the folder joined with the decoded URI, or for "." joined with it.
    const std::string prefix = base_.back() == '/' ? base_ : base_ + "/";
    if (path.compare(0, prefix.size(), prefix) != 0) {
        why = "not in the model's folder";
        return {};
    }
    const std::string name = path.substr(prefix.size());
    const auto found = declared_.find(name);
    if (found == declared_.end()) {
        why = "not one of the model's buffers";
        return {};
    }
    declared = found->second;
    const fs::path relative(name);
    // An absolute name would replace folder_ altogether when joined with it by `/`, so it is
    // refused before the join.
    if (relative.empty() || relative.is_absolute() ||
        std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; })) {
        why = "not in the model's folder";
        return {};
    }
    std::error_code ec;
    // Links are resolved before the test, so a link inside the folder that points elsewhere is
    // seen by where it leads. The weak form also accepts a file that does not exist, which then
    // fails on reading.
    const fs::path resolved = fs::weakly_canonical(folder_ / relative, ec);
    if (folder_.empty() || ec || !within(resolved, folder_)) {
        why = "leads out of the model's folder";
        return {};
    }
    return resolved;
}

bool ModelFiles::exists(const std::string& path, void*) {
    // Every name is taken as found, so that reading it says why it is refused; the library's own
    // check opens the file, which blocks for ever on a pipe.
    return !path.empty();
}

// Must leave the path as it is, since inside() compares its start with base_ character by
// character.
std::string ModelFiles::expand(const std::string& path, void*) {
    return path;
}

bool ModelFiles::read(std::vector<unsigned char>* out, std::string* error, const std::string& path,
                      void* self) {
    const auto& files = *static_cast<const ModelFiles*>(self);
    std::string why;
    size_t declared = 0;
    const fs::path file = files.inside(path, declared, why);
    if (!file.empty() && declared > MODEL_FILE_LIMIT) why = "declared larger than a model may be";
    if (why.empty()) {
        // The declared length is the most that may be read, so the file cannot grow past what the
        // model said of it.
        if (const auto bytes = read_regular_file(file, declared)) {
            out->assign(bytes->begin(), bytes->end());
            return true;
        }
        why = "not a regular file of at most the buffer's declared length";
    }
    if (error) *error = why;
    return false;
}

bool ModelFiles::write(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    if (error) *error = "models are never written";
    return false;
}

}  // namespace engine::gltf
