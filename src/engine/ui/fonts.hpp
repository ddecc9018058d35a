// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text for the interface: a rounded face found through fontconfig, falling back glyph by glyph to
// DejaVu Sans and then to any installed face that has the character. Glyphs are rasterised by
// FreeType at the device pixel size they are drawn at and kept in one coverage atlas. A character
// that no face has is laid out as a visible box, never dropped.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/canvas/canvas_list.hpp"

namespace engine {

// UTF-8 to code points; a malformed sequence becomes U+FFFD and decoding goes on after it.
std::u32string decode_utf8(std::string_view text);

struct PlacedGlyph {
    glm::vec2 position{0.0f};  // top-left in device pixels, from the top-left of the text
    glm::vec2 size{0.0f};
    glm::vec4 texels{0.0f};  // x0, y0, x1, y1 in the atlas, which may grow taller meanwhile
    int line = 0;
    bool missing = false;  // no face has it: drawn as an outlined box of `size`
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> line_widths;  // device pixels
    float line_height = 0.0f;
    float ascent = 0.0f;
    uint64_t atlas_generation = 0;  // the texels hold while the atlas keeps this generation
};

class Fonts {
  public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Lines split at '\n' only; `pixel_size` is the em size in device pixels.
    TextLayout layout(std::string_view text, int pixel_size);
    // The characters of `text` that no installed face can draw (each once, in the order they come;
    // line breaks and control characters aside): what would show as a box.
    std::u32string missing_characters(std::string_view text);
    const CanvasImage& atlas() const;
    uint64_t atlas_generation() const;

    // The family of the first face, empty when fontconfig found none.
    std::string primary_family() const;
    size_t face_count() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
