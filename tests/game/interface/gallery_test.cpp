// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the interface kit into real OpenGL framebuffers at 1280 × 800 and at twice that, writes
// the captures to <test output>/ui/ and checks what a person would see in them.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/png_writer.hpp"
#include "engine/icons/icon_cache.hpp"
#include "engine/render/canvas/canvas_renderer.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/draw_context.hpp"
#include "engine/ui/fonts.hpp"
#include "engine/ui/letter_board.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/interface/ui.hpp"

namespace fs = std::filesystem;
using engine::Color;
using engine::UiRoot;

namespace {

// Draws interface trees with real OpenGL and judges the pixels that come back. The Gallery suite
// shares one hidden window and context; render() takes UiRoots or a drawing function, fills a
// framebuffer of its own, writes a PNG and returns a Capture. Tests sample captures mostly in
// design-canvas coordinates, so one set of checks serves both the 1280 × 800 and the doubled size.
// GPU data made by a test has to go while the suite's context still lives.
const char* ICON_IDS[] = {"home",     "star",     "sound", "mute",  "pause",   "bowl",    "moon",
                          "heart",    "ball",     "wash",  "cards", "sofa",    "kitchen", "bed",
                          "question", "cat",      "play",  "book",  "bow",     "crown",   "palette",
                          "zoom_in",  "zoom_out", "close", "eye",   "bubbles", "paw",     "spark"};

// Both the colour that render() clears to and the one tests expect where nothing was drawn.
const Color BACKGROUND = Color::hex("efe4e1");

// A picture read back from the GPU, four bytes a pixel with no padding between rows.
struct Capture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first

