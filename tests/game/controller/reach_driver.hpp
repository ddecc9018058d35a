// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing without a mouse or a finger: a driver presses the game's keys, from the keyboard or from
// a virtual gamepad that SDL attaches for the test (no device, no display), whose presses are read
// through the game-controller layer and take the platform's input route like the window's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/app/gamepad_input.hpp"
#include "game/controller/game_fixture.hpp"

class KeyDriver {
  public:
    virtual ~KeyDriver() = default;
    // One press and release of `key` (or of the pad's button for it), then a frame.
    virtual void press(GameFixture& f, engine::Key key) = 0;
    virtual bool ready() const { return true; }
};

class Keyboard : public KeyDriver {
  public:
    void press(GameFixture& f, engine::Key key) override {
        f.platform->push_event(engine::InputEvent::key_press(key, true));
        f.platform->push_event(engine::InputEvent::key_press(key, false));
        f.frames(1);
    }
};

class VirtualPad : public KeyDriver {
  public:
    VirtualPad() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) return;
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
    }
    ~VirtualPad() override {
        pads_.close_all();
        if (joystick_) SDL_JoystickClose(joystick_);
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
    bool ready() const override { return joystick_ != nullptr; }

    void press(GameFixture& f, engine::Key key) override {
        if (key == engine::Key::Plus || key == engine::Key::Minus) {
            // The triggers zoom: a pull and a let-go (a virtual trigger rests at the axis' far end).
            const auto trigger =
                key == engine::Key::Plus ? SDL_CONTROLLER_AXIS_TRIGGERRIGHT : SDL_CONTROLLER_AXIS_TRIGGERLEFT;
            read(f);
            tilt(f, trigger, 32767);
            tilt(f, trigger, -32768);
            f.frames(1);
            return;
        }
        const SDL_GameControllerButton button = button_for(key);
        hold(f, button, true);
        hold(f, button, false);
        f.frames(1);
    }
    void hold(GameFixture& f, SDL_GameControllerButton button, bool down) {
        read(f);  // a pad just plugged in is opened before its first press
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
        read(f);
    }
    void tilt(GameFixture& f, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
        read(f);
    }
    // The pad's events so far, on the platform's input route.
    void read(GameFixture& f) {
        SDL_JoystickUpdate();
        std::vector<engine::InputEvent> events;
        SDL_Event event;
        while (SDL_PollEvent(&event)) pads_.translate(event, events);
        for (const engine::InputEvent& e : events) f.platform->push_event(e);
    }
    size_t open_count() const { return pads_.open_count(); }

  private:
    static SDL_GameControllerButton button_for(engine::Key key) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            const auto button = static_cast<SDL_GameControllerButton>(b);
            if (engine::key_for_pad_button(button) == key) return button;
        }
        ADD_FAILURE() << "no pad button for key " << static_cast<int>(key);
        return SDL_CONTROLLER_BUTTON_INVALID;
    }

    engine::GamepadInput pads_;
    SDL_Joystick* joystick_ = nullptr;
    int device_ = -1;
};

enum class Device { Keyboard, Pad };

inline const char* device_name(const testing::TestParamInfo<Device>& info) {
    return info.param == Device::Pad ? "Pad" : "Keyboard";
}

// The game and a driver for the device the test runs with.
struct ReachFixture : testing::TestWithParam<Device>, GameFixture {
    std::unique_ptr<KeyDriver> driver;

    ReachFixture() {
        if (GetParam() == Device::Pad) {
            driver = std::make_unique<VirtualPad>();
        } else {
            driver = std::make_unique<Keyboard>();
        }
    }
    VirtualPad* pad() const { return dynamic_cast<VirtualPad*>(driver.get()); }
    // Run after every press with its key, when a test watches each step.
    std::function<void(engine::Key)> after_press;
    void press(engine::Key key) {
        driver->press(*this, key);
        if (after_press) after_press(key);
    }
    engine::Button* focused() const { return game.interface()->focused_button(); }

    // Arrows towards `target` as a player looks for it: from each button the way that points most
    // nearly at it, and when that was tried from there already, the next best. True once it has the
    // focus.
    bool reach(const engine::Control* target, int tries = 60) {
        const std::pair<engine::Key, glm::vec2> ways[] = {{engine::Key::Right, {1, 0}},
                                                          {engine::Key::Left, {-1, 0}},
                                                          {engine::Key::Down, {0, 1}},
                                                          {engine::Key::Up, {0, -1}}};
        std::set<std::pair<const engine::Button*, int>> tried;
        for (int i = 0; i < tries && focused() != target; ++i) {
            if (!focused() || !game.interface()->focus_visible()) {
                press(engine::Key::Down);  // the first press only shows where the focus is
                continue;
            }
            const glm::vec2 d = centre(*target) - centre(*focused());
            int best = -1;
            float best_fit = -2.0f;
            for (int w = 0; w < 4; ++w) {
                const float fit = glm::dot(glm::normalize(d), ways[w].second);
                if (!tried.count({focused(), w}) && fit > best_fit) best = w, best_fit = fit;
            }
            if (best < 0) return false;
            tried.insert({focused(), best});
            press(ways[best].first);
        }
        return focused() == target;
    }
    // Reaches `target` and presses it.
    void choose(const engine::Control* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(reach(target)) << "the arrows never reached it";
        press(engine::Key::Enter);
    }
};
