// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' choices (the page of the help card shows them): the volume, less motion and a gentle
// play-time reminder, each kept in settings.json and applied at once. When the reminder's time has
// been played, Nuvi yawns and a card suggests a break; one press closes it, and whatever was going on
// goes on.
#include "engine/app/motion_settings.hpp"
#include "engine/app/platform.hpp"
#include "engine/app/window_settings.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/tones.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/setup/game_setup.hpp"
#include "game/text/pet_text.hpp"

using glm::vec2;

std::filesystem::path ZuliMain::settings_file() const {
    if (test_mode_ || !platform_) return {};  // a self-check neither reads nor writes it
    const std::filesystem::path dir = platform_->data_dir(zuli_setup::DATA_FOLDER);
    return dir.empty() ? dir : dir / engine::SETTINGS_FILE_NAME;
}

void ZuliMain::load_parents_choices() {
    const std::filesystem::path file = settings_file();
    if (!file.empty()) {
        parents_.play = zuli_settings::read_play_settings(file);
        parents_.less_motion = engine::read_less_motion(file);
    }
    apply_parents_choices();
}

void ZuliMain::apply_parents_choices() {
    sound_player_->set_volume_percent(parents_.play.volume);
    // The self-checks run without the extra motion, so each capture shows a settled screen.
    apply_less_motion(test_mode_ || parents_.less_motion);
}

void ZuliMain::keep_parents_choices() {
    apply_parents_choices();
    const std::filesystem::path file = settings_file();
    if (file.empty()) return;
    zuli_settings::write_play_settings(file, parents_.play);
    engine::write_less_motion(file, parents_.less_motion);
}

void ZuliMain::update_play_reminder(double dt) {
    if (parents_.play.reminder_minutes == 0 || parents_.break_card) return;
    parents_.played += dt;
    if (parents_.played < parents_.play.reminder_minutes * 60.0) return;
    parents_.played = 0.0;
    show_break_card();
}

void ZuliMain::show_break_card() {
    // Above every screen and apart from them: the game under it goes on as it was.
    engine::Control* layer = ui_->root().add<engine::Control>();
    layer->set_cover_canvas(true);
    layer->set_pointer_filter(engine::PointerFilter::Stop);
    auto* shade = layer->add<engine::ColorRect>(engine::Color{0.24f, 0.19f, 0.28f, 0.2f});
    shade->set_cover_canvas(true);
    shade->set_pointer_filter(engine::PointerFilter::Ignore);
    parents_.break_card = layer;
    const vec2 size{480, 372};
    const vec2 at = overlay_kit::centred_card(*layer, size, 200);
    ZuliUI::texture(*layer, "moon", at + vec2(185, 24), {110, 110});
    overlay_kit::title(*layer, engine::tr("Que tal uma pausa?"), at + vec2(0, 142), size.x);
    overlay_kit::text(
        *layer,
        zuli_text::tr_pet(
            zuli_text::who_is(state_),
            {engine::tr_context_noop(
                 "boy", "O {1} bocejou. Beba um pouco de água,\nestique o corpo e descanse os olhos."),
             engine::tr_context_noop(
                 "girl", "A {1} bocejou. Beba um pouco de água,\nestique o corpo e descanse os olhos.")}),
        at + vec2(0, 186), {size.x, 56}, 18);
    engine::Button* ok = ZuliUI::button(
        *layer, "play", engine::tr("Combinado"), at + vec2(150, 258), {180, 96},
        [this] { close_break_card(); }, palette::ROSE);
    ui_->set_focus(ok, ui_->focus_visible());
    pet_->mood = Mood::Stretch;  // the yawn
}

void ZuliMain::close_break_card() {
    if (!parents_.break_card) return;
    parents_.break_card->queue_free();
    parents_.break_card = nullptr;
    flowed_break_ = nullptr;
    break_flow_.forget();
}
