// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/text_field.hpp"

#include <algorithm>
#include <cmath>

#include "engine/text/utf8.hpp"
#include "engine/ui/bidi_order.hpp"
#include "engine/ui/draw_context.hpp"
#include "engine/ui/fonts.hpp"

namespace engine {

namespace {

// Only what can stand on one line: no C0 or C1 controls, no DEL, no line or paragraph separator.
bool fits_one_line(char32_t c) {
    return c >= 0x20 && !(c >= 0x7f && c <= 0x9f) && c != 0x2028 && c != 0x2029;
}

}  // namespace

TextField::TextField() {
    set_cursor(CursorShape::Arrow);
}

// Clearing first gives insert() the whole limit as room. The change action runs from insert(), so
// not when nothing of the new text gets in.
void TextField::set_text(std::string_view text) {
    text_.clear();
    caret_ = 0;
    insert(text);
    // Taken after insert(), so Escape puts back the filtered and cut text, not the raw argument.
    kept_ = text_;
}

void TextField::set_limit(size_t code_points) {
    limit_ = code_points;
    if (code_point_count(text_) <= limit_) return;
    size_t at = 0;
    // The limit counts code points but resize() needs bytes, so this walks to the byte offset
    // where the limit falls. With a limit of 2, "aéb" is cut after 1 + 2 bytes, never inside the
    // "é".
    for (size_t n = 0; n < limit_ && at < text_.size(); ++n) at += read_code_point(text_, at).bytes;
    text_.resize(at);
    // A caret past the cut moves to the new end, which is also a code point's start.
    caret_ = std::min(caret_, text_.size());
    changed();
}

size_t TextField::caret_index() const {
    return code_point_count(std::string_view(text_).substr(0, caret_));
}

void TextField::insert(std::string_view typed) {
    // The inner min keeps the unsigned subtraction from wrapping when the text is already longer
    // than the limit.
    size_t room = limit_ - std::min(limit_, code_point_count(text_));
    std::string piece;
    for (size_t at = 0; at < typed.size() && room > 0;) {
        const CodePoint point = read_code_point(typed, at);
        // Only what is accepted uses up room. With room for one, a newline followed by "xy" drops
        // the newline, takes the "x" and stops before the "y".
        if (point.valid && fits_one_line(point.value)) {
            piece.append(typed.substr(at, point.bytes));
            --room;
        }
        at += point.bytes;
    }
    // Nothing accepted means no change, so the action stays quiet.
    if (piece.empty()) return;
    text_.insert(caret_, piece);
    caret_ += piece.size();
    changed();
}

void TextField::erase_before() {
    if (caret_ == 0) return;
    // Steps back a whole code point, so the erase leaves no partial UTF-8 sequence and the caret
    // lands on a boundary.
    const size_t start = previous_code_point(text_, caret_);
    text_.erase(start, caret_ - start);
    caret_ = start;
    changed();
}

void TextField::erase_after() {
    if (caret_ >= text_.size()) return;
    // The caret keeps its offset; the text after it closes up.
    text_.erase(caret_, read_code_point(text_, caret_).bytes);
    changed();
}

void TextField::move_caret(int code_points) {
    // At most one of the two loops does any work, depending on the sign, and each stops at its end
    // of the text: -5 with two code points before the caret gives 0.
    for (; code_points < 0 && caret_ > 0; ++code_points) caret_ = previous_code_point(text_, caret_);
    for (; code_points > 0 && caret_ < text_.size(); --code_points)
        caret_ += read_code_point(text_, caret_).bytes;
}

void TextField::confirm() {
    // Kept before the action runs, so a set_text() or cancel() made inside it works from the
    // confirmed text.
    kept_ = text_;
    if (on_confirm_) on_confirm_(text_);
}

void TextField::cancel() {
    // Compared before the text is overwritten: the change action runs only if the text really goes
    // back to something else, while the cancel action runs each time, after it.
    const bool differs = text_ != kept_;
    text_ = kept_;
    caret_ = text_.size();
    if (differs) changed();
    if (on_cancel_) on_cancel_();
}

void TextField::changed() {
    if (on_change_) on_change_(text_);
}

bool TextField::typing_key(Key key) {
    return key == Key::Space || key == Key::Plus || key == Key::Minus || key == Key::P || key == Key::Unknown;
}

bool TextField::key_input(const InputEvent& event) {
    switch (event.key) {
        case Key::Backspace:
            erase_before();
            return true;
        case Key::Delete:
            erase_after();
            return true;
        case Key::Left:
            move_caret(-1);
            return true;
        case Key::Right:
            move_caret(1);
            return true;
        case Key::Home:
            caret_home();
            return true;
        case Key::End:
            caret_end();
            return true;
        case Key::Enter:
            // A held Enter confirms once; its repeats are still taken, so they go no further.
            if (!event.repeat) confirm();
            return true;
        case Key::Escape:
            cancel();
            return true;
        default:
            // A pad's buttons type nothing: they keep their use (Start, Y, the shoulders).
            return !event.from_pad && typing_key(event.key);
    }
}

bool TextField::take_text(std::string_view typed) {
    // Taken even when the filter or the limit let nothing in.
    insert(typed);
    return true;
}

void TextField::draw(DrawContext& context, Color modulate) const {
    Button::draw(context, modulate);
    const Rect rect = global_rect();
    // Laid out in device pixels, and never at size 0 however small the scale.
    const int pixels = std::max(1, static_cast<int>(std::lround(font_size_ * context.scale())));
    const bool empty = text_.empty();
    const std::string& shown = empty ? placeholder_ : text_;
    const TextLayout layout = context.fonts.layout(shown, pixels);
    const float line = layout.line_height;
    // Device pixels: the line is centred in the box's height, with the offset rounded to a whole
    // pixel. A height of 50 at scale 1 with a line of 33 gives 8.5, so 9.
    const glm::vec2 origin = context.to_device(rect.position + glm::vec2(PADDING, 0.0f)) +
                             glm::vec2(0.0f, std::round((rect.size.y * context.scale() - line) * 0.5f));
    if (!shown.empty())
        context.text(layout, origin, {}, multiply(empty ? placeholder_color_ : text_color_, modulate));
    if (!has_focus()) return;
    // The caret stands after the text before it, as tall as a line.
    float before = 0.0f;
    // The text before the caret is laid out by itself to measure its width; at the start there is
    // nothing to measure and the width stays 0.
    if (caret_ > 0) {
        const TextLayout left = context.fonts.layout(std::string_view(text_).substr(0, caret_), pixels);
        if (!left.line_widths.empty()) before = left.line_widths[0];
    }
    // A name in a right-to-left script grows leftwards from its right end.
    if (!empty && starts_right_to_left(decode_utf8(text_)) && !layout.line_widths.empty())
        before = std::max(0.0f, layout.line_widths[0] - before);
    // Layout widths are device pixels and this rectangle is in canvas pixels, hence the divisions
    // by the scale. At scale 2, 60 device pixels of text put the caret 14 + 1 + 30 = 45 from the
    // box's left edge.
    const glm::vec2 top = rect.position + glm::vec2(PADDING + CARET_GAP + before / context.scale(),
                                                    (rect.size.y - line / context.scale()) * 0.5f);
    context.color_rect({top, {CARET_WIDTH, line / context.scale()}}, multiply(text_color_, modulate));
}

}  // namespace engine
