// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/help_screen.hpp"

#include <string>

#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/pet/pet_state.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/screens/screen_services.hpp"
#include "game/settings/play_settings.hpp"
#include "game/text/game_language.hpp"
#include "game/text/pet_text.hpp"

using glm::vec2;

namespace {

// Zero minutes means no reminder. Otherwise the count both picks singular or plural and fills {1}:
// 1 gives "1 minuto", 20 gives "20 minutos".
std::string reminder_caption(int minutes) {
    return minutes == 0 ? engine::tr("Desligado")
                        : engine::format_text(engine::tr_n("{1} minuto", "{1} minutos", minutes), minutes);
}

std::string on_off(bool on) {
    return on ? engine::tr("Ligado") : engine::tr("Desligado");
}

// Changes a button in place, so the page need not be built again and the focus stays where it was.
// The tooltip is set with the label so the two never disagree; a button without a label gets the
// tooltip alone.
void set_caption(engine::Button* button, const std::string& text) {
    if (auto* label = button->find_child<engine::Label>()) label->set_text(text);
    button->set_tooltip(text);
}

}  // namespace

// Clears the page and the removal step first, because `remake` goes by `parents_page_` to decide
// which page to build again.
void HelpScreen::open() {
    parents_page_ = false;
    removal_step_ = 0;
    engine::Control& layer = services().make_overlay(true);
    const vec2 size{640, 560};
    const vec2 at = overlay_kit::centred_card(layer, size, 120);
    overlay_kit::title(layer, engine::tr("Uma casa inteira para explorar"), at + vec2(0, 26), size.x);
    services().focus_first(
        overlay_kit::close_button(layer, at, size, [this] { services().ask(ask::Back{}); }));
    // Within a row the words go by what the child plays with: pointer, then keys, then gamepad.
    // Sentences that name the kitten come as a boy and girl pair, since the article changes with
    // the gender. The strings are only marked for translation here; `say` gets the hand and the
    // kitten below.
    const HandWords lines[] = {
        {engine::tr_noop("Arraste o chão para olhar ao redor."),
         engine::tr_noop("Page Up e Page Down passam pelos cômodos."),
         engine::tr_noop("O analógico direito olha ao redor.")},
        {engine::tr_noop("Use + e −, a rodinha ou dois dedos para dar zoom."),
         engine::tr_noop("Use + e − para dar zoom."), engine::tr_noop("Use os gatilhos para dar zoom.")},
        {zuli_text::PetText{
            engine::tr_context_noop("boy", "A casinha mostra tudo; o gatinho acompanha o {1}."),
            engine::tr_context_noop("girl", "A casinha mostra tudo; a gatinha acompanha a {1}.")}},
        {engine::tr_noop("Toque no chão para andar, ou escolha um cômodo."),
         {engine::tr_context_noop("boy", "As setas escolhem o {1}, uma flor ou um botão."),
          engine::tr_context_noop("girl", "As setas escolhem a {1}, uma flor ou um botão.")},
         {engine::tr_context_noop("boy", "O direcional escolhe o {1}, uma flor ou um botão."),
          engine::tr_context_noop("girl", "O direcional escolhe a {1}, uma flor ou um botão.")}},
        {engine::tr_noop("Procure seis flores douradas pela casa.")},
        {engine::tr_noop("Cuide e brinque para desbloquear cores e acessórios.")},
        {engine::tr_noop("Sem mouse: as setas escolhem, Enter ou o botão A toca."),
         engine::tr_noop("Enter ou Espaço toca; Tab passa ao próximo botão."),
         {engine::tr_context_noop("boy", "A toca, B volta, Y segue o {1}, LB e RB trocam o cômodo."),
          engine::tr_context_noop("girl", "A toca, B volta, Y segue a {1}, LB e RB trocam o cômodo.")}},
    };
    // Read once, so all the lines speak to the same hand. A later change of hand shows only when
    // the page is made again.
    const engine::Hand hand = services().ui().hand();
    const zuli_text::PetWho who = zuli_text::who_is(services().state());
    // The count is written by hand and must match `lines`. The seventh line ends at 90 + 44 * 6 +
    // 30 = 384, above the note at 406; an eighth would stand at 398 and run into it, so a new line
    // needs the layout changed too.
    for (int i = 0; i < 7; ++i) {
        overlay_kit::text(layer, lines[i].say(hand, who), at + vec2(0, 90 + 44 * i), {size.x, 30}, 19);
    }
    overlay_kit::text(layer,
                      engine::tr("O progresso fica neste aparelho. Fora do jogo, tudo espera.\n"
                                 "SDL + Blender · arte original · sem fala ou compras"),
                      at + vec2(0, 406), {size.x, 50}, 15, overlay_kit::MUTED);
    // The grown-ups' choices, small and out of a child's way at the bottom.
    ZuliUI::button(layer, "palette", engine::tr("Para os adultos"), at + vec2(size.x / 2 - 100, 468),
                   {200, 72}, [this] { services().ask(ask::OpenParents{}); });
}

