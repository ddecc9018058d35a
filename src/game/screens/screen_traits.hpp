// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen lets the rest of the game do while it is up. Each screen class states its own; no
// list of modes decides any of these anywhere else.
struct ScreenTraits {
    bool home_play = false;     // the needs run, Nuvi lives its own life, care and walks are taken
    bool world_moves = false;   // Nuvi's animation goes on under the screen
    bool photos = false;        // a photo of the house may be taken (nothing dims it)
    bool camera_input = false;  // taps, drags, wheel, pinch and the stick reach the 3D view
    bool room_views = false;    // the room buttons and the whole-house view move the camera
    bool starts_games = false;  // a game may start from it (home play, the menu, "De novo", a game afresh)
    bool calm = false;          // nothing on it moves by itself but idle motion
    bool remade_in_language = false;  // a new language makes it again in its words
    bool game = false;                // a mini-game, which a win ends in the celebration
    bool back_to_room = false;        // leaving it, Nuvi goes back to its room's spawn point
};
