// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wardrobe: scarf colours, accessories and rug themes, a row each; the locked ones greyed.
#include <cstdint>
#include <optional>
#include <string>

#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

namespace engine {
class Button;
class Control;
}  // namespace engine

class WardrobeScreen : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Wardrobe;
    static constexpr ScreenTraits TRAITS{.calm = true};

    // A keyboard player's focus on a choice, to be given back once the wardrobe is made again.
    struct KeptFocus {
        std::string caption;
        bool shown = false;
    };

    using ScreenBase::ScreenBase;
    void open();
    // Whether the focus is on the button of choice `index` of `kind` (one of the three kinds).
    std::optional<KeptFocus> focus_on(const std::string& kind, int64_t index) const;
    void give_back(const KeptFocus& focus);

  private:
    engine::Button* choice_button(const std::string& caption) const;
    engine::Control* layer_ = nullptr;
};
