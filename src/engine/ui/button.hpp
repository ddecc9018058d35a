// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button: one style per state (normal, hover, pressed, disabled) and a focus style drawn
// as a ring about the current one while it has the keyboard focus, each replaceable at any time; a tooltip;
// press actions that can be added after it is made. A press and a release on the same button run
// the actions, as do Enter and Space while it has the focus. Its content (an icon, a caption) is
// made of child controls.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input_event.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

enum class ButtonStyle { Normal, Hover, Pressed, Focus, Disabled };

class Button : public Control {
  public:
    // The focus ring stands this far outside the button (canvas pixels), its corners following
    // the drawn state's.
    static constexpr float FOCUS_GAP = 2.0f;

    Button();

    void set_style(ButtonStyle which, const StyleBox& style) { styles_[index(which)] = style; }
    // The style set for a state; nothing for a state left unset (disabled falls back to normal,
    // an unset focus style draws nothing).
    const std::optional<StyleBox>& style(ButtonStyle which) const { return styles_[index(which)]; }

    void on_press(std::function<void()> action);
    size_t action_count() const { return actions_.size(); }
    // Runs every press action, in the order they were added; nothing while disabled.
    void press();

    void set_disabled(bool disabled) { disabled_ = disabled; }
    bool disabled() const { return disabled_; }

    void set_tooltip(std::string text) { tooltip_ = std::move(text); }
    const std::string& tooltip() const { return tooltip_; }

    // The pointer is over it (and it is the control that would take a press there).
    bool hovered() const;
    // Pressed by the pointer and not yet released.
    bool held() const;
    bool has_focus() const;
    // The state whose style is drawn.
    ButtonStyle draw_state() const;
    // Left (−1) or Right (+1) while it has the focus: true when it took the step itself (a slider);
    // a plain button leaves the arrows to move the focus.
    virtual bool step(int) { return false; }
    // Where the pointer holding it down is now (canvas pixels), from the press until the release.
    virtual void held_at(glm::vec2) {}
    // A key pressed while it has the focus, before the interface's own use of keys (Tab, the arrows,
    // Enter and Space): true when it took the key (a text field takes Backspace and the letters).
    virtual bool key_input(const InputEvent&) { return false; }
    // Whether it takes typed text while it has the focus, and the text typed (true when taken).
    virtual bool takes_text() const { return false; }
    virtual bool take_text(std::string_view) { return false; }

    void draw(DrawContext& context, Color modulate) const override;
    // Its focus ring, just outside it and round where it is round; the interface draws it last, over
    // everything, so a ring is never hidden under a panel or a bubble drawn after its button.
    void draw_focus_ring(DrawContext& context, Color modulate) const;

  private:
    static size_t index(ButtonStyle s) { return static_cast<size_t>(s); }

    std::optional<StyleBox> styles_[5];
    std::vector<std::function<void()>> actions_;
    bool disabled_ = false;
    std::string tooltip_;
};

}  // namespace engine
