// SPDX-License-Identifier: GPL-3.0-or-later
// Pairs: six face-down cards hide three pairs of pictures. Two turned cards stay up, green and
// locked when they match, or turn back down after a short look.
#include <algorithm>
#include <string>

#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/overlay_kit.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/effects.hpp"

using glm::vec2;

namespace {

// Counted down by update_pairs. It starts when the second card is turned, and can_flip refuses
// further cards until it has run out.
constexpr double LOOK_TIME = 0.85;
// Half the number of cards start_pairs deals, so the two change together.
constexpr int64_t PAIRS_TO_WIN = 3;
constexpr vec2 CARD_SIZE{157, 155};
// From one card's corner to the next: with cards of 157 by 155 this leaves gaps of 17 across and
// 20 down.
constexpr vec2 CARD_STEP{174, 175};
constexpr vec2 TABLE_SIZE{600, 486};
constexpr float TABLE_TOP = 157;
constexpr float GRID_TOP = 94;  // below the table's header, from its top

std::string score_text(int64_t pairs) {
    return engine::format_text(engine::tr("Pares fofinhos    {1} / {2}"), pairs, PAIRS_TO_WIN);
}

bool contains(const std::vector<int64_t>& list, int64_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The wait is checked first, so a third card cannot be turned while two are up and pairs_open
// never grows past two. Refusing a card that is already open also keeps a card from being paired
// with itself.
bool Pairs::can_flip(int64_t index) const {
    if (pairs_wait > 0.0 || index < 0 || index >= static_cast<int64_t>(pairs_buttons.size())) return false;
    return !contains(pairs_open, index) && !contains(pairs_matched, index);
}

bool Pairs::is_matched(int64_t card) const {
    return contains(pairs_matched, card);
}

// The state is put in place before the table is drawn, since the card buttons are stored in it as
// they are made.
void ZuliMain::start_pairs() {
    Pairs& game = screen_.emplace<Pairs>();
    game.pairs_values = {"bowl", "bowl", "heart", "heart", "ball", "ball"};
    std::shuffle(game.pairs_values.begin(), game.pairs_values.end(), rng_);

    engine::Control& layer = *make_modal();
    const vec2 at = overlay_kit::centred_card(layer, TABLE_SIZE, TABLE_TOP);
    ZuliUI::texture(layer, "cards", at + vec2(20, 14), {60, 60});
    game.game_label = overlay_kit::title(layer, score_text(0), at + vec2(84, 24), TABLE_SIZE.x - 168, 28);
    overlay_kit::close_button(layer, at, TABLE_SIZE, [this] { leave_game(); });

    // Centres the three columns on x = 640: two steps and a card are 505 wide, so the first card
    // starts at 387.5.
    const float grid_left = 640.0f - (CARD_STEP.x * 2 + CARD_SIZE.x) / 2;
    for (int64_t i = 0; i < 6; ++i) {
        const vec2 cell{static_cast<float>(i % 3), static_cast<float>(i / 3)};
        const vec2 pos = vec2(grid_left, at.y + GRID_TOP) + cell * CARD_STEP;
        // Buttons are added in the order of pairs_values, so one index names both a card and its
        // picture. Card 4 is column 1, row 1.
        game.pairs_buttons.push_back(ZuliUI::button(
            layer, "paw", "", pos, CARD_SIZE, [this, i] { flip_card(i); }, "eee5f2"));
    }
    focus_first(game.pairs_buttons.front());
    // 94 + 175 + 155 = 424, the bottom of the second row; the hint starts 16 below it and ends at
    // 470, inside the table's 486.
    const float below = GRID_TOP + CARD_STEP.y + CARD_SIZE.y;
    overlay_kit::text(layer, engine::tr("Encontre os desenhos iguais."), at + vec2(0, below + 16),
                      {TABLE_SIZE.x, 30}, 19, overlay_kit::MUTED);
}

void ZuliMain::flip_card(int64_t index) {
    auto* game = std::get_if<Pairs>(&screen_);
    if (!game || !game->can_flip(index)) return;
    game->pairs_open.push_back(index);
    set_card_icon(*game, index, game->pairs_values[static_cast<size_t>(index)]);
    // The pitch follows the card's place, 590 for the first to 790 for the last, and so tells
    // nothing about the picture.
    play_note(590.0 + 40.0 * static_cast<double>(index));
    if (game->pairs_open.size() == 2) game->pairs_wait = LOOK_TIME;
}

void ZuliMain::set_card_icon(Pairs& game, int64_t index, const std::string& id) {
    if (index < 0 || index >= static_cast<int64_t>(game.pairs_buttons.size())) return;
    if (auto* icon = game.pairs_buttons[static_cast<size_t>(index)]->find_child<engine::ImageBox>())
        icon->set_icon(id);
}

// The countdown may overshoot below zero; that still reads as no wait, so a turned pair is
// resolved once and later frames return at the top.
void ZuliMain::update_pairs(Pairs& game, double dt) {
    if (game.pairs_wait <= 0.0) return;
    game.pairs_wait -= dt;
    if (game.pairs_wait <= 0.0) resolve_pairs(game);
}

void ZuliMain::resolve_pairs(Pairs& game) {
    if (game.pairs_open.size() != 2) return;
    const int64_t a = game.pairs_open[0];
    const int64_t b = game.pairs_open[1];
    if (game.pairs_values[static_cast<size_t>(a)] == game.pairs_values[static_cast<size_t>(b)]) {
        game.pairs_matched.push_back(a);
        game.pairs_matched.push_back(b);
        game.pairs_found += 1;
        const engine::StyleBox matched = ZuliUI::panel("dcefe2", 22, "97bfab", 0);
        for (const int64_t card : {a, b}) {
            engine::Button* button = game.pairs_buttons[static_cast<size_t>(card)];
            button->set_style(engine::ButtonStyle::Normal, matched);
            // The matched look is set for the disabled state too, because the card is disabled
            // right after and would otherwise lose it.
            button->set_style(engine::ButtonStyle::Disabled, matched);
            button->set_disabled(true);
            const engine::Rect r = button->global_rect();
            ZuliEffects::burst(*ui_, *effects_, "spark", r.position + r.size * 0.5f, 4, 26.0f);
        }
        play_note(880);
    } else {
        set_card_icon(game, a, "paw");
        set_card_icon(game, b, "paw");
    }
    game.pairs_open.clear();
    // Runs after the matched cards are listed and disabled, as it reads both to find where the
    // focus may go.
    keep_card_focus(game);
    if (game.game_label) game.game_label->set_text(score_text(game.pairs_found));
    if (game.pairs_found >= PAIRS_TO_WIN) finish_game(Mode::Pairs);  // the game is gone with its mode
}

void ZuliMain::keep_card_focus(const Pairs& game) {
    // A matched card takes no more presses: the keyboard focus moves on to the next face-down card.
    const auto focused =
        std::find(game.pairs_buttons.begin(), game.pairs_buttons.end(), ui_->focused_button());
    if (focused == game.pairs_buttons.end() || !(*focused)->disabled()) return;
    const auto from = static_cast<int64_t>(focused - game.pairs_buttons.begin());
    for (int64_t step = 1; step < 6; ++step) {
        // Wraps round the table: from card 4 it tries 5, 0, 1, 2 and 3. When all are matched the
        // focus stays where it is.
        const int64_t card = (from + step) % 6;
        if (!game.is_matched(card)) {
            ui_->set_focus(game.pairs_buttons[static_cast<size_t>(card)], ui_->focus_visible());
            return;
        }
    }
}
