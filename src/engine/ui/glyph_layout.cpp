// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/glyph_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/bidi_order.hpp"

namespace engine {

namespace {

// Each line in the order its letters are drawn (a right-to-left run turned around).
std::u32string drawn_order(std::u32string text) {
    // Text without a right-to-left letter goes back as it came, and the line split below is
    // skipped.
    if (std::none_of(text.begin(), text.end(), right_to_left_letter)) return text;
    std::u32string out;
    size_t start = 0;
    // `<=` lets the empty line after a final newline have its turn: "a\n" gives the lines "a" and
    // "". Only a newline that was found is written back, so the count of lines stays the same.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(U'\n', start), text.size());
        out += visual_order(std::u32string_view(text).substr(start, end - start));
        if (end < text.size()) out += U'\n';
        start = end + 1;
    }
    return out;
}

}  // namespace

// The image keeps the height it has grown to. Laid-out texts compare the new generation with the
// one they were made on to learn that their texels no longer hold.
void GlyphAtlas::reset() {
    std::fill(image_.pixels.begin(), image_.pixels.end(), 0);
    glyphs_.clear();
    shelf_pen_ = {1, 1};
    shelf_height_ = 0;
    ++generation_;
    ++image_.version;
}

// Glyphs stand left to right on shelves, each shelf as tall as its tallest glyph, with one empty
// texel between neighbours and along the edges.
uint8_t* GlyphAtlas::place(AtlasGlyph& g) {
    // Refused before anything changes: a glyph too big for an empty atlas of the largest size
    // would otherwise cause a reset and still not fit. Past this test, a place after a reset is
    // certain.
    if (g.size.x + 2 > WIDTH || g.size.y + 2 > MAX_HEIGHT) return nullptr;
    // With the pen at 1000, a glyph 30 wide needs 1000 + 30 + 1 = 1031 texels, over 1024, so it
    // opens the next shelf.
    if (shelf_pen_.x + g.size.x + 1 > WIDTH) {
        shelf_pen_ = {1, shelf_pen_.y + shelf_height_ + 1};
        shelf_height_ = 0;
    }
    // The width is fixed, so doubling the height adds zeroed rows at the end and every earlier
    // texel keeps its offset.
    while (shelf_pen_.y + g.size.y + 1 > image_.size.y && image_.size.y < MAX_HEIGHT) {
        image_.size.y *= 2;
        image_.pixels.resize(static_cast<size_t>(WIDTH) * static_cast<size_t>(image_.size.y), 0);
    }
    if (shelf_pen_.y + g.size.y + 1 > image_.size.y) {
        // Full at its largest: start again. Text laid out before this re-lays itself on the new
        // generation.
        reset();
    }
    // Taken only after growing, since the resize may move the pixels; for the same reason the
    // pointer holds only until the next glyph is placed.
    uint8_t* at =
        image_.pixels.data() + static_cast<size_t>(shelf_pen_.y) * WIDTH + static_cast<size_t>(shelf_pen_.x);
    g.texels = {shelf_pen_.x, shelf_pen_.y, shelf_pen_.x + g.size.x, shelf_pen_.y + g.size.y};
    shelf_pen_.x += g.size.x + 1;
    shelf_height_ = std::max(shelf_height_, g.size.y);
    ++image_.version;
    return at;
}

// It asks only for the mapping of each character and never for a glyph, so it needs no pixel size.
std::u32string missing_in(GlyphSource& source, std::string_view text) {
    std::u32string missing;
    for (char32_t cp : decode_utf8(text)) {
        if (cp < 0x20 || cp == 0x7F || missing.find(cp) != std::u32string::npos) continue;
        if (source.map(cp).face < 0) missing += cp;
    }
    return missing;
}

TextLayout lay_out_text(GlyphSource& source, std::string_view text, int pixel_size) {
    TextLayout out;
    // A size of zero or less is laid out at one pixel.
    const uint32_t size = static_cast<uint32_t>(std::max(pixel_size, 1));
    if (const std::optional<glm::vec2> metrics = source.line_metrics(size)) {
        out.ascent = metrics->x;
        out.line_height = metrics->y;
    } else {
        out.ascent = std::round(static_cast<float>(size) * 0.95f);
        out.line_height = std::round(static_cast<float>(size) * 1.25f);
    }
    // Read before the first glyph is asked for, so that a wipe at any point in the loop shows at
    // the end.
    const uint64_t generation = source.generation();
    float pen = 0.0f;
    int line = 0;
    GlyphMapping previous;
    for (char32_t cp : drawn_order(decode_utf8(text))) {
        if (cp == U'\n') {
            // Each newline closes a line and the end of the text closes the last, so even an empty
            // text has one width, 0.
            out.line_widths.push_back(pen);
            pen = 0.0f;
            ++line;
            previous = {};
            continue;
        }
        if (cp < 0x20 || cp == 0x7F) continue;
        const GlyphMapping m = source.map(cp);
        PlacedGlyph placed;
        placed.line = line;
        const float baseline = std::round(out.ascent + out.line_height * static_cast<float>(line));
        // The pointer is used only within this turn: asking for another glyph may reset the atlas
        // and clear its entries.
        const AtlasGlyph* g =
            m.face < 0 ? nullptr : &source.glyph(static_cast<uint32_t>(m.face), m.glyph, size);
        if (!g || !g->rendered) {
            // A box the size of a capital, so the gap shows where a character could not be drawn.
            const float em = static_cast<float>(size);
            placed.missing = true;
            // At size 20 the box is 10 by 14 and the pen moves 13.
            placed.size = {std::round(em * 0.5f), std::round(em * 0.7f)};
            placed.position = {std::round(pen + em * 0.08f), baseline - placed.size.y};
            out.glyphs.push_back(placed);
            pen += std::round(em * 0.66f);
            previous = {};
            continue;
        }
        // `previous` has face -1 at a line's start and after a box, so kerning applies only
        // between two drawn glyphs of one face.
        if (previous.face == m.face)
            pen += source.kerning(static_cast<uint32_t>(m.face), previous.glyph, m.glyph, size);
        // A glyph without pixels, such as a space, only moves the pen.
        if (g->size.x > 0 && g->size.y > 0) {
            // Only the drawn place is rounded; the pen keeps its fraction, so advances of 7.4 land
            // at 0, 7 and 15 and the error does not add up.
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
    if (source.generation() != generation) return lay_out_text(source, text, pixel_size);
    out.atlas_generation = source.generation();
    return out;
}

}  // namespace engine
