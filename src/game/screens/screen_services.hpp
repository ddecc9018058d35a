// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen may use of the running game: the interface, the pet's record and body, the house
// and the camera, sound, the clock and chance, and the one way to change anything beyond itself,
// `ask`. Screens never see the controller.
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <random>
#include <string>
#include <vector>

#include "game/screens/screen_request.hpp"
#include "game/text/game_language.hpp"
#include "game/text/hand_words.hpp"

namespace engine {
class Button;
class Control;
class OrthographicCamera;
class UiRoot;
struct Picture;
}  // namespace engine

class ZuliAnimatedKitten;
class ZuliConnectedHouse;
class ZuliPetState;

// The grown-ups' choices as the parents' page shows them.
struct ParentsChoices {
    int volume = 0;
    bool less_motion = false;
    int reminder_minutes = 0;
    bool sound = true;
    std::string language_setting;
    std::vector<zuli_text::Language> languages;  // the catalogs installed, in the order offered
};

// The family's kittens as the welcome shows them: each one's slot, name, gender and coat, which one
// plays now, and whether another fits.
struct Family {
    struct Kitten {
        size_t slot = 0;
        std::string name;
        std::string gender;
        std::string coat;
    };
    std::vector<Kitten> kittens;
    size_t playing = 0;
    bool room_for_more = false;
};

class ScreenServices {
  public:
    virtual ~ScreenServices() = default;

    // Queued, and applied by the controller once the screen's code has returned.
    virtual void ask(Request request) = 0;

    // The interface: a new overlay for the screen (dimming, or a banner that leaves the house
    // usable), the layer of the bursts and the anchor that follows Nuvi, the status line.
    virtual engine::UiRoot& ui() = 0;
    virtual engine::Control& make_overlay(bool dim) = 0;
    virtual engine::Control& effects() = 0;
    virtual engine::Control& pet_anchor() = 0;
    virtual void focus_first(engine::Button* button) = 0;
    virtual void set_status(const std::string& text) = 0;
    // The status line in the words of the hand in use, changed when the player takes up another.
    virtual void say(const HandWords& words) = 0;
    virtual glm::vec2 room_button_point(int64_t room) const = 0;
    // In portrait, the canvas between the HUD's top (with a game's banner under it) and its care tray,
    // where a game's pieces may float (over the rooms' and views' rows, which a game leaves idle);
    // empty in landscape, where each game keeps its own.
    virtual engine::Rect play_area() const = 0;
    // Where the HUD shows the stars.
    virtual glm::vec2 stars_point() const = 0;
    // Whether a player sees canvas point `p` of the 3D view: in the window, with no panel, bubble or
    // card drawn over it (the rule the ring's things of the world follow).
    virtual bool world_point_seen(glm::vec2 p) const = 0;
    virtual bool less_motion() const = 0;

    // The world.
    virtual ZuliPetState& state() = 0;
    virtual ZuliAnimatedKitten& pet() = 0;
    virtual const ZuliConnectedHouse& house() const = 0;
    virtual const engine::OrthographicCamera& camera() const = 0;
    virtual void glide_to(glm::vec3 focus, double zoom) = 0;  // the camera, without a change of screen
    virtual void hop() = 0;                                   // Nuvi's happy hop

    // Sound, the clock, chance, photos and the grown-ups' choices.
    virtual void play_note(double frequency) = 0;
    virtual double clock() const = 0;
    virtual double random_real(double low, double high) = 0;
    virtual int64_t random_int(int64_t low, int64_t high) = 0;  // both included
    virtual std::mt19937_64& random_source() = 0;
    virtual const std::vector<engine::Picture>& photo_thumbnails() = 0;
    virtual ParentsChoices parents_choices() const = 0;
    virtual Family family() const = 0;
};
