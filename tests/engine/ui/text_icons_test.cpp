// SPDX-License-Identifier: GPL-3.0-or-later
// Text decoding and layout with font fallback, and the SVG icon cache.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/icons/icon_cache.hpp"
#include "engine/render/canvas/canvas_list.hpp"
#include "engine/ui/draw_context.hpp"
#include "engine/ui/fonts.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"

namespace fs = std::filesystem;
using engine::Fonts;
using engine::IconCache;

TEST(Utf8, DecodesCharactersAndReplacesBrokenSequences) {
    struct Case {
        const char* text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Oi!", U"Oi!"},
        {"ã ç", U"\u00e3 \u00e7"},
        {"✓◆→", U"\u2713\u25c6\u2192"},
        {"−", U"\u2212"},
        {"\xF0\x9F\x90\xB1", U"\U0001F431"},
        {"a\xC3", U"a\uFFFD"},                      // cut short at the end
        {"\xC3(", U"\uFFFD("},                      // a lead byte without its continuation
        {"\xC0\xAF", U"\uFFFD\uFFFD"},              // an overlong slash
        {"\xED\xA0\x80!", U"\uFFFD\uFFFD\uFFFD!"},  // a surrogate
        {"\x80z", U"\uFFFDz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::decode_utf8(c.text), c.expected);
    }
}

class Text : public ::testing::Test {
  protected:
    static Fonts& fonts() {
        static Fonts shared;
        return shared;
    }
};

TEST_F(Text, UsesTheRoundedFaceAndFallsBackForSymbols) {
    EXPECT_EQ(fonts().primary_family(), "Quicksand");
    const char* words[] = {"ã é ê í ó ô ú ç • · − ✓ ◆ →", "Oi! Eu sou a Nuvi", "Descobertas", "Personalizar"};
    for (const char* text : words) {
        SCOPED_TRACE(text);
        engine::TextLayout layout = fonts().layout(text, 20);
        size_t visible = 0;
        for (char32_t c : engine::decode_utf8(text)) visible += c != U' ';
        EXPECT_EQ(layout.glyphs.size(), visible);
        for (const auto& g : layout.glyphs) {
            EXPECT_FALSE(g.missing);
            EXPECT_GT(g.size.x, 0.0f);
        }
    }
}

TEST_F(Text, ACharacterInNoFontStillTakesAVisibleBox) {
    engine::TextLayout layout = fonts().layout("a\U0010FFFDb", 20);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    const auto& box = layout.glyphs[1];
    EXPECT_TRUE(box.missing);
    EXPECT_GE(box.size.x, 6.0f);
    EXPECT_GE(box.size.y, 10.0f);
    EXPECT_GT(layout.glyphs[2].position.x, box.position.x + box.size.x);
}

TEST_F(Text, SaysWhichCharactersNoFontCanDraw) {
    EXPECT_EQ(fonts().missing_characters("Açaí Zoë ✓\n"), U"");
    // Each missing one once, in order; the letters around them and the line break are no concern.
    EXPECT_EQ(fonts().missing_characters("a\U0010FFFDb\U0010FFFC\U0010FFFD"), U"\U0010FFFD\U0010FFFC");
    // Every character it reports is one the layout shows as a box.
    const std::string text = "Mia\U0010FFFD";
    const std::u32string missing = fonts().missing_characters(text);
    const engine::TextLayout layout = fonts().layout(text, 20);
    size_t boxes = 0;
    for (const auto& g : layout.glyphs) boxes += g.missing;
    EXPECT_EQ(boxes, missing.size());
}

TEST_F(Text, AMissingCharacterIsDrawnAsAnOutlineInTheTextColour) {
    engine::UiRoot ui(ZULI_SOURCE_DIR);
    auto* label = ui.root().add<engine::Label>("\U0010FFFD");
    label->set_rect({100, 100}, {200, 30});
    label->set_color(engine::Color::hex("625667"));
    engine::CanvasList list;
    ui.build(list, engine::CanvasMapping{{2560, 1600}});
    ASSERT_EQ(list.quad_count(), 1u);
    const engine::CanvasVertex& v = list.vertices()[0];
    EXPECT_EQ(v.extra.y, static_cast<float>(engine::CanvasList::BOX));
    EXPECT_GE(v.shape.w, 2.0f);  // the outline, in device pixels at twice the size
    EXPECT_NEAR(v.edge.a, 1.0f, 1e-6f);
    EXPECT_NEAR(v.edge.r, 0x62 / 255.0f, 1e-6f);
    EXPECT_EQ(v.fill.a, 0.0f);
}

TEST_F(Text, LinesBreakOnlyAtNewlinesAndScaleWithThePixelSize) {
    engine::TextLayout one = fonts().layout("Cuide, explore e brinque pela Casa da Zuli.", 20);
    ASSERT_EQ(one.line_widths.size(), 1u);
    engine::TextLayout two = fonts().layout("Um lar\npara o Nuvi", 20);
    ASSERT_EQ(two.line_widths.size(), 2u);
    EXPECT_EQ(two.glyphs.back().line, 1);
    EXPECT_GT(two.glyphs.back().position.y, two.glyphs.front().position.y + two.line_height * 0.5f);

    // At twice the device pixels the text is rasterised twice as large, not stretched.
    engine::TextLayout big = fonts().layout("Cuide, explore e brinque pela Casa da Zuli.", 40);
    EXPECT_NEAR(big.line_widths[0] / one.line_widths[0], 2.0f, 0.1f);
    EXPECT_NEAR(big.glyphs[0].size.y / one.glyphs[0].size.y, 2.0f, 0.25f);
}

TEST(TextAtlas, GrowingKeepsTheGlyphsAlreadyPlaced) {
    Fonts fonts;
    engine::TextLayout first = fonts.layout("Nuvi", 24);
    auto pixels_of = [&](const engine::PlacedGlyph& g) {
        const engine::CanvasImage& atlas = fonts.atlas();
        std::vector<uint8_t> out;
        for (int y = static_cast<int>(g.texels.y); y < static_cast<int>(g.texels.w); ++y)
            for (int x = static_cast<int>(g.texels.x); x < static_cast<int>(g.texels.z); ++x)
                out.push_back(atlas.pixels[static_cast<size_t>(y) * atlas.size.x + x]);
        return out;
    };
    std::vector<uint8_t> before = pixels_of(first.glyphs[0]);
    int height = fonts.atlas().size.y;
    for (int size = 30; size < 70; size += 2) fonts.layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", size);
    EXPECT_GT(fonts.atlas().size.y, height);
    EXPECT_EQ(fonts.atlas_generation(), first.atlas_generation);
    EXPECT_EQ(pixels_of(first.glyphs[0]), before);
    EXPECT_GT(*std::max_element(before.begin(), before.end()), 200);
}

namespace {

// A fixture folder with a small SVG: a half-transparent red bar twice as wide as high.
fs::path icon_fixture() {
    fs::path dir = fs::path(ZULI_TEST_OUTPUT_DIR) / "ui" / "fixture_assets";
    fs::create_directories(dir);
    // Each test case runs in a process of its own, several at once: the file is written aside and
    // renamed into place, so no reader ever sees it half written.
    const fs::path aside = dir / ("bar.svg." + std::to_string(::getpid()));
    std::ofstream(aside) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
<rect width="200" height="100" fill="#ff0000" fill-opacity="0.5"/></svg>)";
    fs::rename(aside, dir / "bar.svg");
    return dir;
}

}  // namespace

