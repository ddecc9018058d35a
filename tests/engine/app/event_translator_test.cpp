// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/event_translator.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

using namespace engine;

// A window of 640 × 400 points on a 2x screen: window points are half canvas pixels.
const ViewGeometry VIEW{{640, 400}, {1280, 800}};

// Coordinates are window points, which VIEW doubles into canvas pixels. The state field is not set
// here, so press and release differ only by type. The default which of 0 is an ordinary mouse;
// SDL_TOUCH_MOUSEID marks an event SDL made from a touch.
SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Position and movement are both in window points. The state argument is a mask of held buttons
// (SDL_BUTTON_LMASK and the like), not a button number as in mouse_button.
SDL_Event motion(int x, int y, int dx, int dy, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.state = state;
    e.motion.which = which;
    return e;
}

// Positive y is a turn up, negative down, and SDL_MOUSEWHEEL_FLIPPED reverses that. No pointer
// position is filled in, so the translator has to supply one from what it saw earlier.
SDL_Event wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

// Unlike the mouse helpers, positions and movements here are fractions of the window, from 0 to 1.
// The id is SDL's own and can be any number; the tests expect it to be mapped to a small index.
// The default device is simply one that is not SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0,
                 SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    return e;
}

// The scancode matters only to the back key cases, so other callers leave it unknown. A repeat
// other than zero means the key is being held down.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0,
              SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

// Here which is the kind of window event, one of the SDL_WINDOWEVENT_ constants, not a device id
// as in the mouse helpers.
SDL_Event window_event(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

// For events whose type alone says everything, such as quitting or going to the background.
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(EventTranslator, MouseButtonsAndMotionInCanvasPixels) {
    EventTranslator translator;
    struct Case {
        SDL_Event event;
        int button;
        bool pressed;
    };
    const Case buttons[] = {
        {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 200), MOUSE_LEFT, true},
        {mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 320, 200), MOUSE_LEFT, false},
        {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 320, 200), MOUSE_RIGHT, true},
        {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 320, 200), MOUSE_MIDDLE, true},
    };
    // One translator takes all four events in turn. The point (320, 200) is the middle of the
    // window, so it must come out as the middle of the canvas, (640, 400).
    for (const Case& c : buttons) {
        const auto out = translator.translate(c.event, VIEW);
        ASSERT_EQ(out.input.size(), 1u);
        EXPECT_FALSE(out.app);
        EXPECT_EQ(out.input[0].type, InputType::MouseButton);
        EXPECT_EQ(out.input[0].button, c.button);
        EXPECT_EQ(out.input[0].pressed, c.pressed);
        EXPECT_EQ(out.input[0].position, glm::vec2(640, 400));
        EXPECT_FALSE(out.input[0].from_touch);
    }

    // Position and movement scale by the same factor of 2: (100, 50) becomes (200, 100) and (6,
    // -3) becomes (12, -6). Two buttons are held so that a mask keeping just one of them would
    // fail.
    const auto moved =
        translator.translate(motion(100, 50, 6, -3, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK), VIEW);
    ASSERT_EQ(moved.input.size(), 1u);
    EXPECT_EQ(moved.input[0].type, InputType::MouseMotion);
    EXPECT_EQ(moved.input[0].position, glm::vec2(200, 100));
    EXPECT_EQ(moved.input[0].relative, glm::vec2(12, -6));
    EXPECT_EQ(moved.input[0].button_mask, MASK_LEFT | MASK_RIGHT);

    // Extra buttons, and the mouse events SDL makes from touches, never reach the game.
    EXPECT_TRUE(
        translator.translate(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1), VIEW).input.empty());
    // The finger event itself already yields a left button press, so letting SDL's copy through as
    // well would press twice for one touch.
    EXPECT_TRUE(
        translator
            .translate(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID), VIEW)
            .input.empty());
    EXPECT_TRUE(
        translator.translate(motion(1, 1, 1, 1, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID), VIEW).input.empty());
}

TEST(EventTranslator, WheelNotchesArePressAndReleaseWhereThePointerIs) {
    EventTranslator translator;
    // Only the remembered position matters here, so the result is dropped. Without this motion the
    // notches below would have no reason to be at (200, 100).
    translator.translate(motion(100, 50, 0, 0, 0), VIEW);
    struct Case {
        SDL_Event event;
        int button;
        size_t notches;
    };
    // The flipped case turns the same y of 1 into a notch down. A y of 0 must give no events at
    // all, so its button value is never compared.
    const Case cases[] = {
        {wheel(1), MOUSE_WHEEL_UP, 1},
        {wheel(-2), MOUSE_WHEEL_DOWN, 2},
        {wheel(1, SDL_MOUSEWHEEL_FLIPPED), MOUSE_WHEEL_DOWN, 1},
        {wheel(0), 0, 0},
    };
    for (const Case& c : cases) {
        const auto out = translator.translate(c.event, VIEW);
        // Each notch is two events: a y of -2 gives press, release, press, release. Even indices
        // are therefore presses and odd ones releases.
        ASSERT_EQ(out.input.size(), 2 * c.notches);
        for (size_t i = 0; i < out.input.size(); ++i) {
            EXPECT_EQ(out.input[i].type, InputType::MouseButton);
            EXPECT_EQ(out.input[i].button, c.button);
            EXPECT_EQ(out.input[i].pressed, i % 2 == 0);
            EXPECT_EQ(out.input[i].position, glm::vec2(200, 100));
        }
    }
}

