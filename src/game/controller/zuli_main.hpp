#pragma once
// The game: the root of the running scene. It owns the pet's record, the lit world (house, kitten,
// walk marker, care props), the interface (the HUD and the one overlay of the current screen) and
// the sound, holds the mode, the timers and the camera, and turns frames, input and lifecycle
// notifications into play. Its operations are split into files by concern: core, hud, care,
// behaviour, camera_input, overlays, games, hide_and_seek, bubbles, pairs, album_wardrobe.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app_handler.hpp"
#include "engine/scene/environment.hpp"
#include "engine/scene/node3d.hpp"
#include "game/pet/pet_state.hpp"

namespace engine {
class Button;
class ColorRect;
class Control;
class DirectionalLight;
class ImageBox;
class Label;
class MeshInstance;
class OrthographicCamera;
class Panel;
class Platform;
class ProgressBar;
class UiRoot;
}  // namespace engine

class ZuliAnimatedKitten;
class ZuliConnectedHouse;
class ZuliTones;

// One floating bubble of the bubbles game.
struct BubbleTarget {
    engine::Button* button = nullptr;
    double phase = 0.0;       // spawn index × 1.6
    glm::vec2 base{0.0f};     // top-left corner at spawn: the centre of its sway
    double speed = 1.0;       // sideways sway, radians per second
};

// One piece of the celebration's confetti.
struct ConfettiPiece {
    engine::ColorRect* node = nullptr;
    double speed = 0.0;       // canvas pixels per second, downwards
    double phase = 0.0;       // offset of its sideways sway
};

class ZuliMain : public engine::Node3D, public engine::AppHandler {
  public:
    ZuliMain();
    ~ZuliMain() override;

    // --- The platform's entry points ---------------------------------------------------------
    void start(engine::Platform& platform) override;
    void update_frame(double delta) override;
    engine::FrameNeed frame_need() const override;  // frame_need.cpp
    void handle_app_event(engine::AppEvent kind) override;
    bool handle_input(const engine::InputEvent& event) override;
    void handle_unhandled_input(const engine::InputEvent& event) override;

    // --- Core: start-up and the frame (core.cpp) ---------------------------------------------
    void start_up();
    // Replaces the entropy seed, for runs that must repeat.
    void seed_random(uint64_t seed);
    double random_real(double low, double high);
    int64_t random_int(int64_t low, int64_t high);  // both included
    void save();
    engine::UiRoot* interface() const { return canvas.get(); }
    engine::Platform* platform = nullptr;

    // --- HUD (hud.cpp) -----------------------------------------------------------------------
    void build_hud();
    void refresh_hud();
    void toggle_sound();
    void set_status(const std::string& text);
    void style_room_buttons(int64_t selected);

    // --- Care and the need bubble (care.cpp) -------------------------------------------------
    void care(const std::string& id);
    void clear_care_prop();
    void update_bubble(double dt);
    void play_note(double frequency);

    // --- The pet's own life (behaviour.cpp) --------------------------------------------------
    void walk_to(glm::vec3 destination);
    void update_pet(double dt);

    // --- Camera and pointer (camera_input.cpp) -----------------------------------------------
    void update_camera(double dt, bool instant = false);
    void change_room(int64_t index);
    void show_entire_house();
    void focus_on_pet();
    void zoom_by(double amount);
    void handle_world_tap(glm::vec2 pos);
    double pet_tap_radius() const;

    // --- Overlays (overlays.cpp) -------------------------------------------------------------
    engine::Control* make_modal(bool dim = true);
    void clear_modal();
    void show_welcome();
    void show_games();
    void show_help();
    void toggle_pause();
    void resume_game();
    void leave_game();

    // --- Mini-games (games.cpp, hide_and_seek.cpp, bubbles.cpp, pairs.cpp) --------------------
    void start_game(const std::string& game);
    void make_game_banner(const std::string& title, const std::string& icon);
    void finish_game(const std::string& game);
    void update_confetti(double dt);
    void next_hide();
    void update_hidden_pet();
    void update_hide(double dt);
    void found_pet();
    void hide_tap(glm::vec2 pos);
    void start_bubbles();
    void spawn_bubble(int64_t index);
    void pop_bubble(engine::Button* btn);
    void update_bubbles(double dt);
    void start_memory();
    void flip_memory(int64_t index);
    void set_card_icon(int64_t index, const std::string& id);
    void resolve_memory();

    // --- Album and wardrobe (album_wardrobe.cpp) ---------------------------------------------
    void show_album();
    void show_wardrobe();
    void equip_choice(const std::string& kind, int64_t index);

