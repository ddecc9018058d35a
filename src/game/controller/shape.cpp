// SPDX-License-Identifier: GPL-3.0-or-later
// The interface follows the window's shape: a window turned from landscape to portrait (or given
// another portrait size) gets its HUD made again in the other arrangement, keeping what it showed
// and the focus, and the open card laid out again; the game and the screen's state are untouched.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/app/platform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/screens/hud_places.hpp"

namespace {

void buttons_of(engine::Control& control, std::vector<engine::Button*>& out) {
    for (const auto& child : control.children()) {
        if (auto* button = dynamic_cast<engine::Button*>(child.get())) out.push_back(button);
        buttons_of(*child, out);
    }
}

}  // namespace

void ZuliMain::follow_shape() {
    if (!ui_ || !hud_.root) return;
    const engine::CanvasMapping canvas = platform_->canvas();
    ui_->set_canvas(canvas);
    if (hud_shape(canvas) != shape_) {
        turn_hud();         // which takes the new shape
        flowed_ = nullptr;  // the cards too
        flowed_break_ = nullptr;
    }
    lay_out_cards();
}

void ZuliMain::turn_hud() {
    // What the HUD shows and which of its buttons has the focus, kept across the new arrangement.
    std::vector<engine::Button*> before;
    buttons_of(*hud_.root, before);
    engine::Button* focused = ui_->focused_button();
    const bool ring = ui_->focus_visible();
    const auto held = std::find(before.begin(), before.end(), focused);
    const std::optional<HandWords> words = hud_.status_words;
    const std::string status = hud_.status_label->text();
    const std::string title = hud_.room_title->text();
    remake_hud();
    hud_.room_title->set_text(title);
    style_room_buttons(reach_.room);
    if (words) {
        say(*words);
    } else {
        set_status(status);
    }
    std::vector<engine::Button*> after;
    buttons_of(*hud_.root, after);
    if (held != before.end() && after.size() == before.size())
        ui_->set_focus(after[static_cast<size_t>(held - before.begin())], ring);
    update_need_bubble(0.0);
    std::visit([](auto& screen) { screen.turned(); }, screen_);
}

void ZuliMain::lay_out_cards() {
    const engine::Rect visible = ui_->visible_canvas();
    // The least text that reads and the least control a finger hits, in canvas pixels.
    const float css = platform_->canvas().css_scale();
    const int least_font = static_cast<int>(std::ceil(CardFlow::LEAST_TEXT_CSS / css));
    card_flow_.set_least_sizes(least_font, CardFlow::LEAST_CONTROL_CSS / css);
    break_flow_.set_least_sizes(least_font, CardFlow::LEAST_CONTROL_CSS / css);
    const bool portrait = hud_.portrait;
    if (modal_ != flowed_ || (modal_ && modal_->child_count() != flowed_children_)) {
        flowed_ = modal_;
        if (!modal_) {
            card_flow_.forget();
        } else {
            flowed_children_ = modal_->child_count();
            const bool dims = modal_->pointer_filter() == engine::PointerFilter::Stop;
            // A game's banner stands between the HUD's top and its rows of buttons.
            engine::Rect free = visible;
            if (!dims && portrait) {
                const engine::Rect chip = hud_.room_title->global_rect();
                const float top = chip.position.y + chip.size.y + 6.0f;
                free = {{visible.position.x, top},
                        {visible.size.x, visible.size.y - (top - visible.position.y)}};
            }
            card_flow_.lay_out(*modal_, free, portrait, dims);
        }
    }
    if (parents_.break_card != flowed_break_) {
        flowed_break_ = parents_.break_card;
        if (flowed_break_) {
            break_flow_.lay_out(*flowed_break_, visible, portrait, true);
        } else {
            break_flow_.forget();
        }
    }
}
