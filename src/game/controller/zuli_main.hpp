// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game: the root of the running scene. It owns the pet's record, the lit world (house, kitten,
// walk marker, care props), the interface (the HUD and the one overlay of the current screen) and
// the sound, and turns frames, input and lifecycle notifications into play.
//
// The current screen is one value of the screen classes (game/screens): each owns its state and
// overlay and asks for what goes beyond it; the controller applies those requests at one place
// (requests.cpp), checked against the screen current then. Home play's parts (camera and pointer,
// the pet's walk and life, care, the HUD) last the whole run under every screen.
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
#include "game/controller/camera_input.hpp"
#include "game/controller/hud.hpp"
#include "game/controller/parents.hpp"
#include "game/controller/reach.hpp"
#include "game/home/home_play.hpp"
#include "game/home/home_services.hpp"
#include "game/pet/pet_state.hpp"
#include "game/screens/card_flow.hpp"
#include "game/screens/screen.hpp"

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
    // Each is a request (requests.cpp), applied at once and refused where the current screen does
    // not take it; a request a screen makes while its own code runs waits until that code returns.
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
    void begin_play();  // the welcome's "Vamos brincar"
    // The naming card: from the grown-ups' page for the kitten playing now, from the welcome for a
    // new brother or sister.
    void show_naming(bool new_kitten = false);
    // What the naming card asks once its name is good (for the card open now).
    void name_kitten(const std::string& name, const std::string& gender, const std::string& coat);
    void play_kitten(size_t slot);  // from the welcome: that kitten's own save, and home
    void remove_kitten();           // from the grown-ups' page: the kitten playing now, its files kept aside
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
    Mode mode() const { return mode_of(screen_); }
    ScreenTraits screen_traits() const { return traits_of(screen_); }
    bool started() const { return started_; }
    bool app_active() const { return app_active_; }
    bool paused() const { return std::holds_alternative<PauseScreen>(screen_); }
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
    const PetLife& life() const { return home_.life(); }
    const CareState& care_state() const { return home_.care_state(); }
    const HideAndSeek* hide_and_seek() const { return std::get_if<HideAndSeek>(&screen_); }
    const Bubbles* bubbles() const { return std::get_if<Bubbles>(&screen_); }
    const Pairs* pairs() const { return std::get_if<Pairs>(&screen_); }
    const Celebration* celebration() const { return std::get_if<Celebration>(&screen_); }
    const NamingScreen* naming() const { return std::get_if<NamingScreen>(&screen_); }
    const WelcomeScreen* welcome() const { return std::get_if<WelcomeScreen>(&screen_); }
    // The family's kittens (only the one playing while there is no data folder or during a
    // self-check, unless the capture run gave it one), and whether this start found no kitten yet.
    Family family() const;
    bool first_start() const { return first_start_; }
    // The world's things the keys and a pad reach now, and the grown-ups' choices.
    const ZuliFocusTargets& focus_targets() const { return *reach_.targets; }
    const ParentsCorner& parents_corner() const { return parents_; }

  private:
    // The capture run poses what no player can in one step (the flowers at a chosen time, the paw
    // hint at once), so each capture shows the same picture on every run.
    friend engine::Task self_check::take_screenshots(ZuliMain& game, self_check::Output output);

    class Services;  // what the screens see of the game (services.cpp)
    std::unique_ptr<HomeServices> make_services();

    // core.cpp
    void start_up();
    void build_world();
    // The new screen, without the last one's overlay and state.
    template <typename S>
    S& enter();
    double random_real(double low, double high);
    int64_t random_int(int64_t low, int64_t high);    // both included
    void start_self_check(const std::string& which);  // self_check.cpp
    // requests.cpp: the one place a request changes the game.
    void submit(Request request);
    void apply_requests();
    void apply(const Request& request);
    // Runs a screen's own code; what it asks meanwhile is applied once it has returned.
    template <typename F>
    void in_screen(F&& run);
    void open_pause();
    void do_start_game(Mode game);
    void do_finish_game(Mode game);
    void do_leave_game();
    void do_equip(const std::string& kind, int64_t index);
    void do_choose_language(const std::string& setting);
    // kittens.cpp
    void open_naming(bool new_kitten);
    void do_name_kitten(const ask::NameKitten& named);
    void do_play_kitten(size_t slot);
    void do_remove_kitten();
    void wear_record();  // the body, the rugs and the HUD as the record now playing has them
    // language.cpp
    void speak_chosen_language();
    // The HUD made again in the words of now (its texts carry the kitten's name and the language),
    // showing the room it showed.
    void remake_hud();
    void remake_hud(int64_t titled);  // showing room `titled`, -1 for the whole house
    int64_t titled_room() const;
    // hud.cpp
    void build_hud();
    // shape.cpp: the HUD and the open card follow the window's shape
    void follow_shape();
    void lay_out_cards();
    void turn_hud();
    float view_lift() const;  // canvas pixels the view's middle stands above the window's
    void refresh_hud();
    void set_status(const std::string& text);
    void say(const HandWords& words);
    void show_status(const std::string& text);
    void style_room_buttons(int64_t selected);
    // need_bubble.cpp
    void update_need_bubble(double dt);
    // On a tall window, the band the bubble stands in, this far from the HUD's pieces above and below.
    static constexpr float NEED_BUBBLE_GAP = 4.0f;
    engine::Rect need_bubble_band() const;
    glm::vec2 pet_screen_point() const;  // where the kitten's bursts rise from
    void apply_less_motion(bool less);  // for this run only
    // photos.cpp
    void do_take_photo();
    void keep_photo(const engine::Picture& picture);
    ZuliPhotoAlbum& photo_album();
    void play_note(double frequency);
    // camera_input.cpp
    void update_camera(double dt, bool instant = false);
    void do_change_room(int64_t index);
    void do_show_entire_house();
    void do_focus_on_pet();
    void handle_world_tap(glm::vec2 pos);
    // The golden flowers not found yet, each with the screen point it stands at.
    std::vector<std::pair<int64_t, glm::vec2>> unfound_flowers_on_screen() const;
    glm::vec2 pet_tap_point() const;  // the point a tap on Nuvi aims at
    // overlays.cpp
    engine::Control* make_modal(bool dim = true);
    void clear_modal();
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
    void do_toggle_sound();

    engine::Platform* platform_ = nullptr;
    std::unique_ptr<HomeServices> services_;  // what the screens and home play see of the game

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
    // The window's shape the interface is laid out for, and the cards laid out for it.
    glm::vec3 shape_{0.0f};
    engine::Control* flowed_ = nullptr;
    size_t flowed_children_ = 0;
    engine::Control* flowed_break_ = nullptr;
    CardFlow card_flow_;
    CardFlow break_flow_;
    engine::Control* effects_ = nullptr;     // the bursts of joy, above everything else
    engine::Control* pet_anchor_ = nullptr;  // in it, where the kitten stands on screen: its bursts follow it
    // The family's photos: made when first needed; a photo asked of the platform is on its way.
    std::unique_ptr<ZuliPhotoAlbum> photos_;
    bool photo_pending_ = false;

    // Flags and clocks.
    bool app_active_ = true;
    bool test_mode_ = false;
    bool started_ = false;
    std::string language_setting_ = "auto";
    // The family: the first kitten's save file (empty: no family, one kitten), the slot playing now,
    // and whether this start found no kitten yet (the welcome then leads to the naming card).
    std::filesystem::path family_file_;
    size_t slot_ = 0;
    bool first_start_ = false;
    double clock_ = 0.0;  // unpaused, active play in any mode: drives every bobbing motion
    std::mt19937_64 rng_;

    // Home play, kept under every other screen.
    CameraView view_;
    HomePlay home_{*services_};
    KeyReach reach_;
    ParentsCorner parents_;

    // The current screen, what it sees of the game, and the requests waiting to be applied.
    std::vector<Request> requests_;
    int screen_depth_ = 0;  // screens' own code running now
    bool applying_ = false;
    Screen screen_;
};

template <typename S>
inline S& ZuliMain::enter() {
    // The last screen's overlay and state go with it (a piece it was shaking stands still again).
    clear_modal();
    return screen_.emplace<S>(services_.get());
}

template <typename F>
inline void ZuliMain::in_screen(F&& run) {
    ++screen_depth_;
    run();
    --screen_depth_;
    apply_requests();
}
