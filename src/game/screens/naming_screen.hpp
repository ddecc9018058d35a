// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The naming card: the kitten's name (typed through the platform's text input, so dead keys and
// input methods work, or on a board of letters for touch, pads and the focus ring), a few names to
// tap, boy or girl, and the coat, shown on the card's portrait and on the kitten itself as it is
// chosen. Enter or "Pronto" asks for all three to be kept; Escape keeps what was there.
#include <array>
#include <string>
#include <string_view>

#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

namespace engine {
class Button;
class Control;
class ImageBox;
class Label;
class LetterBoard;
class Panel;
class TextField;
}  // namespace engine

class NamingScreen : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Naming;
    static constexpr ScreenTraits TRAITS{.calm = true, .back_to_room = true};
    // Names to tap; names are names in every language.
    static constexpr std::array<std::string_view, 4> SUGGESTIONS{"Mia", "Tom", "Luna", "Bento"};

    using ScreenBase::ScreenBase;
    // For the kitten playing now (starting from its name, gender and coat), or for a new brother or
    // sister (starting from "Nuvi", a boy, cream).
    void open(bool new_kitten = false);
    bool for_new_kitten() const { return new_kitten_; }

    // The moves its buttons make.
    void suggest(std::string_view name);
    void choose_gender(std::string_view gender);
    void choose_coat(std::string_view coat);
    // Asks for the name in the field (tidied) to be kept with the gender and coat, unless it is blank
    // or has a letter the game cannot draw: then the card says so and stays open.
    void confirm();
    // The window turned: the card is placed again for the new canvas, keeping all it holds.
    void turned();
    // Where choices and letters take turns (a short canvas), shows the other of the two.
    void swap_choices_and_letters();

    // What it shows.
    const std::string& gender() const { return gender_; }
    const std::string& coat() const { return coat_; }
    engine::TextField* field() const { return field_; }
    engine::LetterBoard* board() const { return board_; }
    std::string message() const;
    std::string title() const;
    engine::Button* suggestion_button(size_t index) const { return suggestions_.at(index); }
    engine::Button* gender_button(size_t index) const { return genders_.at(index); }
    engine::Button* coat_button(size_t index) const { return coats_.at(index); }
    const engine::ImageBox* portrait() const { return portrait_; }
    engine::Button* toggle_button() const { return toggle_; }
    bool letters_shown() const;
    bool choices_shown() const;

  private:
    void show_choices();  // the gender and coat chosen marked; the title and portrait to match
    void check_letters(const std::string& text);  // names the letters no font has, as they are typed
    void arrange();                               // every piece placed for the canvas in sight
    bool letter_key(const engine::Button* button) const;  // one of the board's letters

    bool letters_wanted_ = false;  // the letters rather than the choices, where they take turns
    engine::Panel* card_ = nullptr;
    engine::Button* close_ = nullptr;
    engine::Panel* frame_ = nullptr;
    engine::Button* toggle_ = nullptr;

    bool new_kitten_ = false;
    std::string gender_;
    std::string coat_;
    engine::TextField* field_ = nullptr;
    engine::LetterBoard* board_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* message_ = nullptr;
    engine::Label* coat_name_ = nullptr;
    engine::ImageBox* portrait_ = nullptr;
    std::array<engine::Button*, SUGGESTIONS.size()> suggestions_{};
    std::array<engine::Button*, 2> genders_{};
    std::array<engine::Button*, 5> coats_{};
};
