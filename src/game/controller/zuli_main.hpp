// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game: the root of the running scene. It owns the pet's record, the lit world (house, kitten,
// walk marker, care props), the interface (the HUD and the one overlay of the current screen) and
// the sound, and turns frames, input and lifecycle notifications into play.
//
// Each screen keeps its state in a struct of its own, in the header of its file: home play's camera
// and pointer (camera_input), the pet's walk and life (behaviour), care and the need bubble (care),
// the HUD (hud), and the screens that exist only while their mode is current: hide-and-seek,
// bubbles, pairs and the celebration. Entering one of those makes its state; any change of mode
// drops it.
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/app/app_handler.hpp"
#include "engine/scene/environment.hpp"
#include "engine/scene/node3d.hpp"
#include "game/controller/behaviour.hpp"
#include "game/controller/bubbles.hpp"
#include "game/controller/camera_input.hpp"
#include "game/controller/care.hpp"
#include "game/controller/celebration.hpp"
#include "game/controller/hide_and_seek.hpp"
#include "game/controller/hud.hpp"
#include "game/controller/mode.hpp"
#include "game/controller/pairs.hpp"
#include "game/controller/parents.hpp"
#include "game/controller/reach.hpp"
#include "game/pet/pet_state.hpp"

namespace engine {
class Button;
class Control;
class DirectionalLight;
class Label;
class MeshInstance;
class OrthographicCamera;
class Platform;
struct Picture;
class Task;
class UiRoot;
}  // namespace engine

class ZuliAnimatedKitten;
class ZuliPhotoAlbum;
class ZuliConnectedHouse;
class ZuliTones;
class ZuliMain;

