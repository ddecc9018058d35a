// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/naming_places.hpp"

#include <algorithm>
#include <cmath>

using engine::Rect;
using glm::vec2;

namespace {

// The wide card, and its parts from its top-left corner.
constexpr vec2 CARD_SIZE{940, 680};
constexpr float CARD_TOP = 60;
constexpr vec2 CLOSE_SIZE{52, 52};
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

// The tall card, in canvas pixels.
constexpr float EDGE = 6;        // between the card and the canvas's sides
constexpr float WIDEST = 600;    // a tall card no wider than this
constexpr float GAP = 10;        // between the card's rows
constexpr float TITLE_ROW = 56;  // two lines of title, beside the close button
constexpr float FIELD_ROW = 56;
constexpr float TOGGLE_WIDTH = 112;
constexpr float ONE_LINE = 28;   // the message on a wide enough card
constexpr float TWO_LINES = 46;  // and wrapped on a narrow one
constexpr float ONE_LINE_WIDTH = 420;
constexpr float COAT_NAME_WIDTH = 110;  // the coat's name beside the swatches, where it fits
constexpr float ROOMY = 460;            // a card this wide inside shows a larger portrait
constexpr size_t LAST_ROW_KEYS = 7;     // the board's last row: space 3, erase 2, "Pronto" 2

Rect at(vec2 corner, vec2 pos, vec2 size) {
    return {corner + pos, size};
}

NamingPlaces wide() {
    NamingPlaces p;
    const vec2 c{640.0f - CARD_SIZE.x * 0.5f, CARD_TOP};
    p.card = {c, CARD_SIZE};
    p.close = at(c, vec2(CARD_SIZE.x - 68.0f, 16.0f), CLOSE_SIZE);
    p.title = at(c, vec2(0, 24), {CARD_SIZE.x, 28.0f + 14.0f});
    p.frame = at(c, PORTRAIT_POS, PORTRAIT_SIZE);
    p.portrait = at(c, PORTRAIT_POS + vec2(20, 22), PORTRAIT_SIZE - vec2(40, 40));
    for (size_t i = 0; i < p.genders.size(); ++i)
        p.genders[i] = at(c, GENDER_POS + vec2(GENDER_STEP * static_cast<float>(i), 0), GENDER_SIZE);
    p.field = at(c, FIELD_POS, FIELD_SIZE);
    for (size_t i = 0; i < p.suggestions.size(); ++i)
        p.suggestions[i] =
            at(c, SUGGESTION_POS + vec2(SUGGESTION_STEP * static_cast<float>(i), 0), SUGGESTION_SIZE);
    for (size_t i = 0; i < p.coats.size(); ++i)
        p.coats[i] = at(c, COAT_POS + vec2(COAT_STEP * static_cast<float>(i), 0), COAT_SIZE);
    p.coat_name = at(c, COAT_POS + vec2(COAT_STEP * 5 + 8, 0), {200, COAT_SIZE.y});
    p.message = at(c, MESSAGE_POS, MESSAGE_SIZE);
    p.board.key = {52, 52};
    p.board.gap = 6;
    p.board.font_size = 24;
    p.board.caption_font_size = 19;
    p.board_position = {640.0f, c.y + BOARD_TOP};  // the board's middle across, and its top
    return p;
}

}  // namespace