// One event expected from a translation, in order. Only touch presses and mouse buttons have
// pressed compared, and only touches have finger compared; elsewhere the values are placeholders.
struct Expected {
    InputType type;
    bool pressed;
    int finger;  // touches; for mouse events the button or -1
};

// Checks the whole list of events, which must all share one position. A failed ASSERT leaves only
// this helper, not the test that called it, so a caller that goes on to index the list needs its
// own size check.
void expect_events(const TranslatedEvent& out, const std::vector<Expected>& expected, glm::vec2 position) {
    ASSERT_EQ(out.input.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const InputEvent& e = out.input[i];
        EXPECT_EQ(e.type, expected[i].type);
        EXPECT_EQ(e.position, position);
        if (e.type == InputType::TouchPress) {
            EXPECT_EQ(e.pressed, expected[i].pressed);
        }
        if (e.type == InputType::TouchPress || e.type == InputType::TouchDrag) {
            EXPECT_EQ(e.finger, expected[i].finger);
            // The flag marks mouse events derived from a touch, so the touch events themselves
            // must not carry it.
            EXPECT_FALSE(e.from_touch);
        } else {
            EXPECT_TRUE(e.from_touch);
            if (e.type == InputType::MouseButton) {
                EXPECT_EQ(e.button, MOUSE_LEFT);
                EXPECT_EQ(e.pressed, expected[i].pressed);
            } else {
                // A pointer motion made from a drag has to report the left button as held, since
                // the finger's landing pressed it.
                EXPECT_EQ(e.button_mask, MASK_LEFT);
            }
        }
    }
}

// The steps share one translator and build on each other: which fingers are down decides the index
// of the next one and whether it also acts as the mouse. Reordering them changes the expected
// results.
TEST(EventTranslator, TheFirstFingerIsAlsoTheLeftButtonAndOnlyOnce) {
    EventTranslator translator;
    using T = InputType;
    // First finger down at a quarter across: a touch, then the left button.
    expect_events(translator.translate(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), VIEW),
                  {{T::TouchPress, true, 0}, {T::MouseButton, true, -1}}, {320, 400});
    // A second finger is a touch only.
    expect_events(translator.translate(finger(SDL_FINGERDOWN, 5, 0.75f, 0.5f), VIEW),
                  {{T::TouchPress, true, 1}}, {960, 400});
    // Finger 1 drags without any mouse event, even though it is moving while finger 0 rests. Its
    // height of 0.25 of the window is 200 of the canvas's 800 pixels.
    expect_events(translator.translate(finger(SDL_FINGERMOTION, 5, 0.75f, 0.25f, 0, -0.25f), VIEW),
                  {{T::TouchDrag, false, 1}}, {960, 200});
    // The first finger's drag also moves the pointer with the left button held.
    const auto drag = translator.translate(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f, 0.25f, 0), VIEW);
    expect_events(drag, {{T::TouchDrag, false, 0}, {T::MouseMotion, false, -1}}, {640, 400});
    // Repeated here because the helper's own size check cannot stop this test before the indexing
    // below.
    ASSERT_EQ(drag.input.size(), 2u);
    // A movement of 0.25 of the window is 0.25 × 1280 = 320 canvas pixels, the same for the touch
    // and for the pointer that follows it.
    EXPECT_EQ(drag.input[0].relative, glm::vec2(320, 0));
    EXPECT_EQ(drag.input[1].relative, glm::vec2(320, 0));
    expect_events(translator.translate(finger(SDL_FINGERUP, 77, 0.5f, 0.5f), VIEW),
                  {{T::TouchPress, false, 0}, {T::MouseButton, false, -1}}, {640, 400});
    // With finger 1 still down, the next finger takes the free index 0 and is the pointer again.
    expect_events(translator.translate(finger(SDL_FINGERDOWN, 9, 0.5f, 0.0f), VIEW),
                  {{T::TouchPress, true, 0}, {T::MouseButton, true, -1}}, {640, 0});
    // SDL fingers 5 and 9 are still down; 77 has been lifted.
    EXPECT_EQ(translator.fingers().size(), 2u);

    // Losing the focus forgets the fingers, whose lifts may never come: the next touch is the
    // first finger again, and its late lift is dropped.
    translator.translate(window_event(SDL_WINDOWEVENT_FOCUS_LOST), VIEW);
    EXPECT_TRUE(translator.fingers().empty());
    expect_events(translator.translate(finger(SDL_FINGERDOWN, 10, 0.5f, 0.5f), VIEW),
                  {{T::TouchPress, true, 0}, {T::MouseButton, true, -1}}, {640, 400});
    // Finger 9 had index 0 before the focus was lost, and finger 10 has it now. Passing on the
    // late lift would release a touch and a button that finger 10 still holds.
    EXPECT_TRUE(translator.translate(finger(SDL_FINGERUP, 9, 0.5f, 0.5f), VIEW).input.empty());

    // Unknown fingers and SDL's mouse-made touches are dropped.
    EXPECT_TRUE(translator.translate(finger(SDL_FINGERUP, 1234, 0.5f, 0.5f), VIEW).input.empty());
    EXPECT_TRUE(translator.translate(finger(SDL_FINGERMOTION, 1234, 0.5f, 0.5f), VIEW).input.empty());
    // The mouse delivers its own events, so a touch made from it would count the same click twice.
    EXPECT_TRUE(translator.translate(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, 0, 0, SDL_MOUSE_TOUCHID), VIEW)
                    .input.empty());
}

