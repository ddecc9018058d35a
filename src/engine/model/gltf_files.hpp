// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files a glTF model may read besides itself: only those its buffers name, inside the model's
// own folder, each a regular file no larger than the buffer says. Anything else (a pipe that would
// block start-up for ever, a `../` path or a link leading out of the folder, a device, a file
// larger than declared, an image, which the game never decodes) is refused with a reason.
#include <tiny_gltf.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine::gltf {

// The largest model file and the largest buffer a model may declare: the kitten is half a megabyte.
inline constexpr size_t MODEL_FILE_LIMIT = size_t{64} << 20;

// The JSON text of a model file's bytes: the first chunk of a binary .glb, the whole of a .gltf;
// empty when a .glb has no such chunk.
std::string_view model_json(std::string_view bytes);

class ModelFiles {
  public:
    // For a model in `folder` whose JSON text is `document` (what its buffers declare is read from it).
    ModelFiles(const std::filesystem::path& folder, std::string_view document);
    ModelFiles(const ModelFiles&) = delete;
    ModelFiles& operator=(const ModelFiles&) = delete;

    // The glTF library's file access, through this object, which must outlive the loading.
    tinygltf::FsCallbacks callbacks();
    // The folder as the library is to be given it, the base of every file it asks for.
    const std::string& base() const { return base_; }

  private:
    static bool exists(const std::string& path, void* self);
    static std::string expand(const std::string& path, void* self);
    static bool read(std::vector<unsigned char>* out, std::string* error, const std::string& path,
                     void* self);
    static bool write(std::string* error, const std::string& path, const std::vector<unsigned char>& bytes,
                      void* self);
    // The file `path` names inside the folder, when it is one of the buffers; empty otherwise,
    // with `why` saying so.
    std::filesystem::path inside(const std::string& path, size_t& declared, std::string& why) const;

    std::string base_;
    std::filesystem::path folder_;            // as the file system has it, links resolved
    std::map<std::string, size_t> declared_;  // buffer file name (decoded) → its declared length
};

}  // namespace engine::gltf