    // With a width of 1280, the point (10, 2) starts at byte (2 · 1280 + 10) · 4 = 10280. There is
    // no bounds check, so the point must lie inside the picture, and the pointer is good only
    // while the capture lives.
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // A point given in design-canvas pixels (the capture's centre is canvas x = 640).
    const uint8_t* canvas(float x, float y) const {
        // The same mapping that the layers were drawn with. In the 1920 × 800 capture the 640
        // extra columns are split evenly, so canvas x = -300 lands on column 20; negative canvas
        // points are valid there.
        engine::CanvasMapping m{{width, height}};
        glm::vec2 p = m.to_pixels({x, y});
        return at(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

// The largest difference in any one of red, green and blue, not their sum; alpha is left out.
// Between fffcf4 and f2e7ed the channels differ by 13, 21 and 7, so the distance is 21.
int distance(const uint8_t* p, Color c) {
    int d = 0;
    const float ch[3] = {c.r, c.g, c.b};
    // Rounded and not cut off, so a colour written as hex compares with its own byte value instead
    // of one below it.
    for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(p[i] - static_cast<int>(std::lround(ch[i] * 255))));
    return d;
}

class Gallery : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // SDL_MAIN_HANDLED leaves main to the test runner, so SDL has to be told that it is ready
        // before SDL_Init.
        SDL_SetMainReady();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The attributes apply to windows and contexts made afterwards, so they come before
        // SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        // The window is there only to carry the context. Drawing goes to framebuffers, so it can
        // stay hidden and captures may be larger than it is.
        window_ = SDL_CreateWindow("ui gallery", 0, 0, 1280, 800, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        // Creating the context also makes it current on this thread, which the GL calls in the
        // tests rely on.
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(context_, nullptr) << SDL_GetError();
        fs::create_directories(output_dir());
    }
    static void TearDownTestSuite() {
        // Either pointer may still be null if an ASSERT ended the setup early. The context goes
        // before its window, and SDL itself last.
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    // Captures are told apart by name alone, so two with the same name would overwrite each other.
    static fs::path output_dir() { return fs::path(ZULI_TEST_OUTPUT_DIR) / "ui"; }

    // Draws the layers, bottom first, into a framebuffer of `size` and reads it back.
    static Capture render(const std::vector<UiRoot*>& layers, glm::ivec2 size, const std::string& name) {
        return render(
            [&] {
                // Nothing is cleared between layers, so each one blends over those before it, all
                // under the same mapping.
                for (UiRoot* layer : layers) layer->draw(engine::CanvasMapping{size});
            },
            size, name);
    }

    // Runs `draw` into a framebuffer of `size` cleared to the background and reads it back.
    static Capture render(const std::function<void()>& draw, glm::ivec2 size, const std::string& name) {
        GLuint fbo = 0, colour = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        // Plain 8-bit channels with no sRGB conversion and a single sample, so a flat colour reads
        // back as the byte that was written.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        // A new context starts with a viewport of the window's size; without this line the first
        // capture of another size would be drawn to the wrong scale.
        glViewport(0, 0, size.x, size.y);
        // Alpha starts at 1, which is what lets expect_opaque() notice drawing that lowers it.
        glClearColor(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        draw();

        Capture capture;
        capture.width = size.x;
        capture.height = size.y;
        std::vector<uint8_t> bottom_up(static_cast<size_t>(size.x) * size.y * 4);
        // Rows are packed with no gaps, which the row length worked out below counts on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Waits until the drawing is done, so the bytes are the finished picture.
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
        capture.rgba.resize(bottom_up.size());
        size_t row = static_cast<size_t>(size.x) * 4;
        // OpenGL hands back the bottom row first, and Capture wants the top one first. With 800
        // rows, row 0 is copied from row 799.
        for (int y = 0; y < size.y; ++y)
            std::copy_n(&bottom_up[(size.y - 1 - y) * row], row, &capture.rgba[y * row]);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &colour);
        glDeleteFramebuffers(1, &fbo);
        // The error flag stays set until it is read, so this also catches a mistake made inside
        // draw().
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

        // Written before the caller checks a single pixel, so a failing test still leaves its
        // picture to look at.
        fs::path file = output_dir() / (name + ".png");
        EXPECT_TRUE(engine::write_png(file, size.x, size.y, capture.rgba.data()));
        return capture;
    }

    static void expect_opaque(const Capture& c) {
        size_t translucent = 0;
        // Starts at byte 3 and goes on in fours, so only alpha is read; each comparison adds 0 or
        // 1.
        for (size_t i = 3; i < c.rgba.size(); i += 4) translucent += c.rgba[i] != 255;
        EXPECT_EQ(translucent, 0u);
    }

    // Static, as one window and context serve the whole suite. Null until the setup has made them.
    static inline SDL_Window* window_ = nullptr;
    static inline SDL_GLContext context_ = nullptr;
};

engine::InputEvent pointer(engine::InputType type, glm::vec2 at, bool pressed) {
    engine::InputEvent e;
    e.type = type;
    e.position = at;
    e.pressed = pressed;
    e.button = engine::MOUSE_LEFT;
    return e;
}

// A radius of 8 is half the bars' height of 16, which rounds their ends fully; the last 0 leaves
// out the shadow.
engine::StyleBox bar_style(const char* fill, const char* border) {
    return ZuliUI::panel(fill, 8, border, 0);
}

// Bars as the HUD dresses them.
engine::ProgressBar* bar(engine::Control& parent, glm::vec2 pos, double value) {
    // The parent owns the bar, and the returned pointer is only borrowed.
    auto* b = parent.add<engine::ProgressBar>();
    b->set_rect(pos, {220, 16});
    b->set_background(bar_style("efe6ea", "e2d5db"));
    b->set_fill(bar_style("a9d9c5", "93c7b2"));
    b->set_value(value);
    return b;
}

}  // namespace

TEST_F(Gallery, IconsAtEverySize) {
    UiRoot ui(ZULI_SOURCE_DIR);
    engine::Control& root = ui.root();
    ZuliUI::card(root, {16, 16}, {1248, 768});
    ZuliUI::label(root, "Ícones  ·  31, 62 e 151 pixels", {40, 28}, {600, 30}, 22);
    // 31 px in one row, 62 px in two rows of 14, 151 px for the first 14 (the rest on the next page).
    for (int i = 0; i < 28; ++i) {
        // The last small icon starts at 40 + 27 · 42 = 1174 and ends at 1205, which leaves room
        // for the placeholder at 1222.
        ZuliUI::texture(root, ICON_IDS[i], {40.0f + i * 42.0f, 66}, {31, 31});
        // The remainder gives the column and the quotient the row: icon 15 is column 1 of row 1,
        // at (125, 186). The pixel check further down repeats this sum, so the two must change
        // together.
        ZuliUI::texture(root, ICON_IDS[i], {40.0f + (i % 14) * 85.0f, 112.0f + (i / 14) * 74.0f}, {62, 62});
    }
    for (int i = 0; i < 14; ++i) {
        // Rows of seven: icon 8 stands at (212, 518), with its name 156 pixels below that.
        float x = 40.0f + (i % 7) * 172.0f, y = 268.0f + (i / 7) * 250.0f;
        ZuliUI::texture(root, ICON_IDS[i], {x, y}, {151, 151});
        auto* name = ZuliUI::label(root, ICON_IDS[i], {x, y + 156}, {151, 24}, 18);
        name->set_align(engine::TextAlign::Center);
    }
    // An id with no picture, on purpose, to show what is drawn in its place.
    ZuliUI::texture(root, "not_an_icon", {1222, 66}, {31, 31});

    UiRoot large(ZULI_SOURCE_DIR);
    ZuliUI::card(large.root(), {16, 16}, {1248, 768});
    for (int i = 14; i < 28; ++i) {
        // Counts from 0 again, so the second page fills the same grid as the first.
        int k = i - 14;
        float x = 40.0f + (k % 7) * 172.0f, y = 40.0f + (k / 7) * 250.0f;
        ZuliUI::texture(large.root(), ICON_IDS[i], {x, y}, {151, 151});
        auto* name = ZuliUI::label(large.root(), ICON_IDS[i], {x, y + 156}, {151, 24}, 18);
        name->set_align(engine::TextAlign::Center);
    }
    ZuliUI::texture(large.root(), "not_an_icon", {40, 560}, {151, 151});
    ZuliUI::label(large.root(), "um ícone que falta", {200, 620}, {400, 30}, 20);

    for (int k : {1, 2}) {
        // Exactly twice the size, so a canvas point falls on the same detail in both pictures.
        glm::ivec2 size{1280 * k, 800 * k};
        std::string suffix = k == 1 ? "1280x800" : "2560x1600";
        Capture small = render({&ui}, size, "icons_" + suffix);
        Capture big = render({&large}, size, "icons_large_" + suffix);
        expect_opaque(small);
        const Color card = Color::hex("fffcf4");
        // Every icon, present or not, puts something on the card inside its 62-pixel box.
        for (int i = 0; i < 28; ++i) {
            SCOPED_TRACE(ICON_IDS[i]);
            float x0 = 40.0f + (i % 14) * 85.0f, y0 = 112.0f + (i / 14) * 74.0f;
            int marked = 0;
            // Every second pixel each way gives 31 · 31 = 961 samples, of which more than 40 must
            // differ clearly from the card. That is a low bar, so thin icons pass while an empty
            // box does not.
            for (float y = y0; y < y0 + 62; y += 2)
                for (float x = x0; x < x0 + 62; x += 2) marked += distance(small.canvas(x, y), card) > 40;
            EXPECT_GT(marked, 40);
        }
        // The placeholder for a missing file shows too.
        int marked = 0;
        // Stays a few pixels inside the box at (40, 560). The steps of 4 give 35 · 35 = 1225
        // samples.
        for (float y = 566; y < 706; y += 4)
            for (float x = 46; x < 186; x += 4) marked += distance(big.canvas(x, y), card) > 40;
        EXPECT_GT(marked, 200);
    }
    // Both trees let go of their GPU data here, while the context is still current.
    ui.release_gpu();
    large.release_gpu();
}

TEST_F(Gallery, PanelsButtonsBarsAndText) {
    UiRoot ui(ZULI_SOURCE_DIR);
    engine::Control& root = ui.root();

    // Something of a scene behind the interface: a floor band and a little confetti.
    auto* floor = root.add<engine::ColorRect>(Color::hex("e4d3cd"));
    // Reaches from -400 to 1680, past the design on both sides, because the last capture shows
    // canvas x from -320 to 1600.
    floor->set_rect({-400, 620}, {2080, 180});
    const char* confetti[] = {"dfb2ce", "a4d3c0", "f4d58e", "b6bcdd"};
    for (int i = 0; i < 12; ++i) {
        auto* piece = root.add<engine::ColorRect>(Color::hex(confetti[i % 4]));
        // The sine scatters the pieces without a random source, so each run draws the same
        // picture.
        piece->set_rect({870.0f + i * 31.0f, 560.0f + 24.0f * std::sin(i * 1.7f)}, {8, 14});
        piece->set_rotation(i * 0.55f);
    }

    // The header band.
    ZuliUI::card(root, {16, 12}, {1248, 84});
    ZuliUI::texture(root, "home", {34, 22}, {62, 62});
    ZuliUI::label(root, "Casa da Zuli", {108, 22}, {400, 36}, 30);
    ZuliUI::label(root, "Pequenos cuidados. Grandes descobertas.", {110, 60}, {500, 24}, 17,
                  Color::hex("8a7d8e"));
    auto* chip = ZuliUI::card(root, {520, 30}, {240, 48}, "f8f1f5");
    // A child's position counts from its parent's corner, so a label as wide as the chip can be
    // centred in it.
    auto* chip_title = ZuliUI::label(*chip, "Nossa casa inteira", {0, 12}, {240, 26}, 19);
    chip_title->set_align(engine::TextAlign::Center);
    ZuliUI::button(root, "sound", "", {1140, 28}, {52, 52}, [] {});
    ZuliUI::button(root, "pause", "", {1198, 28}, {52, 52}, [] {});

    // Needs card with bars at 0, 50 and 100.
    auto* needs = ZuliUI::card(root, {16, 112}, {300, 230});
    ZuliUI::label(*needs, "Nuvi", {20, 14}, {200, 30}, 24);
    const char* need_icons[] = {"bowl", "moon", "heart", "wash"};
    // Empty, half and full are sampled below; the fourth value is only there to be seen.
    const double values[] = {0, 50, 100, 75};
    for (int i = 0; i < 4; ++i) {
        ZuliUI::texture(*needs, need_icons[i], {20, 54.0f + i * 42.0f}, {31, 31});
        bar(*needs, {62, 62.0f + i * 42.0f}, values[i]);
    }

    // Labels with every special character, at two sizes, left and centred.
    auto* words = ZuliUI::card(root, {332, 112}, {600, 230});
    ZuliUI::label(*words, "ã é ê í ó ô ú ç • · − ✓ ◆ →", {24, 16}, {560, 30}, 20);
    ZuliUI::label(*words, "ã é ê í ó ô ú ç • · − ✓ ◆ →", {24, 46}, {560, 40}, 28);
    ZuliUI::label(*words, "Oi! Eu sou a Nuvi", {24, 92}, {560, 30}, 22);
    ZuliUI::label(*words, "Amizade  ·  nível 3", {24, 124}, {560, 30}, 18);
    auto* centred = ZuliUI::label(*words, "Descobertas  ·  Personalizar\nUse + e − para aproximar", {0, 158},
                                  {600, 60}, 18, Color::hex("8a7d8e"));
    centred->set_align(engine::TextAlign::Center);

    // The need bubble and a floating bubble.
    auto* need = ZuliUI::card(root, {960, 130}, {80, 80});
    ZuliUI::texture(*need, "bowl", {9, 6}, {62, 62});
    auto* diamond = ZuliUI::label(*need, "◆", {0, 64}, {80, 20}, 14, Color::hex("fffcf4"));
    diamond->set_align(engine::TextAlign::Center);
    engine::Button* bubble = ZuliUI::button(
        root, "bubbles", "", {1080, 120}, {90, 90}, [] {}, "e4f6f5");
    bubble->set_style(engine::ButtonStyle::Normal, ZuliUI::panel("dff5f2dc", 60, "ffffff", 5));

    // The care tray: the five button states, one per button, each shown by real input.
    ZuliUI::card(root, {16, 360}, {860, 130});
    const char* tray[][2] = {{"bowl", "Comidinha"}, {"heart", "Carinho"}, {"moon", "Soninho"},
                             {"ball", "Brincar"},   {"wash", "Banho"},    {"cards", "Joguinhos"}};
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < 6; ++i)
        buttons.push_back(
            ZuliUI::button(root, tray[i][0], tray[i][1], {32.0f + i * 140.0f, 376}, {107, 97}, [] {}));
    engine::Button* locked = buttons[4];
    // The look of a disabled button is set by hand here: its own style, a paler tint over
    // everything, and then the state itself.
    locked->set_style(engine::ButtonStyle::Disabled, ZuliUI::panel("eee9e8", 22, "e0d8d7", 0));
    locked->set_modulate(Color{0.75f, 0.72f, 0.76f, 0.72f});
    locked->set_disabled(true);
    const char* state_names[] = {"normal", "hover", "pressed", "focus", "disabled", "normal"};
    for (int i = 0; i < 6; ++i) {
        auto* name = ZuliUI::label(root, state_names[i], {32.0f + i * 140.0f, 494}, {107, 22}, 15);
        name->set_align(engine::TextAlign::Center);
    }
    // Hover with its tooltip, pressed, and keyboard focus.
    ui.route_input(pointer(engine::InputType::MouseMotion, {225, 420}, false));
    ui.update(0.6);
    // Hover, press and keyboard focus would disturb one another in a single tree. Two more roots
    // hold one button each, at the places of buttons 2 and 3: 32 + 2 · 140 = 312 and 32 + 3 · 140
    // = 452.
    UiRoot pressed_layer(ZULI_SOURCE_DIR);
    UiRoot focus_layer(ZULI_SOURCE_DIR);
    ZuliUI::button(pressed_layer.root(), "moon", "Soninho", {312, 376}, {107, 97}, [] {});
    // No release follows, so the button is still held down when it is drawn.
    pressed_layer.route_input(pointer(engine::InputType::MouseButton, {365, 420}, true));
    ZuliUI::button(focus_layer.root(), "ball", "Brincar", {452, 376}, {107, 97}, [] {});
    engine::InputEvent tab;
    tab.type = engine::InputType::Key;
    tab.key = engine::Key::Tab;
    tab.pressed = true;
    focus_layer.route_input(tab);
    // Hidden in the main tree because the other layers draw them. Drawn twice, their soft edges
    // would blend twice and come out darker.
    for (int i : {2, 3}) buttons[static_cast<size_t>(i)]->set_visible(false);

