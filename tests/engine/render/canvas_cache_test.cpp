// SPDX-License-Identifier: GPL-3.0-or-later
// The interface drawn through its cache must show, frame after frame, the picture of drawing every
// shape straight over the 3D view (within the 8-bit rounding of the cache), leave every pixel
// outside its shapes as it was, really reuse the cache while nothing changes, and leave the GL
// state as it found it.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/canvas/canvas_renderer.hpp"
#include "engine/render/canvas/canvas_snapshot.hpp"
#include "engine/render/gl_test.hpp"

using engine::CanvasBox;
using engine::CanvasImage;
using engine::CanvasList;
using engine::CanvasRenderer;
using render_test::Image;

namespace {

// Pictures are written here when a comparison exceeds its limits, so a passing run adds none.
const std::string OUT = std::string(ZULI_TEST_OUTPUT_DIR) + "/render/";

// The "3D picture" under the interface: opaque bands of colour, so that a wrong blend, a pixel
// composited twice or a missed one shows.
glm::u8vec4 picture_at(int x, int y) {
    // Integer division gives a whole 23 by 17 block one colour. Pixel (50, 20) is in band 2 * 3 +
    // 1 = 7, whose red is 40 + 259 % 200 = 99. No channel goes above 239, so the casts lose
    // nothing.
    const int band = (x / 23) * 3 + (y / 17);
    return {static_cast<uint8_t>(40 + band * 37 % 200), static_cast<uint8_t>(90 + band * 53 % 150),
            static_cast<uint8_t>(30 + band * 71 % 210), 255};
}

// Paints the picture, only inside `within` (device pixels, y down) when it is given.
void paint_picture(const render_test::OffscreenTarget& target, const engine::PixelRect* within = nullptr) {
    const glm::ivec2 size = target.size();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    // glClear obeys the scissor box, so one clear paints one block without a shader.
    glEnable(GL_SCISSOR_TEST);
    // The steps must match the divisors in picture_at: the colour taken at a block's top left
    // corner has to hold for the whole block, as compare later asks for it pixel by pixel.
    for (int x = 0; x < size.x; x += 23)
        for (int y = 0; y < size.y; y += 17) {
            int x0 = x, y0 = y, x1 = std::min(x + 23, size.x), y1 = std::min(y + 17, size.y);
            if (within) {
                x0 = std::max(x0, within->x0), y0 = std::max(y0, within->y0);
                x1 = std::min(x1, within->x1), y1 = std::min(y1, within->y1);
                // A block that misses the rectangle would give a negative width or height, which
                // glScissor answers with an error, and the tests check for GL errors.
                if (x1 <= x0 || y1 <= y0) continue;
            }
            const glm::u8vec4 c = picture_at(x, y);
            // GL counts rows from the bottom. In a target 320 high, the block from y 0 to 17
            // starts at 320 - 17 = 303.
            glScissor(x0, size.y - y1, x1 - x0, y1 - y0);
            // A byte divided by 255 rounds back to the same byte in an 8-bit target, which the
            // exact check outside the shapes relies on.
            glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    glDisable(GL_SCISSOR_TEST);
}

// What the interface looks like, and the frame-to-frame changes the steps make to it.
struct Hud {
    // Positions and sizes are in units of 1/160 of the target's height; build scales them to
    // pixels.
    glm::vec4 button_colour{0.95f, 0.77f, 0.61f, 1.0f};
    float bubble_y = 60.0f;
    glm::vec2 panel_at{120.0f, 20.0f};
    // Adds a quad to the list, where the other fields only recolour or move quads that are there
    // anyway.
    bool badge = false;

    // Fills the list from scratch, later shapes lying over earlier ones. Equal fields and size
    // give equal shapes, so a step that changes nothing is a fair test of reuse.
    void build(CanvasList& list, glm::ivec2 size, const CanvasImage& icon, const CanvasImage& glyphs) const {
        list.clear();
        // A height of 320 gives 2 and one of 440 gives 2.75, so the larger size also puts edges
        // between pixels: the card becomes 247.5 wide.
        const float s = static_cast<float>(size.y) / 160.0f;
        // A card with a soft shadow round it and a border, and buttons on it.
        list.shadow(glm::vec2(8, 8) * s, glm::vec2(90, 60) * s, 10 * s, 6 * s, {0.3f, 0.2f, 0.3f, 0.25f},
                    glm::vec4(glm::vec2(10, 10) * s, glm::vec2(96, 66) * s));
        CanvasBox card;
        card.position = glm::vec2(8, 8) * s;
        card.size = glm::vec2(90, 60) * s;
        card.radius = 10 * s;
        // Not multiplied by s, so the border is equally thick at both sizes.
        card.border = 1.5f;
        card.fill = {1.0f, 0.99f, 0.96f, 0.92f};
        card.border_color = {0.85f, 0.78f, 0.86f, 0.8f};
        list.box(card);
        for (int i = 0; i < 3; ++i) {
            CanvasBox button;
            button.position = glm::vec2(14 + 27 * i, 40) * s;
            button.size = glm::vec2(22, 20) * s;
            button.radius = 6 * s;
            // Only the middle button follows button_colour, which keeps that change to one small
            // area.
            button.fill = i == 1 ? button_colour : glm::vec4(0.73f, 0.71f, 0.89f, 1.0f);
            list.box(button);
        }
        list.image(glm::vec2(16, 14) * s, glm::vec2(16, 16) * s, icon, {0, 0, 1, 1}, {1, 1, 1, 1});
        list.mask(glm::vec2(40, 16) * s, glm::vec2(32, 16) * s, glyphs, {0, 0, 32, 16},
                  {0.38f, 0.33f, 0.4f, 1});
        // A translucent bar across the card and the picture, turned a little.
        CanvasBox bar;
        bar.position = glm::vec2(60, 74) * s;
        bar.size = glm::vec2(70, 8) * s;
        bar.radius = 4 * s;
        bar.fill = {0.62f, 0.84f, 0.85f, 0.6f};
        bar.rotation = 0.2f;
        // The pivot is the bar's own centre, (95, 78) in units, so the bar turns in place.
        bar.pivot = bar.position + bar.size * 0.5f;
        list.box(bar);
        // The need bubble, which bobs.
        list.shadow(glm::vec2(180, bubble_y + 2) * s, glm::vec2(30, 30) * s, 9 * s, 4 * s,
                    {0.1f, 0.05f, 0.1f, 0.3f});
        CanvasBox bubble;
        bubble.position = glm::vec2(180, bubble_y) * s;
        bubble.size = glm::vec2(30, 30) * s;
        bubble.radius = 9 * s;
        bubble.fill = {1.0f, 0.99f, 0.96f, 1.0f};
        list.box(bubble);
        // The mask follows bubble_y like the shadow and the box, and ends at 23 + 8 = 31, one unit
        // below the bubble's edge, so the three quads of the bubble cover slightly different
        // areas.
        list.mask(glm::vec2(187, bubble_y + 23) * s, glm::vec2(16, 8) * s, glyphs, {8, 4, 24, 12},
                  {1.0f, 0.6f, 0.7f, 0.9f});
        // A large panel, a square shade, that some steps move a long way.
        CanvasBox panel;
        // At its first place the panel spans 120 to 170 across and 20 to 90 down, so it shades the
        // right end of the bar: translucent over translucent.
        panel.position = panel_at * s;
        panel.size = glm::vec2(50, 70) * s;
        panel.fill = {0.2f, 0.1f, 0.25f, 0.35f};
        list.box(panel);
        // Comes last, so the quads before it keep their places in the list when it appears or
        // goes.
        if (badge) {
            CanvasBox dot;
            dot.position = glm::vec2(90, 4) * s;
            dot.size = glm::vec2(10, 10) * s;
            dot.radius = 5 * s;
            dot.fill = {0.9f, 0.3f, 0.3f, 1.0f};
            list.box(dot);
        }
    }
};

// The GL state the renderer must give back, set to something unusual before each draw.
struct GlState {
    GLint draw_framebuffer = 0, read_framebuffer = 0, viewport[4] = {}, scissor_box[4] = {};
    GLboolean blend = 0, depth = 0, cull = 0, scissor = 0, srgb = 0, depth_mask = 0;
    GLint blend_funcs[4] = {}, equations[2] = {};
    GLfloat clear_color[4] = {};

    // Asks GL itself, so a change is seen whichever call made it. Taken once before a draw and
    // once after it, and the two are compared.
    static GlState read() {
        GlState s;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.draw_framebuffer);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &s.read_framebuffer);
        glGetIntegerv(GL_VIEWPORT, s.viewport);
        glGetIntegerv(GL_SCISSOR_BOX, s.scissor_box);
        s.blend = glIsEnabled(GL_BLEND);
        s.depth = glIsEnabled(GL_DEPTH_TEST);
        s.cull = glIsEnabled(GL_CULL_FACE);
        s.scissor = glIsEnabled(GL_SCISSOR_TEST);
        s.srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depth_mask);
        // Same order as the arguments of glBlendFuncSeparate: source and destination for colour,
        // then for alpha.
        glGetIntegerv(GL_BLEND_SRC_RGB, &s.blend_funcs[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &s.blend_funcs[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &s.blend_funcs[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &s.blend_funcs[3]);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &s.equations[0]);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &s.equations[1]);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clear_color);
        return s;
    }
    // A field added to read() needs a term here as well, or a change to it goes unnoticed. Floats
    // are compared exactly, since a value given back unchanged reads the same.
    bool operator==(const GlState& o) const {
        // Taking the arrays by reference keeps their length, which std::begin and std::end need.
        auto same = [](const auto& a, const auto& b) {
            return std::equal(std::begin(a), std::end(a), std::begin(b));
        };
        return draw_framebuffer == o.draw_framebuffer && read_framebuffer == o.read_framebuffer &&
               same(viewport, o.viewport) && same(scissor_box, o.scissor_box) && blend == o.blend &&
               depth == o.depth && cull == o.cull && scissor == o.scissor && srgb == o.srgb &&
               depth_mask == o.depth_mask && same(blend_funcs, o.blend_funcs) &&
               same(equations, o.equations) && same(clear_color, o.clear_color);
    }
};

