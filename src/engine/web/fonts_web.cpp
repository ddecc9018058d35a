// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the browser: the faces packed into the bundle (the rounded face first, then DejaVu Sans
// for what it lacks), rasterised by stb_truetype at the device pixel size they are drawn at, into
// the same atlas and layout as the desktop's (glyph_layout.hpp).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "engine/ui/fonts.hpp"
#include "engine/ui/glyph_layout.hpp"

namespace engine {

namespace {

// In the order they are asked for a character, with the family each is known by.
struct PackedFace {
    const char* path;
    const char* family;
};
const PackedFace PACKED_FACES[] = {
    {"/zuli/fonts/Quicksand-Bold.ttf", "Quicksand"},
    {"/zuli/fonts/DejaVuSans.ttf", "DejaVu Sans"},
};

// `info` keeps a pointer into `bytes`, so the bytes must stay unchanged for as long as the face is
// used.
struct Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    std::string family;
};

}  // namespace

struct Fonts::State : GlyphSource {
    std::vector<std::unique_ptr<Face>> faces;
    // Holds misses as well as hits. Nothing here clears it, which works because faces are added
    // only in the constructor, before any lookup.
    std::unordered_map<char32_t, GlyphMapping> mappings;
    GlyphAtlas atlas;

    // A file that is missing, empty or unparsable is skipped, and later faces move down an index.
    // Without the first one, the second becomes face 0 and supplies the line metrics and the
    // primary family.
    void add_face(const PackedFace& packed) {
        std::ifstream file(packed.path, std::ios::binary);
        if (!file) return;
        auto face = std::make_unique<Face>();
        face->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (face->bytes.empty() || !stbtt_InitFont(&face->info, face->bytes.data(),
                                                   stbtt_GetFontOffsetForIndex(face->bytes.data(), 0)))
            return;
        face->family = packed.family;
        faces.push_back(std::move(face));
    }

    // Pixels per font unit, with `size` as the em square rather than the ascent-to-descent height:
    // an em of 2048 units at 16 pixels gives 1/128.
    float scale(size_t face, uint32_t size) const {
        return stbtt_ScaleForMappingEmToPixels(&faces[face]->info, static_cast<float>(size));
    }

    // Face 0 alone sets the line, even where a glyph comes from a fallback face. `descent` is
    // negative below the baseline, so subtracting it adds its depth. With an em of 1024, ascent
    // 1000, descent -250 and no gap, size 16 gives ceil(15.625) = 16 and round(19.53) = 20.
    std::optional<glm::vec2> line_metrics(uint32_t size) override {
        if (faces.empty()) return std::nullopt;
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&faces[0]->info, &ascent, &descent, &gap);
        const float s = scale(0, size);
        // Whole pixels, as a hinted face reports them.
        return glm::vec2(std::ceil(static_cast<float>(ascent) * s),
                         std::round(static_cast<float>(ascent - descent + gap) * s));
    }

    // Stops at the first face that has the character; `m.face` staying negative means none did.
    GlyphMapping map(char32_t cp) override {
        auto it = mappings.find(cp);
        if (it != mappings.end()) return it->second;
        GlyphMapping m;
        for (size_t i = 0; i < faces.size() && m.face < 0; ++i) {
            const int index = stbtt_FindGlyphIndex(&faces[i]->info, static_cast<int>(cp));
            // Index 0 is the font's own missing-glyph box, so it counts as not found and the next
            // face is tried.
            if (index) m = {static_cast<int>(i), static_cast<uint32_t>(index)};
        }
        mappings[cp] = m;
        return m;
    }

    const AtlasGlyph& glyph(uint32_t face_index, uint32_t glyph_index, uint32_t size) override {
        const stbtt_fontinfo& info = faces[face_index]->info;
        const float s = scale(face_index, size);
        const int glyph = static_cast<int>(glyph_index);
        // Measures only; the pixels come from `fill`. Both lambdas capture locals by reference, so
        // they must not outlive the `atlas.glyph` call.
        const auto draw = [&](AtlasGlyph& g) {
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBox(&info, glyph, s, s, &x0, &y0, &x1, &y1);
            g.advance = std::round(static_cast<float>(advance) * s);
            // stb_truetype's y grows downwards from the baseline, so the sign is turned to give
            // the height of the top edge above it: a box from y0 = -12 to y1 = 3 has bearing 12
            // and height 15.
            g.bearing = {x0, -y0};
            g.size = {x1 - x0, y1 - y0};
            return true;
        };
        const auto fill = [&](uint8_t* pixels, int stride) {
            // The same glyph and scale give the same box as in `draw`, so the bitmap fits the size
            // reported there.
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBox(&info, glyph, s, s, &x0, &y0, &x1, &y1);
            stbtt_MakeGlyphBitmap(&info, pixels, x1 - x0, y1 - y0, stride, s, s, glyph);
        };
        return atlas.glyph(face_index, glyph_index, size, draw, fill);
    }

    // Both glyph indices must belong to `face`, as indices mean nothing across fonts. The result
    // is left fractional, unlike the rounded advance.
    float kerning(uint32_t face, uint32_t left, uint32_t right, uint32_t size) override {
        return static_cast<float>(stbtt_GetGlyphKernAdvance(&faces[face]->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
               scale(face, size);
    }

    uint64_t generation() const override { return atlas.generation(); }
};

Fonts::Fonts() : state_(std::make_unique<State>()) {
    for (const PackedFace& packed : PACKED_FACES) state_->add_face(packed);
}

Fonts::~Fonts() = default;

const CanvasImage& Fonts::atlas() const {
    return state_->atlas.image();
}
uint64_t Fonts::atlas_generation() const {
    return state_->atlas.generation();
}
std::string Fonts::primary_family() const {
    // Empty when no face could be loaded.
    return state_->faces.empty() ? std::string() : state_->faces.front()->family;
}
size_t Fonts::face_count() const {
    return state_->faces.size();
}

TextLayout Fonts::layout(std::string_view text, int pixel_size) {
    return lay_out_text(*state_, text, pixel_size);
}

std::u32string Fonts::missing_characters(std::string_view text) {
    return missing_in(*state_, text);
}

}  // namespace engine
