// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/celebration.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/text/translation.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/interface/effects.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/screens/screen_services.hpp"
#include "game/screens/tuning.hpp"

using glm::vec2;

namespace {

constexpr vec2 CONFETTI_SIZE{8, 14};

}  // namespace

// Layers are drawn in the order built here, so the confetti is added before the card and its
// words. The pieces are kept as bare pointers that `update` follows every frame.
void Celebration::open(Mode won) {
    game_ = won;
    ScreenServices& game = services();
    engine::Control& layer = game.make_overlay(true);
    // The game's words are done with; the confetti falls behind the card, never across its text.
    game.set_status("");
    // Most pieces start above the canvas, so the fall goes on for a while.
    for (int i = 0; i < tuning::CONFETTI_COUNT; ++i) {
        // The index wraps round the palette, so there may be more pieces than colours.
        auto* piece =
            layer.add<engine::ColorRect>(engine::Color::hex(palette::CONFETTI[i % palette::CONFETTI.size()]));
        piece->set_pointer_filter(engine::PointerFilter::Ignore);
        // The spread is 860 pixels centred on x = 640, the middle of the 1280 design; 300 of the
        // 430 pixels of height lie above zero.
        const auto x = static_cast<float>(game.random_real(210.0, 1070.0));
        const auto y = static_cast<float>(game.random_real(-300.0, 130.0));
        piece->set_rect({x, y}, CONFETTI_SIZE);
        // The index serves as phase in radians, so neighbouring pieces sway out of step.
        confetti_.push_back({piece, game.random_real(65.0, 130.0), static_cast<double>(i)});
    }
    // `at` is the card's corner and every offset below starts from it: the 130-pixel star at 280 -
    // 65 = 215 stands centred in 560.
    const vec2 size{560, 410};
    const vec2 at = overlay_kit::centred_card(layer, size, 195);
    ZuliUI::texture(layer, "star", at + vec2(size.x / 2 - 65, 24), {130, 130});
    overlay_kit::title(layer, engine::tr("Uma descoberta brilhante!"), at + vec2(0, 166), size.x, 30);
    overlay_kit::text(layer, engine::tr("Mais uma estrela na sua coleção."), at + vec2(0, 214), {size.x, 30},
                      19);
    const vec2 button_size{200, 110};
    // 280 - 200 - 12 = 68, and the second button ends at 292 + 200 = 492, so both margins are 68
    // with 24 between the buttons.
    const float left = size.x / 2 - button_size.x - 12;
    ZuliUI::button(
        layer, "home", engine::tr("Voltar para casa"), at + vec2(left, 272), button_size,
        [&game] { game.ask(ask::Back{}); }, palette::ROSE);
    game.focus_first(ZuliUI::button(
        layer, "play", engine::tr("De novo"), at + vec2(size.x / 2 + 12, 272), button_size,
        [&game, won] { game.ask(ask::StartGame{won}); }, palette::MINT));

    game.play_note(1047);
    // The won star flies to the star counter.
    auto* flying = ZuliUI::texture(game.effects(), "star", {0, 0}, {90, 90});
    // The flight starts at the middle of the card's star, 24 + 130 / 2 = 89 down.
    ZuliEffects::fly(game.ui(), *flying, at + vec2(size.x / 2, 89), game.stars_point(), 0.45f);
}

// Moves each piece by speed times `dt`, so the fall takes the same time at any frame rate.
void Celebration::update(double dt) {
    const engine::Rect shown = services().ui().visible_canvas();
    // At least 800, and lower down when the window shows more: a view from -100 with height 1000
    // gives 900.
    const float bottom = std::max(800.0f, shown.position.y + shown.size.y);
    const double clock = services().clock();
    for (const ConfettiPiece& piece : confetti_) {
        engine::ColorRect& node = *piece.node;
        // A sideways speed of at most 25 pixels a second, which swings a piece about 12.5 pixels
        // either way every 3.14 seconds.
        const double sway = std::sin(2.0 * clock + piece.phase) * 25.0;
        node.set_position(node.position() +
                          vec2(static_cast<float>(sway * dt), static_cast<float>(piece.speed * dt)));
        node.set_rotation(node.rotation() + static_cast<float>(dt));
        // Past the bottom of what the window shows (the design's 800 on a 16:10 window), never launched
        // again.
        if (node.position().y > bottom) node.set_visible(false);
    }
}
