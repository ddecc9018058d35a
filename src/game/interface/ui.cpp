// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/interface/ui.hpp"

#include <algorithm>

namespace {

// Builds the interface's widgets from engine controls and gives them one shared look. Each factory
// adds a control to its parent, then places and styles it, and returns a pointer to a widget that
// the parent keeps. The surfaces are style boxes made by `panel` from palette colours and
// ZuliMetrics sizes, so a change there reaches buttons, cards and sliders alike. Labels, icons and
// cards ignore the pointer, which leaves presses to the button they lie on. No state is held
// between calls.
const engine::Color SHADOW{0.35f, 0.25f, 0.35f, 0.08f};

}  // namespace

// Returns a fresh box by value, so a caller can adjust its copy, as the focus rings do with the
// border width, without changing another widget.
engine::StyleBox ZuliUI::panel(std::string_view color, double radius, std::string_view border,
                               double shadow) {
    engine::StyleBox style;
    style.fill = engine::Color::hex(color);
    style.corner_radius = static_cast<float>(radius);
    style.border_width = 1.0f;
    style.border_color = engine::Color::hex(border);
    style.shadow_color = SHADOW;
    style.shadow_size = static_cast<float>(shadow);
    style.shadow_offset = {0.0f, 4.0f};
    return style;
}

engine::Label* ZuliUI::label(engine::Control& parent, std::string_view text, glm::vec2 pos, glm::vec2 size,
                             int font_size, engine::Color color) {
    auto* label = parent.add<engine::Label>(std::string(text));
    label->set_rect(pos, size);
    label->set_font_size(font_size);
    label->set_color(color);
    label->set_pointer_filter(engine::PointerFilter::Ignore);
    return label;
}

engine::ImageBox* ZuliUI::texture(engine::Control& parent, std::string_view id, glm::vec2 pos,
                                  glm::vec2 size) {
    auto* image = parent.add<engine::ImageBox>(std::string(id));
    image->set_rect(pos, size);
    image->set_pointer_filter(engine::PointerFilter::Ignore);
    return image;
}

// Only the resting state takes `tint`. Hover and press use fixed colours, so buttons of different
// tints answer the pointer in the same way.
void ZuliUI::dress(engine::Button& button, std::string_view tint) {
    button.set_cursor(engine::CursorShape::PointingHand);
    button.set_style(engine::ButtonStyle::Normal, panel(tint, ZuliMetrics::PANEL_RADIUS, palette::BUTTON_EDGE,
                                                        ZuliMetrics::BUTTON_SHADOW));
    button.set_style(engine::ButtonStyle::Hover, panel(palette::WHITE, ZuliMetrics::PANEL_RADIUS,
                                                       palette::HOVER_EDGE, ZuliMetrics::HOVER_SHADOW));
    button.set_style(engine::ButtonStyle::Pressed, panel(palette::PRESSED, ZuliMetrics::PANEL_RADIUS,
                                                         palette::PRESSED_EDGE, ZuliMetrics::PRESSED_SHADOW));
    // The fill is clear so that only the border is drawn and the button's face stays visible
    // inside it. `panel` sets a 1-pixel border, so the ring's width has to be put in afterwards.
    engine::StyleBox focus = panel(palette::CLEAR, ZuliMetrics::PANEL_RADIUS, FOCUS_RING, 0);
    focus.border_width = FOCUS_RING_WIDTH;
    button.set_style(engine::ButtonStyle::Focus, focus);
}

engine::Button* ZuliUI::button(engine::Control& parent, std::string_view id, std::string_view caption,
                               glm::vec2 pos, glm::vec2 size, std::function<void()> callback,
                               std::string_view tint) {
    auto* button = parent.add<engine::Button>();
    button->set_rect(pos, size);
    dress(*button, tint);
    button->on_press(std::move(callback));

    float w = size.x, h = size.y;
    // The icon is a square limited by the tighter side. A 100 by 100 button gets an 82-pixel icon
    // without a caption and a 68-pixel one with it, since 32 pixels of height are then held back
    // for the text. A captioned button must be wider than 18 and higher than 32 pixels, or the
    // side is no longer positive.
    float s = caption.empty() ? std::min(w - 18.0f, h - 14.0f) : std::min(w - 18.0f, h - 32.0f);
    texture(*button, id, {(w - s) / 2.0f, 6.0f}, {s, s});
    if (!caption.empty()) {
        // The text box ends 6 pixels above the bottom edge and leaves 3 pixels free on both sides.
        auto* text = label(*button, caption, {3.0f, h - 30.0f}, {w - 6.0f, 24.0f}, 16);
        text->set_align(engine::TextAlign::Center);
    }
    return button;
}