namespace self_check {
struct Output;
engine::Task take_screenshots(ZuliMain& game, Output output);
}  // namespace self_check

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

    // --- Commands: what the buttons, keys and taps do ----------------------------------------
    // Each checks the mode (and the pause and focus) first and does nothing where it is not allowed.
    void care(const std::string& id);  // "bowl", "heart", "moon", "ball", "wash"
    void walk_to(glm::vec3 destination);
    void find_flower(int64_t index);  // walk to a golden flower not yet found, to find it there
    void stop_walk();
    void change_room(int64_t index);
    void show_entire_house();
    void look_at(glm::vec3 focus, double zoom);  // glide there, no longer following the pet
    void focus_on_pet();
    void zoom_by(double amount);
    void settle_camera();  // the camera where it is gliding to, at once
    void toggle_sound();
    void show_welcome();
    void show_games();
    void show_help();
    // From the help card; after a new language, the language's button keeps the focus.
    void show_parents_corner(bool language_focused = false);
    void set_volume(int percent);
    void set_less_motion(bool less);
    void set_play_reminder(int minutes);  // one of the reminder's choices; 0 is off
    void close_break_card();
    void toggle_pause();
    void resume_game();
    void leave_game();  // back to home play from any other screen
    void start_game(Mode game);
    void finish_game(Mode game);
    void found_pet();                      // hide-and-seek
    void pop_bubble(engine::Button* btn);  // bubbles
    void flip_card(int64_t index);         // pairs
    void show_album();
    void show_wardrobe();
    void equip_choice(const std::string& kind, int64_t index);
    // "auto" (the desktop's language) or one the game speaks; kept in settings.json but during a
    // self-check, and spoken at once: the HUD and the open card are built again in its words.
    void choose_language(const std::string& setting);
    void save();
    // A photo of the house as seen, without the interface, into the family's pictures folder.
    void take_photo();
    // Replaces the entropy seed, for runs that must repeat.
    void seed_random(uint64_t seed);
    // No notes and no saving from now on, as under a self-check switch.
    void silence();
    // "Less motion" (set_less_motion, from the parents' corner): the interface's animations, the
    // bursts of joy and the kitten's hop left out.
    bool less_motion() const;

    // --- What the game shows -----------------------------------------------------------------
    Mode mode() const { return mode_; }
    bool started() const { return started_; }
    bool app_active() const { return app_active_; }
    bool paused() const { return manual_pause_; }  // exactly while the pause card is up
    bool test_mode() const { return test_mode_; }
    const std::string& language_setting() const { return language_setting_; }
    double clock() const { return clock_; }
    double last_note() const { return last_note_; }  // the frequency of the last note played, 0 for none
    int64_t notes_played() const { return notes_played_; }
    double pet_tap_radius() const;
    // The pet's record and its body, which the self-checks pose.
    ZuliPetState& state() { return state_; }
    const ZuliPetState& state() const { return state_; }
    ZuliAnimatedKitten& pet() { return *pet_; }
    const ZuliAnimatedKitten& pet() const { return *pet_; }
    const ZuliConnectedHouse& house() const { return *house_; }
    const engine::OrthographicCamera& camera() const { return *camera_; }
    const engine::MeshInstance& walk_marker() const { return *walk_marker_; }
    const ZuliTones& tones() const { return *sound_player_; }
    engine::Platform* platform() const { return platform_; }
    engine::UiRoot* interface() const { return ui_.get(); }
    const engine::Control* modal() const { return modal_; }  // the current screen's overlay, if any
    // Each screen's state, to look at.
    const Hud& hud() const { return hud_; }
    const CameraView& view() const { return view_; }
    const PetLife& life() const { return life_; }
    const CareState& care_state() const { return care_; }
    const HideAndSeek* hide_and_seek() const { return std::get_if<HideAndSeek>(&screen_); }
    const Bubbles* bubbles() const { return std::get_if<Bubbles>(&screen_); }
    const Pairs* pairs() const { return std::get_if<Pairs>(&screen_); }
    const Celebration* celebration() const { return std::get_if<Celebration>(&screen_); }
    // The world's things the keys and a pad reach now, and the grown-ups' choices.
    const ZuliFocusTargets& focus_targets() const { return *reach_.targets; }
    const ParentsCorner& parents_corner() const { return parents_; }

  private:
    // The capture run poses what no player can in one step (the flowers at a chosen time, the paw
    // hint at once), so each capture shows the same picture on every run.
    friend engine::Task self_check::take_screenshots(ZuliMain& game, self_check::Output output);

    // core.cpp
    void start_up();
    void build_world();
    void enter(Mode next);  // the new mode, without the last screen's state
    double random_real(double low, double high);
    int64_t random_int(int64_t low, int64_t high);    // both included
    void start_self_check(const std::string& which);  // self_check.cpp
    // language.cpp
    void speak_chosen_language();
    // hud.cpp
    void build_hud();
    void refresh_hud();
    void set_status(const std::string& text);
    void style_room_buttons(int64_t selected);
    // care.cpp, need_bubble.cpp
    void clear_care_prop();
    void update_need_bubble(double dt);
    // The little burst that answers a care action, the kitten's happy hop, and where it stands on screen.
    void celebrate_care(const std::string& id);
    void hop();
    void update_hop(double dt);
    glm::vec2 pet_screen_point() const;
    void apply_less_motion(bool less);  // for this run only
    // photos.cpp
    void keep_photo(const engine::Picture& picture);
    ZuliPhotoAlbum& photo_album();
    void play_note(double frequency);
    // behaviour.cpp
    void update_pet(double dt);
    // camera_input.cpp
    void update_camera(double dt, bool instant = false);
    void handle_world_tap(glm::vec2 pos);
    // The golden flowers not found yet, each with the screen point it stands at.
    std::vector<std::pair<int64_t, glm::vec2>> unfound_flowers_on_screen() const;
    glm::vec2 pet_tap_point() const;  // the point a tap on Nuvi aims at
    // overlays.cpp
    engine::Control* make_modal(bool dim = true);
    void clear_modal();
    // games.cpp
    engine::Label* make_game_banner(const std::string& title, const std::string& icon);
    void update_confetti(Celebration& party, double dt);
    // hide_and_seek.cpp
    void start_hide();
    void next_hide(HideAndSeek& round);
    void update_hidden_pet(const HideAndSeek& round);
    void update_hide(HideAndSeek& round, double dt);
    void hide_tap(HideAndSeek& round, glm::vec2 pos);
    // bubbles.cpp
    void start_bubbles();
    void spawn_bubble(Bubbles& game, int64_t index);
    void update_bubbles(Bubbles& game);
    // pairs.cpp
    void start_pairs();
    void set_card_icon(Pairs& game, int64_t index, const std::string& id);
    void update_pairs(Pairs& game, double dt);
    void resolve_pairs(Pairs& game);
    void keep_card_focus(const Pairs& game);
    // album_wardrobe.cpp
    engine::Button* wardrobe_choice(const std::string& caption) const;
    // reach.cpp
    bool handle_key(const engine::InputEvent& event);
    void pan_with_stick(double dt);
    void update_focus_targets();
    void focus_first(engine::Button* button);  // a screen opens with its main control focused
    // parents_corner.cpp
    std::filesystem::path settings_file() const;
    void load_parents_choices();
    void apply_parents_choices();
    void keep_parents_choices();
    void update_play_reminder(double dt);
    void show_break_card();

    engine::Platform* platform_ = nullptr;

    // The pet's record and the world.
    ZuliPetState state_;
    ZuliConnectedHouse* house_ = nullptr;
    ZuliAnimatedKitten* pet_ = nullptr;
    engine::OrthographicCamera* camera_ = nullptr;
    engine::Environment environment_;
    engine::DirectionalLight* sun_ = nullptr;
    engine::DirectionalLight* fill_light_ = nullptr;
    engine::MeshInstance* walk_marker_ = nullptr;
    std::unique_ptr<ZuliTones> sound_player_;
    double last_note_ = 0.0;
    int64_t notes_played_ = 0;

    // The interface layer over the 3D view: the HUD and the current screen's overlay.
    std::unique_ptr<engine::UiRoot> ui_;
    Hud hud_;
    engine::Control* modal_ = nullptr;
    engine::Control* effects_ = nullptr;     // the bursts of joy, above everything else
    engine::Control* pet_anchor_ = nullptr;  // in it, where the kitten stands on screen: its bursts follow it
    // The family's photos: made when first needed; a photo asked of the platform is on its way.
    std::unique_ptr<ZuliPhotoAlbum> photos_;
    bool photo_pending_ = false;

    // Mode, flags and clocks.
    Mode mode_ = Mode::Home;
    bool app_active_ = true;
    bool manual_pause_ = false;
    bool test_mode_ = false;
    bool started_ = false;
    std::string language_setting_ = "auto";
    double clock_ = 0.0;       // unpaused, active play in any mode: drives every bobbing motion
    double save_clock_ = 0.0;  // home time since the last autosave
    std::mt19937_64 rng_;

    // Home play, kept under every other screen.
    CameraView view_;
    PetLife life_;
    CareState care_;
    KeyReach reach_;
    ParentsCorner parents_;

    // The screen that exists only while its mode is current.
    std::variant<std::monostate, HideAndSeek, Bubbles, Pairs, Celebration> screen_;
};