    // Panels on their own: the default style, a deep shadow, a translucent one.
    auto* plain = root.add<engine::Panel>(ZuliUI::panel());
    plain->set_rect({900, 360}, {110, 110});
    auto* deep = root.add<engine::Panel>(ZuliUI::panel("f7eef2", 24, "e7dbd5", 14));
    deep->set_rect({1030, 360}, {110, 110});
    // The last two digits are the alpha: hex 99 is 153 of 255, or 0.6.
    auto* glass = root.add<engine::Panel>(ZuliUI::panel("ffffff99", 30, "ffffff", 6));
    glass->set_rect({1160, 360}, {100, 110});

    // A dimmed card in front of the scene, as the overlays show it.
    auto* shade = root.add<engine::ColorRect>(Color{0.24f, 0.19f, 0.28f, 0.25f});
    shade->set_rect({0, 540}, {1280, 260});
    auto* card = ZuliUI::card(root, {340, 560}, {600, 220});
    ZuliUI::texture(*card, "cat", {24, 24}, {151, 151});
    ZuliUI::label(*card, "Um lar para o Nuvi", {200, 36}, {380, 36}, 28);
    ZuliUI::label(*card,
                  "Cuide, explore e brinque pela Casa da Zuli.\nO Nuvi mostra o que precisa com desenhos.",
                  {200, 84}, {380, 60}, 17);
    ZuliUI::button(*card, "play", "Vamos brincar", {200, 132}, {160, 76}, [] {});
    ZuliUI::button(*card, "close", "", {530, 18}, {52, 52}, [] {});
    // A code point from a private-use plane, to show what a label draws for a character that the
    // fonts lack.
    ZuliUI::label(root, "sem fonte: \U0010FFFD", {960, 740}, {300, 30}, 18);

