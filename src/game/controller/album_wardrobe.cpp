// SPDX-License-Identifier: GPL-3.0-or-later
// The album of the six quests and the wardrobe of scarf colours, accessories and rug themes.
#include <algorithm>
#include <array>
#include <string>

#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture_box.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/overlay_kit.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/photos/photo_album.hpp"
#include "game/world/connected_house.hpp"

using glm::vec2;

namespace {

// Album: two rows of three quest cards.
constexpr vec2 ALBUM_SIZE{720, 492};
constexpr float ALBUM_TOP = 140;
constexpr vec2 QUEST_SIZE{204, 160};
constexpr vec2 QUEST_STEP{222, 172};
// The two rows end at 96 + 172 + 160 = 428 and the closing line takes 446 to 474, inside the
// card's height of 492. A change to a size or step here has to keep that sum within the card.
constexpr float QUEST_TOP = 96;
// Below them, the last photos taken, side by side.
constexpr float PHOTOS_HEIGHT = 84;
constexpr vec2 PHOTO_SIZE{96, 60};
// Pictures are 96 wide, so 14 pixels lie between neighbours, or 8 once both white frames of 3 are
// drawn.
constexpr float PHOTO_STEP = 110;

// Wardrobe: a row per kind, a column per choice.
constexpr vec2 WARDROBE_SIZE{720, 500};
constexpr float WARDROBE_TOP = 136;
constexpr vec2 CHOICE_SIZE{211, 119};
constexpr vec2 CHOICE_STEP{225, 127};
// Three rows end at 104 + 2 × 127 + 119 = 477, within the card's 500.
constexpr float CHOICE_TOP = 104;

// The translated caption is also the key by which wardrobe_choice finds a button again after a
// rebuild, so the captions must stay distinct in each language.
struct Choice {
    const char* icon;
    std::string_view caption;  // shown translated
};
// The order is shared: row r of CHOICES and entry r of `chosen` in show_wardrobe belong to
// KINDS[r], and equip_choice turns a kind back into its row by searching here.
constexpr std::array<const char*, 3> KINDS{"scarf", "accessory", "theme"};
// The column is the index handed to equip, so reordering a row changes what each button puts on.
// The level in a caption is plain text; can_wear decides what is locked, and the two have to be
// changed together.
constexpr std::array<std::array<Choice, 3>, 3> CHOICES{{
    {{{"bow", engine::tr_noop("Menta")},
      {"bow", engine::tr_noop("Pêssego · N2")},
      {"bow", engine::tr_noop("Lavanda · N3")}}},
    {{{"cat", engine::tr_noop("Sem acessório")},
      {"crown", engine::tr_noop("Coroa · N4")},
      {"bow", engine::tr_noop("Laço · N5")}}},
    {{{"palette", engine::tr_noop("Algodão")},
      {"palette", engine::tr_noop("Jardim · N3")},
      {"palette", engine::tr_noop("Sonhos · N5")}}},
}};

// The three columns centred on the canvas.
float grid_left(vec2 size, vec2 step) {
    // Two steps and one size make the width of three columns. For the quests that is 2 × 222 + 204
    // = 648, so the left edge is 640 - 324 = 316; for the choices it is 309.5.
    return 640.0f - (step.x * 2 + size.x) / 2;
}

}  // namespace

