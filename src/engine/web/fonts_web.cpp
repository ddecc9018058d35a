// Text in the browser: the faces packed into the bundle (the rounded face first, then DejaVu Sans
// for what it lacks), rasterised by stb_truetype at the device pixel size they are drawn at, into
// the same kind of coverage atlas as the desktop's.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/ui/fonts.hpp"

namespace engine {

namespace {

const int ATLAS_WIDTH = 1024;
const int ATLAS_FIRST_HEIGHT = 512;
const int ATLAS_MAX_HEIGHT = 8192;

// In the order they are asked for a character, with the family the first one is known by.
struct PackedFace {
    const char* path;
    const char* family;
};
const PackedFace PACKED_FACES[] = {
    {"/zuli/fonts/Quicksand-Bold.ttf", "Quicksand"},
    {"/zuli/fonts/DejaVuSans.ttf", "DejaVu Sans"},
};

struct Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    std::string family;
};

struct GlyphKey {
    uint32_t face;
    uint32_t glyph;
    uint32_t size;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        return (static_cast<size_t>(k.face) * 0x9E3779B1u) ^ (static_cast<size_t>(k.glyph) << 12) ^ k.size;
    }
};

struct AtlasGlyph {
    glm::ivec2 bearing{0};  // left, and top above the baseline
    glm::ivec2 size{0};
    glm::vec4 texels{0.0f};
    float advance = 0.0f;
    bool rendered = false;
};

struct Mapping {
    int face = -1;
    uint32_t glyph = 0;
};

}  // namespace

struct Fonts::State {
    std::vector<std::unique_ptr<Face>> faces;
    std::string primary_family;
    std::unordered_map<char32_t, Mapping> mappings;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs;
    CanvasImage atlas{CanvasImage::Format::Alpha8, {ATLAS_WIDTH, ATLAS_FIRST_HEIGHT}};
    uint64_t generation = 1;
    glm::ivec2 shelf_pen{1, 1};
    int shelf_height = 0;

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

    float scale(size_t face, uint32_t size) const {
        return stbtt_ScaleForMappingEmToPixels(&faces[face]->info, static_cast<float>(size));
    }

    Mapping map(char32_t cp) {
        auto it = mappings.find(cp);
        if (it != mappings.end()) return it->second;
        Mapping m;
        for (size_t i = 0; i < faces.size() && m.face < 0; ++i) {
            const int index = stbtt_FindGlyphIndex(&faces[i]->info, static_cast<int>(cp));
            if (index) m = {static_cast<int>(i), static_cast<uint32_t>(index)};
        }
        mappings[cp] = m;
        return m;
    }

    void reset_atlas() {
        std::fill(atlas.pixels.begin(), atlas.pixels.end(), 0);
        glyphs.clear();
        shelf_pen = {1, 1};
        shelf_height = 0;
        ++generation;
        ++atlas.version;
    }

    const AtlasGlyph& glyph(uint32_t face_index, uint32_t glyph_index, uint32_t size) {
        GlyphKey key{face_index, glyph_index, size};
        auto it = glyphs.find(key);
        if (it != glyphs.end()) return it->second;
        AtlasGlyph g;
        const stbtt_fontinfo& info = faces[face_index]->info;
        const float s = scale(face_index, size);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, static_cast<int>(glyph_index), &advance, &bearing);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, static_cast<int>(glyph_index), s, s, &x0, &y0, &x1, &y1);
        g.rendered = true;
        g.advance = std::round(static_cast<float>(advance) * s);
        g.bearing = {x0, -y0};
        g.size = {x1 - x0, y1 - y0};
        if (g.size.x > 0 && g.size.y > 0) place(g, info, static_cast<int>(glyph_index), s);
        return glyphs.emplace(key, g).first->second;
    }

    void place(AtlasGlyph& g, const stbtt_fontinfo& info, int glyph_index, float s) {
        if (g.size.x + 2 > ATLAS_WIDTH || g.size.y + 2 > ATLAS_MAX_HEIGHT) return;
        if (shelf_pen.x + g.size.x + 1 > ATLAS_WIDTH) {
            shelf_pen = {1, shelf_pen.y + shelf_height + 1};
            shelf_height = 0;
        }
        while (shelf_pen.y + g.size.y + 1 > atlas.size.y && atlas.size.y < ATLAS_MAX_HEIGHT) {
            atlas.size.y *= 2;
            atlas.pixels.resize(static_cast<size_t>(ATLAS_WIDTH) * static_cast<size_t>(atlas.size.y), 0);
        }
        if (shelf_pen.y + g.size.y + 1 > atlas.size.y) reset_atlas();
        uint8_t* dst = atlas.pixels.data() + static_cast<size_t>(shelf_pen.y) * ATLAS_WIDTH +
                       static_cast<size_t>(shelf_pen.x);
        stbtt_MakeGlyphBitmap(&info, dst, g.size.x, g.size.y, ATLAS_WIDTH, s, s, glyph_index);
        g.texels = {shelf_pen.x, shelf_pen.y, shelf_pen.x + g.size.x, shelf_pen.y + g.size.y};
        shelf_pen.x += g.size.x + 1;
        shelf_height = std::max(shelf_height, g.size.y);
        ++atlas.version;
    }
};

