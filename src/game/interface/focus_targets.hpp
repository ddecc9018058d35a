// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The things in the world the keys and a pad can reach: each a ring-only button from the look kit,
// kept over the thing it stands for as the camera and the thing move. They sit together in one
// focus group, so they come before the HUD's buttons; a thing that leaves hands the focus on.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"

class ZuliFocusTargets {
  public:
    struct Target {
        std::string id;                // stays the same while it is the same thing ("kitten", "flower 3")
        glm::vec2 centre{0.0f};        // canvas pixels
        float radius = 30.0f;          // of the ring, canvas pixels
        std::function<void()> action;  // what Enter, Space or a pad's A on it does
    };

    // Makes the layer the targets live in, as the first child of `parent` (under everything else).
    explicit ZuliFocusTargets(engine::Control& parent);

    // The targets now, in their keyboard order: new ones are made, gone ones removed (the focus on
    // one moves to its nearest neighbour first, or to nothing when none stays), and the rest moved,
    // keeping a focus they have.
    void show(const std::vector<Target>& targets);
    void clear() { show({}); }

    engine::Control& layer() const { return *layer_; }
    // The button of the target `id`, or nothing.
    engine::Button* button(const std::string& id) const;
    size_t count() const { return buttons_.size(); }

  private:
    struct Shown {
        std::string id;
        engine::Button* button = nullptr;
        std::shared_ptr<std::function<void()>> action;  // replaced in place, so the button keeps it
    };
    engine::Control* layer_ = nullptr;
    std::vector<Shown> buttons_;
};
