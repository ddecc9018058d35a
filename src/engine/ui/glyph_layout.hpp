// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the interface's text needs of a font rasteriser, and what it does the same with any of them
// (FreeType on the desktop, stb_truetype in the browser): one coverage atlas of the glyphs drawn so
// far, and the laying out of a text into placed glyphs.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/render/canvas/canvas_list.hpp"
#include "engine/ui/fonts.hpp"

namespace engine {

struct AtlasGlyph {
    glm::ivec2 bearing{0};  // left, and top above the baseline
    glm::ivec2 size{0};
    glm::vec4 texels{0.0f};  // x0, y0, x1, y1 in the atlas
    float advance = 0.0f;
    bool rendered = false;  // false: the face could not draw it, so it shows as a missing box
};

// Which face draws a character, and its glyph there; face -1: none does.
struct GlyphMapping {
    int face = -1;
    uint32_t glyph = 0;
};

// The atlas starts small (cheap to upload) and grows downwards; glyphs keep their texel places
// when it grows, so text laid out earlier stays right. Only past the largest size does it start
// over, with a new generation.
class GlyphAtlas {
  public:
    static constexpr int WIDTH = 1024;
    static constexpr int FIRST_HEIGHT = 512;
    static constexpr int MAX_HEIGHT = 8192;

    // The glyph of `face` at `size` pixels, drawn by `draw(glyph)` the first time it is asked for:
    // `draw` fills in the glyph's metrics and returns whether it could, then `fill(pixels, stride)`
    // writes its coverage into the atlas.
    template <class Draw, class Fill>
    const AtlasGlyph& glyph(uint32_t face, uint32_t glyph_index, uint32_t size, Draw&& draw, Fill&& fill) {
        const Key key{face, glyph_index, size};
        if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
        AtlasGlyph g;
        g.rendered = draw(g);
        if (g.rendered && g.size.x > 0 && g.size.y > 0) {
            if (uint8_t* at = place(g)) fill(at, WIDTH);
        }
        return glyphs_.emplace(key, g).first->second;
    }

    const CanvasImage& image() const { return image_; }
    uint64_t generation() const { return generation_; }

  private:
    struct Key {
        uint32_t face;
        uint32_t glyph;
        uint32_t size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return (static_cast<size_t>(k.face) * 0x9E3779B1u) ^ (static_cast<size_t>(k.glyph) << 12) ^
                   k.size;
        }
    };
    // Room for `g` on a shelf, its texels set; where its pixels go, or null when it cannot fit.
    uint8_t* place(AtlasGlyph& g);
    void reset();

    CanvasImage image_{CanvasImage::Format::Alpha8, {WIDTH, FIRST_HEIGHT}};
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    uint64_t generation_ = 1;
    glm::ivec2 shelf_pen_{1, 1};
    int shelf_height_ = 0;
};

// A rasteriser's faces as the layout asks for them.
class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    // The first face's ascent and line height at `size` pixels; none without a face.
    virtual std::optional<glm::vec2> line_metrics(uint32_t size) = 0;
    virtual GlyphMapping map(char32_t code_point) = 0;
    virtual const AtlasGlyph& glyph(uint32_t face, uint32_t glyph_index, uint32_t size) = 0;
    // The pen's move between two glyphs of one face, 0 where the face says nothing.
    virtual float kerning(uint32_t face, uint32_t left, uint32_t right, uint32_t size) = 0;
    virtual uint64_t generation() const = 0;
};

// Lines split at '\n' only; `pixel_size` is the em size in device pixels. A character no face has is
// laid out as a visible box.
TextLayout lay_out_text(GlyphSource& source, std::string_view text, int pixel_size);
// The characters of `text` that no face of `source` has (each once, in the order they come; line
// breaks and control characters aside), for Fonts::missing_characters on every platform.
std::u32string missing_in(GlyphSource& source, std::string_view text);

}  // namespace engine
