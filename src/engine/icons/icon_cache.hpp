// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SVG icons by id, from `<assets>/<id>.svg`: each file is read and parsed once, and each
// (id, pixel size) is rasterised once by librsvg and then served from memory, so asking for the
// same icon on every frame is a map look-up. An icon that is missing or broken shows a placeholder.
#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/canvas/canvas_list.hpp"

namespace engine {

class IconCache {
  public:
    explicit IconCache(std::filesystem::path assets_dir);
    ~IconCache();
    IconCache(const IconCache&) = delete;
    IconCache& operator=(const IconCache&) = delete;

    // The icon's own width and height (its aspect is what matters); 1 × 1 for a placeholder.
    glm::vec2 natural_size(std::string_view id);
    // The icon rasterised to exactly `pixels` (premultiplied RGBA).
    const CanvasImage& raster(std::string_view id, glm::ivec2 pixels);
    bool available(std::string_view id);

    // Called once a frame: rasters not drawn for a long while (sizes from before a resize) go.
    void end_frame();

    size_t file_reads() const { return file_reads_; }
    size_t rasterisations() const { return rasterisations_; }
    const std::filesystem::path& assets_dir() const { return assets_dir_; }

  private:
    struct Source;
    struct Raster {
        std::unique_ptr<CanvasImage> image;
        uint64_t last_frame = 0;
    };

    Source& source(std::string_view id);
    // The icon drawn at exactly `pixels`: each platform's own way of drawing its icons.
    std::unique_ptr<CanvasImage> rasterise(Source& source, glm::ivec2 pixels);

    std::filesystem::path assets_dir_;
    std::unordered_map<std::string, std::unique_ptr<Source>> sources_;
    std::map<std::tuple<std::string, int, int>, Raster, std::less<>> rasters_;
    size_t file_reads_ = 0;
    size_t rasterisations_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
