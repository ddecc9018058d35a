// SPDX-License-Identifier: GPL-3.0-or-later
// The mini-games' shared frame: starting a game, the banner that leaves the house usable, the one
// reward of a win and the celebration with its falling confetti.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/text/translation.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/hud_layout.hpp"
#include "game/controller/overlay_kit.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/effects.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

using glm::vec2;

namespace {

constexpr vec2 BANNER_POS{309, 116};  // just below the HUD's header
constexpr vec2 BANNER_SIZE{664, 76};

constexpr int CONFETTI_COUNT = 34;
constexpr vec2 CONFETTI_SIZE{8, 14};
constexpr std::array<const char*, 4> CONFETTI_COLORS{"dfb2ce", "a4d3c0", "f4d58e", "b6bcdd"};

}  // namespace

void ZuliMain::start_game(Mode game) {
    // Whatever the mode asked for, the kitten stops walking.
    stop_walk();
    if (!is_game(game)) return;

    clear_care_prop();
    manual_pause_ = false;
    pet_->mood = "idle";
    enter(game);
    care_.need_bubble->set_visible(false);

    if (game == Mode::Hide) {
        start_hide();
    } else if (game == Mode::Bubbles) {
        start_bubbles();
    } else {
        start_pairs();
    }
}

engine::Label* ZuliMain::make_game_banner(const std::string& title, const std::string& icon) {
    engine::Control& layer = *make_modal(false);
    ZuliUI::card(layer, BANNER_POS, BANNER_SIZE);
    ZuliUI::texture(layer, icon, BANNER_POS + vec2(18, 10), {56, 56});
    // Centred between the icon and the close button, whose 52 pixels stand 12 from the right.
    engine::Label* label =
        ZuliUI::label(layer, title, BANNER_POS + vec2(84, 0), {BANNER_SIZE.x - 168, BANNER_SIZE.y}, 26);
    label->set_align(engine::TextAlign::Center);
    label->set_vertical_center(true);
    engine::Button* close = ZuliUI::button(layer, "close", "", BANNER_POS + vec2(BANNER_SIZE.x - 64, 12),
                                           {52, 52}, [this] { leave_game(); });
    ZuliUI::hint(*close, engine::tr("Fechar"));
    set_status("");
    return label;
}

void ZuliMain::finish_game(Mode game) {
    if (!is_game(mode_)) return;  // the celebration is up already, or no game runs
    state_.reward(std::string(mode_text(game)));
    enter(Mode::Celebration);
    Celebration& party = screen_.emplace<Celebration>();
    party.game = game;

    pet_->visible = true;
    pet_->scale = glm::vec3(1.0f);
    pet_->mood = "happy";
    pet_->position = ZuliConnectedHouse::room_spawn(life_.pet_room);

    engine::Control& layer = *make_modal();
    // The game's words are done with; the confetti falls behind the card, never across its text.
    set_status("");
    // Most pieces start above the canvas, so the fall goes on for a while.
    for (int i = 0; i < CONFETTI_COUNT; ++i) {
        auto* piece = layer.add<engine::ColorRect>(engine::Color::hex(CONFETTI_COLORS[i % 4]));
        piece->set_pointer_filter(engine::PointerFilter::Ignore);
        const auto x = static_cast<float>(random_real(210.0, 1070.0));
        const auto y = static_cast<float>(random_real(-300.0, 130.0));
        piece->set_rect({x, y}, CONFETTI_SIZE);
        party.confetti.push_back({piece, random_real(65.0, 130.0), static_cast<double>(i)});
    }
    const vec2 size{560, 410};
    const vec2 at = overlay_kit::centred_card(layer, size, 195);
    ZuliUI::texture(layer, "star", at + vec2(size.x / 2 - 65, 24), {130, 130});
    overlay_kit::title(layer, engine::tr("Uma descoberta brilhante!"), at + vec2(0, 166), size.x, 30);
    overlay_kit::text(layer, engine::tr("Mais uma estrela na sua coleção."), at + vec2(0, 214), {size.x, 30},
                      19);
    const vec2 button_size{200, 110};
    const float left = size.x / 2 - button_size.x - 12;
    ZuliUI::button(
        layer, "home", engine::tr("Voltar para casa"), at + vec2(left, 272), button_size,
        [this] { leave_game(); }, "f7eef2");
    focus_first(ZuliUI::button(
        layer, "play", engine::tr("De novo"), at + vec2(size.x / 2 + 12, 272), button_size,
        [this, game] { start_game(game); }, "e4f0e5"));

    play_note(1047);
    // The won star flies to the star counter.
    auto* flying = ZuliUI::texture(*effects_, "star", {0, 0}, {90, 90});
    ZuliEffects::fly(*ui_, *flying, at + vec2(size.x / 2, 89), hud_layout::STARS_POS + vec2(32, 29), 0.45f);
}

void ZuliMain::update_confetti(Celebration& party, double dt) {
    const engine::Rect shown = ui_->visible_canvas();
    const float bottom = std::max(800.0f, shown.position.y + shown.size.y);
    for (const ConfettiPiece& piece : party.confetti) {
        engine::ColorRect& node = *piece.node;
        const double sway = std::sin(2.0 * clock_ + piece.phase) * 25.0;
        node.set_position(node.position() +
                          vec2(static_cast<float>(sway * dt), static_cast<float>(piece.speed * dt)));
        node.set_rotation(node.rotation() + static_cast<float>(dt));
        // Past the bottom of what the window shows (the design's 800 on a 16:10 window), never launched
        // again.
        if (node.position().y > bottom) node.set_visible(false);
    }
}
