// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the HUD's pieces stand in each arrangement. Landscape is the 1280 × 800 design of
// hud_layout, always the same; portrait is laid out from the visible canvas: a top strip (title,
// stars, camera, sound, pause), the needs and the friendship as a slim card under it, the room's
// name, and from the bottom up the care tray with its captions, the room buttons with help, and the
// album, the wardrobe and the views. Every place is in canvas pixels.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/canvas_mapping.hpp"
#include "engine/ui/control.hpp"

struct HudBox {
    glm::vec2 pos{0.0f};
    glm::vec2 size{0.0f};
};

struct HudPlaces {
    bool portrait = false;
    HudBox header;
    HudBox house_icon;
    HudBox title;
    int title_font = 30;
    bool subtitle = true;  // "Pequenos cuidados…", landscape only
    HudBox room_chip;
    int room_font = 21;
    HudBox stars;
    HudBox sound, pause, photo;
    // The needs: their card, the pet's name in it (landscape only), each need's icon and bar.
    HudBox needs;
    bool pet_name = true;
    std::array<HudBox, 4> need_icon;
    std::array<HudBox, 4> need_bar;
    HudBox friendship;  // its card; none of its own in portrait, where it shares the needs' card
    HudBox xp_label;
    int xp_font = 17;
    HudBox xp_bar;
    HudBox album, wardrobe;
    bool side_captions = true;  // album, wardrobe and rooms say their names under their icons
    HudBox explore;             // the "EXPLORAR" caption, landscape only
    std::array<HudBox, 4> rooms;
    std::array<HudBox, 4> views;  // whole house, follow, closer, farther
    HudBox help;
    HudBox status;
    int status_font = 18;
    HudBox tray;
    std::array<HudBox, 6> care;
};

// What the HUD is laid out for: landscape places it on the design canvas whatever the size, portrait
// anew for each size of canvas.
glm::vec3 hud_shape(const engine::CanvasMapping& canvas);
// The arrangement for a visible canvas: portrait when it is narrower than high.
HudPlaces hud_places(const engine::Rect& visible);
HudPlaces landscape_places();
HudPlaces portrait_places(const engine::Rect& visible);