// Two sets of state, every switch one way and then the other; the target is bound for drawing
// and another framebuffer for reading.
void set_unusual_state(unsigned target, unsigned other, int variant) {
    // Two different framebuffers, so that giving one back through GL_FRAMEBUFFER, which binds
    // both, would show.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, other);
    // The numbers shift with the variant, so a renderer that put back fixed values could not pass
    // both.
    glViewport(3 + variant, 5, 50, 40);
    glScissor(1, 2 + variant, 30, 30);
    glClearColor(0.1f, 0.2f, 0.3f, variant ? 0.4f : 0.6f);
    // Blending, culling and sRGB are on in variant 0, depth test and scissor in variant 1. A
    // switch left on or left off is therefore caught in one variant or the other.
    auto set = [](GLenum what, bool on) { on ? glEnable(what) : glDisable(what); };
    set(GL_BLEND, variant == 0);
    set(GL_DEPTH_TEST, variant == 1);
    set(GL_CULL_FACE, variant == 0);
    set(GL_SCISSOR_TEST, variant == 1);
    set(GL_FRAMEBUFFER_SRGB, variant == 0);
    glDepthMask(variant == 0 ? GL_TRUE : GL_FALSE);
    // Colour and alpha get different factors and equations, so restoring them with the joint calls
    // would show.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, variant ? GL_ZERO : GL_ONE, GL_DST_ALPHA);
    glBlendEquationSeparate(variant ? GL_FUNC_REVERSE_SUBTRACT : GL_FUNC_ADD, GL_MAX);
}

