#include "engine/ui/fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace engine {

namespace {

// The atlas starts small (cheap to upload) and grows downwards; glyphs keep their texel places
// when it grows, so text laid out earlier stays right. Only past the largest size does it start over.
const int ATLAS_WIDTH = 1024;
const int ATLAS_FIRST_HEIGHT = 512;
const int ATLAS_MAX_HEIGHT = 8192;

struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
};

// fontconfig always answers with its best match; the caller decides whether the family fits.
std::optional<FontFile> match_font(const char* pattern_text, char32_t needs = 0) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
    if (!pattern) return std::nullopt;
    FcCharSet* chars = nullptr;
    if (needs) {
        chars = FcCharSetCreate();
        FcCharSetAddChar(chars, needs);
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<FontFile> found;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        int index = 0;
        FcCharSet* has = nullptr;
        bool covers = !needs || (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                                 FcCharSetHasChar(has, needs));
        if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternGetString(match, FC_FAMILY, 0, &family);
            found = FontFile{reinterpret_cast<const char*>(file), index,
                             family ? reinterpret_cast<const char*>(family) : ""};
        }
        FcPatternDestroy(match);
    }
    if (chars) FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    return found;
}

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
    glm::vec4 texels{0.0f};  // x0, y0, x1, y1 in the atlas
    float advance = 0.0f;
    bool rendered = false;  // false: the face could not draw it, so it shows as a missing box
};

struct Mapping {
    int face = -1;  // -1: in no face
    uint32_t glyph = 0;
};

}  // namespace

struct Fonts::State {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    std::vector<std::string> face_paths;
    std::string primary_family;
    std::unordered_map<char32_t, Mapping> mappings;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs;
    CanvasImage atlas{CanvasImage::Format::Alpha8, {ATLAS_WIDTH, ATLAS_FIRST_HEIGHT}};
    uint64_t generation = 1;
    glm::ivec2 shelf_pen{1, 1};
    int shelf_height = 0;

    int add_face(const FontFile& file) {
        for (size_t i = 0; i < face_paths.size(); ++i)
            if (face_paths[i] == file.path) return static_cast<int>(i);
        FT_Face face = nullptr;
        if (!library || FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) return -1;
        // Only outline faces can be drawn at any pixel size (colour-bitmap emoji faces cannot).
        if (!FT_IS_SCALABLE(face)) {
            FT_Done_Face(face);
            return -1;
        }
        faces.push_back(face);
        face_paths.push_back(file.path);
        return static_cast<int>(faces.size() - 1);
    }

