// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' corner, a page of the help card: the sound's volume beside its on/off button, less
// motion, and a gentle play-time reminder; each choice is kept in settings.json and applied at once.
// When the reminder's time has been played, Nuvi yawns and a card suggests a break; one press closes
// it, and whatever was going on goes on.
#include <string>

#include "engine/app/motion_settings.hpp"
#include "engine/app/platform.hpp"
#include "engine/app/window_settings.hpp"
#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/overlay_kit.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/tones.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/setup/game_setup.hpp"
#include "game/text/game_language.hpp"

using glm::vec2;

namespace {

std::string reminder_caption(int minutes) {
    return minutes == 0 ? engine::tr("Desligado")
                        : engine::format_text(engine::tr_n("{1} minuto", "{1} minutos", minutes), minutes);
}

std::string on_off(bool on) {
    return on ? engine::tr("Ligado") : engine::tr("Desligado");
}

void set_caption(engine::Button* button, const std::string& text) {
    if (auto* label = button->find_child<engine::Label>()) label->set_text(text);
    button->set_tooltip(text);
}

}  // namespace

std::filesystem::path ZuliMain::settings_file() const {
    if (test_mode_ || !platform_) return {};  // a self-check neither reads nor writes it
    const std::filesystem::path dir = platform_->data_dir(zuli_setup::DATA_FOLDER);
    return dir.empty() ? dir : dir / engine::SETTINGS_FILE_NAME;
}

void ZuliMain::load_parents_choices() {
    const std::filesystem::path file = settings_file();
    if (!file.empty()) {
        parents_.play = engine::read_play_settings(file);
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
    engine::write_play_settings(file, parents_.play);
    engine::write_less_motion(file, parents_.less_motion);
}

void ZuliMain::set_volume(int percent) {
    parents_.play.volume = engine::stepped_volume(percent, 0);
    keep_parents_choices();
}

void ZuliMain::set_less_motion(bool less) {
    parents_.less_motion = less;
    keep_parents_choices();
}

void ZuliMain::set_play_reminder(int minutes) {
    if (!engine::is_reminder_choice(minutes)) return;
    parents_.play.reminder_minutes = minutes;
    parents_.played = 0.0;
    keep_parents_choices();
}

void ZuliMain::show_parents_corner(bool language_focused) {
    if (mode_ != Mode::Help) return;  // a page of the help card: Escape and the close leave both
    engine::Control& layer = *make_modal();
    const vec2 size{660, 500};
    const vec2 at = overlay_kit::centred_card(layer, size, 140);
    overlay_kit::title(layer, engine::tr("Para os adultos"), at + vec2(0, 26), size.x);
    overlay_kit::close_button(layer, at, size, [this] { leave_game(); });

    const float label_x = at.x + 48.0f, control_x = at.x + 300.0f;
    const float rows[] = {at.y + 92.0f, at.y + 176.0f, at.y + 260.0f, at.y + 344.0f};
    const std::string_view names[] = {engine::tr_noop("Volume"), engine::tr_noop("Menos movimento"),
                                      engine::tr_noop("Lembrete de pausa"), engine::tr_noop("Idioma")};
    for (int i = 0; i < 4; ++i)
        ZuliUI::label(layer, engine::tr(names[i]), {label_x, rows[i] + 22}, {240, 30}, 20);

    engine::Slider* volume =
        ZuliUI::slider(layer, {control_x, rows[0] + 5}, {240, 62}, 100 / engine::VOLUME_STEP,
                       parents_.play.volume / engine::VOLUME_STEP,
                       [this](int step) { set_volume(step * engine::VOLUME_STEP); });
    volume->set_tooltip(engine::tr("Volume"));
    engine::Button* sound = ZuliUI::button(layer, state_.sound ? "sound" : "mute", "",
                                           {control_x + 256, rows[0] + 10}, {52, 52}, nullptr);
    sound->on_press([this, sound] {
        toggle_sound();
        if (auto* icon = sound->find_child<engine::ImageBox>())
            icon->set_icon(state_.sound ? "sound" : "mute");
    });

    engine::Button* motion = ZuliUI::button(layer, "spark", on_off(parents_.less_motion),
                                            {control_x, rows[1]}, {180, 72}, nullptr);
    motion->on_press([this, motion] {
        set_less_motion(!parents_.less_motion);
        set_caption(motion, on_off(parents_.less_motion));
    });
    engine::Button* reminder = ZuliUI::button(layer, "moon", reminder_caption(parents_.play.reminder_minutes),
                                              {control_x, rows[2]}, {180, 72}, nullptr);
    reminder->on_press([this, reminder] {
        set_play_reminder(engine::next_reminder_choice(parents_.play.reminder_minutes));
        set_caption(reminder, reminder_caption(parents_.play.reminder_minutes));
    });
    // A new language is spoken at once: every screen is made again in it, this page too.
    const auto languages = zuli_text::installed_languages(platform_->resource_dir());
    engine::Button* language =
        ZuliUI::button(layer, "book", zuli_text::language_choice_name(language_setting_, languages),
                       {control_x, rows[3]}, {180, 72}, [this, languages] {
                           choose_language(zuli_text::next_language_choice(language_setting_, languages));
                           show_parents_corner(true);
                       });
    overlay_kit::text(layer,
                      engine::tr("Quando o tempo do lembrete acaba, o Nuvi boceja e sugere uma pausa.\n"
                                 "Tudo fica guardado neste aparelho."),
                      at + vec2(0, 428), {size.x, 50}, 15, overlay_kit::MUTED);
    if (language_focused) {
        ui_->set_focus(language, ui_->focus_visible());
    } else {
        focus_first(volume);
    }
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
        *layer, engine::tr("O Nuvi bocejou. Beba um pouco de água,\nestique o corpo e descanse os olhos."),
        at + vec2(0, 186), {size.x, 56}, 18);
    engine::Button* ok = ZuliUI::button(
        *layer, "play", engine::tr("Combinado"), at + vec2(150, 258), {180, 96},
        [this] { close_break_card(); }, "f7eef2");
    ui_->set_focus(ok, ui_->focus_visible());
    pet_->mood = "stretch";  // the yawn
}

void ZuliMain::close_break_card() {
    if (!parents_.break_card) return;
    parents_.break_card->queue_free();
    parents_.break_card = nullptr;
}
