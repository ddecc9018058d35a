// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/naming_screen.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/letter_board.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/kitten/coats.hpp"
#include "game/pet/pet_state.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/screens/screen_services.hpp"
#include "game/text/pet_name.hpp"

using glm::vec2;

namespace {

// The card, and its parts from its top-left corner: the portrait and the gender under it on the
// left, the name, the names to tap and the coats on the right, the letters across the bottom.
constexpr vec2 CARD_SIZE{940, 680};
constexpr float CARD_TOP = 60;
constexpr vec2 PORTRAIT_POS{52, 92};
constexpr vec2 PORTRAIT_SIZE{176, 176};
constexpr vec2 GENDER_POS{48, 286};
constexpr vec2 GENDER_SIZE{88, 50};
constexpr float GENDER_STEP = 96;
constexpr vec2 FIELD_POS{276, 92};
constexpr vec2 FIELD_SIZE{620, 64};
constexpr vec2 SUGGESTION_POS{276, 172};
constexpr vec2 SUGGESTION_SIZE{140, 48};
constexpr float SUGGESTION_STEP = 160;
constexpr vec2 COAT_POS{276, 236};
constexpr vec2 COAT_SIZE{60, 60};
constexpr float COAT_STEP = 76;
constexpr vec2 MESSAGE_POS{276, 306};
constexpr vec2 MESSAGE_SIZE{620, 28};
constexpr float BOARD_TOP = 352;
constexpr float CHOSEN_EDGE = 3.0f;

constexpr std::array<std::string_view, 2> GENDER_CAPTIONS{engine::tr_noop("Menino"),
                                                          engine::tr_noop("Menina")};
constexpr std::array<std::string_view, 5> COAT_NAMES{engine::tr_noop("Creme"), engine::tr_noop("Caramelo"),
                                                     engine::tr_noop("Cinza"), engine::tr_noop("Chocolate"),
                                                     engine::tr_noop("Neve")};

// The board's letters: the keyboard's rows, then the accented letters Portuguese and Spanish names
// take ("Açaí", "Zoë", "Íñigo").
std::vector<std::vector<engine::LetterKey>> letter_rows() {
    const std::vector<std::vector<std::pair<const char*, const char*>>> rows{
        {{"Q", "q"},
         {"W", "w"},
         {"E", "e"},
         {"R", "r"},
         {"T", "t"},
         {"Y", "y"},
         {"U", "u"},
         {"I", "i"},
         {"O", "o"},
         {"P", "p"}},
        {{"A", "a"},
         {"S", "s"},
         {"D", "d"},
         {"F", "f"},
         {"G", "g"},
         {"H", "h"},
         {"J", "j"},
         {"K", "k"},
         {"L", "l"},
         {"Ç", "ç"}},
        {{"Z", "z"},
         {"X", "x"},
         {"C", "c"},
         {"V", "v"},
         {"B", "b"},
         {"N", "n"},
         {"M", "m"},
         {"Ñ", "ñ"},
         {"Ô", "ô"},
         {"Ë", "ë"}},
        {{"Á", "á"},
         {"À", "à"},
         {"Â", "â"},
         {"Ã", "ã"},
         {"É", "é"},
         {"Ê", "ê"},
         {"Í", "í"},
         {"Ó", "ó"},
         {"Õ", "õ"},
         {"Ú", "ú"}},
    };
    std::vector<std::vector<engine::LetterKey>> keys;
    for (const auto& row : rows) {
        auto& out = keys.emplace_back();
        for (const auto& [upper, lower] : row) out.push_back({upper, lower});
    }
    return keys;
}

// The name's field: a paste of several lines comes in as one (each run of line breaks a space), and
// it says whether what came in last was cut at the limit.
class NameField : public engine::TextField {
  public:
    bool take_text(std::string_view typed) override {
        std::string one_line;
        bool broken = false;
        for (char c : typed) {
            if (c == '\n' || c == '\r' || c == '\t') {
                if (!broken && !one_line.empty()) one_line += ' ';
                broken = true;
                continue;
            }
            broken = false;
            one_line += c;
        }
        const size_t before = engine::code_point_count(text());
        cut_ = before + engine::code_point_count(one_line) > limit();
        insert(one_line);
        return true;
    }
    bool cut() const { return cut_; }
    void forget_cut() { cut_ = false; }