Fonts::Fonts() : state_(std::make_unique<State>()) {
    for (const PackedFace& packed : PACKED_FACES) state_->add_face(packed);
    if (!state_->faces.empty()) state_->primary_family = state_->faces.front()->family;
}

Fonts::~Fonts() = default;

const CanvasImage& Fonts::atlas() const {
    return state_->atlas;
}
uint64_t Fonts::atlas_generation() const {
    return state_->generation;
}
std::string Fonts::primary_family() const {
    return state_->primary_family;
}
size_t Fonts::face_count() const {
    return state_->faces.size();
}

TextLayout Fonts::layout(std::string_view text, int pixel_size) {
    State& s = *state_;
    TextLayout out;
    const uint32_t size = static_cast<uint32_t>(std::max(pixel_size, 1));
    if (!s.faces.empty()) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&s.faces[0]->info, &ascent, &descent, &gap);
        const float scale = s.scale(0, size);
        // Whole pixels, as a hinted face reports them.
        out.ascent = std::ceil(static_cast<float>(ascent) * scale);
        out.line_height = std::round(static_cast<float>(ascent - descent + gap) * scale);
    } else {
        out.ascent = std::round(static_cast<float>(size) * 0.95f);
        out.line_height = std::round(static_cast<float>(size) * 1.25f);
    }
    const uint64_t generation = s.generation;
    float pen = 0.0f;
    int line = 0;
    Mapping previous;
    for (char32_t cp : decode_utf8(text)) {
        if (cp == U'\n') {
            out.line_widths.push_back(pen);
            pen = 0.0f;
            ++line;
            previous = {};
            continue;
        }
        if (cp < 0x20 || cp == 0x7F) continue;
        const Mapping m = s.map(cp);
        PlacedGlyph placed;
        placed.line = line;
        const float baseline = std::round(out.ascent + out.line_height * static_cast<float>(line));
        const AtlasGlyph* g = m.face < 0 ? nullptr : &s.glyph(static_cast<uint32_t>(m.face), m.glyph, size);
        if (!g || !g->rendered) {
            const float em = static_cast<float>(size);
            placed.missing = true;
            placed.size = {std::round(em * 0.5f), std::round(em * 0.7f)};
            placed.position = {std::round(pen + em * 0.08f), baseline - placed.size.y};
            out.glyphs.push_back(placed);
            pen += std::round(em * 0.66f);
            previous = {};
            continue;
        }
        if (previous.face == m.face) {
            const stbtt_fontinfo& info = s.faces[static_cast<size_t>(m.face)]->info;
            pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&info, static_cast<int>(previous.glyph),
                                                                static_cast<int>(m.glyph))) *
                   s.scale(static_cast<size_t>(m.face), size);
        }
        if (g->size.x > 0 && g->size.y > 0) {
            placed.position = {std::round(pen) + static_cast<float>(g->bearing.x),
                               baseline - static_cast<float>(g->bearing.y)};
            placed.size = g->size;
            placed.texels = g->texels;
            out.glyphs.push_back(placed);
        }
        pen += g->advance;
        previous = m;
    }
    out.line_widths.push_back(pen);
    if (s.generation != generation) return layout(text, pixel_size);
    out.atlas_generation = s.generation;
    return out;
}

}  // namespace engine
