// SPDX-License-Identifier: GPL-3.0-or-later
// The one overlay of the current screen, the four simple screens (welcome, games menu, help, pause)
// and the ways back to home play.
#include "engine/text/translation.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/hud_layout.hpp"
#include "game/controller/overlay_kit.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

using glm::vec2;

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

void ZuliMain::show_welcome() {
    enter(Mode::Welcome);
    engine::Control& layer = *make_modal();
    const vec2 at = overlay_kit::centred_card(layer, {540, 400}, 200);
    ZuliUI::texture(layer, "cat", at + vec2(205, 28), {130, 130});
    overlay_kit::title(layer, engine::tr("Um lar para o Nuvi"), at + vec2(0, 168), 540);
    overlay_kit::text(
        layer,
        engine::tr("Cuide, explore e brinque pela Casa da Zuli.\nO Nuvi mostra o que precisa com desenhos."),
        at + vec2(0, 214), {540, 56}, 19);
    focus_first(ZuliUI::button(
        layer, "play", engine::tr("Vamos brincar"), at + vec2(180, 288), {180, 96}, [this] { leave_game(); },
        "f7eef2"));
}

void ZuliMain::show_games() {
    if (mode_ != Mode::Home) return;
    enter(Mode::Menu);
    engine::Control& layer = *make_modal();
    const vec2 at{272, 191};  // the game buttons below stand at fixed canvas places
    ZuliUI::card(layer, at, {736, 414});
    overlay_kit::title(layer, engine::tr("Um mundo de brincadeiras"), at + vec2(0, 26), 736);
    overlay_kit::close_button(layer, at, {736, 414}, [this] { leave_game(); });
    overlay_kit::text(layer, engine::tr("Sem pressa. Cada descoberta vale uma estrelinha."), at + vec2(0, 84),
                      {736, 30}, 18);
    const char* const icons[] = {"eye", "bubbles", "cards"};
    const std::string_view captions[] = {engine::tr_noop("Cadê o Nuvi?"), engine::tr_noop("Bolhas mágicas"),
                                         engine::tr_noop("Pares fofinhos")};
    const Mode games[] = {Mode::Hide, Mode::Bubbles, Mode::Pairs};
    const float lefts[] = {307, 536, 765};
    for (int i = 0; i < 3; ++i) {
        const Mode game = games[i];
        engine::Button* button = ZuliUI::button(
            layer, icons[i], engine::tr(captions[i]), {lefts[i], 339}, {208, 183},
            [this, game] { start_game(game); }, "f7eef2");
        if (i == 0) focus_first(button);
    }
    overlay_kit::text(layer, engine::tr("Toque nos desenhos para escolher."), at + vec2(0, 350), {736, 28},
                      16, overlay_kit::MUTED);
}

void ZuliMain::show_help() {
    if (mode_ != Mode::Home) return;
    enter(Mode::Help);
    engine::Control& layer = *make_modal();
    const vec2 size{640, 560};
    const vec2 at = overlay_kit::centred_card(layer, size, 120);
    overlay_kit::title(layer, engine::tr("Uma casa inteira para explorar"), at + vec2(0, 26), size.x);
    focus_first(overlay_kit::close_button(layer, at, size, [this] { leave_game(); }));
    const std::string_view lines[] = {
        engine::tr_noop("Arraste o chão para olhar ao redor."),
        engine::tr_noop("Use + e −, a rodinha ou dois dedos para dar zoom."),
        engine::tr_noop("A casinha mostra tudo; o gatinho acompanha o Nuvi."),
        engine::tr_noop("Toque no chão para andar, ou escolha um cômodo."),
        engine::tr_noop("Procure seis flores douradas pela casa."),
        engine::tr_noop("Cuide e brinque para desbloquear cores e acessórios."),
        engine::tr_noop("Sem mouse: as setas escolhem, Enter ou o botão A toca."),
    };
    for (int i = 0; i < 7; ++i) {
        overlay_kit::text(layer, engine::tr(lines[i]), at + vec2(0, 90 + 44 * i), {size.x, 30}, 19);
    }
    overlay_kit::text(layer,
                      engine::tr("O progresso fica neste aparelho. Fora do jogo, tudo espera.\n"
                                 "SDL + Blender · arte original · sem fala ou compras"),
                      at + vec2(0, 406), {size.x, 50}, 15, overlay_kit::MUTED);
    // The grown-ups' choices, small and out of a child's way at the bottom.
    ZuliUI::button(layer, "palette", engine::tr("Para os adultos"), at + vec2(size.x / 2 - 100, 468),
                   {200, 72}, [this] { show_parents_corner(); });
}

void ZuliMain::toggle_pause() {
    if (mode_ == Mode::Pause) {
        resume_game();
        return;
    }
    if (mode_ != Mode::Home) return;
    enter(Mode::Pause);
    manual_pause_ = true;
    save();
    engine::Control& layer = *make_modal();
    const vec2 size{400, 330};
    const vec2 at = overlay_kit::centred_card(layer, size, 230);
    ZuliUI::texture(layer, "moon", at + vec2(145, 26), {110, 110});
    overlay_kit::title(layer, engine::tr("Uma pequena pausa"), at + vec2(0, 146), size.x);
    focus_first(ZuliUI::button(
        layer, "play", engine::tr("Continuar"), at + vec2(110, 206), {180, 96}, [this] { resume_game(); },
        "f7eef2"));
    care_.need_bubble->set_visible(false);
}

void ZuliMain::resume_game() {
    manual_pause_ = false;
    enter(Mode::Home);
}

void ZuliMain::leave_game() {
    const Mode previous = mode_;
    const glm::vec3 stood = pet_->position;
    enter(Mode::Home);
    clear_care_prop();
    manual_pause_ = false;
    pet_->visible = true;
    pet_->scale = glm::vec3(1.0f);
    pet_->mood = "idle";
    pet_->face_camera();
    const bool back_to_room =
        previous == Mode::Hide || previous == Mode::Celebration || previous == Mode::Welcome;
    pet_->position = back_to_room ? ZuliConnectedHouse::room_spawn(state_.room) : stood;
    life_.stop_walk();
    care_.action_time = 0.0;
    life_.decision_clock = 5.0;
    set_status(engine::tr(hud_layout::HOME_STATUS));
    save();
}