// Builds either question over a fresh overlay. Step 1 leads to step 2 by calling this method
// again, and only step 2 asks for the removal; "Não, ficar" goes back to the grown-ups' page from
// both. `parents_page_` is left as it was, so a `remake` during a question asked from that page
// returns there and drops the question.
void HelpScreen::ask_removal(int step) {
    removal_step_ = step;
    ScreenServices& game = services();
    engine::Control& layer = game.make_overlay(true);
    const vec2 size{620, 300};
    const vec2 at = overlay_kit::centred_card(layer, size, 250);
    const ZuliPetState& state = game.state();
    // Any value other than "girl" takes the boy's words.
    const bool girl = state.pet_gender == "girl";
    // Whole sentences are translated for each gender, because both the article and "dele" or
    // "dela" change. Only the first question holds {1}, so only it is formatted with the name.
    const std::string words =
        step == 1 ? engine::format_text(girl ? engine::tr_context("girl", "Tirar a {1} da família?")
                                             : engine::tr_context("boy", "Tirar o {1} da família?"),
                                        state.pet_name)
        : girl ? engine::tr_context("girl", "Tem certeza? O jogo dela fica guardado à parte.")
               : engine::tr_context("boy", "Tem certeza? O jogo dele fica guardado à parte.");
    overlay_kit::text(layer, words, at + vec2(0, 40), {size.x, 80}, 24);
    // The two buttons span 110 to 290 and 330 to 510, leaving 110 on each side of the 620-pixel
    // card.
    engine::Button* keep = ZuliUI::button(
        layer, "heart", engine::tr("Não, ficar"), at + vec2(110, 150), {180, 96},
        [this] { show_parents(false); }, palette::MINT);
    ZuliUI::button(layer, "close", step == 1 ? engine::tr("Sim") : engine::tr("Sim, tirar"),
                   at + vec2(330, 150), {180, 96}, [this, step, &game] {
                       if (step == 1) {
                           // `step` was captured by value, so this press still knows which
                           // question it belongs to after `ask_removal` has returned.
                           ask_removal(2);
                       } else {
                           // The screen changes no family data itself; it hands the request to the
                           // game.
                           game.ask(ask::RemoveKitten{});
                       }
                   });
    game.focus_first(keep);  // Enter alone never removes a kitten
}

// Builds the page now open again, for instance in a new language. The grown-ups' page then puts
// the focus back on the language button, so someone stepping through the languages with keys keeps
// their place.
void HelpScreen::remake() {
    if (parents_page_) {
        show_parents(true);
    } else {
        open();
    }
}