TEST(EventTranslator, MultiGestureBecomesMagnify) {
    EventTranslator translator;
    struct Case {
        float distance_change;
        float factor;
    };
    // The small changes fit a factor of 1 + 2.5 × change: 0.1 gives 1.25 and -0.1 gives 0.75. The
    // same formula would give 8.5 and -6.5 for changes of 3 and -3, so these cases pin the limits
    // of 2 and 0.5.
    for (const Case c : {Case{0.1f, 1.25f}, Case{-0.1f, 0.75f}, Case{3.0f, 2.0f}, Case{-3.0f, 0.5f}}) {
        SDL_Event e{};
        e.type = SDL_MULTIGESTURE;
        e.mgesture.dDist = c.distance_change;
        e.mgesture.x = 0.5f;
        e.mgesture.y = 0.5f;
        const auto out = translator.translate(e, VIEW);
        ASSERT_EQ(out.input.size(), 1u);
        EXPECT_EQ(out.input[0].type, InputType::Magnify);
        EXPECT_NEAR(out.input[0].factor, c.factor, 1e-5);
        EXPECT_EQ(out.input[0].position, glm::vec2(640, 400));
    }
}

TEST(EventTranslator, KeysTheGameKnows) {
    EventTranslator translator;
    struct Case {
        SDL_Event event;
        Key key;  // Unknown: nothing delivered
        bool pressed, shift, repeat;
    };
    // Several SDL keys may share one game key: both Enter keys, both minus keys, and the keypad
    // plus with the equals key. Either Shift key sets the flag, and held keys are still delivered,
    // marked as repeats.
    const Case cases[] = {
        {key(SDL_KEYDOWN, SDLK_ESCAPE), Key::Escape, true, false, false},
        {key(SDL_KEYUP, SDLK_ESCAPE), Key::Escape, false, false, false},
        {key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT), Key::Tab, true, true, false},
        {key(SDL_KEYDOWN, SDLK_TAB), Key::Tab, true, false, false},
        {key(SDL_KEYDOWN, SDLK_RETURN), Key::Enter, true, false, false},
        {key(SDL_KEYDOWN, SDLK_KP_ENTER, 0, 1), Key::Enter, true, false, true},
        {key(SDL_KEYDOWN, SDLK_SPACE), Key::Space, true, false, false},
        {key(SDL_KEYDOWN, SDLK_LEFT), Key::Left, true, false, false},
        {key(SDL_KEYDOWN, SDLK_RIGHT), Key::Right, true, false, false},
        {key(SDL_KEYDOWN, SDLK_UP), Key::Up, true, false, false},
        {key(SDL_KEYDOWN, SDLK_DOWN), Key::Down, true, false, false},
        {key(SDL_KEYDOWN, SDLK_KP_PLUS), Key::Plus, true, false, false},
        {key(SDL_KEYDOWN, SDLK_EQUALS, KMOD_RSHIFT), Key::Plus, true, true, false},
        {key(SDL_KEYDOWN, SDLK_MINUS), Key::Minus, true, false, false},
        {key(SDL_KEYDOWN, SDLK_KP_MINUS), Key::Minus, true, false, false},
        {key(SDL_KEYDOWN, SDLK_p), Key::P, true, false, false},
        {key(SDL_KEYDOWN, SDLK_BACKSPACE, 0, 1), Key::Backspace, true, false, true},
        {key(SDL_KEYDOWN, SDLK_DELETE), Key::Delete, true, false, false},
        {key(SDL_KEYDOWN, SDLK_HOME), Key::Home, true, false, false},
        {key(SDL_KEYUP, SDLK_END), Key::End, false, false, false},
        {key(SDL_KEYDOWN, SDLK_a), Key::Unknown, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.event.key.keysym.sym));
        const auto out = translator.translate(c.event, VIEW);
        EXPECT_FALSE(out.app);
        // For a key the game does not know, the other expected values mean nothing, and there is
        // no event to compare them with.
        if (c.key == Key::Unknown) {
            EXPECT_TRUE(out.input.empty());
            continue;
        }
        ASSERT_EQ(out.input.size(), 1u);
        EXPECT_EQ(out.input[0].type, InputType::Key);
        EXPECT_EQ(out.input[0].key, c.key);
        EXPECT_EQ(out.input[0].pressed, c.pressed);
        EXPECT_EQ(out.input[0].shift, c.shift);
        EXPECT_EQ(out.input[0].repeat, c.repeat);
    }
}

