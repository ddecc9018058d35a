// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/button.hpp"

#include "engine/ui/draw_context.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine {

namespace {

// Draws a button from one style box per state and runs its actions when pressed. Hover, press and
// focus are not stored in the button: they are asked of the UiRoot each time, so a button without
// a root has none of them. draw_state() turns the answers into one state, and both draw methods
// fall back on the Normal look when that state has no style.
StyleBox plain(const char* fill, const char* border, float shadow) {
    StyleBox s;
    s.fill = Color::hex(fill);
    s.corner_radius = 12.0f;
    s.border_width = 1.0f;
    s.border_color = Color::hex(border);
    s.shadow_color = Color{0.0f, 0.0f, 0.0f, 0.12f};
    s.shadow_size = shadow;
    s.shadow_offset = {0.0f, 2.0f};
    return s;
}

}  // namespace

Button::Button() {
    set_cursor(CursorShape::PointingHand);
    styles_[index(ButtonStyle::Normal)] = plain("f6f2f4", "d9cfd6", 3.0f);
    styles_[index(ButtonStyle::Hover)] = plain("ffffff", "c9b6d3", 4.0f);
    styles_[index(ButtonStyle::Pressed)] = plain("ebe2e9", "b9a2c6", 1.0f);
    StyleBox focus = plain("ffffff", "9d8bb8", 0.0f);
    // With a clear fill only the border is drawn, so the ring does not paint over the button.
    focus.fill.a = 0.0f;
    focus.border_width = 2.0f;
    styles_[index(ButtonStyle::Focus)] = focus;
}

void Button::on_press(std::function<void()> action) {
    // An empty function is not kept, as calling it in press() would throw.
    if (action) actions_.push_back(std::move(action));
}

void Button::press() {
    if (disabled_) return;
    // A copy, so an action that adds another action or releases this button is safe.
    std::vector<std::function<void()>> actions = actions_;
    // Actions run in the order they were added; one added meanwhile first runs at the next press.
    for (auto& action : actions) action();
}

bool Button::hovered() const {
    UiRoot* root = ui_root();
    return root && root->hovered() == this;
}

bool Button::held() const {
    UiRoot* root = ui_root();
    return root && root->pressed_button() == this;
}

bool Button::has_focus() const {
    UiRoot* root = ui_root();
    return root && root->focused_button() == this;
}

ButtonStyle Button::draw_state() const {
    // Disabled comes before the pointer states, so a disabled button shows no hover or press.
    if (disabled_) return ButtonStyle::Disabled;
    // Held and still under the pointer: pressed; held but dragged off: back to normal.
    if (held()) return hovered() ? ButtonStyle::Pressed : ButtonStyle::Normal;
    if (hovered()) return ButtonStyle::Hover;
    return ButtonStyle::Normal;
}

void Button::draw(DrawContext& context, Color modulate) const {
    ButtonStyle state = draw_state();
    const std::optional<StyleBox>* style = &styles_[index(state)];
    if (!*style) style = &styles_[index(ButtonStyle::Normal)];
    if (*style) context.style_box(**style, global_rect(), modulate);
}

void Button::draw_focus_ring(DrawContext& context, Color modulate) const {
    if (!styles_[index(ButtonStyle::Focus)]) return;
    // The same choice of style as in draw(), so the ring's corners follow the look on screen.
    const std::optional<StyleBox>* style = &styles_[index(draw_state())];
    if (!*style) style = &styles_[index(ButtonStyle::Normal)];
    // A ring just outside the button, round where the button is round, whatever its look.
    StyleBox ring = *styles_[index(ButtonStyle::Focus)];
    // Growing the radius by the gap keeps the ring's curve parallel to the button's corner.
    ring.corner_radius = (*style ? (*style)->corner_radius : ring.corner_radius) + FOCUS_GAP;
    const Rect rect = global_rect();
    // Moved out by one gap and enlarged by two, the ring stands equally far off on all four sides.
    context.style_box(ring, {rect.position - glm::vec2(FOCUS_GAP), rect.size + glm::vec2(2.0f * FOCUS_GAP)},
                      modulate);
}

}  // namespace engine
