// SPDX-License-Identifier: GPL-3.0-or-later
// The heads-up display: built once, refreshed every unpaused frame.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/app/platform.hpp"
#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/fonts.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/text_wrap.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/home/care_actions.hpp"
#include "game/interface/need_cue.hpp"
#include "game/interface/tones.hpp"
#include "game/interface/ui.hpp"
#include "game/screens/hud_layout.hpp"
#include "game/screens/hud_places.hpp"
#include "game/screens/tuning.hpp"
#include "game/text/pet_text.hpp"

namespace {

using glm::vec2;

// The pet's needs and the friendship level are bars with no text of their own.
engine::ProgressBar* bar(engine::Control& parent, vec2 pos, vec2 size, std::string_view fill_color,
                         bool let_presses_through) {
    // Track and fill share one corner radius, and both are drawn without a border width. The
    // caller chooses whether the bar itself takes the pointer.
    auto* bar = parent.add<engine::ProgressBar>();
    bar->set_rect(pos, size);
    bar->set_background(ZuliUI::panel(palette::BAR_TRACK, ZuliMetrics::BAR_RADIUS, palette::BAR_EDGE, 0));
    bar->set_fill(ZuliUI::panel(fill_color, ZuliMetrics::BAR_RADIUS, fill_color, 0));
    if (let_presses_through) bar->set_pointer_filter(engine::PointerFilter::Ignore);
    return bar;
}

engine::Label* centred(engine::Label* label) {
    // Returns the same label, so it can wrap the call that creates it.
    label->set_align(engine::TextAlign::Center);
    label->set_vertical_center(true);
    return label;
}

}  // namespace

