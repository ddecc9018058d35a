// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/interface/focus_targets.hpp"

#include <algorithm>
#include <memory>

#include "engine/ui/ui_root.hpp"
#include "game/interface/ui.hpp"

ZuliFocusTargets::ZuliFocusTargets(engine::Control& parent) {
    layer_ = parent.add<engine::Control>();
    layer_->set_cover_canvas(true);
    layer_->set_pointer_filter(engine::PointerFilter::Ignore);
    layer_->set_focus_group(true);
    parent.move_child(layer_, 0);
}

engine::Button* ZuliFocusTargets::button(const std::string& id) const {
    const auto found =
        std::find_if(buttons_.begin(), buttons_.end(), [&](const Shown& s) { return s.id == id; });
    return found == buttons_.end() ? nullptr : found->button;
}

void ZuliFocusTargets::show(const std::vector<Target>& targets) {
    engine::UiRoot* ui = layer_->ui_root();
    // Gone first, handing their focus to the nearest that stays.
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        const bool stays =
            std::any_of(targets.begin(), targets.end(), [&](const Target& t) { return t.id == it->id; });
        if (stays) {
            ++it;
            continue;
        }
        engine::Button* leaving = it->button;
        it = buttons_.erase(it);
        leaving->set_disabled(true);
        // To the nearest thing that stays; with none left in the world, to nothing, so the next
        // arrow comes back to the world's first thing rather than to some button of the HUD.
        if (ui && ui->focused_button() == leaving) {
            if (targets.empty()) {
                ui->set_focus(nullptr);
            } else {
                ui->move_focus_from(leaving);
            }
        }
        leaving->queue_free();
    }
    std::vector<Shown> ordered;
    for (const Target& t : targets) {
        const auto found =
            std::find_if(buttons_.begin(), buttons_.end(), [&](const Shown& s) { return s.id == t.id; });
        Shown shown;
        if (found != buttons_.end()) {
            shown = *found;
        } else {
            shown.id = t.id;
            shown.action = std::make_shared<std::function<void()>>();
            shown.button = ZuliUI::world_target(*layer_, [action = shown.action] {
                if (*action) (*action)();
            });
        }
        *shown.action = t.action;
        shown.button->set_rect(t.centre - glm::vec2(t.radius), glm::vec2(2.0f * t.radius));
        layer_->move_child(shown.button, ordered.size());
        ordered.push_back(shown);
    }
    buttons_ = std::move(ordered);
}