// How the cache dealt with one frame, from the renderer's counters.
enum class Took { Cache, Direct, PartRedraw, WholeRedraw };

// Wording for the failure messages. There is no default case, so compilers that check enum
// switches can point here when a value is added.
const char* name(Took t) {
    switch (t) {
        case Took::Cache:
            return "composited from the cache";
        case Took::Direct:
            return "changed tiles drawn over the composite";
        case Took::PartRedraw:
            return "part of the cache redrawn";
        case Took::WholeRedraw:
            return "the whole cache redrawn";
    }
    return "?";
}

// The counters only have meaning as differences across one draw. Redraws are looked at first, and
// their pixels tell part from whole: at 480 by 320 a whole redraw adds exactly 153600. Without a
// redraw, a rise in direct_draws means Direct, and no rise means the cache was enough.
Took took(const CanvasRenderer::Stats& before, const CanvasRenderer::Stats& after, glm::ivec2 size) {
    EXPECT_EQ(after.draws, before.draws + 1);
    if (after.redraws > before.redraws) {
        const uint64_t painted = after.redrawn_pixels - before.redrawn_pixels;
        return painted == static_cast<uint64_t>(size.x) * static_cast<uint64_t>(size.y) ? Took::WholeRedraw
                                                                                        : Took::PartRedraw;
    }
    return after.direct_draws > before.direct_draws ? Took::Direct : Took::Cache;
}

