// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the interface layer asks the GPU to draw in one frame, as plain data: quads in device pixels
// that are rounded boxes (fill and border), soft shadows, images and glyph masks. Building a list
// needs no OpenGL context; CanvasRenderer turns it into draw calls.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// A bitmap the canvas draws from. Images are premultiplied RGBA; masks are one coverage byte per
// pixel (the glyph atlas). `version` grows whenever the pixels change, so the GPU copy is refreshed.
struct CanvasImage {
    enum class Format { Rgba8Premultiplied, Alpha8 };

    CanvasImage(Format format, glm::ivec2 size);

    Format format;
    glm::ivec2 size;
    std::vector<uint8_t> pixels;
    uint64_t id;  // unique for the run, the key of the GPU texture
    uint64_t version = 1;
};

struct CanvasVertex {
    glm::vec2 position;  // device pixels, y down
    glm::vec2 local;     // position relative to the shape's centre, in the shape's unrotated frame
    glm::vec4 shape;     // half width, half height, corner radius, border width
    glm::vec4 extra;     // blur, mode, texture u, texture v
    glm::vec4 fill;      // premultiplied
    glm::vec4 edge;      // premultiplied border colour
};

// One draw call: consecutive quads that need the same image and mask.
struct CanvasBatch {
    const CanvasImage* image = nullptr;
    const CanvasImage* mask = nullptr;
    uint32_t first_quad = 0;
    uint32_t quad_count = 0;
};

// A rounded box; colours are straight-alpha sRGB, the rotation turns it about `pivot` (device px).
struct CanvasBox {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    float radius = 0.0f;
    float border = 0.0f;
    glm::vec4 fill{0.0f};
    glm::vec4 border_color{0.0f};
    float rotation = 0.0f;  // radians, clockwise on screen
    glm::vec2 pivot{0.0f};
};

class CanvasList {
  public:
    enum Mode { BOX = 0, SHADOW = 1, IMAGE = 2, MASK = 3 };

    void clear();
    void box(const CanvasBox& box);
    // A soft shadow of a rounded box: full strength inside, fading to nothing `blur` pixels out.
    // `hole` (x0, y0, x1, y1, device pixels) is left out when not empty: where an opaque box drawn
    // next covers the shadow, its pixels would only be painted over.
    void shadow(glm::vec2 position, glm::vec2 size, float radius, float blur, glm::vec4 color,
                glm::vec4 hole = glm::vec4(0.0f));
    // `uv` is (u0, v0, u1, v1); `tint` multiplies the image (straight alpha).
    void image(glm::vec2 position, glm::vec2 size, const CanvasImage& image, glm::vec4 uv, glm::vec4 tint);
    // A coverage mask drawn in one colour (glyphs). `texels` is (x0, y0, x1, y1) in texels, not
    // normalised, so places stay right when the mask grows before the frame is drawn.
    void mask(glm::vec2 position, glm::vec2 size, const CanvasImage& mask, glm::vec4 texels, glm::vec4 color);

    // Grows every quad from vertex `first` on by `scale` about `pivot`, then moves it by `shift`
    // (device pixels): what a control and its children look like while an animation moves them.
    void warp(size_t first, float scale, glm::vec2 pivot, glm::vec2 shift);

    const std::vector<CanvasVertex>& vertices() const { return vertices_; }
    const std::vector<CanvasBatch>& batches() const { return batches_; }
    size_t quad_count() const { return vertices_.size() / 4; }

  private:
    void quad(glm::vec2 position, glm::vec2 size, float margin, float rotation, glm::vec2 pivot,
              glm::vec4 shape, float blur, Mode mode, glm::vec4 uv, glm::vec4 fill, glm::vec4 edge);
    // A shadow's quad covering only `from`..`to` of it (device pixels, not turned).
    void shadow_part(glm::vec2 from, glm::vec2 to, glm::vec2 centre, glm::vec4 shape, float blur,
                     glm::vec4 fill);
    void use(const CanvasImage* image, const CanvasImage* mask);

    std::vector<CanvasVertex> vertices_;
    std::vector<CanvasBatch> batches_;
};

}  // namespace engine