NamingPlaces naming_places(const Rect& visible, bool portrait, float least_control, int least_font,
                           size_t letters, bool letters_wanted) {
    if (!portrait) return wide();
    NamingPlaces p;
    const float width = std::min(visible.size.x - 2.0f * EDGE, WIDEST);
    const float pad = width < 440.0f ? 8.0f : 14.0f;
    const float inner = width - 2.0f * pad;
    const float control = std::max(least_control, 48.0f);
    const auto font = [&](int wanted) { return std::max(least_font, wanted); };

    // The board: as many letters a row as keys a finger hits fit across (never under the last
    // row's seven), its rows then evened out.
    const float gap = inner < 400.0f ? 4.0f : 6.0f;
    const float least_key = std::max(least_control, 40.0f);
    size_t per_row = LAST_ROW_KEYS;
    float key = 0.0f;
    for (size_t n = 10; n >= LAST_ROW_KEYS; --n) {
        const float across = static_cast<float>(std::max(n, LAST_ROW_KEYS));
        key = (inner - (across - 1.0f) * gap) / across;
        per_row = n;
        if (key >= least_key) break;
    }
    key = std::max(std::min(key, 52.0f), least_control);
    const size_t rows = std::max<size_t>(1, (letters + per_row - 1) / per_row);
    per_row = std::max<size_t>(1, (letters + rows - 1) / rows);
    const float across = static_cast<float>(std::max(per_row, LAST_ROW_KEYS));
    const vec2 board_size{across * key + (across - 1.0f) * gap,
                          static_cast<float>(rows + 1) * key + static_cast<float>(rows) * gap};
    p.per_row = per_row;
    p.board.key = {key, key};
    p.board.gap = gap;
    p.board.font_size = font(static_cast<int>(std::lround(key * 0.46f)));
    p.board.caption_font_size = font(17);

    p.title_font = font(22);
    p.field_font = font(26);
    p.message_font = font(18);
    p.word_font = font(18);
    p.suggestion_font = font(19);
    p.coat_name_font = font(20);
    p.wrap = true;

    // The top: the title between the close button and its mirror, the name under it.
    const float close = std::max(CLOSE_SIZE.x, least_control);
    float y = pad;
    p.close = {{width - pad - close, y + (TITLE_ROW - close) * 0.5f}, {close, close}};
    p.title = {{pad + close + 8.0f, y}, {width - 2.0f * (pad + close + 8.0f), TITLE_ROW}};
    y += TITLE_ROW + GAP;
    const float field_top = y;
    y += FIELD_ROW + GAP;

    // The choices, from `top`: the names to tap, the portrait with boy and girl, the coats.
    const auto place_choices = [&](float top) {
        float row = top;
        const float tap_width = std::min(140.0f, (inner - 3.0f * 8.0f) / 4.0f);
        const float taps = 4.0f * tap_width + 3.0f * 8.0f;
        for (size_t i = 0; i < p.suggestions.size(); ++i)
            p.suggestions[i] = {
                {pad + (inner - taps) * 0.5f + (tap_width + 8.0f) * static_cast<float>(i), row},
                {tap_width, control}};
        row += control + GAP;
        const float side = inner >= ROOMY ? 84.0f : std::max(control, 56.0f);
        const float gender = std::min(140.0f, (inner - side - GAP - 8.0f) * 0.5f);
        const float left = pad + (inner - (side + GAP + 2.0f * gender + 8.0f)) * 0.5f;
        p.frame = {{left, row}, {side, side}};
        p.portrait = {{left + 6.0f, row + 6.0f}, {side - 12.0f, side - 12.0f}};
        for (size_t i = 0; i < p.genders.size(); ++i)
            p.genders[i] = {
                {left + side + GAP + (gender + 8.0f) * static_cast<float>(i), row + (side - control) * 0.5f},
                {gender, control}};
        row += side + GAP;
        const float swatch = std::max(control, 52.0f);
        const float swatches = 5.0f * swatch + 4.0f * GAP;
        p.coat_name_shown = inner - swatches - 12.0f >= COAT_NAME_WIDTH;
        const float row_width = swatches + (p.coat_name_shown ? 12.0f + COAT_NAME_WIDTH : 0.0f);
        const float first = pad + (inner - row_width) * 0.5f;
        for (size_t i = 0; i < p.coats.size(); ++i)
            p.coats[i] = {{first + (swatch + GAP) * static_cast<float>(i), row}, {swatch, swatch}};
        p.coat_name = {{first + swatches + 12.0f, row}, {COAT_NAME_WIDTH, swatch}};
        row += swatch;
        return row - top;
    };
    const float message_height = inner >= ONE_LINE_WIDTH ? ONE_LINE : TWO_LINES;

    // Everything, one under the other, where it fits.
    const float choices = place_choices(y);
    float message_top = y + choices + 6.0f;
    float board_top = message_top + message_height + 6.0f;
    float height = board_top + board_size.y + pad;
    float top_height = height;  // the card's height that sets its top
    if (height > visible.size.y - 2.0f * EDGE) {
        // Else the choices and the letters take turns under the name: the letters under the message,
        // or the choices with the message and the board's last row under them.
        p.taking_turns = true;
        p.letters_shown = letters_wanted;
        p.choices_shown = !letters_wanted;
        const float letters_top = y + message_height + 6.0f;
        const float letters_height = letters_top + board_size.y + pad;
        place_choices(y);
        const float last_row_top = y + choices + 6.0f + message_height + 6.0f;
        const float choices_height = last_row_top + key + pad;
        top_height = std::max(letters_height, choices_height);
        if (letters_wanted) {
            message_top = y;
            board_top = letters_top;
            height = letters_height;
        } else {
            message_top = y + choices + 6.0f;
            board_top = last_row_top - (board_size.y - key);  // only its last row shows
            height = choices_height;
        }
    }
    p.field = {{pad, field_top}, {inner - (p.taking_turns ? TOGGLE_WIDTH + 8.0f : 0.0f), FIELD_ROW}};
    p.toggle = {{width - pad - TOGGLE_WIDTH, field_top + (FIELD_ROW - control) * 0.5f},
                {TOGGLE_WIDTH, control}};
    p.message = {{pad, message_top}, {inner, message_height}};
    p.board_position = {width * 0.5f, board_top};

    // The card centred on the canvas in sight, and every place moved onto it.
    const vec2 corner{visible.position.x + (visible.size.x - width) * 0.5f,
                      visible.position.y + std::max(EDGE, (visible.size.y - top_height) * 0.5f)};
    p.card = {corner, {width, height}};
    for (Rect* r : {&p.close, &p.title, &p.frame, &p.portrait, &p.field, &p.coat_name, &p.message, &p.toggle})
        r->position += corner;
    for (Rect& r : p.suggestions) r.position += corner;
    for (Rect& r : p.genders) r.position += corner;
    for (Rect& r : p.coats) r.position += corner;
    p.board_position += corner;
    return p;
}