// Builds the whole page from the game's present choices. It also sets the removal step back to
// zero, which is how "Não, ficar" ends a question. `language_focused` decides only where the focus
// lands at the end.
void HelpScreen::show_parents(bool language_focused) {
    parents_page_ = true;
    removal_step_ = 0;
    ScreenServices& game = services();
    // A copy used just to build the controls. The handlers read `parents_choices()` again at each
    // press, since this copy is out of date after the first change.
    const ParentsChoices choices = game.parents_choices();
    engine::Control& layer = game.make_overlay(true);
    const vec2 size{660, 584};
    const vec2 at = overlay_kit::centred_card(layer, size, 104);
    overlay_kit::title(layer, engine::tr("Para os adultos"), at + vec2(0, 26), size.x);
    overlay_kit::close_button(layer, at, size, [&game] { game.ask(ask::Back{}); });

    const float label_x = at.x + 48.0f, control_x = at.x + 300.0f;
    // Rows stand 84 apart for buttons 72 high, leaving 12 between them. The last row ends at 428 +
    // 72 = 500, just above the note at 512, so a sixth row needs a taller card.
    const float rows[] = {at.y + 92.0f, at.y + 176.0f, at.y + 260.0f, at.y + 344.0f, at.y + 428.0f};
    // In the same order as `rows`: name `i` labels the control at `rows[i]`. Marked here,
    // translated in the loop.
    const std::string_view names[] = {engine::tr_noop("Volume"), engine::tr_noop("Menos movimento"),
                                      engine::tr_noop("Lembrete de pausa"), engine::tr_noop("Idioma"),
                                      engine::tr_noop("Gatinho")};
    for (int i = 0; i < 5; ++i)
        ZuliUI::label(layer, engine::tr(names[i]), {label_x, rows[i] + 22}, {240, 30}, 20);

    // Each press asks for the choice, then shows what the game now holds.
    engine::Slider* volume =
        ZuliUI::slider(layer, {control_x, rows[0] + 5}, {240, 62}, 100 / zuli_settings::VOLUME_STEP,
                       choices.volume / zuli_settings::VOLUME_STEP,
                       [&game](int step) { game.ask(ask::SetVolume{step * zuli_settings::VOLUME_STEP}); });
    // The slider counts whole steps, not volume: with a step of 10, a volume of 70 would stand at
    // 7 and be multiplied back when asked for.
    volume->set_tooltip(engine::tr("Volume"));
    // Starts 16 past the slider's end and shares its middle line: 10 + 26 and 5 + 31 are both 36.
    engine::Button* sound = ZuliUI::button(layer, choices.sound ? "sound" : "mute", "",
                                           {control_x + 256, rows[0] + 10}, {52, 52}, nullptr);
    // The handler is set after the button is made because it captures the button's own pointer,
    // which does not exist until `button` returns. The two buttons below do the same.
    sound->on_press([&game, sound] {
        game.ask(ask::ToggleSound{});
        if (auto* icon = sound->find_child<engine::ImageBox>())
            icon->set_icon(game.parents_choices().sound ? "sound" : "mute");
    });

    engine::Button* motion =
        ZuliUI::button(layer, "spark", on_off(choices.less_motion), {control_x, rows[1]}, {180, 72}, nullptr);
    motion->on_press([&game, motion] {
        // Turns round the value held at the moment of the press, so pressing twice comes back to
        // where it began.
        game.ask(ask::SetLessMotion{!game.parents_choices().less_motion});
        set_caption(motion, on_off(game.parents_choices().less_motion));
    });
    engine::Button* reminder = ZuliUI::button(layer, "moon", reminder_caption(choices.reminder_minutes),
                                              {control_x, rows[2]}, {180, 72}, nullptr);
    // Each press moves one choice on from the present one, and the caption is then read back from
    // the game.
    reminder->on_press([&game, reminder] {
        game.ask(
            ask::SetReminder{zuli_settings::next_reminder_choice(game.parents_choices().reminder_minutes)});
        set_caption(reminder, reminder_caption(game.parents_choices().reminder_minutes));
    });
    // A new language is spoken at once: every screen is made again in it, this page too.
    engine::Button* language = ZuliUI::button(
        layer, "book", zuli_text::language_choice_name(choices.language_setting, choices.languages),
        {control_x, rows[3]}, {180, 72}, [&game] {
            // Copied before asking, so the setting and the list of languages belong to the same
            // moment. Unlike the handlers above, this one touches no control after `ask`, because
            // the page it belongs to has by then been replaced.
            const ParentsChoices now = game.parents_choices();
            game.ask(
                ask::ChooseLanguage{zuli_text::next_language_choice(now.language_setting, now.languages)});
        });
    // The kitten's name, gender and coat; removing it, while it has brothers or sisters, asks twice.
    rename_ = ZuliUI::button(layer, "cat", engine::tr("Mudar nome"), {control_x, rows[4]}, {180, 72},
                             [&game] { game.ask(ask::OpenNaming{}); });
    // This method runs many times on the same screen, so the pointer is cleared first; otherwise
    // it would still point at a button of an earlier page when no new one is made.
    remove_ = nullptr;
    // With two kittens the button is offered; with one left it is not, so the last kitten cannot
    // be removed from here.
    if (game.family().kittens.size() > 1)
        remove_ = ZuliUI::button(layer, "close", engine::tr("Tirar da família"), {control_x + 196, rows[4]},
                                 {150, 72}, [this] { ask_removal(1); });
    overlay_kit::text(
        layer,
        zuli_text::tr_pet(
            zuli_text::who_is(game.state()),
            {engine::tr_context_noop("boy",
                                     "Quando o tempo do lembrete acaba, o {1} boceja e sugere uma pausa.\n"
                                     "Tudo fica guardado neste aparelho."),
             engine::tr_context_noop("girl",
                                     "Quando o tempo do lembrete acaba, a {1} boceja e sugere uma pausa.\n"
                                     "Tudo fica guardado neste aparelho.")}),
        at + vec2(0, 512), {size.x, 50}, 15, overlay_kit::MUTED);
    // After a change of language the focus returns to its button, and `focus_visible()` is passed
    // back so that the focus mark stays shown or hidden as it was. On an ordinary opening the
    // volume comes first.
    if (language_focused) {
        game.ui().set_focus(language, game.ui().focus_visible());
    } else {
        game.focus_first(volume);
    }
}