    for (int k : {1, 2}) {
        glm::ivec2 size{1280 * k, 800 * k};
        Capture shot = render({&ui, &pressed_layer, &focus_layer}, size,
                              std::string("widgets_") + (k == 1 ? "1280x800" : "2560x1600"));
        SCOPED_TRACE(k);
        expect_opaque(shot);
        // Fills come out as the colours written, at both sizes.
        EXPECT_LE(distance(shot.canvas(280, 332), Color::hex("fffcf4")), 1);
        EXPECT_LE(distance(shot.canvas(955, 415), Color::hex("fffcf4")), 1);
        EXPECT_LE(distance(shot.canvas(1230, 280), BACKGROUND), 1) << "nothing drawn beside the bubbles";
        // The card's soft shadow lies just below it and has faded a dozen pixels further down.
        EXPECT_GT(distance(shot.canvas(166, 345), BACKGROUND), 0);
        EXPECT_LE(distance(shot.canvas(166, 356), BACKGROUND), 1);
        // The bars: empty, half and full.
        auto filled = [&](float x, float y) {
            return distance(shot.canvas(x, y), Color::hex("a9d9c5")) <= 6;
        };
        // The bars begin at x = 16 + 62 = 78, are 220 wide and stand 42 apart; the 70 is the first
        // one's middle, 62 + 8. The half-full bar is filled for 110 pixels, so the sample 50 along
        // is coloured and the one 170 along is not.
        EXPECT_FALSE(filled(16 + 62 + 110, 112 + 70));
        EXPECT_TRUE(filled(16 + 62 + 50, 112 + 70 + 42));
        EXPECT_FALSE(filled(16 + 62 + 170, 112 + 70 + 42));
        EXPECT_TRUE(filled(16 + 62 + 200, 112 + 70 + 84));
        // Button states: hover is white, pressed is pink-grey.
        EXPECT_LE(distance(shot.canvas(190, 470), Color::hex("ffffff")), 1);
        EXPECT_LE(distance(shot.canvas(330, 470), Color::hex("f2e7ed")), 1);
        // Text is drawn in ink: the darkest pixel of the title is close to the ink colour.
        int darkest = 255;
        // Half steps touch every pixel of the doubled picture; at the smaller size they read each
        // one more than once, which does no harm to a minimum.
        for (float y = 22; y < 58; y += 0.5f)
            for (float x = 108; x < 300; x += 0.5f)
                darkest = std::min(darkest, static_cast<int>(shot.canvas(x, y)[1]));
        // Compares the green channel, 0x56 being 86. The margin of 12 allows for thin strokes
        // whose smoothed edges never reach the full colour.
        EXPECT_LE(std::abs(darkest - 0x56), 12);
    }
    // A window wider than the design: the canvas stays centred and the shade covers it edge to edge.
    auto* cover = root.add<engine::ColorRect>(Color{0.24f, 0.19f, 0.28f, 0.25f});
    cover->set_cover_canvas(true);
    Capture wide = render({&ui, &pressed_layer, &focus_layer}, {1920, 800}, "widgets_1920x800");
    expect_opaque(wide);
    // Both points are 940 from the centre at 640, one on each side, so they match only if the
    // canvas is centred.
    EXPECT_EQ(wide.canvas(-300, 20)[0], wide.canvas(1580, 20)[0]);
    // A raw pixel in the corner, outside the design. The background's red is 239, and a quarter of
    // shade brings it to about 195, well under the limit of 229.
    EXPECT_LT(wide.at(5, 5)[0], static_cast<int>(std::lround(BACKGROUND.r * 255)) - 10);
    for (UiRoot* layer : {&ui, &pressed_layer, &focus_layer}) layer->release_gpu();
}