// Builds the widgets in drawing order, later ones above earlier ones, so moving a block changes
// what covers what. The widget lists are filled by push_back and read by fixed index elsewhere, so
// they must be empty when this starts; otherwise the indices would point at older widgets.
void ZuliMain::build_hud() {
    if (!ui_) {  // made again in another language, the HUD keeps its interface layer
        ui_ = std::make_unique<engine::UiRoot>(platform_->resource_dir());
        platform_->set_interface(ui_.get());
    }
    // The canvas is set before hud_places reads the visible part of it, from which the places
    // below are taken.
    ui_->set_canvas(platform_->canvas());
    shape_ = hud_shape(platform_->canvas());
    const HudPlaces p = hud_places(ui_->visible_canvas());
    hud_.portrait = p.portrait;
    engine::Control& root = ui_->root();
    hud_.root = root.add<engine::Control>();
    hud_.root->set_cover_canvas(true);
    // The root spans the whole canvas, so it must not take the pointer itself; the buttons inside
    // it still do.
    hud_.root->set_pointer_filter(engine::PointerFilter::Ignore);
    // The bursts of joy lie above the HUD and every overlay (make_modal keeps them last).
    effects_ = root.add<engine::Control>();
    effects_->set_cover_canvas(true);
    effects_->set_pointer_filter(engine::PointerFilter::Ignore);
    // The point bursts start from: found_pet passes it to ZuliEffects::burst. It belongs to the
    // effects layer, so it is not a child of the HUD root.
    pet_anchor_ = effects_->add<engine::Control>();
    pet_anchor_->set_pointer_filter(engine::PointerFilter::Ignore);
    const engine::Color muted = engine::Color::hex(palette::MUTED);

    // Top band: drawn first, so it lies behind everything.
    ZuliUI::card(*hud_.root, p.header.pos, p.header.size, palette::BAND);
    // A box of zero width means that this layout has no place for the widget; the explore caption
    // and the friendship card follow the same rule.
    if (p.house_icon.size.x > 0.0f) ZuliUI::texture(*hud_.root, "home", p.house_icon.pos, p.house_icon.size);
    engine::Label* title = ZuliUI::label(*hud_.root, "Casa da Zuli", p.title.pos, p.title.size, p.title_font);
    if (p.portrait) title->set_vertical_center(true);
    if (p.subtitle)
        ZuliUI::label(*hud_.root, engine::tr("Pequenos cuidados. Grandes descobertas."), {110, 64}, {330, 22},
                      15, muted);
    ZuliUI::card(*hud_.root, p.room_chip.pos, p.room_chip.size, palette::ROSE);
    hud_.room_title = centred(ZuliUI::label(*hud_.root, "", p.room_chip.pos, p.room_chip.size, p.room_font));
    ZuliUI::card(*hud_.root, p.stars.pos, p.stars.size);
    // The star keeps at least 5 above and below it: a chip 60 high gives the full 40, one 44 high
    // gives 34.
    const float star_side = std::min(40.0f, p.stars.size.y - 10.0f);
    const vec2 star_at = p.stars.pos + vec2(12, (p.stars.size.y - star_side) / 2);
    ZuliUI::texture(*hud_.root, "star", star_at, {star_side, star_side});
    // Half the side added to the star's corner gives its centre.
    hud_.stars_point = star_at + vec2(star_side / 2);
    // The count starts 6 to the right of the star, and its width ends 6 before the chip's right
    // edge.
    hud_.star_label = ZuliUI::label(*hud_.root, "0", p.stars.pos + vec2(18 + star_side, 0),
                                    {p.stars.size.x - 24 - star_side, p.stars.size.y}, p.portrait ? 20 : 24);
    hud_.star_label->set_vertical_center(true);
    hud_.sound_button = ZuliUI::button(*hud_.root, state_.sound ? "sound" : "mute", "", p.sound.pos,
                                       p.sound.size, [this] { toggle_sound(); });
    hud_.pause_button =
        ZuliUI::button(*hud_.root, "pause", "", p.pause.pos, p.pause.size, [this] { toggle_pause(); });
    hud_.photo_button =
        ZuliUI::button(*hud_.root, "camera", "", p.photo.pos, p.photo.size, [this] { take_photo(); });
    ZuliUI::hint(*hud_.sound_button, engine::tr("Som"));
    ZuliUI::hint(*hud_.pause_button, engine::tr("Pausa"));
    ZuliUI::hint(*hud_.photo_button, engine::tr("Tirar uma foto (P)"));

    // The pet's needs.
    ZuliUI::card(*hud_.root, p.needs.pos, p.needs.size);
    if (p.pet_name)
        ZuliUI::label(*hud_.root, state_.pet_name, p.needs.pos + vec2(18, 12), {p.needs.size.x - 36, 30}, 23);
    // This order ties icons, bars, marks and colours together by index: food, energy, joy,
    // cleanliness. refresh_hud writes the values by the same positions, so a change here needs one
    // there.
    const char* const need_icons[] = {"bowl", "moon", "heart", "wash"};
    for (size_t i = 0; i < 4; ++i) {
        const vec2 row = p.need_icon[i].pos;
        hud_.need_icons.push_back(ZuliUI::texture(*hud_.root, need_icons[i], row, p.need_icon[i].size));
        hud_.need_colors.push_back(palette::NEEDS[i]);
        // The mark of a need running low: a warm dot with "!" on the icon's corner.
        auto* mark = hud_.root->add<engine::Panel>(ZuliUI::panel(ZuliNeedCue::WARM, 8, palette::CARD, 0));
        // The 16-wide dot starts 12 inside the icon's right edge and 4 above its top, so it
        // overhangs the corner by 4 both ways.
        mark->set_rect(row + vec2(p.need_icon[i].size.x - 12, -4), {16, 16});
        mark->set_pointer_filter(engine::PointerFilter::Ignore);
        centred(ZuliUI::label(*mark, "!", {0, 0}, {16, 16}, 13, engine::Color::hex(palette::CARD)));
        // Hidden until refresh_hud finds the need low.
        mark->set_visible(false);
        hud_.need_marks.push_back(mark);
        // The cleanliness bar takes the pointer like the friendship bar; the other three let it through.
        hud_.need_bars.push_back(
            bar(*hud_.root, p.need_bar[i].pos, p.need_bar[i].size, palette::NEEDS[i], i < 3));
    }

    // Bottom: the status line and the care tray.
    // A soft pill behind the status line, so it reads over whatever the house shows there.
    hud_.status_pill =
        hud_.root->add<engine::Panel>(ZuliUI::panel(palette::STATUS_PILL, 15, palette::PANEL_EDGE, 3));
    // Created before the label so that it lies behind the words, and it ignores the pointer so
    // that the house under it can still be tapped.
    hud_.status_pill->set_pointer_filter(engine::PointerFilter::Ignore);
    hud_.status_pill->set_visible(false);
    hud_.status_label = ZuliUI::label(*hud_.root, "", p.status.pos, p.status.size, p.status_font);
    hud_.status_label->set_align(engine::TextAlign::Center);
    hud_.status_label->set_vertical_center(true);
    // Only the portrait layout breaks the line; show_status reads this flag to decide how to
    // measure the pill.
    hud_.status_label->set_wrap(p.portrait);
    ZuliUI::card(*hud_.root, p.tray.pos, p.tray.size, palette::BAND);
    for (size_t i = 0; i < CARE_ACTIONS.size(); ++i) {
        const std::string id(CARE_ACTIONS[i].id);
        // The id serves as both the icon name and the argument to care. The lambda keeps its own
        // copy, because this string ends with the loop step.
        hud_.care_buttons.push_back(ZuliUI::button(*hud_.root, id,
                                                   engine::tr_context("care", CARE_ACTIONS[i].caption),
                                                   p.care[i].pos, p.care[i].size, [this, id] { care(id); }));
    }
    // The games button takes the sixth place by a fixed index, so a sixth entry in CARE_ACTIONS
    // would land on top of it.
    hud_.care_buttons.push_back(ZuliUI::button(
        *hud_.root, "cards", engine::tr("Joguinhos"), p.care[5].pos, p.care[5].size, [this] { show_games(); },
        palette::ROSE));
    hud_.help_button = ZuliUI::button(*hud_.root, "question", p.side_captions ? engine::tr("Ajuda") : "",
                                      p.help.pos, p.help.size, [this] { show_help(); });
    // Without a caption beside the icon, the button's name moves into its hint; the room, album
    // and wardrobe buttons do the same.
    if (!p.side_captions) ZuliUI::hint(*hud_.help_button, engine::tr("Ajuda"));

    // The need bubble lies above all of that and below what follows.
    hud_.need_bubble = ZuliUI::card(*hud_.root, {0, 0}, {80, 80});
    // Both icon and tail are centred in the 80-wide card: 9 + 62 + 9 and 28 + 24 + 28. The tail's
    // box reaches 10 below the card, making the bubble point down.
    hud_.need_bubble_icon = ZuliUI::texture(*hud_.need_bubble, "heart", {9, 7}, {62, 62});
    auto* tail =
        ZuliUI::label(*hud_.need_bubble, "◆", {28, 66}, {24, 24}, 20, engine::Color::hex(palette::CARD));
    tail->set_align(engine::TextAlign::Center);
    hud_.need_bubble->set_visible(false);

    // Rooms and views.
    if (p.explore.size.x > 0.0f) {
        auto* explore =
            ZuliUI::label(*hud_.root, engine::tr("EXPLORAR"), p.explore.pos, p.explore.size, 15, muted);
        explore->set_align(engine::TextAlign::Center);
    }
    // The position in this list is the room number handed to change_room, and hide-and-seek also
    // finds a room's button by it.
    const char* const room_icons[] = {"sofa", "kitchen", "bed", "wash"};
    // "Banho" is a room here and a care action on the tray: each in its own context.
    const std::string_view room_captions[] = {
        engine::tr_context_noop("room", "Sala"), engine::tr_context_noop("room", "Cozinha"),
        engine::tr_context_noop("room", "Quarto"), engine::tr_context_noop("room", "Banho")};
    for (int i = 0; i < 4; ++i) {
        const HudBox& place = p.rooms[static_cast<size_t>(i)];
        // The list above holds only the marked source texts; the translation happens here, in the
        // language in use when the HUD is built.
        const std::string caption = engine::tr_context("room", room_captions[i]);
        // i is captured by value, so each button keeps its own room number after the loop has
        // moved on.
        engine::Button* room = ZuliUI::button(*hud_.root, room_icons[i], p.side_captions ? caption : "",
                                              place.pos, place.size, [this, i] { change_room(i); });
        if (!p.side_captions) ZuliUI::hint(*room, caption);
        hud_.room_buttons.push_back(room);
    }
    // Taken from the current room and not from a fixed one, so a HUD built again during play still
    // shows the right button as chosen.
    style_room_buttons(reach_.room);

    // Above the need bubble: friendship, album, wardrobe.
    if (p.friendship.size.x > 0.0f) ZuliUI::card(*hud_.root, p.friendship.pos, p.friendship.size);
    hud_.xp_label = ZuliUI::label(*hud_.root, "", p.xp_label.pos, p.xp_label.size, p.xp_font);
    if (p.portrait) hud_.xp_label->set_vertical_center(true);
    // Unlike the first three need bars, this one keeps its pointer filter and does not let presses
    // through.
    hud_.xp_bar = bar(*hud_.root, p.xp_bar.pos, p.xp_bar.size, palette::FRIENDSHIP, false);
    const std::string album = engine::tr("Descobertas"), wardrobe = engine::tr("Personalizar");
    hud_.album_button = ZuliUI::button(*hud_.root, "book", p.side_captions ? album : "", p.album.pos,
                                       p.album.size, [this] { show_album(); });
    hud_.wardrobe_button = ZuliUI::button(*hud_.root, "bow", p.side_captions ? wardrobe : "", p.wardrobe.pos,
                                          p.wardrobe.size, [this] { show_wardrobe(); });
    if (!p.side_captions) {
        ZuliUI::hint(*hud_.album_button, album);
        ZuliUI::hint(*hud_.wardrobe_button, wardrobe);
    }

    // The view buttons, left to right: whole house, follow the pet, closer, farther.
    const char* const view_icons[] = {"home", "cat", "zoom_in", "zoom_out"};
    // Must stay in step with view_icons and view_hints, which are matched by index. A negative
    // step brings the view closer and a positive one moves it away.
    const std::function<void()> view_actions[] = {[this] { show_entire_house(); }, [this] { focus_on_pet(); },
                                                  [this] { zoom_by(-tuning::BUTTON_ZOOM); },
                                                  [this] { zoom_by(tuning::BUTTON_ZOOM); }};
    std::vector<engine::Button*> views;
    for (size_t i = 0; i < 4; ++i)
        views.push_back(
            ZuliUI::button(*hud_.root, view_icons[i], "", p.views[i].pos, p.views[i].size, view_actions[i]));
    // Following the pet has a boy's and a girl's wording, because the article before the name
    // changes; tr_pet picks one from the current pet.
    const zuli_text::PetText view_hints[] = {
        engine::tr_noop("Casa inteira"),
        {engine::tr_context_noop("boy", "Seguir o {1}"), engine::tr_context_noop("girl", "Seguir a {1}")},
        engine::tr_noop("Aproximar"),
        engine::tr_noop("Afastar")};
    for (size_t i = 0; i < views.size(); ++i)
        ZuliUI::hint(*views[i], zuli_text::tr_pet(zuli_text::who_is(state_), view_hints[i]));
    // Stored in another order than on screen: the left-to-right places 2, 3, 0, 1 become zoom in,
    // zoom out, whole house, follow pet.
    hud_.zoom_buttons = {views[2], views[3], views[0], views[1]};

    hud_.room_title->set_text(engine::tr("Nossa casa inteira"));
    // Comes after the status label, the pill and the bars exist, since say measures and shows the
    // line and refresh_hud reads the bars by index.
    say(hud_layout::HOME_STATUS);
    refresh_hud();
}

