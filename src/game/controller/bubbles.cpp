// Bubbles: round, translucent bubbles float over the house and pop when pressed; twelve make a game,
// never more than five float at once.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/ui.hpp"
#include "game/kitten/animated_kitten.hpp"

namespace {

constexpr int64_t BUBBLES_TO_WIN = 12;
constexpr int64_t FIRST_BUBBLES = 5;

// A released bubble is no longer among the live ones.
bool is_live(const std::vector<BubbleTarget>& live, const engine::Button* button) {
    return std::any_of(live.begin(), live.end(),
                       [&](const BubbleTarget& target) { return target.button == button; });
}

std::string score_text(int64_t score) {
    return "Bolhas mágicas    " + std::to_string(score) + " / 12";
}

}  // namespace

void ZuliMain::start_bubbles() {
    bubble_score = 0;
    make_game_banner(score_text(0), "bubbles");
    set_status("Toque nas bolhas para estourar.");
    for (int64_t i = 0; i < FIRST_BUBBLES; ++i) spawn_bubble(i);
}

void ZuliMain::spawn_bubble(int64_t index) {
    const auto side = static_cast<float>(random_real(77.0, 104.0));
    const glm::vec2 corner{static_cast<float>(random_real(268.0, 940.0)),
                           static_cast<float>(random_real(246.0, 536.0))};
    engine::Button* button = ZuliUI::button(*modal, "bubbles", "", corner, {side, side}, nullptr, "e4f6f5");
    button->on_press([this, button] { pop_bubble(button); });
    // A corner radius beyond half the side draws a circle.
    button->set_style(engine::ButtonStyle::Normal, ZuliUI::panel("dff5f2dc", 60, "ffffff", 5));
    button->set_style(engine::ButtonStyle::Hover, ZuliUI::panel("f8e8f4ed", 60, "ffffff", 6));
    bubble_targets.push_back({button, static_cast<double>(index) * 1.6, corner, random_real(0.8, 1.4)});
}

void ZuliMain::pop_bubble(engine::Button* btn) {
    if (mode != Mode::Bubbles || !btn || !is_live(bubble_targets, btn) || btn->disabled()) return;
    const bool had_focus = ui->focused_button() == btn;
    const bool focus_shown = ui->focus_visible();
    btn->set_disabled(true);  // a second press before it is gone does nothing
    std::erase_if(bubble_targets, [&](const BubbleTarget& target) { return target.button == btn; });
    btn->queue_free();
    bubble_score += 1;
    pet->mood = "happy";  // and so it stays: no behaviour step runs during the game
    play_note(520.0 + 35.0 * static_cast<double>(bubble_score));
    if (game_label) game_label->set_text(score_text(bubble_score));
    if (bubble_score >= BUBBLES_TO_WIN) {
        finish_game(Mode::Bubbles);
        return;
    }
    if (bubble_score + static_cast<int64_t>(bubble_targets.size()) < BUBBLES_TO_WIN)
        spawn_bubble(bubble_score);
    // A keyboard player keeps popping with Enter: the focus moves on to a bubble it can reach (one
    // not hidden under another).
    if (!had_focus) return;
    for (engine::Button* reachable : ui->focus_chain()) {
        if (is_live(bubble_targets, reachable)) {
            ui->set_focus(reachable, focus_shown);
            return;
        }
    }
}

void ZuliMain::update_bubbles(double) {
    // A function of the clock alone: a bubble sways about its spawn point and never drifts away.
    for (const BubbleTarget& target : bubble_targets) {
        const double across = 29.0 * std::sin(clock * target.speed + target.phase);
        const double down = 38.0 * std::cos(0.8 * clock + target.phase);
        target.button->set_position(target.base +
                                    glm::vec2(static_cast<float>(across), static_cast<float>(down)));
    }
}