class CanvasCacheTest : public render_test::GlTest {
  public:
    void SetUp() override {
        GlTest::SetUp();
        // A fatal failure in the base's SetUp leaves only that function, so this one has to ask
        // before it goes on.
        if (HasFatalFailure()) return;
        // This renderer is the reference: it draws each shape straight into the target.
        direct.set_cached(false);
        // Neighbouring texels differ strongly, so a mask sampled one texel off shows up in the
        // comparison.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                glyphs.pixels[y * 32 + x] = static_cast<uint8_t>((x * 37 + y * 91) % 256);
        // The icon's format is premultiplied, so no colour may exceed its alpha. The second pixel
        // has i = 4 and alpha 52, which gives 39, 17 and 26.
        for (size_t i = 0; i < icon.pixels.size(); i += 4) {
            const uint8_t a = static_cast<uint8_t>(i * 13 % 256);
            icon.pixels[i] = static_cast<uint8_t>(a * 3 / 4);
            icon.pixels[i + 1] = static_cast<uint8_t>(a / 3);
            icon.pixels[i + 2] = static_cast<uint8_t>(a / 2);
            icon.pixels[i + 3] = a;
        }
    }
    void TearDown() override {
        cached.release();
        direct.release();
        // Asked after the releases, so errors they raise count too.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // One target for each way of drawing, so both pictures of a frame exist side by side.
    struct Targets {
        std::unique_ptr<render_test::OffscreenTarget> cached, direct;
    };
    Targets& targets_for(glm::ivec2 size) {
        // The first request for a size inserts an empty pair, filled below. References into a
        // std::map stay valid when other sizes are added, and a size that comes back gets its old
        // targets.
        Targets& t = targets[{size.x, size.y}];
        if (!t.cached) {
            t.cached = std::make_unique<render_test::OffscreenTarget>(size);
            t.direct = std::make_unique<render_test::OffscreenTarget>(size);
        }
        return t;
    }

    // Draws the HUD over the picture both ways, checks the GL state each left and the pixels, and
    // says how the cached renderer went about it.
    Took frame(glm::ivec2 size, int index, const std::string& label) {
        Targets& t = targets_for(size);
        hud.build(list, size, icon, glyphs);
        // Copied, because the counters move on during the draw. It is read after the step's
        // change, so whatever that did to the renderer is not counted as part of the frame.
        const CanvasRenderer::Stats before = cached.stats();
        Image images[2];
        for (int way = 0; way < 2; ++way) {
            const render_test::OffscreenTarget& target = way == 0 ? *t.cached : *t.direct;
            const render_test::OffscreenTarget& other = way == 0 ? *t.direct : *t.cached;
            // Painted anew before each draw, as the interface blends with what lies under it. It
            // has to come before the unusual state, since painting changes the binding, the
            // scissor and the clear colour.
            paint_picture(target);
            set_unusual_state(target.framebuffer(), other.framebuffer(), index % 2);
            // Read back rather than assumed, so the comparison is with what GL really holds.
            const GlState set = GlState::read();
            (way == 0 ? cached : direct).draw(list, size);
            EXPECT_TRUE(GlState::read() == set)
                << (way == 0 ? "cached" : "direct") << " draw changed the GL state";
            // Variant 1 leaves the scissor on and variant 0 sRGB. paint_picture does not switch
            // sRGB off itself, so left on it could alter the bytes that the next clears write.
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_FRAMEBUFFER_SRGB);
            images[way] = target.read();
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        compare(images[0], images[1], label);
        return took(before, cached.stats(), size);
    }

    // Makes two checks: the cached picture against the direct one everywhere, and the cached
    // picture against the bare picture where no shape reaches. The second catches errors that both
    // ways of drawing would share.
    void compare(const Image& cached_image, const Image& direct_image, const std::string& label) {
        const glm::ivec2 size = cached_image.size;
        // Pixels no quad reaches, with a pixel to spare, are the picture's, to the bit.
        std::vector<bool> reached(static_cast<size_t>(size.x) * size.y, false);
        for (size_t q = 0; q < list.quad_count(); ++q) {
            // Starts inside out, so the first corner sets both bounds. The turned bar is taken by
            // its upright bounding box, which is larger than the bar and merely leaves some pixels
            // out of the exact check.
            glm::vec2 low(1e9f), high(-1e9f);
            for (int i = 0; i < 4; ++i) {
                low = glm::min(low, list.vertices()[q * 4 + i].position);
                high = glm::max(high, list.vertices()[q * 4 + i].position);
            }
            // Bounds of 20.4 and 60.2 mark rows 19 to 61: those touched are 20 to 60, with one
            // spare on either side. Clamping keeps the index inside the image for shapes that hang
            // over its edge.
            for (int y = std::max(0, int(std::floor(low.y)) - 1);
                 y < std::min(size.y, int(std::ceil(high.y)) + 1); ++y)
                for (int x = std::max(0, int(std::floor(low.x)) - 1);
                     x < std::min(size.x, int(std::ceil(high.x)) + 1); ++x)
                    reached[y * size.x + x] = true;
        }
        int largest = 0, outside_changed = 0, differing = 0, beyond_one = 0;
        size_t unreached = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const uint8_t* a = &cached_image.rgba[(static_cast<size_t>(y) * size.x + x) * 4];
                const uint8_t* b = &direct_image.rgba[(static_cast<size_t>(y) * size.x + x) * 4];
                int d = 0;
                // A pixel counts by its worst channel, so several channels off by one still make
                // one step.
                for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(a[c] - b[c]));
                largest = std::max(largest, d);
                differing += d > 0;
                beyond_one += d > 1;
                if (!reached[y * size.x + x]) {
                    ++unreached;
                    const glm::u8vec4 p = picture_at(x, y);
                    // Alpha is compared too, so a cache that left the target's alpha changed there
                    // would fail even with the right colours.
                    outside_changed += a[0] != p.r || a[1] != p.g || a[2] != p.b || a[3] != p.a;
                }
            }
        // The cache holds the interface rounded to 8 bits and the direct draw rounds after each
        // shape: one step apart, but where a translucent glyph or image lies on a translucent card
        // over the picture the roundings can add up to two in a rare pixel.
        EXPECT_LE(largest, 2) << label << ": " << differing << " pixels differ from the direct draw";
        // Integer division allows 15 such pixels at 480 by 320 and 26 at 600 by 440.
        EXPECT_LE(beyond_one, size.x * size.y / 10000) << label << ": pixels two steps apart";
        EXPECT_EQ(outside_changed, 0) << label;
        // Guards the check above: were the shapes to cover nearly everything, it would pass
        // without testing anything.
        EXPECT_GT(unreached, size_t{1000}) << label << ": too few pixels are left to check";
        if (largest > 2 || beyond_one > size.x * size.y / 10000 || outside_changed > 0) {
            // The label becomes part of the file name, so it should hold only characters a file
            // name can have.
            cached_image.write_png(OUT + "canvas_cache_" + label + ".png");
            direct_image.write_png(OUT + "canvas_direct_" + label + ".png");
        }
    }

    // Both get the same list in each frame, but only the first carries a cache over from earlier
    // frames.
    CanvasRenderer cached, direct;
    CanvasList list;
    Hud hud;
    CanvasImage icon{CanvasImage::Format::Rgba8Premultiplied, {8, 8}};
    CanvasImage glyphs{CanvasImage::Format::Alpha8, {32, 16}};
    std::map<std::pair<int, int>, Targets> targets;
};


}  // namespace