    Mapping map(char32_t cp) {
        auto it = mappings.find(cp);
        if (it != mappings.end()) return it->second;
        Mapping m;
        for (size_t i = 0; i < faces.size() && m.face < 0; ++i) {
            FT_UInt index = FT_Get_Char_Index(faces[i], cp);
            if (index) m = {static_cast<int>(i), index};
        }
        if (m.face < 0) {
            // Ask fontconfig for any installed face with the character; remember a miss too.
            if (auto file = match_font("sans-serif", cp)) {
                int face = add_face(*file);
                if (face >= 0) {
                    FT_UInt index = FT_Get_Char_Index(faces[static_cast<size_t>(face)], cp);
                    if (index) m = {face, index};
                }
            }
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
        FT_Face face = faces[face_index];
        FT_Set_Pixel_Sizes(face, 0, size);
        if (FT_Load_Glyph(face, glyph_index, FT_LOAD_TARGET_LIGHT) == 0 &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            g.rendered = true;
            g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
            g.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
            g.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
            if (g.size.x > 0 && g.size.y > 0) place(g, bitmap);
        }
        return glyphs.emplace(key, g).first->second;
    }

    void place(AtlasGlyph& g, const FT_Bitmap& bitmap) {
        if (g.size.x + 2 > ATLAS_WIDTH || g.size.y + 2 > ATLAS_MAX_HEIGHT) return;
        if (shelf_pen.x + g.size.x + 1 > ATLAS_WIDTH) {
            shelf_pen = {1, shelf_pen.y + shelf_height + 1};
            shelf_height = 0;
        }
        while (shelf_pen.y + g.size.y + 1 > atlas.size.y && atlas.size.y < ATLAS_MAX_HEIGHT) {
            atlas.size.y *= 2;
            atlas.pixels.resize(static_cast<size_t>(ATLAS_WIDTH) * static_cast<size_t>(atlas.size.y), 0);
        }
        if (shelf_pen.y + g.size.y + 1 > atlas.size.y) {
            // Full at its largest: start again. Text laid out before this re-lays itself on the
            // new generation.
            reset_atlas();
        }
        for (int row = 0; row < g.size.y; ++row) {
            const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            uint8_t* dst = atlas.pixels.data() + static_cast<size_t>(shelf_pen.y + row) * ATLAS_WIDTH +
                           static_cast<size_t>(shelf_pen.x);
            std::copy(src, src + g.size.x, dst);
        }
        g.texels = {shelf_pen.x, shelf_pen.y, shelf_pen.x + g.size.x, shelf_pen.y + g.size.y};
        shelf_pen.x += g.size.x + 1;
        shelf_height = std::max(shelf_height, g.size.y);
        ++atlas.version;
    }
};

Fonts::Fonts() : state_(std::make_unique<State>()) {
    if (FT_Init_FreeType(&state_->library) != 0) state_->library = nullptr;
    FcInit();
    // A rounded, friendly face for children, in a weight that reads well at small sizes.
    if (auto file = match_font("Quicksand:weight=bold")) {
        if (state_->add_face(*file) >= 0) state_->primary_family = file->family;
    }
    if (auto file = match_font("DejaVu Sans")) state_->add_face(*file);
    if (state_->faces.empty()) {
        if (auto file = match_font("sans-serif")) {
            if (state_->add_face(*file) >= 0) state_->primary_family = file->family;
        }
    }
}

Fonts::~Fonts() {
    for (FT_Face face : state_->faces) FT_Done_Face(face);
    if (state_->library) FT_Done_FreeType(state_->library);
}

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
    uint32_t size = static_cast<uint32_t>(std::max(pixel_size, 1));
    if (!s.faces.empty()) {
        FT_Face primary = s.faces[0];
        FT_Set_Pixel_Sizes(primary, 0, size);
        out.ascent = static_cast<float>(primary->size->metrics.ascender) / 64.0f;
        out.line_height = static_cast<float>(primary->size->metrics.height) / 64.0f;
    } else {
        out.ascent = std::round(static_cast<float>(size) * 0.95f);
        out.line_height = std::round(static_cast<float>(size) * 1.25f);
    }
    uint64_t generation = s.generation;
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
        Mapping m = s.map(cp);
        PlacedGlyph placed;
        placed.line = line;
        float baseline = std::round(out.ascent + out.line_height * static_cast<float>(line));
        const AtlasGlyph* g = m.face < 0 ? nullptr : &s.glyph(static_cast<uint32_t>(m.face), m.glyph, size);
        if (!g || !g->rendered) {
            // A box the size of a capital, so the gap shows where a character could not be drawn.
            float em = static_cast<float>(size);
            placed.missing = true;
            placed.size = {std::round(em * 0.5f), std::round(em * 0.7f)};
            placed.position = {std::round(pen + em * 0.08f), baseline - placed.size.y};
            out.glyphs.push_back(placed);
            pen += std::round(em * 0.66f);
            previous = {};
            continue;
        }
        FT_Face face = s.faces[static_cast<size_t>(m.face)];
        if (previous.face == m.face && FT_HAS_KERNING(face)) {
            FT_Vector kern{0, 0};
            FT_Set_Pixel_Sizes(face, 0, size);
            if (FT_Get_Kerning(face, previous.glyph, m.glyph, FT_KERNING_DEFAULT, &kern) == 0)
                pen += static_cast<float>(kern.x) / 64.0f;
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
    // A glyph that filled the atlas wiped it: the places laid out before that are stale, so go again.
    if (s.generation != generation) return layout(text, pixel_size);
    out.atlas_generation = s.generation;
    return out;
}

}  // namespace engine
