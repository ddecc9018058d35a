// SPDX-License-Identifier: GPL-3.0-or-later
// Bubbles: round, translucent bubbles float over the house and pop when pressed; twelve make a game,
// never more than five float at once.
#include "game/screens/bubbles.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/interface/effects.hpp"
#include "game/interface/ui.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/screens/game_banner.hpp"
#include "game/screens/screen_services.hpp"
#include "game/screens/tuning.hpp"

namespace {

std::string score_text(int64_t score) {
    return engine::format_text(engine::tr("Bolhas mágicas    {1} / {2}"), score, tuning::BUBBLES_TO_WIN);
}

}  // namespace

bool Bubbles::is_live(const engine::Button* button) const {
    return std::any_of(bubble_targets_.begin(), bubble_targets_.end(),
                       [&](const BubbleTarget& target) { return target.button == button; });
}

void Bubbles::open() {
    game_label_ = make_game_banner(services(), score_text(0), "bubbles");
    layer_ = game_label_->parent()->add<engine::Control>();
    layer_->set_cover_canvas(true);
    layer_->set_pointer_filter(engine::PointerFilter::Ignore);
    layer_->set_focus_group(true);
    services().say({engine::tr_noop("Toque nas bolhas para estourar."),
                    engine::tr_noop("Escolha uma bolha com as setas e aperte Enter."),
                    engine::tr_noop("Escolha uma bolha com o direcional e aperte A.")});
    field_ = field();
    for (int64_t i = 0; i < tuning::FIRST_BUBBLES; ++i) spawn(i);
    services().focus_first(bubble_targets_.front().button);
}

engine::Rect Bubbles::field() const {
    // Where a bubble's corner may stand: over the house, clear of the HUD as it sways.
    const engine::Rect area = services().play_area();
    if (area.size.x <= 0.0f) return {{268.0f, 246.0f}, {672.0f, 290.0f}};
    const float across = area.size.x - 2.0f * (SWAY_ACROSS + 8.0f) - static_cast<float>(BIGGEST);
    const float down = std::max(0.0f, area.size.y - 2.0f * SWAY_DOWN - static_cast<float>(BIGGEST));
    return {area.position + glm::vec2(SWAY_ACROSS + 8.0f, SWAY_DOWN), {std::max(0.0f, across), down}};
}

void Bubbles::turned() {
    const engine::Rect was = field_;
    field_ = field();
    const auto fraction = [](float at, float from, float span) {
        return span > 0.0f ? (at - from) / span : 0.5f;
    };
    for (BubbleTarget& target : bubble_targets_)
        target.base = field_.position + glm::vec2(fraction(target.base.x, was.position.x, was.size.x),
                                                  fraction(target.base.y, was.position.y, was.size.y)) *
                                            field_.size;
    update(0.0);
}

void Bubbles::spawn(int64_t index) {
    ScreenServices& game = services();
    const auto side = static_cast<float>(game.random_real(77.0, BIGGEST));
    const glm::vec2 corner{
        static_cast<float>(game.random_real(field_.position.x, field_.position.x + field_.size.x)),
        static_cast<float>(game.random_real(field_.position.y, field_.position.y + field_.size.y))};
    engine::Button* button =
        ZuliUI::button(*layer_, "bubbles", "", corner, {side, side}, nullptr, palette::BUBBLE);
    button->on_press([&game, button] { game.ask(ask::PopBubble{button}); });
    // A corner radius beyond half the side draws a circle.
    button->set_style(engine::ButtonStyle::Normal,
                      ZuliUI::panel(palette::BUBBLE_FACE, 60, palette::WHITE, 5));
    button->set_style(engine::ButtonStyle::Hover,
                      ZuliUI::panel(palette::BUBBLE_HOVER, 60, palette::WHITE, 6));
    bubble_targets_.push_back({button, static_cast<double>(index) * 1.6, corner, game.random_real(0.8, 1.4)});
}

void Bubbles::pop(engine::Button* btn) {
    if (!btn || !is_live(btn) || btn->disabled()) return;
    ScreenServices& game = services();
    btn->set_disabled(true);  // a second press before it is gone does nothing
    const engine::Rect popped = btn->global_rect();
    ZuliEffects::burst(game.ui(), game.effects(), "spark", popped.position + popped.size * 0.5f, 5, 26.0f);
    // A keyboard player keeps popping with Enter: the focus moves on to the nearest bubble.
    game.ui().move_focus_from(btn);
    std::erase_if(bubble_targets_, [&](const BubbleTarget& target) { return target.button == btn; });
    bubble_score_ += 1;
    btn->queue_free();
    game.pet().mood = Mood::Happy;  // and so it stays: no behaviour step runs during the game
    game.play_note(520.0 + 35.0 * static_cast<double>(bubble_score_));
    if (game_label_) game_label_->set_text(score_text(bubble_score_));
    if (bubble_score_ >= tuning::BUBBLES_TO_WIN) {
        game.ask(ask::FinishGame{MODE});
        return;
    }
    if (bubble_score_ + static_cast<int64_t>(bubble_targets_.size()) < tuning::BUBBLES_TO_WIN)
        spawn(bubble_score_);
}

void Bubbles::update(double /*dt*/) {
    // A function of the clock alone: a bubble sways about its spawn point and never drifts away.
    const double clock = services().clock();
    for (const BubbleTarget& target : bubble_targets_) {
        const double across = SWAY_ACROSS * std::sin(clock * target.speed + target.phase);
        const double down = SWAY_DOWN * std::cos(0.8 * clock + target.phase);
        target.button->set_position(target.base +
                                    glm::vec2(static_cast<float>(across), static_cast<float>(down)));
    }
}
