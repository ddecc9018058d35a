// SPDX-License-Identifier: GPL-3.0-or-later
// The one overlay of the current screen, and the way back to home play from every screen.
#include "engine/text/translation.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/screens/hud_layout.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/world/connected_house.hpp"

namespace {

// A screen on its way out: seen, but nothing on it takes a press, the hover or the focus.
void let_go(engine::Control& control) {
    control.set_pointer_filter(engine::PointerFilter::Ignore);
    if (auto* button = dynamic_cast<engine::Button*>(&control)) button->set_disabled(true);
    for (const auto& child : control.children()) let_go(*child);
}

}  // namespace

engine::Control* ZuliMain::make_modal(bool dim) {
    clear_modal();
    modal_ = ui_->root().add<engine::Control>();
    modal_->set_cover_canvas(true);
    ui_->root().move_child(effects_, ui_->root().child_count());
    // The screen fades and grows in (its shade too, which hardly shows while it fades).
    engine::motions::appear(ui_->animator(), *modal_);
    if (dim) {
        modal_->set_pointer_filter(engine::PointerFilter::Stop);
        auto* shade = modal_->add<engine::ColorRect>(engine::Color{0.24f, 0.19f, 0.28f, 0.25f});
        shade->set_cover_canvas(true);
        shade->set_pointer_filter(engine::PointerFilter::Ignore);
    } else {
        modal_->set_pointer_filter(engine::PointerFilter::Ignore);
    }
    return modal_;
}

void ZuliMain::clear_modal() {
    flowed_ = nullptr;
    card_flow_.forget();
    if (!modal_) return;
    engine::Control* leaving = modal_;
    modal_ = nullptr;
    if (ui_->less_motion()) {
        leaving->queue_free();
        return;
    }
    // It fades out untouchable.
    let_go(*leaving);
    engine::motions::disappear(ui_->animator(), *leaving, [leaving] { leaving->queue_free(); });
}

void ZuliMain::do_leave_game() {
    const bool back_to_room = screen_traits().back_to_room;
    // The naming card left in any way: what was there is kept and saved below, so the kitten lives
    // here from now on and the card is not the first start's any more.
    if (std::holds_alternative<NamingScreen>(screen_)) first_start_ = false;
    const glm::vec3 stood = pet_->position;
    enter<HomeScreen>();
    pet_->set_coat(state_.coat);  // a coat tried on the naming card and not kept comes off
    pet_->visible = true;
    pet_->scale = glm::vec3(1.0f);
    pet_->mood = Mood::Idle;
    pet_->face_camera();
    pet_->position = back_to_room ? ZuliConnectedHouse::room_spawn(state_.room) : stood;
    home_.come_home();
    say(hud_layout::HOME_STATUS);
    save();
}
