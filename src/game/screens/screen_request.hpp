// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen, a HUD button, a key or a tap asks of the game. A screen never switches screens or
// changes another one itself: it asks, and the controller applies each request at one place, after
// the screen's own code has returned, refusing what does not fit the screen that is current then.
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <variant>

#include "game/screens/mode.hpp"

namespace engine {
class Button;
}

namespace ask {

// Screens.
struct Back {};  // to home play, from any screen
struct Resume {};
struct TogglePause {};
struct OpenWelcome {};
struct BeginPlay {};  // the welcome's "Vamos brincar": the naming card at the first start, else home
struct OpenNaming {
    bool new_kitten = false;  // a brother or sister, else the kitten playing now
};
struct OpenGames {};
struct OpenHelp {};
struct OpenParents {
    bool language_focused = false;
};
struct OpenAlbum {};
struct OpenWardrobe {};
struct StartGame {
    Mode game = Mode::Hide;
};
struct FinishGame {
    Mode game = Mode::Hide;
};
// A running game's moves.
struct FoundPet {};
struct PopBubble {
    engine::Button* bubble = nullptr;
};
struct FlipCard {
    int64_t index = 0;
};
// Home play.
struct Care {
    std::string id;
};
struct WalkTo {
    glm::vec3 destination{0.0f};
};
struct FindFlower {
    int64_t index = 0;
};
struct ChangeRoom {
    int64_t index = 0;
};
struct WholeHouse {};
struct FollowPet {};
struct LookAt {
    glm::vec3 focus{0.0f};
    double zoom = 0.0;
};
struct Zoom {
    double amount = 0.0;
};
struct TakePhoto {};
// Choices kept for the family.
struct Equip {
    std::string kind;
    int64_t index = 0;
};
struct ToggleSound {};
// The family's kittens: a name, gender and coat kept (for a new kitten, one made with them), a
// kitten chosen on the welcome, the kitten playing now removed (its files kept aside).
struct NameKitten {
    std::string name;
    std::string gender;
    std::string coat;
    bool new_kitten = false;
};
struct PlayKitten {
    size_t slot = 0;
};
struct RemoveKitten {};
struct ChooseLanguage {
    std::string setting;
};
struct SetVolume {
    int percent = 0;
};
struct SetLessMotion {
    bool less = false;
};
struct SetReminder {
    int minutes = 0;
};

}  // namespace ask

using Request =
    std::variant<ask::Back, ask::Resume, ask::TogglePause, ask::OpenWelcome, ask::OpenGames, ask::OpenHelp,
                 ask::OpenParents, ask::OpenAlbum, ask::OpenWardrobe, ask::StartGame, ask::FinishGame,
                 ask::FoundPet, ask::PopBubble, ask::FlipCard, ask::Care, ask::WalkTo, ask::FindFlower,
                 ask::ChangeRoom, ask::WholeHouse, ask::FollowPet, ask::LookAt, ask::Zoom, ask::TakePhoto,
                 ask::Equip, ask::ToggleSound, ask::ChooseLanguage, ask::SetVolume, ask::SetLessMotion,
                 ask::SetReminder, ask::BeginPlay, ask::OpenNaming, ask::NameKitten, ask::PlayKitten,
                 ask::RemoveKitten>;