// The caption is looked up at the moment of the call, so this belongs after the button has its
// label. On a captioned button it sets an empty tooltip, which also clears an earlier one.
void ZuliUI::hint(engine::Button& button, std::string_view text) {
    button.set_tooltip(caption_of(button).empty() ? std::string(text) : std::string());
}

// The caption is recognised by its type, as the Label that `button` adds, so a Label put on a
// button for another purpose can be taken for its caption.
std::string ZuliUI::caption_of(const engine::Button& button) {
    const auto* caption = button.find_child<engine::Label>();
    return caption ? caption->text() : std::string();
}

engine::Panel* ZuliUI::card(engine::Control& parent, glm::vec2 pos, glm::vec2 size, std::string_view color) {
    auto* card = parent.add<engine::Panel>(
        panel(color, ZuliMetrics::CARD_RADIUS, palette::CARD_EDGE, ZuliMetrics::CARD_SHADOW));
    card->set_rect(pos, size);
    card->set_pointer_filter(engine::PointerFilter::Ignore);
    return card;
}

engine::Button* ZuliUI::world_target(engine::Control& parent, std::function<void()> callback) {
    auto* target = parent.add<engine::Button>();
    target->set_pointer_filter(engine::PointerFilter::Ignore);
    // Unseen, but round: the focus ring follows the button's corners, and a world thing's ring is a circle.
    const engine::StyleBox nothing = panel(palette::CLEAR, ZuliMetrics::ROUND, palette::CLEAR, 0);
    // Disabled is covered too, so the target stays unseen in whichever state it is. The 1-pixel
    // border from `panel` is still there but has the clear colour.
    for (engine::ButtonStyle state : {engine::ButtonStyle::Normal, engine::ButtonStyle::Hover,
                                      engine::ButtonStyle::Pressed, engine::ButtonStyle::Disabled})
        target->set_style(state, nothing);
    // Thick enough to find on a busy floor, and hollow: the thing itself stays in sight.
    engine::StyleBox ring = panel(palette::CLEAR, ZuliMetrics::ROUND, FOCUS_RING, 0);
    ring.border_width = ZuliMetrics::WORLD_RING_WIDTH;
    target->set_style(engine::ButtonStyle::Focus, ring);
    target->on_press(std::move(callback));
    return target;
}

engine::Slider* ZuliUI::slider(engine::Control& parent, glm::vec2 pos, glm::vec2 size, int steps, int value,
                               std::function<void(int)> on_change) {
    auto* slider = parent.add<engine::Slider>();
    slider->set_rect(pos, size);
    slider->set_style(engine::ButtonStyle::Normal, panel(palette::CARD, ZuliMetrics::PANEL_RADIUS,
                                                         palette::BUTTON_EDGE, ZuliMetrics::BUTTON_SHADOW));
    slider->set_style(engine::ButtonStyle::Hover, panel(palette::WHITE, ZuliMetrics::PANEL_RADIUS,
                                                        palette::HOVER_EDGE, ZuliMetrics::HOVER_SHADOW));
    slider->set_style(
        engine::ButtonStyle::Pressed,
        panel(palette::WHITE, ZuliMetrics::PANEL_RADIUS, palette::PRESSED_EDGE, ZuliMetrics::PRESSED_SHADOW));
    engine::StyleBox focus = panel(palette::CLEAR, ZuliMetrics::PANEL_RADIUS, FOCUS_RING, 0);
    focus.border_width = FOCUS_RING_WIDTH;
    slider->set_style(engine::ButtonStyle::Focus, focus);
    slider->set_track(panel(palette::LILAC, 100, palette::SLIDER_TRACK_EDGE, 0));
    slider->set_fill(panel(palette::SLIDER_FILL, 100, palette::SLIDER_FILL_EDGE, 0));
    slider->set_knob(panel(palette::WHITE, 100, palette::SLIDER_KNOB_EDGE, 3));
    // The steps go in before the value, so the value is set on a slider that already has its final
    // scale. The callback comes last, so this first value is not reported as a change.
    slider->set_steps(steps);
    slider->set_value(value);
    slider->on_change(std::move(on_change));
    return slider;
}