// Restyles the whole row, so the button chosen before loses its highlight without being
// remembered. A number that matches no button leaves them all plain.
void ZuliMain::style_room_buttons(int64_t selected) {
    for (size_t i = 0; i < hud_.room_buttons.size(); ++i) {
        const bool chosen = static_cast<int64_t>(i) == selected;
        hud_.room_buttons[i]->set_style(
            engine::ButtonStyle::Normal,
            chosen
                ? ZuliUI::panel(palette::ROOM_CHOSEN, ZuliMetrics::PANEL_RADIUS, palette::ROOM_CHOSEN_EDGE, 4)
                : ZuliUI::panel(palette::CARD, ZuliMetrics::PANEL_RADIUS, palette::BUTTON_EDGE, 4));
    }
}

void ZuliMain::set_status(const std::string& text) {
    // Forgets any gesture wording first; otherwise refresh_hud would bring the old gesture line
    // back over this text when the hand changes.
    hud_.status_words.reset();
    show_status(text);
}

void ZuliMain::say(const HandWords& words) {
    // Keeps the words and the hand they were spoken for, so refresh_hud can notice a change of
    // hand and word the same line again.
    hud_.status_words = words;
    hud_.status_hand = ui_->hand();
    show_status(words.say(hud_.status_hand, zuli_text::who_is(state_)));
}