TEST(Icons, EachFileIsReadOnceAndEachSizeRasterisedOnce) {
    IconCache icons(icon_fixture());
    const engine::CanvasImage& first = icons.raster("bar", {40, 20});
    const engine::CanvasImage& again = icons.raster("bar", {40, 20});
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(icons.file_reads(), 1u);
    EXPECT_EQ(icons.rasterisations(), 1u);

    const engine::CanvasImage& larger = icons.raster("bar", {80, 40});
    icons.raster("bar", {80, 40});
    EXPECT_EQ(larger.size, glm::ivec2(80, 40));
    EXPECT_EQ(icons.file_reads(), 1u);
    EXPECT_EQ(icons.rasterisations(), 2u);
    EXPECT_EQ(icons.natural_size("bar"), glm::vec2(200, 100));
}

TEST(Icons, PixelsArePremultipliedRgba) {
    IconCache icons(icon_fixture());
    const engine::CanvasImage& image = icons.raster("bar", {8, 4});
    ASSERT_EQ(image.format, engine::CanvasImage::Format::Rgba8Premultiplied);
    const uint8_t* p = &image.pixels[(2 * 8 + 4) * 4];
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
    EXPECT_NEAR(p[3], 128, 2);
}

TEST(Icons, AMissingIconShowsAPlaceholderAndIsLookedForOnce) {
    IconCache icons(icon_fixture());
    EXPECT_FALSE(icons.available("nowhere"));
    const engine::CanvasImage& image = icons.raster("nowhere", {31, 31});
    icons.raster("nowhere", {31, 31});
    EXPECT_EQ(icons.file_reads(), 1u);
    size_t opaque = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) opaque += image.pixels[i] > 200;
    EXPECT_GT(opaque, 31u * 31u / 2);
}