  private:
    bool cut_ = false;
};

engine::StyleBox chosen_panel(std::string_view fill, double radius) {
    engine::StyleBox style = ZuliUI::panel(fill, radius, palette::MINT_EDGE, ZuliMetrics::BUTTON_SHADOW);
    style.border_width = CHOSEN_EDGE;
    return style;
}

// A button of words alone, in the kit's look.
engine::Button* word_button(engine::Control& parent, const std::string& words, vec2 pos, vec2 size,
                            std::function<void()> action, int font_size = 18) {
    auto* button = parent.add<engine::Button>();
    button->set_rect(pos, size);
    ZuliUI::dress(*button);
    auto* label = ZuliUI::label(*button, words, {0, 0}, size, font_size);
    label->set_align(engine::TextAlign::Center);
    label->set_vertical_center(true);
    button->on_press(std::move(action));
    return button;
}

// The letters no font can draw, named by their code (a drawn one would be a box): "U+1F431".
std::string letters_text(const std::u32string& letters) {
    std::string out;
    for (char32_t letter : letters) {
        if (!out.empty()) out += ", ";
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(letter));
        out += code;
    }
    return out;
}

}  // namespace

void NamingScreen::open(bool new_kitten) {
    new_kitten_ = new_kitten;
    const ZuliPetState& state = services().state();
    const ZuliPetState fresh;
    const std::string name = new_kitten ? fresh.pet_name : state.pet_name;
    gender_ = new_kitten ? fresh.pet_gender : state.pet_gender;
    coat_ = new_kitten ? fresh.coat : state.coat;

    engine::Control& layer = services().make_overlay(true);
    const vec2 at = overlay_kit::centred_card(layer, CARD_SIZE, CARD_TOP);
    title_ = overlay_kit::title(layer, "", at + vec2(0, 24), CARD_SIZE.x);
    overlay_kit::close_button(layer, at, CARD_SIZE, [this] { services().ask(ask::Back{}); });

    auto* frame = layer.add<engine::Panel>(
        ZuliUI::panel(palette::LILAC, ZuliMetrics::ROUND, palette::PANEL_EDGE, ZuliMetrics::CARD_SHADOW));
    frame->set_rect(at + PORTRAIT_POS, PORTRAIT_SIZE);
    frame->set_pointer_filter(engine::PointerFilter::Ignore);
    portrait_ = ZuliUI::texture(layer, "cat", at + PORTRAIT_POS + vec2(20, 22), PORTRAIT_SIZE - vec2(40, 40));

    for (size_t i = 0; i < genders_.size(); ++i) {
        const std::string id(ZuliPetState::GENDERS[i]);
        genders_[i] = word_button(layer, engine::tr(GENDER_CAPTIONS[i]),
                                  at + GENDER_POS + vec2(GENDER_STEP * static_cast<float>(i), 0), GENDER_SIZE,
                                  [this, id] { choose_gender(id); });
    }

    auto* field = layer.add<NameField>();
    field_ = field;
    field->set_rect(at + FIELD_POS, FIELD_SIZE);
    ZuliUI::dress(*field, palette::WHITE);
    field->set_limit(zuli_text::NAME_LIMIT);
    field->set_font_size(30);
    field->set_text(name);
    field->set_tooltip(engine::tr("Nome"));
    field->on_change([this, field](const std::string& text) {
        check_letters(text);
        if (field->cut())
            message_->set_text(
                engine::format_text(engine::tr("Um nome cabe em até {1} letras."), zuli_text::NAME_LIMIT));
        field->forget_cut();
    });
    field->on_confirm([this](const std::string&) { confirm(); });
    field->on_cancel([this] { services().ask(ask::Back{}); });

    for (size_t i = 0; i < suggestions_.size(); ++i) {
        const std::string suggested(SUGGESTIONS[i]);
        suggestions_[i] = word_button(
            layer, suggested, at + SUGGESTION_POS + vec2(SUGGESTION_STEP * static_cast<float>(i), 0),
            SUGGESTION_SIZE, [this, suggested] { suggest(suggested); }, 19);
    }
    for (size_t i = 0; i < coats_.size(); ++i) {
        const std::string id(ZULI_COATS[i].id);
        auto* swatch = layer.add<engine::Button>();
        swatch->set_rect(at + COAT_POS + vec2(COAT_STEP * static_cast<float>(i), 0), COAT_SIZE);
        ZuliUI::dress(*swatch);
        swatch->set_tooltip(engine::tr(COAT_NAMES[i]));
        swatch->on_press([this, id] { choose_coat(id); });
        coats_[i] = swatch;
    }

    // The chosen coat's name beside the swatches.
    coat_name_ = ZuliUI::label(layer, "", at + COAT_POS + vec2(COAT_STEP * 5 + 8, 0), {200, COAT_SIZE.y}, 20,
                               overlay_kit::MUTED);
    coat_name_->set_vertical_center(true);

    message_ =
        overlay_kit::text(layer, "", at + MESSAGE_POS, MESSAGE_SIZE, 18, engine::Color::hex(palette::WARM));
    message_->set_align(engine::TextAlign::Left);

    engine::LetterBoard::Geometry geometry;
    geometry.key = {52, 52};
    geometry.gap = 6;
    geometry.font_size = 24;
    geometry.caption_font_size = 19;
    board_ = layer.add<engine::LetterBoard>(
        field, letter_rows(),
        engine::LetterBoard::Captions{engine::tr("espaço"), engine::tr("apagar"), engine::tr("Pronto")},
        geometry);
    board_->set_position(vec2(640.0f - board_->size().x * 0.5f, at.y + BOARD_TOP));
    for (engine::Button* key : board_->keys())
        ZuliUI::dress(*key, key == board_->done_key() ? palette::ROSE : palette::CARD);

    show_choices();
    check_letters(name);
    services().focus_first(field);
}