// A shadow under an opaque box leaves out what the box covers; the picture is the one the whole
// shadow gives, pixel for pixel.
TEST_F(Gallery, ATextFieldWithItsCaretAndALetterBoard) {
    UiRoot ui(ZULI_SOURCE_DIR);
    engine::Control& root = ui.root();
    ZuliUI::card(root, {190, 60}, {900, 680});
    ZuliUI::label(root, "Como se chama o seu gatinho?", {190, 90}, {900, 36}, 28)
        ->set_align(engine::TextAlign::Center);
    auto* field = root.add<engine::TextField>();
    field->set_rect({390, 150}, {500, 64});
    field->set_limit(24);
    field->set_text("Zoë Açaí");
    field->set_text_color(ZuliUI::INK);
    // One style for the three states, so the field's own box stays out of the comparison between
    // the two captures.
    for (engine::ButtonStyle state :
         {engine::ButtonStyle::Normal, engine::ButtonStyle::Hover, engine::ButtonStyle::Pressed})
        field->set_style(state, ZuliUI::panel("ffffff", 18, "cfb6d8", 0));
    std::vector<std::vector<engine::LetterKey>> rows;
    const char* lines[] = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ"};
    for (const char* line : lines) {
        rows.emplace_back();
        // Lower case is found by distance in ASCII: 'C' is 67, and 67 - 65 + 97 = 99 is 'c'. That
        // works for A to Z only; the accented letters take two bytes each in UTF-8 and are written
        // out in pairs.
        for (const char* c = line; *c; ++c)
            rows.back().push_back({std::string(1, *c), std::string(1, static_cast<char>(*c - 'A' + 'a'))});
    }
    // Joins the short row that begins with U, so it has to come before the accented row is pushed.
    rows.back().push_back({"Ç", "ç"});
    rows.push_back({{"Á", "á"},
                    {"Â", "â"},
                    {"Ã", "ã"},
                    {"É", "é"},
                    {"Ê", "ê"},
                    {"Í", "í"},
                    {"Ó", "ó"},
                    {"Ô", "ô"},
                    {"Õ", "õ"},
                    {"Ú", "ú"}});
    auto* board = root.add<engine::LetterBoard>(field, rows,
                                                engine::LetterBoard::Captions{"espaço", "apagar", "Pronto"});
    // The board's width follows from its keys, so it can be centred only once it has been made.
    board->set_position({640.0f - board->size().x * 0.5f, 250});
    for (engine::Button* key : board->keys()) {
        key->set_style(engine::ButtonStyle::Normal, ZuliUI::panel("fffcf4", 14, "e7dad5", 3));
        board->key_label(key)->set_color(ZuliUI::INK);
    }

    const glm::ivec2 size{1280, 800};
    // Focus is the only thing that changes between the two captures. No time passes either, so
    // nothing else can move, and the pixels that differ belong to the focus.
    ui.set_focus(field, false);
    const Capture typing = render({&ui}, size, "text_field_typing_1280x800");
    ui.set_focus(nullptr);
    const Capture away = render({&ui}, size, "text_field_away_1280x800");
    expect_opaque(typing);
    // The focus shows as a caret alone: a thin upright bar right of the text, inside the field.
    int changed = 0, left = size.x, right = 0, top = size.y, bottom = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const uint8_t *a = typing.at(x, y), *b = away.at(x, y);
            // Differences below 60, summed over three channels, are taken for faint smoothing at
            // the edges and passed over.
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 60) continue;
            ++changed;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
            bottom = std::max(bottom, y);
        }
    EXPECT_GT(changed, 20);
    // The bounds are inclusive, so a difference of 3 allows four columns.
    EXPECT_LE(right - left, 3) << "a bar a few pixels wide";
    EXPECT_GE(bottom - top, 20) << "as tall as a line of the text";
    EXPECT_GT(left, 390 + 100) << "after the text";
    EXPECT_LT(right, 390 + 500);
    EXPECT_GT(top, 150);
    EXPECT_LT(bottom, 150 + 64);
    // The board's keys stand inside the card.
    for (engine::Button* key : board->keys()) {
        // The card spans x from 190 to 1090 and ends at y = 740; these are the limits used below.
        const engine::Rect r = key->global_rect();
        EXPECT_GE(r.position.x, 190.0f);
        EXPECT_LE(r.position.x + r.size.x, 1090.0f);
        EXPECT_LE(r.position.y + r.size.y, 740.0f);
    }
}

