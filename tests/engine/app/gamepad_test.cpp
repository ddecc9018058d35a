// SPDX-License-Identifier: GPL-3.0-or-later
// Gamepads as SDL's game-controller layer reports them, through a virtual pad SDL attaches in the test
// (no device, no display): plugged in and out, each button, stick and trigger turned into the game's keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/gamepad_input.hpp"

using engine::GamepadInput;
using engine::InputEvent;
using engine::InputType;
using engine::Key;

namespace {

// Checks how a pad's buttons, sticks and triggers become key and pan events, first through the
// plain button mapping and then through a virtual SDL joystick. The fixture sets a value on the
// joystick, lets SDL turn it into queued events, and has GamepadInput translate these into the
// InputEvents the tests compare. Each fixture test starts with read(), which takes in the pad's
// arrival and opens it before other input is set. GamepadInput remembers what is held between
// reads, so the order of steps within a test matters.
TEST(PadButtons, EachStandsForAKeyTheGameKnows) {
    struct Case {
        SDL_GameControllerButton button;
        // nullopt means the button stands for no key, as with X and the guide button.
        std::optional<Key> key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
        {SDL_CONTROLLER_BUTTON_A, Key::Enter},
        {SDL_CONTROLLER_BUTTON_B, Key::Escape},
        {SDL_CONTROLLER_BUTTON_START, Key::Pause},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::PageUp},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::PageDown},
        {SDL_CONTROLLER_BUTTON_Y, Key::Follow},
        {SDL_CONTROLLER_BUTTON_X, std::nullopt},
        {SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::key_for_pad_button(c.button), c.key) << c.button;
}

// SDL with its game-controller layer and one virtual pad, the pad's events read as the game reads them.
class VirtualPad : public ::testing::Test {
  protected:
    GamepadInput pads;
    // The test's own handle, used to set values on the pad. It is null when set-up failed early or
    // a test has already closed it, and TearDown then skips it.
    SDL_Joystick* joystick = nullptr;
    int device = -1;

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Asking for the full controller range of axes and buttons lets button() and axis() pass
        // SDL_GameController values straight on as joystick indices.
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr);
    }
    void TearDown() override {
        // The pads are closed before SDL_Quit, while the subsystem that owns their handles is
        // still running. googletest runs TearDown even when an assertion in SetUp fails.
        pads.close_all();
        if (joystick) SDL_JoystickClose(joystick);
        SDL_Quit();
    }
    // Everything the pads made of the events waiting now.
    std::vector<InputEvent> read() {
        // Values set on a virtual joystick take effect only at the next update, so without this
        // call the new state might not yet be in the queue.
        SDL_JoystickUpdate();
        std::vector<InputEvent> out;
        SDL_Event event;
        while (SDL_PollEvent(&event)) pads.translate(event, out);
        return out;
    }
    std::vector<InputEvent> button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        return read();
    }
    std::vector<InputEvent> axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, a, value);
        return read();
    }
    static void expect_key(const std::vector<InputEvent>& events, Key key, bool pressed) {
        // Exactly one event is required, and the assertion also guards the indexing below. It
        // leaves only this helper, so the calling test goes on after a failure.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, InputType::Key);
        EXPECT_EQ(events[0].key, key);
        EXPECT_EQ(events[0].pressed, pressed);
        EXPECT_TRUE(events[0].from_pad);
    }
};

TEST_F(VirtualPad, PluggedInItsButtonsPressAndReleaseTheirKeys) {
    read();
    EXPECT_EQ(pads.open_count(), 1u);
    expect_key(button(SDL_CONTROLLER_BUTTON_A, true), Key::Enter, true);
    expect_key(button(SDL_CONTROLLER_BUTTON_A, false), Key::Enter, false);
    expect_key(button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true), Key::PageDown, true);
    EXPECT_TRUE(button(SDL_CONTROLLER_BUTTON_X, true).empty());  // not the game's
}

TEST_F(VirtualPad, SticksAndTriggersPressOncePerPushAndThePanIsHeld) {
    read();
    // These steps share one held state: 30000 presses, 32000 and 12000 change nothing, 2000
    // releases. The release level lies below the press level, so a stick that sags a little does
    // not let go and press again.
    expect_key(axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), Key::Right, true);
    EXPECT_TRUE(axis(SDL_CONTROLLER_AXIS_LEFTX, 32000).empty());  // still held: no second press
    EXPECT_TRUE(axis(SDL_CONTROLLER_AXIS_LEFTX, 12000).empty());  // between the thresholds
    expect_key(axis(SDL_CONTROLLER_AXIS_LEFTX, 2000), Key::Right, false);
    // SDL's vertical axis grows downwards, so a negative value means up.
    expect_key(axis(SDL_CONTROLLER_AXIS_LEFTY, -30000), Key::Up, true);
    // Flicked across: up lets go before down presses.
    const std::vector<InputEvent> across = axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    // One jump from -30000 to 30000 leaves one direction and enters the other, so a single axis
    // change gives two events.
    ASSERT_EQ(across.size(), 2u);
    EXPECT_EQ(across[0].key, Key::Up);
    EXPECT_FALSE(across[0].pressed);
    EXPECT_EQ(across[1].key, Key::Down);
    EXPECT_TRUE(across[1].pressed);
    // A virtual pad's trigger travels the whole axis, from -32768 at rest to 32767 pulled.
    expect_key(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), Key::Plus, true);
    expect_key(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768), Key::Plus, false);
    // A trigger counts as pressed before the end of its travel: 25000 is enough here.
    expect_key(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 25000), Key::Minus, true);

    EXPECT_TRUE(axis(SDL_CONTROLLER_AXIS_RIGHTX, 3000).empty());  // its resting wobble
    const std::vector<InputEvent> pan = axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    ASSERT_EQ(pan.size(), 1u);
    EXPECT_EQ(pan[0].type, InputType::PanStick);
    // Unlike the left stick, this one reports how far it is pushed: full travel, 32767, comes out
    // as about 1. The vertical part is exactly 0 because that axis has not moved.
    EXPECT_NEAR(pan[0].relative.x, 1.0f, 1e-4f);
    EXPECT_EQ(pan[0].relative.y, 0.0f);
}

TEST_F(VirtualPad, PulledOutItLetsGoOfWhatItHeldAndAnotherCanComeIn) {
    read();
    // The returned events are dropped on purpose. These two lines only leave a key held and the
    // pan stick deflected, so that unplugging has something to undo.
    axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, -32767);
    SDL_JoystickClose(joystick);
    // Cleared at once, so that TearDown does not close the handle a second time if the detach
    // below fails the test.
    joystick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    const std::vector<InputEvent> gone = read();
    EXPECT_EQ(pads.open_count(), 0u);
    // One event for each thing held: the key's release, then a pan of zero. Without them the game
    // would go on moving left and panning with no pad left to stop it.
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_EQ(gone[0].key, Key::Left);
    EXPECT_FALSE(gone[0].pressed);
    EXPECT_EQ(gone[1].type, InputType::PanStick);
    EXPECT_EQ(gone[1].relative, glm::vec2(0.0f));

    // The new pad needs its own device index and handle, and the read() that follows takes in its
    // arrival as at the start of the test.
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    joystick = SDL_JoystickOpen(device);
    read();
    EXPECT_EQ(pads.open_count(), 1u);
    expect_key(button(SDL_CONTROLLER_BUTTON_B, true), Key::Escape, true);
}

}  // namespace