void NamingScreen::suggest(std::string_view name) {
    field_->set_text(name);
    message_->set_text("");
}

void NamingScreen::choose_gender(std::string_view gender) {
    if (std::find(ZuliPetState::GENDERS.begin(), ZuliPetState::GENDERS.end(), gender) ==
        ZuliPetState::GENDERS.end())
        return;
    gender_ = std::string(gender);
    show_choices();
}

void NamingScreen::choose_coat(std::string_view coat) {
    if (std::find(ZuliPetState::COATS.begin(), ZuliPetState::COATS.end(), coat) == ZuliPetState::COATS.end())
        return;
    coat_ = std::string(coat);
    services().pet().set_coat(coat_);  // the kitten wears it at once, behind the card
    show_choices();
}

void NamingScreen::confirm() {
    const zuli_text::TidyName name = zuli_text::tidy_pet_name(field_->text());
    if (name.blank) {
        message_->set_text(gender_ == "girl" ? engine::tr_context("girl", "A gatinha precisa de um nome.")
                                             : engine::tr_context("boy", "O gatinho precisa de um nome."));
        return;
    }
    const std::u32string missing = services().ui().fonts().missing_characters(name.text);
    if (!missing.empty()) {
        check_letters(name.text);
        return;
    }
    services().ask(ask::NameKitten{name.text, gender_, coat_, new_kitten_});
}

std::string NamingScreen::message() const {
    return message_ ? message_->text() : std::string();
}

std::string NamingScreen::title() const {
    return title_ ? title_->text() : std::string();
}

void NamingScreen::show_choices() {
    title_->set_text(gender_ == "girl" ? engine::tr_context("girl", "Como se chama a sua gatinha?")
                                       : engine::tr_context("boy", "Como se chama o seu gatinho?"));
    portrait_->set_modulate(engine::Color::hex(zuli_coat(coat_).portrait));
    for (size_t i = 0; i < genders_.size(); ++i) {
        const bool chosen = ZuliPetState::GENDERS[i] == gender_;
        genders_[i]->set_style(engine::ButtonStyle::Normal,
                               chosen ? chosen_panel(palette::MINT, ZuliMetrics::PANEL_RADIUS)
                                      : ZuliUI::panel(palette::CARD, ZuliMetrics::PANEL_RADIUS,
                                                      palette::BUTTON_EDGE, ZuliMetrics::BUTTON_SHADOW));
    }
    for (size_t i = 0; i < coats_.size(); ++i) {
        const ZuliCoat& coat = ZULI_COATS[i];
        if (coat.id == coat_) coat_name_->set_text(engine::tr(COAT_NAMES[i]));
        coats_[i]->set_style(engine::ButtonStyle::Normal,
                             coat.id == coat_
                                 ? chosen_panel(coat.portrait, ZuliMetrics::ROUND)
                                 : ZuliUI::panel(coat.portrait, ZuliMetrics::ROUND, palette::BUTTON_EDGE,
                                                 ZuliMetrics::BUTTON_SHADOW));
        for (engine::ButtonStyle state : {engine::ButtonStyle::Hover, engine::ButtonStyle::Pressed})
            coats_[i]->set_style(state, ZuliUI::panel(coat.portrait, ZuliMetrics::ROUND, palette::HOVER_EDGE,
                                                      ZuliMetrics::HOVER_SHADOW));
        engine::StyleBox ring = ZuliUI::panel(palette::CLEAR, ZuliMetrics::ROUND, ZuliUI::FOCUS_RING, 0);
        ring.border_width = ZuliUI::FOCUS_RING_WIDTH;
        coats_[i]->set_style(engine::ButtonStyle::Focus, ring);
    }
}

void NamingScreen::check_letters(const std::string& text) {
    const std::u32string missing = services().ui().fonts().missing_characters(text);
    message_->set_text(missing.empty() ? std::string()
                                       : engine::format_text(engine::tr("Uma letra não aparece no jogo: {1}"),
                                                             letters_text(missing)));
}