// The steps form one story and cannot be reordered: what a step is expected to cost depends on
// what the cache still holds from the steps before it. A small change is first drawn over the
// composite; if the next frame is the same, the cache catches up with a part redraw, and after
// that it is used as it is.
TEST_F(CanvasCacheTest, FramesMatchDrawingEveryShapeAndReuseTheCacheWhileNothingChanges) {
    const glm::ivec2 small{480, 320}, large{600, 440};
    struct Step {
        const char* label;
        // Gets the whole fixture, since steps change the HUD, the glyph pixels or the renderer
        // itself.
        std::function<void(CanvasCacheTest&)> change;
        glm::ivec2 size;
        Took expected;
    };
    const std::vector<Step> steps = {
        {"first", [](CanvasCacheTest&) {}, small, Took::WholeRedraw},
        {"unchanged", [](CanvasCacheTest&) {}, small, Took::Cache},
        {"button_colour",
         [](CanvasCacheTest& t) {
             // The new colour is translucent where the old was opaque, so the card must show
             // through: painting it over the old button would give a wrong colour.
             t.hud.button_colour = {0.4f, 0.8f, 0.5f, 0.7f};
         },
         small, Took::Direct},
        {"same_again", [](CanvasCacheTest&) {}, small, Took::PartRedraw},
        {"unchanged_after_catching_up", [](CanvasCacheTest&) {}, small, Took::Cache},
        {"bubble_bobs", [](CanvasCacheTest& t) { t.hud.bubble_y += 0.37f; }, small, Took::Direct},
        {"bubble_bobs_more", [](CanvasCacheTest& t) { t.hud.bubble_y += 1.5f; }, small, Took::Direct},
        {"bubble_back", [](CanvasCacheTest& t) { t.hud.bubble_y = 60.0f; }, small, Took::Cache},
        {"glyphs_redrawn",
         [](CanvasCacheTest& t) {
             // No quad moves here, so only the image tells this frame from the last. Both masks
             // use it, which makes two separate areas change.
             for (uint8_t& p : t.glyphs.pixels) p = static_cast<uint8_t>(255 - p);
             // Raised along with the pixels, as the mark that the contents are new.
             ++t.glyphs.version;
         },
         small, Took::Direct},
        {"glyphs_still", [](CanvasCacheTest&) {}, small, Took::PartRedraw},
        {"panel_moves_far",
         [](CanvasCacheTest& t) {
             // The old and new places are 100 by 140 pixels each, together 28000 of 153600, and
             // this change is expected to go into the cache at once instead of being drawn over
             // it. The later steps change the quad count, the size or the renderer's resources,
             // and each of those is expected to cost a whole redraw.
             t.hud.panel_at = {20.0f, 80.0f};
         },
         small, Took::PartRedraw},
        {"a_quad_more", [](CanvasCacheTest& t) { t.hud.badge = true; }, small, Took::WholeRedraw},
        {"resized", [](CanvasCacheTest&) {}, large, Took::WholeRedraw},
        {"unchanged_resized", [](CanvasCacheTest&) {}, large, Took::Cache},
        {"released", [](CanvasCacheTest& t) { t.cached.release(); }, large, Took::WholeRedraw},
        {"back_to_small", [](CanvasCacheTest&) {}, small, Took::WholeRedraw},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].label);
        // Runs before the frame is built, so the change is in the list that the frame draws. The
        // bubble_back step shows why the order matters: the two bobs were only drawn over the
        // composite, so the cache still holds the bubble at 60 and needs no redraw.
        steps[i].change(*this);
        const Took t = frame(steps[i].size, static_cast<int>(i), steps[i].label);
        EXPECT_EQ(t, steps[i].expected) << "took: " << name(t) << ", expected: " << name(steps[i].expected);
    }
}

