// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help card, and its page for the grown-ups: the volume beside the sound's button, less motion,
// the play-time reminder and the language. Each choice is asked of the game, which keeps it.
#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

namespace engine {
class Button;
}

class HelpScreen : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Help;
    static constexpr ScreenTraits TRAITS{.calm = true, .remade_in_language = true};

    using ScreenBase::ScreenBase;
    void open();
    // The grown-ups' page in place of the help; after a new language the language's button keeps
    // the focus.
    void show_parents(bool language_focused);
    // Made again in a new language, on the page it showed.
    void remake();
    bool on_parents_page() const { return parents_page_; }
    // Removing the kitten playing now: asked once (step 1), then again (step 2), then asked of the
    // game; "Não, ficar" goes back to the grown-ups' page.
    void ask_removal(int step);
    int removal_step() const { return removal_step_; }
    engine::Button* rename_button() const { return rename_; }
    engine::Button* remove_button() const { return remove_; }  // null while the kitten is the only one

  private:
    bool parents_page_ = false;
    int removal_step_ = 0;
    engine::Button* rename_ = nullptr;
    engine::Button* remove_ = nullptr;
};
