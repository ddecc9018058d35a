// SPDX-License-Identifier: GPL-3.0-or-later
// Bubbles: round, translucent bubbles float over the house and pop when pressed; twelve make a game,
// never more than five float at once.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/effects.hpp"
#include "game/interface/ui.hpp"
#include "game/kitten/animated_kitten.hpp"

namespace {

constexpr int64_t BUBBLES_TO_WIN = 12;
constexpr int64_t FIRST_BUBBLES = 5;

std::string score_text(int64_t score) {
    return engine::format_text(engine::tr("Bolhas mágicas    {1} / {2}"), score, BUBBLES_TO_WIN);
}

}  // namespace

bool Bubbles::is_live(const engine::Button* button) const {
    return std::any_of(bubble_targets.begin(), bubble_targets.end(),
                       [&](const BubbleTarget& target) { return target.button == button; });
}

bool Bubbles::pop(const engine::Button* button) {
    if (!is_live(button)) return false;
    std::erase_if(bubble_targets, [&](const BubbleTarget& target) { return target.button == button; });
    bubble_score += 1;
    return true;
}

void ZuliMain::start_bubbles() {
    Bubbles& game = screen_.emplace<Bubbles>();
    game.game_label = make_game_banner(score_text(0), "bubbles");
    game.layer = modal_->add<engine::Control>();
    game.layer->set_cover_canvas(true);
    game.layer->set_pointer_filter(engine::PointerFilter::Ignore);
    game.layer->set_focus_group(true);
    set_status(engine::tr("Toque nas bolhas para estourar."));
    for (int64_t i = 0; i < FIRST_BUBBLES; ++i) spawn_bubble(game, i);
    focus_first(game.bubble_targets.front().button);
}

void ZuliMain::spawn_bubble(Bubbles& game, int64_t index) {
    const auto side = static_cast<float>(random_real(77.0, 104.0));
    const glm::vec2 corner{static_cast<float>(random_real(268.0, 940.0)),
                           static_cast<float>(random_real(246.0, 536.0))};
    engine::Button* button =
        ZuliUI::button(*game.layer, "bubbles", "", corner, {side, side}, nullptr, "e4f6f5");
    button->on_press([this, button] { pop_bubble(button); });
    // A corner radius beyond half the side draws a circle.
    button->set_style(engine::ButtonStyle::Normal, ZuliUI::panel("dff5f2dc", 60, "ffffff", 5));
    button->set_style(engine::ButtonStyle::Hover, ZuliUI::panel("f8e8f4ed", 60, "ffffff", 6));
    game.bubble_targets.push_back({button, static_cast<double>(index) * 1.6, corner, random_real(0.8, 1.4)});
}

void ZuliMain::pop_bubble(engine::Button* btn) {
    auto* game = std::get_if<Bubbles>(&screen_);
    if (!game || !btn || !game->is_live(btn) || btn->disabled()) return;
    btn->set_disabled(true);  // a second press before it is gone does nothing
    const engine::Rect popped = btn->global_rect();
    ZuliEffects::burst(*ui_, *effects_, "spark", popped.position + popped.size * 0.5f, 5, 26.0f);
    // A keyboard player keeps popping with Enter: the focus moves on to the nearest bubble.
    ui_->move_focus_from(btn);
    game->pop(btn);
    btn->queue_free();
    pet_->mood = "happy";  // and so it stays: no behaviour step runs during the game
    play_note(520.0 + 35.0 * static_cast<double>(game->bubble_score));
    if (game->game_label) game->game_label->set_text(score_text(game->bubble_score));
    if (game->bubble_score >= BUBBLES_TO_WIN) {
        finish_game(Mode::Bubbles);  // the game is gone with its mode
        return;
    }
    if (game->bubble_score + static_cast<int64_t>(game->bubble_targets.size()) < BUBBLES_TO_WIN)
        spawn_bubble(*game, game->bubble_score);
}

void ZuliMain::update_bubbles(Bubbles& game) {
    // A function of the clock alone: a bubble sways about its spawn point and never drifts away.
    for (const BubbleTarget& target : game.bubble_targets) {
        const double across = 29.0 * std::sin(clock_ * target.speed + target.phase);
        const double down = 38.0 * std::cos(0.8 * clock_ + target.phase);
        target.button->set_position(target.base +
                                    glm::vec2(static_cast<float>(across), static_cast<float>(down)));
    }
}