// Shared end of set_status and say. It returns at once when the text and the pill's visibility
// already match, which matters because some callers repeat the same line every frame; the pill is
// measured only for a new one. An empty text hides the pill.
void ZuliMain::show_status(const std::string& text) {
    if (!hud_.status_label ||
        (hud_.status_label->text() == text && hud_.status_pill->visible() == !text.empty()))
        return;
    hud_.status_label->set_text(text);
    hud_.status_pill->set_visible(!text.empty());
    if (text.empty()) return;
    // As wide as the words, centred on the line.
    float width = 0.0f;
    // The widest line counts, as the text may hold more than one.
    for (float w : ui_->fonts().layout(text, hud_.status_label->font_size()).line_widths)
        width = std::max(width, w);
    const engine::Rect line = hud_.status_label->global_rect();
    float height = 32.0f;
    if (hud_.status_label->wrap()) {  // as many lines as it breaks into
        const int font = hud_.status_label->font_size();
        // The text is broken at the label's own width and measured again, because the unbroken
        // width would make the pill too wide. Two lines of height 22 give a pill 54 high.
        const engine::TextLayout lines =
            ui_->fonts().layout(engine::wrap_text(ui_->fonts(), text, font, line.size.x), font);
        width = 0.0f;
        for (float w : lines.line_widths) width = std::max(width, w);
        height = lines.line_height * static_cast<float>(lines.line_widths.size()) + 10.0f;
    }
    // Words get 20 of room on each side, and the pill may pass the label by no more than 20 on
    // each side: in a 500-wide label, words of 300 give 340 and words of 600 stop at 540.
    const vec2 size{std::min(width + 40.0f, line.size.x + 40.0f), height};
    const vec2 middle = line.position + line.size * 0.5f;
    // Placed around the middle of the label, where the centred text sits.
    hud_.status_pill->set_rect(middle - size * 0.5f, size);
}