// Opens from home play alone and draws the whole card once from the current state; nothing here
// refreshes it while it is open.
void ZuliMain::show_album() {
    if (mode_ != Mode::Home) return;
    enter(Mode::Album);
    engine::Control& layer = *make_modal();
    // The last photos taken, in a row below the quests (none in a self-check).
    const std::vector<engine::Picture>& photos = photo_album().thumbnails();
    // The card grows downwards for the photos. The quests and the closing line keep their places,
    // as they are laid out from ALBUM_SIZE, while the close button gets the grown size.
    const vec2 card = ALBUM_SIZE + vec2(0, photos.empty() ? 0.0f : PHOTOS_HEIGHT);
    const vec2 at = overlay_kit::centred_card(layer, card, ALBUM_TOP);
    for (size_t i = 0; i < photos.size(); ++i) {
        // The last photo has no gap after it, so one gap is taken off. Three photos span 330 - 14
        // = 316 and start at 640 - 158 = 482; six span 646, the most that fits across the card.
        const float row_width = PHOTO_STEP * static_cast<float>(photos.size()) - (PHOTO_STEP - PHOTO_SIZE.x);
        const vec2 pos{640.0f - row_width / 2 + PHOTO_STEP * static_cast<float>(i), at.y + ALBUM_SIZE.y - 6};
        ZuliUI::card(layer, pos - vec2(3), PHOTO_SIZE + vec2(6), "ffffff");
        auto* photo = layer.add<engine::PictureBox>();
        photo->set_rect(pos, PHOTO_SIZE);
        photo->set_picture(photos[i].width, photos[i].height, photos[i].rgba);
    }
    ZuliUI::texture(layer, "book", at + vec2(24, 16), {60, 60});
    overlay_kit::title(layer, engine::tr("Nosso álbum de descobertas"), at + vec2(84, 26),
                       ALBUM_SIZE.x - 168);
    focus_first(overlay_kit::close_button(layer, at, card, [this] { leave_game(); }));

    const float left = grid_left(QUEST_SIZE, QUEST_STEP);
    for (size_t i = 0; i < ZuliPetState::QUESTS.size(); ++i) {
        const Quest& quest = ZuliPetState::QUESTS[i];
        // A quest counts as done once its id is among the milestones, whatever its progress number
        // says.
        const bool done = std::find(state_.milestones.begin(), state_.milestones.end(), quest.id) !=
                          state_.milestones.end();
        // Quest 4 lands in column 1, row 1, which is 222 right of and 172 below the first card.
        // The layout has room for two rows, so a seventh quest would run into the closing line.
        const vec2 cell{static_cast<float>(i % 3), static_cast<float>(i / 3)};
        const vec2 pos = vec2(left, at.y + QUEST_TOP) + cell * QUEST_STEP;
        ZuliUI::card(layer, pos, QUEST_SIZE, done ? "e7f2e7" : "f7f0e9");
        ZuliUI::texture(layer, quest.icon, pos + vec2((QUEST_SIZE.x - 68) / 2, 14), {68, 68});
        overlay_kit::text(layer, engine::tr(quest.title), pos + vec2(0, 88), {QUEST_SIZE.x, 26}, 18);
        // Progress is capped at the target, so 7 steps towards 5 read "5 / 5" until the milestone
        // itself is recorded.
        const std::string count =
            done ? "✓"
                 : std::to_string(std::min(state_.quest_progress(quest.id), quest.target)) + " / " +
                       std::to_string(quest.target);
        overlay_kit::text(layer, count, pos + vec2(0, 118), {QUEST_SIZE.x, 30}, 22,
                          done ? engine::Color::hex("5f9a7c") : ZuliUI::INK);
    }
    overlay_kit::text(layer, engine::tr("Cada descoberta aumenta a amizade. Complete no seu ritmo."),
                      at + vec2(0, QUEST_TOP + QUEST_STEP.y + QUEST_SIZE.y + 18), {ALBUM_SIZE.x, 28}, 17,
                      overlay_kit::MUTED);
}

