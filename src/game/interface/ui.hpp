// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one look of every screen: soft rounded panels with a faint shadow, plum-grey text and square
// SVG icons. Each operation makes a widget, attaches it to `parent` at `pos` with `size` (canvas
// pixels relative to the parent) and returns it; the parent owns it.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/ui/button.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/style_box.hpp"
#include "game/interface/style.hpp"

class ZuliUI {
  public:
    // The default text colour.
    static inline const engine::Color INK = engine::Color::hex(palette::INK);
    // The keyboard focus ring: a deep violet that stands out on every card and tint, 3 pixels wide.
    static constexpr std::string_view FOCUS_RING = palette::FOCUS_RING;
    static constexpr float FOCUS_RING_WIDTH = ZuliMetrics::FOCUS_RING_WIDTH;

    // A panel style: `color` fill, one corner radius, a 1-pixel border in `border`, and the faint
    // plum shadow of the given size, 4 pixels down.
    static engine::StyleBox panel(std::string_view color = palette::CARD,
                                  double radius = ZuliMetrics::PANEL_RADIUS,
                                  std::string_view border = palette::PANEL_EDGE, double shadow = 0);

    // Text from the top-left of its box (callers centre it with set_align); ignores the pointer.
    static engine::Label* label(engine::Control& parent, std::string_view text, glm::vec2 pos, glm::vec2 size,
                                int font_size = 20, engine::Color color = INK);

    // The icon `assets/<id>.svg`, fitted into the box keeping its aspect; ignores the pointer.
    static engine::ImageBox* texture(engine::Control& parent, std::string_view id, glm::vec2 pos,
                                     glm::vec2 size);

    // An icon button with an optional caption; `callback` runs on each press and `tint` fills its
    // normal state. Its one ImageBox child is the icon, swappable by id later. No tooltip: a caption
    // says it already, and one without is given its tooltip by `hint`.
    static engine::Button* button(engine::Control& parent, std::string_view id, std::string_view caption,
                                  glm::vec2 pos, glm::vec2 size, std::function<void()> callback,
                                  std::string_view tint = palette::CARD);

    // A button made elsewhere (a key of a letter board, a text field) in the look of `button`: the
    // pointing hand, the states' panels with `tint` at rest, and the focus ring.
    static void dress(engine::Button& button, std::string_view tint = palette::CARD);

    // The tooltip of a button without a caption; a captioned button keeps none, so a tooltip never
    // repeats what the button shows.
    static void hint(engine::Button& button, std::string_view text);
    // What a button's caption says; empty for a button without one.
    static std::string caption_of(const engine::Button& button);

    // Something in the world the keys and a pad can reach (the kitten, a flower, a hiding place): a
    // button the pointer goes through, so taps still reach the world, that draws nothing but a ring
    // while it has the shown focus. The caller keeps it over the thing, and round.
    static engine::Button* world_target(engine::Control& parent, std::function<void()> callback);

    // A slider of `steps` steps showing `value`, in the kit's colours; `on_change` gets each new value.
    static engine::Slider* slider(engine::Control& parent, glm::vec2 pos, glm::vec2 size, int steps,
                                  int value, std::function<void(int)> on_change);

    // A card: a panel of `color` with the card's radius, edge and shadow; ignores the pointer.
    static engine::Panel* card(engine::Control& parent, glm::vec2 pos, glm::vec2 size,
                               std::string_view color = palette::CARD);
};