TEST(Icons, ImagesFitTheirBoxKeepingAspectAndCentred) {
    struct Case {
        engine::Rect box;
        glm::vec2 natural;
        engine::Rect expected;
    };
    const Case cases[] = {
        {{{0, 0}, {100, 100}}, {200, 100}, {{0, 25}, {100, 50}}},
        {{{10, 10}, {100, 50}}, {64, 64}, {{35, 10}, {50, 50}}},
        {{{0, 0}, {31, 31}}, {512, 512}, {{0, 0}, {31, 31}}},
    };
    for (const Case& c : cases) {
        engine::Rect r = engine::ImageBox::fit(c.box, c.natural);
        EXPECT_EQ(r.position, c.expected.position);
        EXPECT_EQ(r.size, c.expected.size);
    }
}

// A line too wide for its label's box (a long name in a title) is drawn smaller until it fits, and
// not below the least size; a line that fits, or a wrapping label, keeps its size.
TEST_F(Text, ALineTooWideForItsBoxIsDrawnSmallerToFit) {
    engine::IconCache icons(fs::path(ZULI_SOURCE_DIR) / "assets");
    const engine::CanvasMapping mapping{{1280, 800}};
    const auto drawn_width = [&](const std::string& text, float box_width) {
        engine::CanvasList list;
        engine::DrawContext context{list, mapping, fonts(), icons};
        engine::Label label(text);
        label.set_font_size(30);
        label.set_size({box_width, 40});
        label.draw(context, engine::Color{});
        float left = 1e9f, right = -1e9f;
        for (const auto& v : list.vertices()) {
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
        }
        return right - left;
    };
    const std::string name = "Cadê a Ana Luíza Açucena Glória?";
    const float natural = drawn_width(name, 2000);
    struct Case {
        float box;
        float most;   // the drawn line's widest
        float least;  // and its narrowest
    };
    const Case cases[] = {
        {2000, natural, natural},                                  // room to spare: as it is
        {natural * 0.8f, natural * 0.8f, natural * 0.8f * 0.85f},  // a little narrow: it shrinks to fit
        {natural * 0.3f, natural * 0.65f,
         natural * engine::Label::LEAST_FIT * 0.9f},  // far too narrow: the least size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const float width = drawn_width(name, c.box);
        EXPECT_LE(width, c.most + 0.5f);
        EXPECT_GE(width, c.least);
    }
}