// Like the album, it returns at once outside Mode::Home, which is why equip_choice goes back to
// Home before calling it again.
void ZuliMain::show_wardrobe() {
    if (mode_ != Mode::Home) return;
    enter(Mode::Wardrobe);
    engine::Control& layer = *make_modal();
    const vec2 at = overlay_kit::centred_card(layer, WARDROBE_SIZE, WARDROBE_TOP);
    ZuliUI::texture(layer, "bow", at + vec2(24, 16), {60, 60});
    overlay_kit::title(layer, engine::tr("Do nosso jeitinho"), at + vec2(84, 20), WARDROBE_SIZE.x - 168);
    overlay_kit::text(
        layer,
        engine::format_text(engine::tr("Amizade nível {1} · novas cores e acessórios ao brincar"),
                            state_.level()),
        at + vec2(0, 64), {WARDROBE_SIZE.x, 26}, 17, overlay_kit::MUTED);
    focus_first(overlay_kit::close_button(layer, at, WARDROBE_SIZE, [this] { leave_game(); }));

    // In the order of KINDS; each value is compared with the column number to find the chosen
    // button of its row.
    const std::array<int64_t, 3> chosen{state_.scarf_color, state_.accessory, state_.theme};
    const float left = grid_left(CHOICE_SIZE, CHOICE_STEP);
    for (size_t row = 0; row < 3; ++row) {
        // A string of its own for the press handler, which copies it and runs long after this loop
        // has ended.
        const std::string kind = KINDS[row];
        for (size_t column = 0; column < 3; ++column) {
            const auto index = static_cast<int64_t>(column);
            const Choice& choice = CHOICES[row][column];
            const vec2 pos = vec2(left, at.y + CHOICE_TOP) +
                             vec2(static_cast<float>(column), static_cast<float>(row)) * CHOICE_STEP;
            engine::Button* button = ZuliUI::button(
                layer, choice.icon, engine::tr(choice.caption), pos, CHOICE_SIZE,
                [this, kind, index] { equip_choice(kind, index); },
                index == chosen[row] ? "e4f0e5" : "f7eef2");
            // The chosen one also wears a green edge, so it reads as chosen at a glance.
            if (index == chosen[row])
                button->set_style(engine::ButtonStyle::Normal, ZuliUI::panel("e4f0e5", 22, "97bfab", 5));
            // The scarf row shows three identical icons, so a square of the real colour tells them
            // apart. SCARF_COLORS is read by column and needs an entry for each.
            if (kind == "scarf") {
                auto* swatch = button->add<engine::ColorRect>(
                    engine::Color::hex(ZuliAnimatedKitten::SCARF_COLORS[column]));
                swatch->set_rect({14, 14}, {22, 22});
                swatch->set_pointer_filter(engine::PointerFilter::Ignore);
            }
            // A locked choice stays visible but cannot be pressed. equip_choice asks the state
            // again, so the lock does not rest on the button alone.
            if (!state_.can_wear(kind, index)) {
                button->set_modulate({0.75f, 0.72f, 0.76f, 0.72f});
                button->set_disabled(true);
                button->set_style(engine::ButtonStyle::Disabled, ZuliUI::panel("eee9e8", 22, "e0d8d7"));
            }
        }
    }
}

// The state changes first, then the kitten and the house are dressed from it, then the card is
// rebuilt. `kind` refers to the string inside the pressed button's handler, so whatever needs it
// comes before the rebuild.
void ZuliMain::equip_choice(const std::string& kind, int64_t index) {
    if (!state_.equip(kind, index)) return;  // locked: nothing changes
    pet_->set_look(state_.scarf_color, state_.accessory);
    house_->set_theme(state_.theme);
    // equip accepts only the three kinds and indices 0 to 2.
    const auto row = static_cast<size_t>(std::find(KINDS.begin(), KINDS.end(), kind) - KINDS.begin());
    const std::string caption = engine::tr(CHOICES[row][static_cast<size_t>(index)].caption);
    // The focus is remembered by caption and not by pointer, since the rebuild makes new buttons.
    // Both facts have to be read before the mode changes.
    const engine::Button* focused = ui_->focused_button();
    const bool had_focus = focused && ZuliUI::caption_of(*focused) == caption;
    const bool focus_shown = ui_->focus_visible();
    // Rebuilt with the new choice highlighted.
    enter(Mode::Home);
    show_wardrobe();
    // A keyboard player's focus stays on the choice just made.
    if (had_focus) ui_->set_focus(wardrobe_choice(caption), focus_shown);
    play_note(760);
}

// Looks through the direct children of the open card and returns the first button with this
// translated caption, or null when there is no card or no match.
engine::Button* ZuliMain::wardrobe_choice(const std::string& caption) const {
    if (!modal_) return nullptr;
    for (const auto& child : modal_->children()) {
        if (auto* button = dynamic_cast<engine::Button*>(child.get());
            button && ZuliUI::caption_of(*button) == caption)
            return button;
    }
    return nullptr;
}
