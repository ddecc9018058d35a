// SPDX-License-Identifier: GPL-3.0-or-later
// Pairs: six face-down cards hide three pairs of pictures. Two turned cards stay up, green and
// locked when they match, or turn back down after a short look.
#include "game/screens/pairs.hpp"

#include <algorithm>
#include <string>

#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/interface/effects.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/screens/screen_services.hpp"
#include "game/screens/tuning.hpp"

using glm::vec2;

namespace {

// Deals the six cards, turns them up as asked and settles each two that are up. A press only asks
// for a FlipCard; flip() then opens the card, and the second one starts a wait that update()
// counts down before resolve() compares the pictures. A card's index is its place in both
// pairs_values_ and pairs_buttons_, so the two must keep the same order. The lists of open and
// matched cards decide what can still be turned.
constexpr vec2 CARD_SIZE{157, 155};
constexpr vec2 CARD_STEP{174, 175};
// Two rows end at 94 + 175 + 155 = 424 and the line of help takes 440 to 470, which leaves 16
// under it.
constexpr vec2 TABLE_SIZE{600, 486};
constexpr float TABLE_TOP = 157;
constexpr float GRID_TOP = 94;  // below the table's header, from its top

std::string score_text(int64_t pairs) {
    return engine::format_text(engine::tr("Pares fofinhos    {1} / {2}"), pairs, tuning::PAIRS_TO_WIN);
}

bool contains(const std::vector<int64_t>& list, int64_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Refusing every card during the wait keeps pairs_open_ at two at most, and refusing a card
// already open keeps it from being paired with itself.
bool Pairs::can_flip(int64_t index) const {
    if (pairs_wait_ > 0.0 || index < 0 || index >= static_cast<int64_t>(pairs_buttons_.size())) return false;
    return !contains(pairs_open_, index) && !contains(pairs_matched_, index);
}

bool Pairs::is_matched(int64_t card) const {
    return contains(pairs_matched_, card);
}

// Expects a fresh object: the buttons are appended and the counts are not reset here.
void Pairs::open() {
    ScreenServices& game = services();
    pairs_values_ = {"bowl", "bowl", "heart", "heart", "ball", "ball"};
    std::shuffle(pairs_values_.begin(), pairs_values_.end(), game.random_source());

    engine::Control& layer = game.make_overlay(true);
    const vec2 at = overlay_kit::centred_card(layer, TABLE_SIZE, TABLE_TOP);
    ZuliUI::texture(layer, "cards", at + vec2(20, 14), {60, 60});
    game_label_ = overlay_kit::title(layer, score_text(0), at + vec2(84, 24), TABLE_SIZE.x - 168, 28);
    overlay_kit::close_button(layer, at, TABLE_SIZE, [&game] { game.ask(ask::Back{}); });

    // With these sizes the left edge is 640 - (348 + 157) / 2 = 387.5.
    const float grid_left = 640.0f - (CARD_STEP.x * 2 + CARD_SIZE.x) / 2;
    for (int64_t i = 0; i < 6; ++i) {
        // Card 4 falls in column 1, row 1, so its corner is at x = 387.5 + 174 and y = 157 + 94 +
        // 175.
        const vec2 cell{static_cast<float>(i % 3), static_cast<float>(i / 3)};
        const vec2 pos = vec2(grid_left, at.y + GRID_TOP) + cell * CARD_STEP;
        pairs_buttons_.push_back(ZuliUI::button(
            layer, "paw", "", pos, CARD_SIZE, [&game, i] { game.ask(ask::FlipCard{i}); }, palette::LILAC));
    }
    game.focus_first(pairs_buttons_.front());
    const float below = GRID_TOP + CARD_STEP.y + CARD_SIZE.y;
    overlay_kit::text(layer, engine::tr("Encontre os desenhos iguais."), at + vec2(0, below + 16),
                      {TABLE_SIZE.x, 30}, 19, overlay_kit::MUTED);
}

// Checks can_flip again because the request is applied after the press, when the card may no
// longer be free.
void Pairs::flip(int64_t index) {
    if (!can_flip(index)) return;
    pairs_open_.push_back(index);
    set_card_icon(index, pairs_values_[static_cast<size_t>(index)]);
    // Each card has its own pitch, from 590 for the first to 790 for the last.
    services().play_note(590.0 + 40.0 * static_cast<double>(index));
    if (pairs_open_.size() == 2) pairs_wait_ = tuning::LOOK_TIME;
}

void Pairs::set_card_icon(int64_t index, const std::string& id) {
    if (index < 0 || index >= static_cast<int64_t>(pairs_buttons_.size())) return;
    if (auto* icon = pairs_buttons_[static_cast<size_t>(index)]->find_child<engine::ImageBox>())
        icon->set_icon(id);
}

// Resolves once per pair of cards: after the wait has run out, the first test returns early until
// flip() sets it again.
void Pairs::update(double dt) {
    if (pairs_wait_ <= 0.0) return;
    pairs_wait_ -= dt;
    if (pairs_wait_ <= 0.0) resolve();
}

void Pairs::resolve() {
    if (pairs_open_.size() != 2) return;
    ScreenServices& game = services();
    const int64_t a = pairs_open_[0];
    const int64_t b = pairs_open_[1];
    if (pairs_values_[static_cast<size_t>(a)] == pairs_values_[static_cast<size_t>(b)]) {
        pairs_matched_.push_back(a);
        pairs_matched_.push_back(b);
        pairs_found_ += 1;
        const engine::StyleBox matched =
            ZuliUI::panel(palette::MATCHED, ZuliMetrics::PANEL_RADIUS, palette::MINT_EDGE, 0);
        for (const int64_t card : {a, b}) {
            engine::Button* button = pairs_buttons_[static_cast<size_t>(card)];
            // Both styles are set because the card is disabled just below and must stay green in
            // that state.
            button->set_style(engine::ButtonStyle::Normal, matched);
            button->set_style(engine::ButtonStyle::Disabled, matched);
            button->set_disabled(true);
            const engine::Rect r = button->global_rect();
            ZuliEffects::burst(game.ui(), game.effects(), "spark", r.position + r.size * 0.5f, 4, 26.0f);
        }
        game.play_note(880);
    } else {
        set_card_icon(a, "paw");
        set_card_icon(b, "paw");
    }
    // Emptied only after both cards are settled; with the wait over, this lets the next flip begin
    // a new pair.
    pairs_open_.clear();
    keep_card_focus();
    if (game_label_) game_label_->set_text(score_text(pairs_found_));
    if (pairs_found_ >= tuning::PAIRS_TO_WIN) game.ask(ask::FinishGame{MODE});
}

void Pairs::keep_card_focus() {
    // A matched card takes no more presses: the keyboard focus moves on to the next face-down card.
    engine::UiRoot& ui = services().ui();
    // Focus that is on none of the cards, or on one that still takes presses, is left alone.
    const auto focused = std::find(pairs_buttons_.begin(), pairs_buttons_.end(), ui.focused_button());
    if (focused == pairs_buttons_.end() || !(*focused)->disabled()) return;
    const auto from = static_cast<int64_t>(focused - pairs_buttons_.begin());
    // Goes round from the next card, so from card 4 it tries 5, 0, 1, 2, 3. After the last pair
    // none is free and the focus stays put.
    for (int64_t step = 1; step < 6; ++step) {
        const int64_t card = (from + step) % 6;
        if (!is_matched(card)) {
            ui.set_focus(pairs_buttons_[static_cast<size_t>(card)], ui.focus_visible());
            return;
        }
    }
}
