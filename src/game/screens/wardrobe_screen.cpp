// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/wardrobe_screen.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/pet/pet_state.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/screens/screen_services.hpp"

using glm::vec2;

namespace {

// A row per kind, a column per choice.
constexpr vec2 WARDROBE_SIZE{720, 500};
constexpr float WARDROBE_TOP = 136;
constexpr vec2 CHOICE_SIZE{211, 119};
constexpr vec2 CHOICE_STEP{225, 127};
// The third row ends at 104 + 2 * 127 + 119 = 477, inside the card's 500.
constexpr float CHOICE_TOP = 104;

// The caption also identifies the button later, in choice_button(), so no two choices may read the
// same in any language.
struct Choice {
    const char* icon;
    std::string_view caption;  // shown translated
};
// The order is shared by the rows of CHOICES and by `chosen` in open(): a kind added or moved here
// must be moved in all three. The strings themselves go out in ask::Equip and into can_wear().
constexpr std::array<const char*, 3> KINDS{"scarf", "accessory", "theme"};
// The captions are only marked for translation here; tr() is applied where they are used, so they
// follow the language in use at that moment.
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

}  // namespace

// Builds the whole card from the pet's state as it is now. Colours, locks and the chosen marks are
// fixed at this point, so a later change shows only when the card is built again.
void WardrobeScreen::open() {
    engine::Control& layer = services().make_overlay(true);
    // Kept for choice_button(), which searches this layer's children.
    layer_ = &layer;
    const ZuliPetState& state = services().state();
    const vec2 at = overlay_kit::centred_card(layer, WARDROBE_SIZE, WARDROBE_TOP);
    ZuliUI::texture(layer, "bow", at + vec2(24, 16), {60, 60});
    overlay_kit::title(layer, engine::tr("Do nosso jeitinho"), at + vec2(84, 20), WARDROBE_SIZE.x - 168);
    overlay_kit::text(
        layer,
        engine::format_text(engine::tr("Amizade nível {1} · novas cores e acessórios ao brincar"),
                            state.level()),
        at + vec2(0, 64), {WARDROBE_SIZE.x, 26}, 17, overlay_kit::MUTED);
    services().focus_first(
        overlay_kit::close_button(layer, at, WARDROBE_SIZE, [this] { services().ask(ask::Back{}); }));

    // In the order of KINDS, so that chosen[row] is the column worn for that kind.
    const std::array<int64_t, 3> chosen{state.scarf_color, state.accessory, state.theme};
    const float left = overlay_kit::grid_left(CHOICE_SIZE, CHOICE_STEP);
    for (size_t row = 0; row < 3; ++row) {
        const std::string kind = KINDS[row];
        for (size_t column = 0; column < 3; ++column) {
            const auto index = static_cast<int64_t>(column);
            const Choice& choice = CHOICES[row][column];
            // Row 1, column 2 lands at x = 309.5 + 450 = 759.5 and y = 136 + 104 + 127 = 367.
            const vec2 pos = vec2(left, at.y + CHOICE_TOP) +
                             vec2(static_cast<float>(column), static_cast<float>(row)) * CHOICE_STEP;
            // The handler holds copies of the kind and index, because both locals are gone by the
            // time the button is pressed.
            engine::Button* button = ZuliUI::button(
                layer, choice.icon, engine::tr(choice.caption), pos, CHOICE_SIZE,
                [this, kind, index] {
                    services().ask(ask::Equip{kind, index});
                },
                index == chosen[row] ? palette::MINT : palette::ROSE);
            // The chosen one also wears a green edge, so it reads as chosen at a glance.
            if (index == chosen[row])
                button->set_style(engine::ButtonStyle::Normal,
                                  ZuliUI::panel(palette::MINT, ZuliMetrics::PANEL_RADIUS, palette::MINT_EDGE,
                                                ZuliMetrics::BUTTON_SHADOW));
            if (kind == "scarf") {
                // The column doubles as the index into SCARF_COLORS, so the scarf captions must
                // keep the order of those colours.
                auto* swatch = button->add<engine::ColorRect>(
                    engine::Color::hex(ZuliAnimatedKitten::SCARF_COLORS[column]));
                swatch->set_rect({14, 14}, {22, 22});
                // The swatch lies over the button's corner and must not take the presses meant for
                // it.
                swatch->set_pointer_filter(engine::PointerFilter::Ignore);
            }
            // A choice that can't be worn yet stays in view with its caption but is greyed and
            // takes no presses.
            if (!state.can_wear(kind, index)) {
                button->set_modulate({0.75f, 0.72f, 0.76f, 0.72f});
                button->set_disabled(true);
                button->set_style(
                    engine::ButtonStyle::Disabled,
                    ZuliUI::panel(palette::LOCKED, ZuliMetrics::PANEL_RADIUS, palette::LOCKED_EDGE));
            }
        }
    }
}

// Tells whether the focus is on the given choice, and keeps it as a caption rather than a pointer,
// so that it can be found again among newly made buttons. Nothing is returned when no button or
// another one has the focus.
std::optional<WardrobeScreen::KeptFocus> WardrobeScreen::focus_on(const std::string& kind,
                                                                  int64_t index) const {
    // An unknown kind makes find() return the end, which gives row 3 and is turned away below,
    // before CHOICES is indexed.
    const auto row = static_cast<size_t>(std::find(KINDS.begin(), KINDS.end(), kind) - KINDS.begin());
    if (row >= KINDS.size() || index < 0 || index > 2) return std::nullopt;
    const std::string caption = engine::tr(CHOICES[row][static_cast<size_t>(index)].caption);
    const engine::UiRoot& ui = services().ui();
    const engine::Button* focused = ui.focused_button();
    if (!focused || ZuliUI::caption_of(*focused) != caption) return std::nullopt;
    return KeptFocus{caption, ui.focus_visible()};
}

// Looks the caption up in the layer of the latest open(), so it belongs after the card is rebuilt,
// and in the same language as focus_on(), since the caption is kept translated.
void WardrobeScreen::give_back(const KeptFocus& focus) {
    services().ui().set_focus(choice_button(focus.caption), focus.shown);
}

// Looks only at the layer's direct children and returns the first button with this caption, or
// null before open() or when none matches. The layer keeps ownership of the button.
engine::Button* WardrobeScreen::choice_button(const std::string& caption) const {
    if (!layer_) return nullptr;
    for (const auto& child : layer_->children()) {
        if (auto* button = dynamic_cast<engine::Button*>(child.get());
            button && ZuliUI::caption_of(*button) == caption)
            return button;
    }
    return nullptr;
}
