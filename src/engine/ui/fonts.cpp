// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/ui/glyph_layout.hpp"

namespace engine {

namespace {

// Finds installed fonts through fontconfig, loads them with FreeType and serves their metrics,
// glyphs and kerning to the text layout. State is the glyph source behind the public methods:
// characters map to a face and glyph index, and glyphs are then rasterised into one shared atlas.
// Faces are tried in the order they were loaded, and a character none of them has can bring in
// another face later. Each FreeType face holds one current size and one glyph slot, so the size is
// set again before each use that depends on it.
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
    // With a character given, its charset steers the match towards fonts that have it.
    if (needs) {
        chars = FcCharSetCreate();
        FcCharSetAddChar(chars, needs);
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    }
    // Both substitutions must come before the match: they apply the user's configuration and fill
    // in the properties the pattern leaves out.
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
        // The best match may still lack the character, so the font's own charset is checked before
        // it is accepted.
        bool covers = !needs || (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                                 FcCharSetHasChar(has, needs));
        if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternGetString(match, FC_FAMILY, 0, &family);
            // The strings belong to the match, so they are copied before it is destroyed below.
            found = FontFile{reinterpret_cast<const char*>(file), index,
                             family ? reinterpret_cast<const char*>(family) : ""};
        }
        FcPatternDestroy(match);
    }
    if (chars) FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

struct Fonts::State : GlyphSource {
    FT_Library library = nullptr;
    // A position here is the face index used in mappings and atlas keys, so faces are only
    // appended and never reordered. The first one also gives the line metrics.
    std::vector<FT_Face> faces;
    std::vector<std::string> face_paths;
    std::string primary_family;
    std::unordered_map<char32_t, GlyphMapping> mappings;
    GlyphAtlas atlas;

    // Gives the face's index, or -1 when it can't be loaded. A path already loaded returns its
    // existing index, so fallback searches that end at the same file don't open it twice.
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

    std::optional<glm::vec2> line_metrics(uint32_t size) override {
        if (faces.empty()) return std::nullopt;
        FT_Face primary = faces[0];
        // A width of 0 means the same as the height. FreeType's metrics are in 64ths of a pixel,
        // so an ascender of 1216 becomes 19.
        FT_Set_Pixel_Sizes(primary, 0, size);
        return glm::vec2(static_cast<float>(primary->size->metrics.ascender) / 64.0f,
                         static_cast<float>(primary->size->metrics.height) / 64.0f);
    }

    // Looks in the cache, then in the loaded faces in order, then asks fontconfig. Glyph index 0
    // is FreeType's answer for a character the face lacks, so it never counts as found.
    GlyphMapping map(char32_t cp) override {
        auto it = mappings.find(cp);
        if (it != mappings.end()) return it->second;
        GlyphMapping m;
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
        // The entry stays valid because face indices don't change while State lives.
        mappings[cp] = m;
        return m;
    }

    // Hands the atlas two callbacks: draw rasterises the glyph and reports its measures, and fill
    // copies the pixels. Fill reads the bitmap draw left in the face's slot, so no other glyph of
    // that face may be loaded between them.
    const AtlasGlyph& glyph(uint32_t face_index, uint32_t glyph_index, uint32_t size) override {
        FT_Face face = faces[face_index];
        const auto draw = [&](AtlasGlyph& g) {
            FT_Set_Pixel_Sizes(face, 0, size);
            if (FT_Load_Glyph(face, glyph_index, FT_LOAD_TARGET_LIGHT) != 0 ||
                FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
                return false;
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
            g.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
            g.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
            return true;
        };
        const auto fill = [&](uint8_t* pixels, int stride) {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                // Source rows lie pitch bytes apart, which can differ from the width, and the
                // destination has its own stride, so the copy goes row by row.
                const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
                std::copy(src, src + bitmap.width,
                          pixels + static_cast<size_t>(row) * static_cast<size_t>(stride));
            }
        };
        return atlas.glyph(face_index, glyph_index, size, draw, fill);
    }

    float kerning(uint32_t face_index, uint32_t left, uint32_t right, uint32_t size) override {
        FT_Face face = faces[face_index];
        if (!FT_HAS_KERNING(face)) return 0.0f;
        FT_Vector kern{0, 0};
        // Kerning is scaled to the face's current size, which another call may have changed. A
        // result of -64 means one pixel closer.
        FT_Set_Pixel_Sizes(face, 0, size);
        if (FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &kern) != 0) return 0.0f;
        return static_cast<float>(kern.x) / 64.0f;
    }

    uint64_t generation() const override { return atlas.generation(); }
};

// Load order sets priority: the first face that loads becomes the primary one, and the second
// covers characters it lacks. The generic family is tried only when neither loaded. The recorded
// family is the one fontconfig matched, which may differ from the one asked for.
Fonts::Fonts() : state_(std::make_unique<State>()) {
    // A null library makes add_face refuse each file, leaving an object with no faces rather than
    // a failed construction.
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
    // Faces go before the library that owns them, since closing the library first would leave
    // these handles dangling.
    for (FT_Face face : state_->faces) FT_Done_Face(face);
    if (state_->library) FT_Done_FreeType(state_->library);
}

const CanvasImage& Fonts::atlas() const {
    return state_->atlas.image();
}
uint64_t Fonts::atlas_generation() const {
    return state_->atlas.generation();
}
std::string Fonts::primary_family() const {
    return state_->primary_family;
}
// Can grow after construction, as map() adds fallback faces.
size_t Fonts::face_count() const {
    return state_->faces.size();
}

std::u32string Fonts::missing_characters(std::string_view text) {
    return missing_in(*state_, text);
}

// Passes the same State as missing_characters, so both share the loaded faces and cached mappings.
TextLayout Fonts::layout(std::string_view text, int pixel_size) {
    return lay_out_text(*state_, text, pixel_size);
}

}  // namespace engine
