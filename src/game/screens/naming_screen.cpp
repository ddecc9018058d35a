// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/naming_screen.hpp"

#include <algorithm>
#include <cmath>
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
#include "game/screens/card_flow.hpp"
#include "game/screens/naming_places.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/screens/screen_services.hpp"
#include "game/text/pet_name.hpp"

using glm::vec2;

namespace {

// Lets the player name a kitten and pick its gender and coat, and sends the result off as one
// request. open() builds every piece once; arrange() then moves, sizes, shows and hides those same
// pieces, and runs again on each turn of the canvas or swap of choices and letters. The name lives
// in the text field, the gender and coat in gender_ and coat_, and show_choices() paints the
// latter two. The message line is shared: check_letters(), the length limit, a suggestion and
// confirm() each overwrite it, so the last writer wins.
constexpr float CHOSEN_EDGE = 3.0f;

// Paired by index with ZuliPetState::GENDERS: the two lists must keep the same order. The words
// stay untranslated here and go through engine::tr when the buttons are built.
constexpr std::array<std::string_view, 2> GENDER_CAPTIONS{engine::tr_noop("Menino"),
                                                          engine::tr_noop("Menina")};
// Paired by index with ZULI_COATS, both for the tooltips and for the name beside the swatches, so
// a coat added or moved there must be added or moved here.
constexpr std::array<std::string_view, 5> COAT_NAMES{engine::tr_noop("Creme"), engine::tr_noop("Caramelo"),
                                                     engine::tr_noop("Cinza"), engine::tr_noop("Chocolate"),
                                                     engine::tr_noop("Neve")};

// The board's letters: the keyboard's rows, then the accented letters Portuguese and Spanish names
// take ("Açaí", "Zoë", "Íñigo"). Each is a capital of A–Z or Latin-1 (À–Þ), whose small letter is
// 0x20 further on.
std::vector<std::vector<engine::LetterKey>> letter_rows() {
    // Ten letters a row, forty in all. arrange() compares its row length with the first row's, and
    // alphabet_order() counts positions through these rows, so a change here reaches both.
    constexpr std::string_view ROWS[] = {"QWERTYUIOP", "ASDFGHJKLÇ", "ZXCVBNMÑÔË", "ÁÀÂÃÉÊÍÓÕÚ"};
    std::vector<std::vector<engine::LetterKey>> keys;
    for (std::string_view row : ROWS) {
        auto& out = keys.emplace_back();
        for (size_t at = 0; at < row.size();) {
            const engine::CodePoint capital = engine::read_code_point(row, at);
            engine::LetterKey key;
            engine::append_code_point(key.upper, capital.value);
            // Ç is U+00C7 and U+00C7 + 0x20 = U+00E7, ç. A capital outside the two ranges breaks
            // this: Ÿ, U+0178, would give U+0198 and not ÿ.
            engine::append_code_point(key.lower, capital.value + 0x20);
            out.push_back(std::move(key));
            // Steps by bytes, not letters: the accented ones take two bytes in UTF-8, so the
            // second row is 10 letters but 11 bytes.
            at += capital.bytes;
        }
    }
    return keys;
}

// The board's letters in the alphabet's order (then Ç, Ñ and the accented ones as they come), for a
// board too narrow for the keyboard's rows: a phone's rows of seven read "ABCDEFG", not "QWERTYU".
std::vector<size_t> alphabet_order() {
    std::vector<std::string> letters;
    for (const auto& row : letter_rows())
        for (const engine::LetterKey& key : row) letters.push_back(key.upper);
    // Holds positions in the rows laid end to end, not letters. A comes after the ten keys of the
    // first row, so the order starts with 10; B is the fifth key of the third row, so 24 follows.
    std::vector<size_t> order(letters.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto rank = [&](size_t i) {
        const std::string& letter = letters[i];
        const bool plain = letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z';
        return plain ? static_cast<int>(letter[0] - 'A') : 26;
    };
    // The accented letters all rank 26, and only a stable sort keeps them in the order of the rows
    // among themselves. Their two-byte texts fail the size test in rank().
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
    return order;
}

// The name's field: a paste of several lines comes in as one (each run of line breaks a space), and
// it says whether what came in last was cut at the limit.
class NameField : public engine::TextField {
  public:
    // Tabs count as breaks too. A run of breaks becomes a single space, and one at the very start
    // becomes nothing: "\n\nAna\r\nBia" comes in as "Ana Bia", while a break at the end leaves one
    // space behind for confirm() to deal with.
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
        // Worked out before insert(), while text() still holds the old name, and so that a change
        // handler run by the insertion can already read it. Counted in code points, so "é" is one
        // letter: with a limit of 10, say, 8 letters and 3 more set it, 8 and 2 do not.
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
    // The label is a child of the button, so its place is counted from the button's corner.
    // place_words() later finds it as that child and must resize it along with the button to keep
    // the words centred.
    auto* label = ZuliUI::label(*button, words, {0, 0}, size, font_size);
    label->set_align(engine::TextAlign::Center);
    label->set_vertical_center(true);
    button->on_press(std::move(action));
    return button;
}

// A button of words moved to `place`, its words with it.
void place_words(engine::Button& button, const engine::Rect& place, int font_size) {
    button.set_rect(place.position, place.size);
    if (auto* label = button.find_child<engine::Label>()) {
        label->set_rect({0, 0}, place.size);
        label->set_font_size(font_size);
    }
}

// The letters no font can draw, named by their code (a drawn one would be a box): "U+1F431".
std::string letters_text(const std::u32string& letters) {
    std::string out;
    for (char32_t letter : letters) {
        if (!out.empty()) out += ", ";
        char code[16];
        // Four digits at least and more where the code needs them: ë gives U+00EB. The longest a
        // 32-bit value can print is ten characters and the closing zero, which fits in 16.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(letter));
        out += code;
    }
    return out;
}

}  // namespace

// A new kitten starts from a default-made state, an existing one from the current state. The kind
// is kept in new_kitten_ because confirm() must pass it on with the name.
void NamingScreen::open(bool new_kitten) {
    new_kitten_ = new_kitten;
    const ZuliPetState& state = services().state();
    const ZuliPetState fresh;
    const std::string name = new_kitten ? fresh.pet_name : state.pet_name;
    gender_ = new_kitten ? fresh.pet_gender : state.pet_gender;
    coat_ = new_kitten ? fresh.coat : state.coat;

    // Built where the wide card has its pieces, then placed for the canvas it is shown on.
    engine::Control& layer = services().make_overlay(true);
    // With portrait false, naming_places() returns the wide card without reading its other
    // arguments, so the empty canvas and the zeros have no effect.
    const NamingPlaces wide = naming_places({}, false, 0.0f, 0, 0, false);
    card_ = ZuliUI::card(layer, wide.card.position, wide.card.size);
    title_ = overlay_kit::title(layer, "", wide.title.position, wide.title.size.x);
    close_ = overlay_kit::close_button(layer, wide.card.position, wide.card.size,
                                       [this] { services().ask(ask::Back{}); });

    frame_ = layer.add<engine::Panel>(
        ZuliUI::panel(palette::LILAC, ZuliMetrics::ROUND, palette::PANEL_EDGE, ZuliMetrics::CARD_SHADOW));
    frame_->set_rect(wide.frame.position, wide.frame.size);
    frame_->set_pointer_filter(engine::PointerFilter::Ignore);
    portrait_ = ZuliUI::texture(layer, "cat", wide.portrait.position, wide.portrait.size);

    for (size_t i = 0; i < genders_.size(); ++i) {
        const std::string id(ZuliPetState::GENDERS[i]);
        genders_[i] = word_button(layer, engine::tr(GENDER_CAPTIONS[i]), wide.genders[i].position,
                                  wide.genders[i].size, [this, id] { choose_gender(id); });
    }

    auto* field = layer.add<NameField>();
    field_ = field;
    field->set_rect(wide.field.position, wide.field.size);
    ZuliUI::dress(*field, palette::WHITE);
    field->set_limit(zuli_text::NAME_LIMIT);
    field->set_font_size(wide.field_font);
    // Set after the limit and before the change handler is registered: the handler writes to
    // message_, which is only made further down. The check_letters() at the end of open() covers
    // this first text instead.
    field->set_text(name);
    field->set_tooltip(engine::tr("Nome"));
    field->on_change([this, field](const std::string& text) {
        // check_letters() comes first because it overwrites the message, even with nothing; the
        // notice about the limit has to be written after it to be seen.
        check_letters(text);
        if (field->cut())
            message_->set_text(
                engine::format_text(engine::tr("Um nome cabe em até {1} letras."), zuli_text::NAME_LIMIT));
        // Forgotten after each change, so the notice goes with the next edit that does not run
        // into the limit.
        field->forget_cut();
    });
    field->on_confirm([this](const std::string&) { confirm(); });
    field->on_cancel([this] { services().ask(ask::Back{}); });

    for (size_t i = 0; i < suggestions_.size(); ++i) {
        const std::string suggested(SUGGESTIONS[i]);
        suggestions_[i] = word_button(
            layer, suggested, wide.suggestions[i].position, wide.suggestions[i].size,
            [this, suggested] { suggest(suggested); }, wide.suggestion_font);
    }
    for (size_t i = 0; i < coats_.size(); ++i) {
        const std::string id(ZULI_COATS[i].id);
        auto* swatch = layer.add<engine::Button>();
        swatch->set_rect(wide.coats[i].position, wide.coats[i].size);
        ZuliUI::dress(*swatch);
        swatch->set_tooltip(engine::tr(COAT_NAMES[i]));
        swatch->on_press([this, id] { choose_coat(id); });
        coats_[i] = swatch;
    }

    // The chosen coat's name beside the swatches.
    coat_name_ = ZuliUI::label(layer, "", wide.coat_name.position, wide.coat_name.size, wide.coat_name_font,
                               overlay_kit::MUTED);
    coat_name_->set_vertical_center(true);

    message_ = overlay_kit::text(layer, "", wide.message.position, wide.message.size, wide.message_font,
                                 engine::Color::hex(palette::WARM));
    message_->set_align(engine::TextAlign::Left);

    // The board types into the field, so the field has to exist by now. Its keys are dressed here
    // once; arrange() only moves and shows them.
    board_ = layer.add<engine::LetterBoard>(
        field, letter_rows(),
        engine::LetterBoard::Captions{engine::tr("espaço"), engine::tr("apagar"), engine::tr("Pronto")},
        wide.board);
    for (engine::Button* key : board_->keys())
        ZuliUI::dress(*key, key == board_->done_key() ? palette::ROSE : palette::CARD);

    // On a short canvas the choices and the letters take turns: this swaps them.
    toggle_ = word_button(layer, "", wide.toggle.position, wide.toggle.size,
                          [this] { swap_choices_and_letters(); });
    toggle_->set_visible(false);
    CardFlow::leave_alone(layer);  // the card places its own pieces, for every shape

    // The choices come first wherever they take turns with the letters. arrange() touches every
    // piece, so it can run only now that all are built, and check_letters() needs the message
    // line.
    letters_wanted_ = false;
    arrange();
    show_choices();
    check_letters(name);
    services().focus_first(field);
}

void NamingScreen::turned() {
    // arrange() uses the card's pieces without testing them, so a turn before the card is built
    // must stop here.
    if (field_) arrange();
}

void NamingScreen::swap_choices_and_letters() {
    letters_wanted_ = !letters_wanted_;
    arrange();
}

bool NamingScreen::letters_shown() const {
    // One letter stands for all, since arrange() shows and hides the letter keys together. Before
    // the card is built the answer is false.
    return board_ && board_->letter_key("A")->visible();
}

bool NamingScreen::choices_shown() const {
    // The first gender button speaks for all the choices, which arrange() shows and hides
    // together.
    return genders_[0] && genders_[0]->visible();
}

bool NamingScreen::letter_key(const engine::Button* button) const {
    if (!button || !board_) return false;
    const std::vector<engine::Button*>& keys = board_->keys();
    // Rests on the board listing its three last-row keys at the end: with 40 letters there are 43
    // keys and only the first 40 are searched. A null button gives false, which arrange() counts
    // on when nothing is focused.
    const auto last = keys.end() - 3;  // space, erase and "Pronto" show with either
    return std::find(keys.begin(), last, button) != last;
}

void NamingScreen::arrange() {
    engine::UiRoot& ui = services().ui();
    const engine::CanvasMapping& canvas = ui.canvas();
    // The least text that reads and the least control a finger hits, in canvas pixels.
    const float css = canvas.css_scale();
    // Divided by the scale because a shrunken canvas needs larger pieces: at a scale of 0.5, a
    // control of 40 CSS pixels takes 80 canvas pixels. The font size is rounded up so that it does
    // not end below the least.
    const float least_control = CardFlow::LEAST_CONTROL_CSS / css;
    const int least_font = static_cast<int>(std::ceil(CardFlow::LEAST_TEXT_CSS / css));
    size_t letters = 0;
    for (engine::Button* key : board_->keys())
        if (letter_key(key)) ++letters;
    // The focused piece stays in sight where choices and letters take turns.
    engine::Button* focused = ui.focused_button();
    const bool focus_on_choice =
        focused && (std::find(genders_.begin(), genders_.end(), focused) != genders_.end() ||
                    std::find(coats_.begin(), coats_.end(), focused) != coats_.end() ||
                    std::find(suggestions_.begin(), suggestions_.end(), focused) != suggestions_.end());
    NamingPlaces p = naming_places(ui.visible_canvas(), canvas.portrait(), least_control, least_font, letters,
                                   letters_wanted_);
    // The focus outranks letters_wanted_. With the letters wanted but the focus on a coat, the
    // coat would be hidden, so the wish is flipped and the places are worked out again. With the
    // focus on the toggle or the name, the wish stands.
    if (p.taking_turns &&
        ((focus_on_choice && !p.choices_shown) || (letter_key(focused) && !p.letters_shown))) {
        letters_wanted_ = !letters_wanted_;
        p = naming_places(ui.visible_canvas(), canvas.portrait(), least_control, least_font, letters,
                          letters_wanted_);
    }

    card_->set_rect(p.card.position, p.card.size);
    close_->set_position(p.close.position);
    title_->set_rect(p.title.position, p.title.size);
    title_->set_font_size(p.title_font);
    title_->set_wrap(p.wrap);
    title_->set_vertical_center(p.wrap);
    frame_->set_rect(p.frame.position, p.frame.size);
    portrait_->set_rect(p.portrait.position, p.portrait.size);
    for (size_t i = 0; i < genders_.size(); ++i) place_words(*genders_[i], p.genders[i], p.word_font);
    field_->set_rect(p.field.position, p.field.size);
    field_->set_font_size(p.field_font);
    for (size_t i = 0; i < suggestions_.size(); ++i)
        place_words(*suggestions_[i], p.suggestions[i], p.suggestion_font);
    for (size_t i = 0; i < coats_.size(); ++i) coats_[i]->set_rect(p.coats[i].position, p.coats[i].size);
    coat_name_->set_rect(p.coat_name.position, p.coat_name.size);
    coat_name_->set_font_size(p.coat_name_font);
    message_->set_rect(p.message.position, p.message.size);
    message_->set_font_size(p.message_font);
    message_->set_wrap(p.wrap);
    // Rows as wide as the keyboard's keep its order; narrower ones take the alphabet's.
    static const std::vector<size_t> ALPHABET = alphabet_order();
    // A per_row of 0 means the rows as built. A tall canvas 400 wide, with least_control at most
    // 40, leaves 372 inside the card: eight keys of 43 with gaps of 4 fit, and 8 is under 10, so
    // the alphabet's order is used. At 612 or wider ten fit and the keyboard's order stays.
    const bool keyboard_rows = p.per_row == 0 || p.per_row >= letter_rows().front().size();
    board_->arrange(p.per_row, p.board, keyboard_rows ? std::span<const size_t>() : ALPHABET);
    // board_position.x is the board's middle, so half its width comes off: a board 574 wide about
    // 640 starts at 353. This must follow board_->arrange(), which sets the keys and so the width.
    board_->set_position(vec2(p.board_position.x - board_->size().x * 0.5f, p.board_position.y));
    place_words(*toggle_, p.toggle, p.word_font);

    const bool choices = p.choices_shown;
    frame_->set_visible(choices && p.portrait_shown);
    portrait_->set_visible(choices && p.portrait_shown);
    for (engine::Button* b : genders_) b->set_visible(choices);
    for (engine::Button* b : suggestions_) b->set_visible(choices);
    for (engine::Button* b : coats_) b->set_visible(choices);
    coat_name_->set_visible(choices && p.coat_name_shown);
    // The last row's keys are left out on purpose: space, erase and "Pronto" must stay in reach
    // whichever half shows.
    for (engine::Button* key : board_->keys())
        if (letter_key(key)) key->set_visible(p.letters_shown);
    toggle_->set_visible(p.taking_turns);
    // The words name what a press brings, not what shows now.
    if (auto* words = toggle_->find_child<engine::Label>())
        words->set_text(p.letters_shown ? engine::tr("Escolhas") : engine::tr("Letras"));
}

void NamingScreen::suggest(std::string_view name) {
    field_->set_text(name);
    // Whatever the line said was about the earlier text. It is cleared after the new name goes in,
    // so that nothing written during that change stays either.
    message_->set_text("");
}

void NamingScreen::choose_gender(std::string_view gender) {
    // An unknown id changes nothing and the earlier choice stands, so gender_ cannot take a value
    // from here that no button shows.
    if (std::find(ZuliPetState::GENDERS.begin(), ZuliPetState::GENDERS.end(), gender) ==
        ZuliPetState::GENDERS.end())
        return;
    gender_ = std::string(gender);
    show_choices();
}

void NamingScreen::choose_coat(std::string_view coat) {
    // Checked before coat_ changes, so an unknown id reaches neither the kitten nor the swatches.
    if (std::find(ZuliPetState::COATS.begin(), ZuliPetState::COATS.end(), coat) == ZuliPetState::COATS.end())
        return;
    coat_ = std::string(coat);
    services().pet().set_coat(coat_);  // the kitten wears it at once, behind the card
    show_choices();
}

void NamingScreen::confirm() {
    // The tidied name is what gets tested and sent, not the raw text of the field. A blank name or
    // a letter the fonts lack leaves the card open with a message, and no request goes out.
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
    // Only here do the name and gender leave this screen, together with the coat and whether the
    // kitten is new.
    services().ask(ask::NameKitten{name.text, gender_, coat_, new_kitten_});
}

std::string NamingScreen::message() const {
    return message_ ? message_->text() : std::string();
}

std::string NamingScreen::title() const {
    return title_ ? title_->text() : std::string();
}

void NamingScreen::show_choices() {
    // Any gender other than "girl" takes the masculine words, here and in confirm().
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
        // The label is written only on a match, so a coat_ found nowhere in ZULI_COATS would leave
        // the earlier name standing.
        if (coat.id == coat_) coat_name_->set_text(engine::tr(COAT_NAMES[i]));
        coats_[i]->set_style(engine::ButtonStyle::Normal,
                             coat.id == coat_
                                 ? chosen_panel(coat.portrait, ZuliMetrics::ROUND)
                                 : ZuliUI::panel(coat.portrait, ZuliMetrics::ROUND, palette::BUTTON_EDGE,
                                                 ZuliMetrics::BUTTON_SHADOW));
        // Hover and press keep the coat's own colour and change only the edge and shadow, since
        // the colour is what tells one swatch from another.
        for (engine::ButtonStyle state : {engine::ButtonStyle::Hover, engine::ButtonStyle::Pressed})
            coats_[i]->set_style(state, ZuliUI::panel(coat.portrait, ZuliMetrics::ROUND, palette::HOVER_EDGE,
                                                      ZuliMetrics::HOVER_SHADOW));
        // The fill is clear so that the coat's colour shows through the focus ring.
        engine::StyleBox ring = ZuliUI::panel(palette::CLEAR, ZuliMetrics::ROUND, ZuliUI::FOCUS_RING, 0);
        ring.border_width = ZuliUI::FOCUS_RING_WIDTH;
        coats_[i]->set_style(engine::ButtonStyle::Focus, ring);
    }
}

void NamingScreen::check_letters(const std::string& text) {
    const std::u32string missing = services().ui().fonts().missing_characters(text);
    // Writes the line either way: with no letter missing it clears the earlier message. A caller
    // with something else to say must write it after this call.
    message_->set_text(missing.empty() ? std::string()
                                       : engine::format_text(engine::tr("Uma letra não aparece no jogo: {1}"),
                                                             letters_text(missing)));
}
