// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A round of hide-and-seek: the spot Nuvi peeks out from, the finds so far, the short pause after a
// find and the paw hint that shows after a while. Its banner leaves the house and the HUD usable.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

struct FurnitureEntry;

namespace engine {
class Control;
class ImageBox;
class Node3D;
class Label;
class OrthographicCamera;
struct Rect;
}  // namespace engine

class HideAndSeek : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Hide;
    static constexpr ScreenTraits TRAITS{.world_moves = true,
                                         .photos = true,
                                         .camera_input = true,
                                         .room_views = true,
                                         .starts_games = true,
                                         .game = true,
                                         .back_to_room = true};

    // A hiding place the keys and a pad reach: its index, where it shows and how far its ring reaches.
    struct PieceTarget {
        size_t index;
        glm::vec2 at;
        float reach;
    };

    using ScreenBase::ScreenBase;
    ~HideAndSeek();  // a piece still shaking stands still again

    // The banner and Nuvi behind a first spot.
    void open();
    void update(double dt);
    // The paw over its piece as the camera shows it now; the game calls it once the camera has moved.
    void place_hint();
    // A tap at canvas point `pos` on the 3D view.
    void tap(glm::vec2 pos);
    // Nuvi found: one more point, a little party and a pause.
    void found();
    bool gesturing() const { return wiggling_ != nullptr; }
    // The hiding places in `view`, none while Nuvi is found and coming out.
    std::vector<PieceTarget> piece_targets(const engine::Rect& view) const;

    int64_t hide_room() const { return hide_room_; }
    int64_t hide_index() const { return hide_index_; }
    int64_t hide_score() const { return hide_score_; }
    bool hide_found() const { return hide_found_; }
    const engine::ImageBox* hint_icon() const { return hint_icon_; }
    const engine::Label* game_label() const { return game_label_; }
    // The capture run shows the paw at once: the round as if searched for `seconds` already.
    void search_for(double seconds) { update(seconds); }

  private:
    void next_hide();
    void hide_at(int64_t index, int64_t room);
    void show_hidden_pet();
    void wiggle(engine::Node3D* piece);
    void update_wiggle(double dt);
    void settle_wiggle();

    int64_t hide_room_ = 0;
    int64_t hide_index_ = 0;
    int64_t hide_score_ = 0;
    double hide_wait_ = 0.0;       // after a find, until the next spot or the win
    double hide_hint_time_ = 0.0;  // searching so far
    bool hide_found_ = false;
    engine::Label* game_label_ = nullptr;    // the banner's text
    engine::ImageBox* hint_icon_ = nullptr;  // the paw, once shown
    // The piece wrongly tapped, shaking "not here" for a moment, and its turn at rest.
    engine::Node3D* wiggling_ = nullptr;
    glm::vec3 wiggle_rest_{0.0f};
    double wiggle_since_ = 0.0;
};

// What a tap at canvas point `pos` lands on, seen through `camera`: the nearest piece whose reach
// (which grows as the view comes closer) covers it, the earlier one on a tie; else the kitten, when
// it shows and the tap is within its own reach.
struct HideTap {
    int64_t piece = -1;  // -1: none
    bool kitten = false;
};
HideTap resolve_hide_tap(const std::vector<FurnitureEntry>& furniture,
                         const engine::OrthographicCamera& camera, glm::vec3 kitten_position,
                         bool kitten_visible, glm::vec2 pos);
// How far a hiding piece's tap reaches on a camera of `camera_size`.
double piece_reach(double radius, double camera_size);
