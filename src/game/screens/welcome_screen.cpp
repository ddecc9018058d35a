// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/welcome_screen.hpp"

#include "engine/text/translation.hpp"
#include "engine/ui/image_box.hpp"
#include "game/kitten/coats.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/screens/screen_services.hpp"
#include "game/text/pet_text.hpp"

using glm::vec2;

namespace {

// One kitten alone: its picture over the words. A family: the kittens' portraits in a row instead.
constexpr vec2 CARD_SIZE{540, 400};
constexpr vec2 FAMILY_CARD_SIZE{780, 440};
constexpr float CARD_TOP = 200;
constexpr float FAMILY_CARD_TOP = 180;
constexpr vec2 PORTRAIT_SIZE{160, 150};
// Portraits are 160 wide, so a step of 176 leaves 16 between neighbours. Four take 176 * 3 + 160 =
// 688 of the family card's 780; a fifth would need 864 and run past the edges.
constexpr float PORTRAIT_STEP = 176;
constexpr vec2 BUTTON_SIZE{180, 96};
// "Novo gatinho" beside "Vamos brincar", which stays in the middle where a player always finds it.
constexpr vec2 NEW_KITTEN_SIZE{150, 80};
constexpr float BUTTON_GAP = 20;
// Around x = 640 the new kitten's button spans 750 to 900. A 540 card ends at 910, only 10
// further; at 640 wide it ends at 960.
constexpr float ROOM_FOR_NEW_KITTEN = 100;  // the lone kitten's card grows this much wider for it

}  // namespace

// Builds the card afresh from the family as it is now. Portraits are added only for several
// kittens and the new kitten's button only while there is room, so both are reset first; otherwise
// the accessors could hand out buttons of an earlier card.
void WelcomeScreen::open() {
    portraits_.clear();
    new_kitten_ = nullptr;
    const Family family = services().family();
    const bool several = family.kittens.size() > 1;
    engine::Control& layer = services().make_overlay(true);
    // Being several is tested first: the family card is wide enough with or without the new
    // kitten's button, so only a lone kitten's card changes width.
    const vec2 size = several                ? FAMILY_CARD_SIZE
                      : family.room_for_more ? CARD_SIZE + vec2(ROOM_FOR_NEW_KITTEN, 0)
                                             : CARD_SIZE;
    const vec2 at = overlay_kit::centred_card(layer, size, several ? FAMILY_CARD_TOP : CARD_TOP);
    // Below the picture, which ends at 28 + 130 = 158. Without a picture the words move up to 24,
    // and their last line box ends at 24 + 46 + 56 = 126, clear of the portraits at 146.
    float words_top = 168;
    if (!several) {
        ZuliUI::texture(layer, "cat", at + vec2(size.x / 2 - 65, 28), {130, 130});
    } else {
        words_top = 24;
    }
    const zuli_text::PetWho who = zuli_text::who_is(services().state());
    overlay_kit::title(layer,
                       zuli_text::tr_pet(who, {engine::tr_context_noop("boy", "Um lar para o {1}"),
                                               engine::tr_context_noop("girl", "Um lar para a {1}")}),
                       at + vec2(0, words_top), size.x);
    overlay_kit::text(
        layer,
        zuli_text::tr_pet(
            who,
            {engine::tr_context_noop(
                 "boy",
                 "Cuide, explore e brinque pela Casa da Zuli.\nO {1} mostra o que precisa com desenhos."),
             engine::tr_context_noop(
                 "girl",
                 "Cuide, explore e brinque pela Casa da Zuli.\nA {1} mostra o que precisa com desenhos.")}),
        at + vec2(0, words_top + 46), {size.x, 56}, 19);

    if (several) {
        // Each kitten by its coat and name; the one playing now is marked. Two of one name are told
        // apart by their coats.
        const float count = static_cast<float>(family.kittens.size());
        // Centres the whole row on the card: two portraits take 336, so the first starts (780 -
        // 336) / 2 = 222 from the card's left edge.
        const float left = at.x + (size.x - (PORTRAIT_STEP * (count - 1) + PORTRAIT_SIZE.x)) * 0.5f;
        for (size_t i = 0; i < family.kittens.size(); ++i) {
            const Family::Kitten& kitten = family.kittens[i];
            const bool now = kitten.slot == family.playing;
            // Copied for the press handler, which runs after open() has returned, when `family`
            // and the `kitten` reference into it are gone.
            const size_t slot = kitten.slot;
            engine::Button* portrait = ZuliUI::button(
                layer, "cat", kitten.name, {left + PORTRAIT_STEP * static_cast<float>(i), at.y + 146},
                PORTRAIT_SIZE, [this, slot] { services().ask(ask::PlayKitten{slot}); },
                now ? palette::MINT : palette::CARD);
            if (now) {
                engine::StyleBox chosen = ZuliUI::panel(palette::MINT, ZuliMetrics::PANEL_RADIUS,
                                                        palette::MINT_EDGE, ZuliMetrics::BUTTON_SHADOW);
                chosen.border_width = 3.0f;
                portrait->set_style(engine::ButtonStyle::Normal, chosen);
            }
            // The one "cat" picture serves every kitten; tinting it with the coat's portrait
            // colour is what makes them differ. A button without an image is left as it is.
            if (auto* face = portrait->find_child<engine::ImageBox>())
                face->set_modulate(engine::Color::hex(zuli_coat(kitten.coat).portrait));
            portraits_.push_back(portrait);
        }
    }

    // Centred on x = 640 whatever the card's width, with 16 left below the button.
    const vec2 play_at{640.0f - BUTTON_SIZE.x * 0.5f, at.y + size.y - BUTTON_SIZE.y - 16};
    play_ = ZuliUI::button(
        layer, "play", engine::tr("Vamos brincar"), play_at, BUTTON_SIZE,
        [this] { services().ask(ask::BeginPlay{}); }, palette::ROSE);
    // Lowered by 96 - 80 = 16 so that the smaller button's bottom lines up with the play button's.
    // With no room, new_kitten_ stays null, and callers of new_kitten_button() must expect that.
    if (family.room_for_more)
        new_kitten_ = ZuliUI::button(
            layer, "cat", engine::tr("Novo gatinho"),
            play_at + vec2(BUTTON_SIZE.x + BUTTON_GAP, BUTTON_SIZE.y - NEW_KITTEN_SIZE.y), NEW_KITTEN_SIZE,
            [this] { services().ask(ask::OpenNaming{true}); });
    services().focus_first(play_);
}