TEST(EventTranslator, TypedTextArrivesAsItsUtf8) {
    EventTranslator translator;
    // The samples take 1, 2, 2, 4 and 6 bytes in UTF-8, so text cut to one byte or one character
    // would fail. The two characters of the last one must arrive in a single event.
    for (const char* typed : {"a", "ç", "ë", "🐱", "日本"}) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::snprintf(event.text.text, sizeof event.text.text, "%s", typed);
        const auto out = translator.translate(event, VIEW);
        ASSERT_EQ(out.input.size(), 1u) << typed;
        EXPECT_EQ(out.input[0].type, InputType::Text);
        EXPECT_EQ(out.input[0].text, typed);
    }
    // Text input without any text must not reach the game as an empty event.
    SDL_Event empty{};
    empty.type = SDL_TEXTINPUT;
    EXPECT_TRUE(translator.translate(empty, VIEW).input.empty());
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;  // an input method still composing: nothing typed yet
    std::snprintf(editing.edit.text, sizeof editing.edit.text, "%s", "ni");
    EXPECT_TRUE(translator.translate(editing, VIEW).input.empty());
}

TEST(EventTranslator, LifecycleNotifications) {
    EventTranslator translator;
    // An empty app means the event must produce no notification.
    struct Case {
        const char* name;
        SDL_Event event;
        std::optional<AppEvent> app;
    };
    // In order: the translator remembers whether the window is minimised.
    const Case cases[] = {
        {"quit", plain(SDL_QUIT), AppEvent::CloseRequest},
        {"close button", window_event(SDL_WINDOWEVENT_CLOSE), AppEvent::CloseRequest},
        {"focus lost", window_event(SDL_WINDOWEVENT_FOCUS_LOST), AppEvent::FocusOut},
        {"focus gained", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), AppEvent::FocusIn},
        {"restored from maximised", window_event(SDL_WINDOWEVENT_RESTORED), std::nullopt},
        {"minimised", window_event(SDL_WINDOWEVENT_MINIMIZED), AppEvent::Paused},
        {"minimised again", window_event(SDL_WINDOWEVENT_MINIMIZED), std::nullopt},
        {"restored", window_event(SDL_WINDOWEVENT_RESTORED), AppEvent::Resumed},
        {"hidden", window_event(SDL_WINDOWEVENT_HIDDEN), AppEvent::Paused},
        {"shown", window_event(SDL_WINDOWEVENT_SHOWN), AppEvent::Resumed},
        {"to the background", plain(SDL_APP_WILLENTERBACKGROUND), AppEvent::Paused},
        {"to the foreground", plain(SDL_APP_DIDENTERFOREGROUND), AppEvent::Resumed},
        {"back", key(SDL_KEYDOWN, SDLK_AC_BACK, 0, 0, SDL_SCANCODE_AC_BACK), AppEvent::GoBack},
        {"back held", key(SDL_KEYDOWN, SDLK_AC_BACK, 0, 1, SDL_SCANCODE_AC_BACK), std::nullopt},
        {"back released", key(SDL_KEYUP, SDLK_AC_BACK, 0, 0, SDL_SCANCODE_AC_BACK), std::nullopt},
    };
    // A single translator runs through the list, so each result depends on the rows before it. The
    // first restore gives nothing because no minimise came before it; the later one follows a
    // minimise and resumes. Two minimises in a row pause only once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = translator.translate(c.event, VIEW);
        EXPECT_EQ(out.app, c.app);
        // Holds for the back key too: it becomes GoBack on its first press and is never also
        // delivered as a key, whether pressed, repeated or released.
        EXPECT_TRUE(out.input.empty());
    }
}

}  // namespace