// Carries the pet's state into the widgets. The bars get their values first, because the need cues
// below read them back from the bars.
void ZuliMain::refresh_hud() {
    // The player took up another hand: the line speaks of its gesture now.
    if (hud_.status_words && hud_.status_hand != ui_->hand()) say(*hud_.status_words);
    hud_.need_bars[0]->set_value(state_.food);
    hud_.need_bars[1]->set_value(state_.energy);
    hud_.need_bars[2]->set_value(state_.joy);
    if (hud_.need_bars.size() > 3) hud_.need_bars[3]->set_value(state_.cleanliness);
    // A need running low turns warm, pulses gently and marks its icon.
    for (size_t i = 0; i < hud_.need_bars.size() && i < hud_.need_icons.size(); ++i) {
        // The colour, the mark and the icon's size come from one look, so they agree; clock_
        // drives the pulse, and the less-motion setting is passed in as well.
        const ZuliNeedLook look =
            ZuliNeedCue::look(hud_.need_colors[i], hud_.need_bars[i]->value(), clock_, ui_->less_motion());
        const std::string fill = look.fill.to_hex();
        // A new panel is made only when the colour really changes, not on every refresh.
        if (hud_.need_bars[i]->fill().fill.to_hex() != fill)
            hud_.need_bars[i]->set_fill(ZuliUI::panel(fill, 9, fill, 0));
        hud_.need_marks[i]->set_visible(look.marked);
        // Takes the icon's present motion and changes only the scale, so whatever else is set on
        // it survives.
        engine::ControlMotion grown = hud_.need_icons[i]->motion();
        grown.scale = look.icon_scale;
        hud_.need_icons[i]->set_motion(grown);
    }
    hud_.star_label->set_text(std::to_string(state_.stars));
    // As long as a warning is set, each refresh puts it back on the status line, over any other
    // text, and drops the gesture wording.
    if (!state_.save_warning.empty()) set_status(engine::tr(state_.save_warning));
    if (hud_.xp_label && hud_.xp_bar) {
        hud_.xp_label->set_text(engine::format_text(engine::tr("Amizade  ·  nível {1}"), state_.level()));
        // The progress is a fraction and the bar counts in hundredths: 0.25 shows as 25.
        hud_.xp_bar->set_value(state_.level_progress() * 100.0);
    }
    // Each rise is told once: level_seen catches up at once, so a jump from 2 to 4 gives a single
    // message. Nothing is announced before play has started, and wear_record sets level_seen so
    // that changing kittens is not taken for growth.
    if (started_ && state_.level() > hud_.level_seen) {
        hud_.level_seen = state_.level();
        set_status(engine::tr("Nossa amizade cresceu! Há novidades em Personalizar."));
        play_note(990);
    }
}

void ZuliMain::do_toggle_sound() {
    state_.sound = !state_.sound;
    // Swaps the picture in place, so the button and its action stay as they were built.
    if (auto* icon = hud_.sound_button->find_child<engine::ImageBox>())
        icon->set_icon(state_.sound ? "sound" : "mute");
    // Turning the sound off also silences what is still playing; turning it on starts nothing. The
    // save then keeps the choice.
    if (!state_.sound) sound_player_->stop();
    save();
}