TEST_F(Gallery, AShadowUnderAnOpaqueBoxLooksTheSameWithItsMiddleLeftOut) {
    engine::Fonts fonts;
    engine::IconCache icons(fs::path(ZULI_SOURCE_DIR) / "assets");
    const glm::ivec2 size{640, 400};
    // 640 × 400 is half the design, so the scale is 0.5 and many edges fall between pixels, where
    // a seam between shadow pieces would be easiest to see.
    const engine::CanvasMapping mapping{size};
    struct Case {
        engine::Rect rect;
        float radius, border, shadow;
        glm::vec2 offset;
    };
    // Chosen to differ in kind: a box off the pixel grid, square corners without a border, a full
    // circle (radius 80 in a box of 160), a shadow thrown to the left, and a box of 20 × 12 with
    // corners of 6.
    const Case cases[] = {{{{20.3f, 30.6f}, {180, 120}}, 18, 2, 8, {0, 3}},
                          {{{240, 30}, {150, 90}}, 0, 0, 6, {2, 2}},
                          {{{420.5f, 40.25f}, {160, 160}}, 80, 1, 12, {0, 6}},
                          {{{30, 220}, {300, 140}}, 24, 0, 10, {-3, 4}},
                          {{{380, 250}, {20, 12}}, 6, 1, 5, {0, 2}}};
    // The first list is filled by the interface's own style_box, the second by hand with the whole
    // shadow. They must describe the same boxes, or the comparison means nothing.
    engine::CanvasList framed, whole;
    engine::DrawContext context{framed, mapping, fonts, icons};
    for (const Case& c : cases) {
        engine::StyleBox style;
        style.fill = Color::hex("fffcf4");
        style.corner_radius = c.radius;
        style.border_width = c.border;
        style.border_color = Color{0.85f, 0.78f, 0.86f, 0.7f};
        style.shadow_color = Color{0.35f, 0.25f, 0.35f, 0.3f};
        style.shadow_size = c.shadow;
        style.shadow_offset = c.offset;
        context.style_box(style, c.rect, Color{});

        const float s = mapping.scale();
        const glm::vec2 position = mapping.to_pixels(c.rect.position);
        // The canvas list takes framebuffer pixels, so each length is scaled here. The shadow goes
        // in before its box, which then covers the middle.
        whole.shadow(position + c.offset * s, c.rect.size * s, c.radius * s, c.shadow * s,
                     engine::to_vec4(style.shadow_color));
        engine::CanvasBox box;
        box.position = position;
        box.size = c.rect.size * s;
        box.radius = c.radius * s;
        // A border never gets thinner than one pixel: 1 · 0.5 would be half a pixel and becomes 1,
        // while 0 stays no border.
        box.border = c.border > 0 ? std::max(c.border * s, 1.0f) : 0.0f;
        box.fill = engine::to_vec4(style.fill);
        box.border_color = engine::to_vec4(style.border_color);
        whole.box(box);
    }
    // Three shadows are in four pieces round a hole; the round box and the smallest have none.
    EXPECT_EQ(framed.quad_count(), whole.quad_count() + 3 * 3);

    // One renderer draws both lists, so the lists are the only difference between the pictures.
    engine::CanvasRenderer renderer;
    Capture a = render([&] { renderer.draw(framed, size); }, size, "shadow_framed");
    Capture b = render([&] { renderer.draw(whole, size); }, size, "shadow_whole");
    renderer.release();
    size_t differing = 0;
    int largest = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        // The bytes widen to int before the subtraction, so a negative result is kept and abs()
        // works.
        int d = std::abs(a.rgba[i] - b.rgba[i]);
        differing += d > 0;
        largest = std::max(largest, d);
    }
    EXPECT_LE(largest, 1);
    // Counts channel bytes, not pixels: 50 out of 640 · 400 · 4 = 1,024,000. With the check above,
    // that leaves room for a few rounding steps of one level but not for a visible seam.
    EXPECT_LE(differing, 50u);
}
