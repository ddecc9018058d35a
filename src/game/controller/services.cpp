// SPDX-License-Identifier: GPL-3.0-or-later
// What the screens see of the game: a narrow face over the controller's parts.
#include <algorithm>

#include "engine/app/platform.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/photos/photo_album.hpp"
#include "game/screens/game_banner.hpp"
#include "game/text/game_language.hpp"

// Answers the screens by forwarding to the ZuliMain it was built on, whose private parts it can
// reach as a nested class. It holds nothing but that reference, so what it reads is the
// controller's state at the moment of the call. The reference does not own the controller:
// ZuliMain has to outlive the object that make_services hands out. Pointers such as the interface,
// the kitten and the camera are dereferenced untested, so they must be set before a screen asks
// for them.
class ZuliMain::Services final : public HomeServices {
  public:
    explicit Services(ZuliMain& game) : game_(game) {}

    void ask(Request request) override { game_.submit(std::move(request)); }

    engine::UiRoot& ui() override { return *game_.ui_; }
    engine::Control& make_overlay(bool dim) override { return *game_.make_modal(dim); }
    engine::Control& effects() override { return *game_.effects_; }
    engine::Control& pet_anchor() override { return *game_.pet_anchor_; }
    void focus_first(engine::Button* button) override { game_.focus_first(button); }
    void set_status(const std::string& text) override { game_.set_status(text); }
    void say(const HandWords& words) override { game_.say(words); }
    glm::vec2 stars_point() const override { return game_.hud_.stars_point; }
    engine::Rect play_area() const override {
        // Landscape gets a default-made rectangle; only portrait yields a band measured from the
        // live HUD.
        if (!game_.hud_.portrait) return {};
        const engine::Rect visible = game_.ui_->visible_canvas();
        const engine::Rect chip = game_.hud_.room_title->global_rect();
        // A title ending at y = 70 puts the banner at 76, where lay_out_cards starts it, and this
        // band 6 below the banner's height.
        const float top = chip.position.y + chip.size.y + 6.0f + BANNER_HEIGHT + 6.0f;
        const float bottom = game_.hud_.care_buttons[0]->global_position().y - 12.0f;
        // When the rows of buttons come up past the banner, the height stops at zero: top 700 and
        // bottom 650 give 0, not -50.
        return {{visible.position.x, top}, {visible.size.x, std::max(0.0f, bottom - top)}};
    }
    // The room must be the index of an existing button; a negative one would turn into a huge
    // size_t.
    glm::vec2 room_button_point(int64_t room) const override {
        return game_.hud_.room_buttons[static_cast<size_t>(room)]->global_position();
    }
    bool less_motion() const override { return game_.less_motion(); }
    bool world_point_seen(glm::vec2 p) const override {
        return game_.ui_->visible_canvas().contains(p) &&
               !game_.ui_->drawn_over(game_.reach_.targets->layer(), p);
    }

    ZuliPetState& state() override { return game_.state_; }
    ZuliAnimatedKitten& pet() override { return *game_.pet_; }
    const ZuliConnectedHouse& house() const override { return *game_.house_; }
    const engine::OrthographicCamera& camera() const override { return *game_.camera_; }
    void glide_to(glm::vec3 focus, double zoom) override { game_.view_.look_at(focus, zoom); }
    void hop() override { game_.home_.hop(); }

    engine::Node3D& world() override { return game_; }
    engine::MeshInstance& walk_marker() override { return *game_.walk_marker_; }
    void save() override { game_.save(); }
    void refresh_hud() override { game_.refresh_hud(); }
    glm::vec2 pet_screen_point() const override { return game_.pet_screen_point(); }

    void play_note(double frequency) override { game_.play_note(frequency); }
    double clock() const override { return game_.clock_; }
    double random_real(double low, double high) override { return game_.random_real(low, high); }
    int64_t random_int(int64_t low, int64_t high) override { return game_.random_int(low, high); }
    // Handed out by reference, so a screen's draws advance the controller's own generator; a copy
    // would repeat its numbers.
    std::mt19937_64& random_source() override { return game_.rng_; }
    const std::vector<engine::Picture>& photo_thumbnails() override {
        return game_.photo_album().thumbnails();
    }
    // A snapshot filled by position, so the order here has to match ParentsChoices; sound comes
    // from the pet's state, not from the parents' settings.
    ParentsChoices parents_choices() const override {
        return {game_.parents_.play.volume,
                game_.parents_.less_motion,
                game_.parents_.play.reminder_minutes,
                game_.state_.sound,
                game_.language_setting_,
                zuli_text::installed_languages(game_.platform_->resource_dir())};
    }

    Family family() const override { return game_.family(); }

  private:
    ZuliMain& game_;
};

std::unique_ptr<HomeServices> ZuliMain::make_services() {
    return std::make_unique<Services>(*this);
}