    // --- Self-check and capture runs (self_check.cpp, captures.cpp) --------------------------
    // Starts the run a switch asks for ("--smoke-test", "--ui-test" or "--screenshots") at the end of
    // the current frame; it quits the platform with its status when done.
    void start_self_check(const std::string& which);

    // --- The pet's record and the world ------------------------------------------------------
    ZuliPetState state;
    ZuliConnectedHouse* house = nullptr;
    ZuliAnimatedKitten* pet = nullptr;
    engine::OrthographicCamera* camera = nullptr;
    engine::Environment environment;
    engine::DirectionalLight* sun = nullptr;
    engine::DirectionalLight* fill_light = nullptr;
    engine::MeshInstance* walk_marker = nullptr;
    engine::Node3D* care_prop = nullptr;  // the current care action's prop, in world coordinates
    std::unique_ptr<ZuliTones> sound_player;
    double last_note = 0.0;  // frequency of the last note handed to the player (0: none yet)

    // --- Interface: the HUD --------------------------------------------------------------------
    std::unique_ptr<engine::UiRoot> canvas;  // the interface layer over the 3D view
    engine::Control* hud = nullptr;
    engine::Panel* bubble = nullptr;
    engine::ImageBox* bubble_icon = nullptr;
    engine::Label* room_title = nullptr;
    engine::Label* star_label = nullptr;
    engine::Label* status_label = nullptr;
    std::vector<engine::ProgressBar*> need_bars;     // food, energy, joy, cleanliness
    std::vector<engine::Button*> room_buttons;       // by room index
    std::vector<engine::Button*> care_buttons;       // bowl, heart, moon, ball, wash, games
    std::vector<engine::Button*> zoom_buttons;       // zoom in, zoom out, whole house, follow pet
    engine::Button* sound_button = nullptr;
    engine::Button* pause_button = nullptr;
    engine::Button* help_button = nullptr;
    engine::Button* album_button = nullptr;
    engine::Button* wardrobe_button = nullptr;
    engine::Label* xp_label = nullptr;
    engine::ProgressBar* xp_bar = nullptr;
    int64_t level_seen = 1;

    // --- Interface: the overlay of the current screen ------------------------------------------
    engine::Control* modal = nullptr;
    engine::Label* game_label = nullptr;
    engine::ImageBox* hint_icon = nullptr;

    // --- Mode, flags and timers ----------------------------------------------------------------
    std::string mode = "home";
    bool app_active = true;
    bool manual_pause = false;  // exactly while the pause overlay is up
    bool test_mode = false;     // a self-check or capture switch was given
    bool started = false;
    double clock = 0.0;         // unpaused, active play in any mode: drives every bobbing motion
    double save_clock = 0.0;    // home time since the last autosave
    double decision_clock = 5.0;
    double action_time = 0.0;
    double effect_time = 0.0;
    std::string effect_icon = "heart";
    double marker_time = 0.0;
    std::mt19937_64 rng;

    // --- The pet's walk ------------------------------------------------------------------------
    std::vector<glm::vec3> route;
    int64_t route_index = 0;
    int64_t pending_discovery = -1;
    int64_t pet_room = 0;

    // --- Camera and pointer --------------------------------------------------------------------
    glm::vec3 focus_target{0.0f, 0.7f, 0.0f};
    glm::vec3 focus_current{0.0f, 0.7f, 0.0f};
    double zoom_target = 26.0;
    bool follow_pet = false;
    bool pointer_down = false;
    bool dragging = false;
    glm::vec2 pointer_start{0.0f};
    std::vector<std::pair<int, glm::vec2>> touches;  // finger → last point, in the order put down
    double pinch_distance = 0.0;
    double pinch_cooldown = 0.0;

    // --- Hide-and-seek -------------------------------------------------------------------------
    int64_t hide_room = 0;
    int64_t hide_index = 0;
    int64_t hide_score = 0;
    double hide_wait = 0.0;
    double hide_hint_time = 0.0;
    bool hide_found = false;

    // --- Bubbles -------------------------------------------------------------------------------
    std::vector<BubbleTarget> bubble_targets;
    int64_t bubble_score = 0;

    // --- Pairs ---------------------------------------------------------------------------------
    std::vector<std::string> memory_values;
    std::vector<engine::Button*> memory_buttons;
    std::vector<int64_t> memory_open;
    std::vector<int64_t> memory_matched;
    double memory_wait = 0.0;
    int64_t memory_pairs = 0;

    // --- Celebration ---------------------------------------------------------------------------
    std::vector<ConfettiPiece> confetti;

  private:
    void build_world();
    void keep_card_focus();  // pairs.cpp
    engine::Button* wardrobe_choice(const std::string& caption) const;  // album_wardrobe.cpp
};
