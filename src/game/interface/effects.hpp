// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The little bursts of joy the game answers a touch with: hearts, sparkles, crumbs and "z"s that
// rise and fade, a thing flying to where it belongs, the soft flash of a photo. Each is a set of
// controls added to `layer` and animated by the interface's animator; they ignore the pointer, last
// at most SECONDS and release themselves. Under "less motion" none of them is made.
#include <functional>
#include <glm/vec2.hpp>
#include <string_view>

#include "engine/ui/control.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/interface/style.hpp"

class ZuliEffects {
  public:
    ZuliEffects() = delete;

    static constexpr double SECONDS = 0.25;

    // `count` icons `id` of `size` pixels about `at` (canvas pixels), spreading as they rise by
    // `rise` and fade. Returns how many were made.
    static int burst(engine::UiRoot& ui, engine::Control& layer, std::string_view id, glm::vec2 at, int count,
                     float size = 30.0f, float rise = 46.0f);
    // Little round crumbs in `color` popping out of `at` and falling.
    static int crumbs(engine::UiRoot& ui, engine::Control& layer, glm::vec2 at,
                      std::string_view color = palette::CRUMBS);
    // A few "z" drifting up and to the right from `at`.
    static int snooze(engine::UiRoot& ui, engine::Control& layer, glm::vec2 at);
    // Moves `what` (already in `layer`) from `from` to `to` while it shrinks to `end_scale`, then
    // releases it and runs `done`. Under less motion it is released and `done` runs at once.
    static void fly(engine::UiRoot& ui, engine::Control& what, glm::vec2 from, glm::vec2 to, float end_scale,
                    std::function<void()> done = {});
    // A soft white flash over the whole canvas, once; none under less motion.
    static bool flash(engine::UiRoot& ui, engine::Control& layer);
};
