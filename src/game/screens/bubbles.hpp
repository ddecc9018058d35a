// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game of bubbles: the bubbles floating now and how many have popped. Its banner leaves the HUD
// usable; the bubbles have a layer of their own, which the keys go through before the rest.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/control.hpp"
#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

namespace engine {
class Button;
class Control;
class Label;
}  // namespace engine

// One floating bubble.
struct BubbleTarget {
    engine::Button* button = nullptr;
    double phase = 0.0;    // spawn index × 1.6
    glm::vec2 base{0.0f};  // top-left corner at spawn: the centre of its sway
    double speed = 1.0;    // sideways sway, radians per second
};

class Bubbles : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Bubbles;
    static constexpr ScreenTraits TRAITS{
        .world_moves = true, .photos = true, .starts_games = true, .game = true};

    using ScreenBase::ScreenBase;
    void open();
    void update(double dt);
    // Pops a live bubble; one that is not live, or already popping, is left alone.
    void pop(engine::Button* button);

    bool is_live(const engine::Button* button) const;
    const std::vector<BubbleTarget>& bubble_targets() const { return bubble_targets_; }
    int64_t bubble_score() const { return bubble_score_; }
    const engine::Label* game_label() const { return game_label_; }
    const engine::Control* layer() const { return layer_; }

    // The interface was laid out again: the bubbles keep their places within the new field.
    void turned();

  private:
    static constexpr float SWAY_ACROSS = 29.0f;
    static constexpr float SWAY_DOWN = 38.0f;
    static constexpr double BIGGEST = 104.0;  // a bubble's side, at most
    engine::Rect field() const;
    void spawn(int64_t index);

    engine::Rect field_;
    std::vector<BubbleTarget> bubble_targets_;
    int64_t bubble_score_ = 0;
    engine::Label* game_label_ = nullptr;  // the banner's text
    engine::Control* layer_ = nullptr;
};