TEST_F(CanvasCacheTest, DrawingWithoutTheCacheNeverTouchesIt) {
    for (int i = 0; i < 3; ++i) {
        // Moves in each frame, so a renderer that used its cache would have to count a redraw or a
        // direct draw.
        hud.bubble_y += 1.0f;
        // The returned value describes the cached renderer and is not needed here; the pixel and
        // state checks inside still run.
        frame({480, 320}, i, "uncached");
    }
    // frame draws once with each renderer, so three frames make three draws.
    EXPECT_EQ(direct.stats().draws, 3u);
    EXPECT_EQ(direct.stats().redraws, 0u);
    EXPECT_EQ(direct.stats().direct_draws, 0u);
}

// A window that keeps its pixels gets, each frame, the picture painted again and the interface
// drawn only where the interface changed: it must show what painting everything shows.
TEST_F(CanvasCacheTest, AKeptTargetPaintedOnlyWhereTheInterfaceChangedMatchesPaintingEverything) {
    const glm::ivec2 size{480, 320};
    // After the first step, kept is repainted only inside the changed rectangles, while whole is
    // painted in full each time and serves as the reference.
    render_test::OffscreenTarget kept(size), whole(size);
    // Remembers the list that kept currently shows.
    engine::CanvasSnapshot shown;
    const std::vector<std::function<void(Hud&)>> steps = {
        [](Hud&) {},
        [](Hud& h) { h.button_colour = {0.4f, 0.8f, 0.5f, 0.7f}; },
        [](Hud& h) { h.bubble_y += 0.37f; },
        [](Hud& h) { h.bubble_y += 1.5f; },
        [](Hud&) {},
        [](Hud& h) { h.panel_at = {20.0f, 80.0f}; },
        [](Hud& h) { h.badge = true; },     // made up differently: a quad more
        [](Hud& h) { h.badge = false; },
        [](Hud& h) { h.bubble_y = 60.0f; },
    };
    long painted_area = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        steps[i](hud);
        hud.build(list, size, icon, glyphs);
        // A note in a corner, far from every other shape, comes for one step and goes.
        if (i == 3) {
            // Added after build, so it lies on top. The next step leaves the HUD alone, so the
            // vanished note is its only change, and its old place has to be among the rectangles.
            engine::CanvasBox note;
            note.position = {420.0f, 280.0f};
            note.size = {40.0f, 24.0f};
            note.radius = 6.0f;
            note.fill = {0.9f, 0.5f, 0.2f, 1.0f};
            list.box(note);
        }
        // Nothing has been shown yet that the list could be compared with, so the first step
        // paints and draws everything.
        if (i == 0) {
            paint_picture(kept);
            cached.draw(list, size);
        } else {
            // Must be asked before shown.take below, or the list would be compared with itself.
            const std::vector<engine::PixelRect> changed = shown.changed_by(list, size, 32);
            for (const engine::PixelRect& r : changed) {
                // Wipes the old shapes first. Without this, translucent ones would be blended a
                // second time over themselves, and moved ones would leave a trace.
                paint_picture(kept, &r);
                painted_area += r.area();
            }
            // With no rectangles paint_picture is not called, and the binding would still be the
            // one left by the previous step's work on whole.
            glBindFramebuffer(GL_FRAMEBUFFER, kept.framebuffer());
            cached.draw(list, size, changed);
        }
        shown.take(list);
        paint_picture(whole);
        // Draws into whole, which paint_picture has just bound.
        direct.draw(list, size);
        const Image a = kept.read(), b = whole.read();
        int largest = 0;
        for (size_t p = 0; p < a.rgba.size(); ++p) largest = std::max(largest, std::abs(a.rgba[p] - b.rgba[p]));
        // The same limit as in compare: the cached way and the direct way round differently.
        EXPECT_LE(largest, 2);
        if (largest > 2) a.write_png(OUT + "canvas_kept_step" + std::to_string(i) + ".png");
    }
    EXPECT_GT(painted_area, 0);
    // Eight steps follow the first, which is not counted as it paints everything. The limit is
    // half their full area: 153600 * 8 / 2 = 614400 pixels.
    EXPECT_LT(painted_area, long(size.x) * size.y * long(steps.size() - 1) / 2) << "only what changed";
}
