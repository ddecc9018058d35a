// SPDX-License-Identifier: GPL-3.0-or-later
// The one place a request changes the game: each is checked against the screen current when it is
// applied, and one that does not fit it is refused and changes nothing. A screen's own code never
// runs while a request is applied over it: what it asks waits until it has returned.
#include <algorithm>

#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/home/care_actions.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/settings/play_settings.hpp"
#include "game/text/pet_name.hpp"
#include "game/world/connected_house.hpp"

namespace {

// Gathers the call operators of several lambdas into one object, so std::visit picks the lambda by
// the request's type. A request type without a lambda here does not compile.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for the compilers that do not deduce it from the aggregate yet (the browser build's).
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// The way in for every command below. The request is applied before this returns, unless a
// screen's code or another request is running; then it stays in the queue.
void ZuliMain::submit(Request request) {
    requests_.push_back(std::move(request));
    apply_requests();
}

void ZuliMain::apply_requests() {
    // A submit made while a request is being applied comes back here and returns at once; the loop
    // already running below picks up what it queued, so requests are applied one after another and
    // never nested.
    if (screen_depth_ > 0 || applying_) return;  // applied once the running code has returned
    applying_ = true;
    // Goes by index and reads the size anew each time, because a push_back during apply may move
    // the vector's storage. If the only request queues a second one, the size becomes 2 and the
    // loop goes round again.
    for (size_t next = 0; next < requests_.size(); ++next) {
        const Request request = requests_[next];  // applying may queue more
        apply(request);
    }
    // Emptied only after the last one: removing requests along the way would shift the ones the
    // index still has to reach.
    requests_.clear();
    applying_ = false;
}

// The traits and the home flag describe the screen as it was before this request. They are read
// once for each request, so one queued behind a change of screen is judged against the new screen.
void ZuliMain::apply(const Request& request) {
    const ScreenTraits now = traits_of(screen_);
    const bool home = std::holds_alternative<HomeScreen>(screen_);
    // The pointer only carries the screen's type into the lambda; it is null and never read. The
    // new screen's open runs inside in_screen, so what it asks for waits until it has returned.
    const auto open = [this]<typename S>(S*) {
        S& screen = enter<S>();
        in_screen([&] { screen.open(); });
    };
    std::visit(Overloaded{
                   [&](const ask::Back&) { do_leave_game(); },
                   [&](const ask::Resume&) {
                       if (paused()) enter<HomeScreen>();
                   },
                   [&](const ask::TogglePause&) {
                       // Pauses only from home play and resumes only from the pause; on any other
                       // screen the request does nothing.
                       if (paused()) {
                           enter<HomeScreen>();
                       } else if (home) {
                           open_pause();
                       }
                   },
                   [&](const ask::OpenWelcome&) {
                       if (home) open(static_cast<WelcomeScreen*>(nullptr));
                   },
                   [&](const ask::OpenGames&) {
                       if (home) open(static_cast<MenuScreen*>(nullptr));
                   },
                   [&](const ask::OpenHelp&) {
                       if (home) open(static_cast<HelpScreen*>(nullptr));
                   },
                   [&](const ask::OpenParents& page) {
                       // A page of the help card: Escape and the close leave both.
                       if (auto* help = std::get_if<HelpScreen>(&screen_))
                           in_screen([&] { help->show_parents(page.language_focused); });
                   },
                   [&](const ask::OpenAlbum&) {
                       if (home) open(static_cast<AlbumScreen*>(nullptr));
                   },
                   [&](const ask::OpenWardrobe&) {
                       if (home) open(static_cast<WardrobeScreen*>(nullptr));
                   },
                   [&](const ask::StartGame& start) {
                       if (now.starts_games) do_start_game(start.game);
                   },
                   [&](const ask::FinishGame& finish) {
                       // The game named must be the one being played, so a finish that arrives
                       // after its game was left, or after another began, is dropped.
                       if (now.game && mode() == finish.game) do_finish_game(finish.game);
                   },
                   [&](const ask::FoundPet&) {
                       if (auto* round = std::get_if<HideAndSeek>(&screen_))
                           in_screen([&] { round->found(); });
                   },
                   [&](const ask::PopBubble& pop) {
                       // On another screen get_if gives null and the press is dropped. The same
                       // check guards the other requests meant for one screen.
                       if (auto* game = std::get_if<Bubbles>(&screen_))
                           in_screen([&] { game->pop(pop.bubble); });
                   },
                   [&](const ask::FlipCard& flip) {
                       if (auto* game = std::get_if<Pairs>(&screen_))
                           in_screen([&] { game->flip(flip.index); });
                   },
                   [&](const ask::Care& care) {
                       // An id that names no care action gives null and is refused, even in home
                       // play.
                       const CareAction* action = care_action(care.id);
                       if (now.home_play && action) home_.care(*action);
                   },
                   [&](const ask::WalkTo& walk) {
                       if (now.home_play) home_.walk_to(walk.destination);
                   },
                   [&](const ask::FindFlower& flower) {
                       if (now.home_play) home_.find_flower(flower.index);
                   },
                   [&](const ask::ChangeRoom& room) {
                       if (now.room_views) do_change_room(room.index);
                   },
                   [&](const ask::WholeHouse&) {
                       if (now.room_views) do_show_entire_house();
                   },
                   [&](const ask::FollowPet&) {
                       if (now.home_play) do_focus_on_pet();
                   },
                   [&](const ask::LookAt& look) {
                       if (!now.camera_input) return;
                       view_.look_at(look.focus, look.zoom);
                       view_.zoom_to(look.zoom);  // within the closest and the farthest view
                   },
                   [&](const ask::Zoom& zoom) {
                       if (now.camera_input) view_.zoom_by(zoom.amount);
                   },
                   [&](const ask::TakePhoto&) {
                       if (now.photos) do_take_photo();
                   },
                   [&](const ask::Equip& choice) {
                       // do_equip takes the wardrobe out of screen_ without asking, so this check
                       // has to come first.
                       if (std::holds_alternative<WardrobeScreen>(screen_))
                           do_equip(choice.kind, choice.index);
                   },
                   [&](const ask::ToggleSound&) { do_toggle_sound(); },
                   [&](const ask::ChooseLanguage& language) {
                       if (now.remade_in_language) do_choose_language(language.setting);
                   },
                   [&](const ask::SetVolume& volume) {
                       // The grown-ups' choices are not tied to a screen. keep_parents_choices
                       // applies them at once and then writes them, or only applies them when
                       // there is no settings file.
                       parents_.play.volume = zuli_settings::stepped_volume(volume.percent, 0);
                       keep_parents_choices();
                   },
                   [&](const ask::SetLessMotion& motion) {
                       parents_.less_motion = motion.less;
                       keep_parents_choices();
                   },
                   [&](const ask::BeginPlay&) {
                       if (!std::holds_alternative<WelcomeScreen>(screen_)) return;
                       // On the first start the naming card comes before play. do_leave_game
                       // clears the flag once that card is left, so later starts go straight home.
                       if (first_start_) {
                           open_naming(false);
                       } else {
                           do_leave_game();
                       }
                   },
                   [&](const ask::OpenNaming& naming) {
                       // The kitten playing now from the grown-ups' page; a new one from the welcome.
                       const bool corner = !naming.new_kitten && std::holds_alternative<HelpScreen>(screen_);
                       // The two ways in exclude each other: a new kitten is asked for from the
                       // welcome and needs a free place in the family, the present one is renamed
                       // from the help card. A new kitten asked for from the help card opens
                       // nothing.
                       const bool welcome = std::holds_alternative<WelcomeScreen>(screen_);
                       const bool newcomer = naming.new_kitten && welcome && family().room_for_more;
                       if (corner || newcomer) open_naming(naming.new_kitten);
                   },
                   [&](const ask::NameKitten& named) {
                       const auto* naming = std::get_if<NamingScreen>(&screen_);
                       // The card must have been opened for the same purpose as the request, so a
                       // rename can never make a new kitten, nor the other way round.
                       if (!naming || naming->for_new_kitten() != named.new_kitten) return;
                       // Checked again here: a blank name, a gender or a coat not offered changes nothing.
                       const zuli_text::TidyName name = zuli_text::tidy_pet_name(named.name);
                       const auto& genders = ZuliPetState::GENDERS;
                       const auto& coats = ZuliPetState::COATS;
                       const bool offered =
                           std::find(genders.begin(), genders.end(), named.gender) != genders.end() &&
                           std::find(coats.begin(), coats.end(), named.coat) != coats.end();
                       if (name.blank || !offered) return;
                       // The tidied name goes on from here, not the text as it was typed.
                       do_name_kitten({name.text, named.gender, named.coat, named.new_kitten});
                   },
                   [&](const ask::PlayKitten& play) {
                       if (std::holds_alternative<WelcomeScreen>(screen_)) do_play_kitten(play.slot);
                   },
                   [&](const ask::RemoveKitten&) {
                       if (std::holds_alternative<HelpScreen>(screen_)) do_remove_kitten();
                   },
                   [&](const ask::SetReminder& reminder) {
                       if (!zuli_settings::is_reminder_choice(reminder.minutes)) return;
                       parents_.play.reminder_minutes = reminder.minutes;
                       // The count starts again with the new choice; otherwise a limit shorter
                       // than the time already played would bring the card at the next update.
                       parents_.played = 0.0;
                       keep_parents_choices();
                   },
               },
               request);
}

// Saves on the way in, so what was reached is kept even if play is never resumed. The need bubble
// belongs to the HUD, not to the pause screen, and is hidden separately.
void ZuliMain::open_pause() {
    PauseScreen& pause = enter<PauseScreen>();
    save();
    in_screen([&] { pause.open(); });
    hud_.need_bubble->set_visible(false);
}

// Must be called with the wardrobe open: std::get throws on any other screen. The state is changed
// first, then the kitten and the house are dressed from it.
void ZuliMain::do_equip(const std::string& kind, int64_t index) {
    auto& wardrobe = std::get<WardrobeScreen>(screen_);
    if (!state_.equip(kind, index)) return;  // locked: nothing changes
    pet_->set_look(state_.scarf_color, state_.accessory);
    house_->set_theme(state_.theme);
    // Read before the wardrobe is entered again, since that puts a new screen in place of this one
    // and the old reference may not be used afterwards.
    const auto kept = wardrobe.focus_on(kind, index);
    // Made again with the new choice highlighted; a keyboard player's focus stays on the choice.
    WardrobeScreen& again = enter<WardrobeScreen>();
    // The focus is given back after open, when the new screen has been built; with nothing kept,
    // open alone decides it.
    in_screen([&] {
        again.open();
        if (kept) again.give_back(*kept);
    });
    play_note(760);
}

// --- The commands, each one request ----------------------------------------------------------

void ZuliMain::care(const std::string& id) {
    // Like the commands after it, this only asks. Called from a screen's own code it returns
    // before anything has changed, so a caller must not count on the new state right after it.
    submit(ask::Care{id});
}
void ZuliMain::walk_to(glm::vec3 destination) {
    submit(ask::WalkTo{destination});
}
void ZuliMain::find_flower(int64_t index) {
    submit(ask::FindFlower{index});
}
// The Page keys wrap the index before they call this: Page Up from room 0 asks for (0 + 3) % 4,
// room 3.
void ZuliMain::change_room(int64_t index) {
    submit(ask::ChangeRoom{index});
}
void ZuliMain::show_entire_house() {
    submit(ask::WholeHouse{});
}
void ZuliMain::look_at(glm::vec3 focus, double zoom) {
    submit(ask::LookAt{focus, zoom});
}
void ZuliMain::focus_on_pet() {
    submit(ask::FollowPet{});
}
// A negative amount comes closer: the Plus key passes minus the button's step.
void ZuliMain::zoom_by(double amount) {
    submit(ask::Zoom{amount});
}
void ZuliMain::toggle_sound() {
    submit(ask::ToggleSound{});
}
void ZuliMain::show_welcome() {
    submit(ask::OpenWelcome{});
}
void ZuliMain::show_games() {
    submit(ask::OpenGames{});
}
void ZuliMain::show_help() {
    submit(ask::OpenHelp{});
}
// Does nothing unless the help card is already open, because the grown-ups' page is shown inside
// it.
void ZuliMain::show_parents_corner(bool language_focused) {
    submit(ask::OpenParents{language_focused});
}
void ZuliMain::set_volume(int percent) {
    submit(ask::SetVolume{percent});
}
void ZuliMain::set_less_motion(bool less) {
    submit(ask::SetLessMotion{less});
}
void ZuliMain::set_play_reminder(int minutes) {
    submit(ask::SetReminder{minutes});
}
void ZuliMain::toggle_pause() {
    submit(ask::TogglePause{});
}
void ZuliMain::resume_game() {
    submit(ask::Resume{});
}
// The one command that leads home from every screen: no screen refuses it, and do_leave_game saves
// at the end.
void ZuliMain::leave_game() {
    submit(ask::Back{});
}
void ZuliMain::start_game(Mode game) {
    submit(ask::StartGame{game});
}
void ZuliMain::finish_game(Mode game) {
    submit(ask::FinishGame{game});
}
void ZuliMain::found_pet() {
    submit(ask::FoundPet{});
}
void ZuliMain::pop_bubble(engine::Button* btn) {
    submit(ask::PopBubble{btn});
}
// The index is not checked here; whether the card may be turned is decided when the request is
// applied.
void ZuliMain::flip_card(int64_t index) {
    submit(ask::FlipCard{index});
}
void ZuliMain::show_album() {
    submit(ask::OpenAlbum{});
}
void ZuliMain::show_wardrobe() {
    submit(ask::OpenWardrobe{});
}
void ZuliMain::equip_choice(const std::string& kind, int64_t index) {
    submit(ask::Equip{kind, index});
}
// A setting that is not among the offered languages is refused in do_choose_language, before
// anything is written.
void ZuliMain::choose_language(const std::string& setting) {
    submit(ask::ChooseLanguage{setting});
}
// Passes two checks: the screen must allow photos, and do_take_photo ignores it while an earlier
// photo is pending. The picture comes later, through keep_photo.
void ZuliMain::take_photo() {
    submit(ask::TakePhoto{});
}
