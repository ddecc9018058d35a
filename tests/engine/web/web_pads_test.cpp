// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's gamepad states become the same keys and stick as the desktop's pad events: each
// change once, with a little give so a stick resting near the middle presses nothing.
#include "engine/web/web_pads.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// The output starts empty, so it holds just what this sample changed. The pads object remembers
// what was held before, so the order of calls within a test matters.
std::vector<InputEvent> sample(WebPads& pads, std::vector<PadSample> states) {
    std::vector<InputEvent> out;
    pads.sample(states, out);
    return out;
}

// A pad at rest: sampling it after a held one gives the releases. The index tells one pad from
// another.
PadSample pad(long index = 0) {
    PadSample p;
    p.index = index;
    return p;
}

TEST(WebPads, ButtonsBecomeKeysOnceEachWay) {
    struct Case {
        int button;
        Key key;
    };
    const Case cases[] = {{0, Key::Enter},    {1, Key::Escape}, {3, Key::Follow}, {4, Key::PageUp},
                          {5, Key::PageDown}, {6, Key::Minus},  {7, Key::Plus},   {9, Key::Pause},
                          {12, Key::Up},      {13, Key::Down},  {14, Key::Left},  {15, Key::Right}};
    for (const Case& c : cases) {
        // A new object for each button, so nothing held in one case is released in the next.
        WebPads pads;
        PadSample held = pad();
        held.buttons[static_cast<size_t>(c.button)] = 1.0;
        std::vector<InputEvent> got = sample(pads, {held});
        ASSERT_EQ(got.size(), 1u) << c.button;
        EXPECT_EQ(got[0].key, c.key);
        EXPECT_TRUE(got[0].pressed && got[0].from_pad);
        EXPECT_TRUE(sample(pads, {held}).empty()) << "held is no news";
        // holding() stays true through a sample that gives no events: it speaks of the state, not
        // of the latest change.
        EXPECT_TRUE(pads.holding());
        got = sample(pads, {pad()});
        ASSERT_EQ(got.size(), 1u);
        EXPECT_FALSE(got[0].pressed);
    }
    WebPads pads;
    PadSample other = pad();
    other.buttons[2] = 1.0;  // X: not the game's
    other.buttons[8] = 1.0;
    EXPECT_TRUE(sample(pads, {other}).empty());
}

TEST(WebPads, ATriggerPressesPastHalfAndLetsGoUnderAThird) {
    WebPads pads;
    // The gap between the two limits keeps a trigger trembling around the middle from pressing
    // over and over. Here 0.5 presses, 0.4 and 0.31 change nothing, 0.29 lets go and 0.6 presses
    // again.
    const double travel[] = {0.2, 0.49, 0.5, 0.4, 0.31, 0.29, 0.6};
    const int expected_presses[] = {0, 0, 1, 0, 0, -1, 1};  // 1 press, −1 release
    for (size_t i = 0; i < std::size(travel); ++i) {
        PadSample p = pad();
        p.buttons[7] = travel[i];
        const std::vector<InputEvent> got = sample(pads, {p});
        if (expected_presses[i] == 0) {
            EXPECT_TRUE(got.empty()) << travel[i];
        } else {
            ASSERT_EQ(got.size(), 1u) << travel[i];
            EXPECT_EQ(got[0].key, Key::Plus);
            EXPECT_EQ(got[0].pressed, expected_presses[i] > 0);
        }
    }
}

TEST(WebPads, TheLeftStickIsTheArrowsAndAFlickLetsGoFirst) {
    WebPads pads;
    PadSample p = pad();
    p.axes[0] = -0.9;
    std::vector<InputEvent> got = sample(pads, {p});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key, Key::Left);
    p.axes[0] = 0.9;  // straight across
    got = sample(pads, {p});
    // One sample can turn a direction right round. The release comes before the press, so the game
    // never sees Left and Right held together.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].key, Key::Left);
    EXPECT_FALSE(got[0].pressed);
    EXPECT_EQ(got[1].key, Key::Right);
    EXPECT_TRUE(got[1].pressed);
    p.axes[0] = 0.0;
    p.axes[1] = 0.7;
    got = sample(pads, {p});
    // The same order holds across the axes: Right is let go first, then Down is pressed.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].key, Key::Down);
}

TEST(WebPads, TheRightStickPansBeyondItsRestingWobble) {
    WebPads pads;
    PadSample p = pad();
    p.axes[2] = 0.15;  // resting wobble
    EXPECT_TRUE(sample(pads, {p}).empty());
    p.axes[2] = 1.0;
    std::vector<InputEvent> got = sample(pads, {p});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, InputType::PanStick);
    EXPECT_FLOAT_EQ(got[0].relative.x, 1.0f);
    p.axes[2] = 0.6;
    got = sample(pads, {p});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].relative.x, 0.5f, 1e-5f);
}

TEST(WebPads, APadUnpluggedLetsGoOfAllItHeld) {
    WebPads pads;
    PadSample first = pad(0), second = pad(1);
    first.buttons[0] = 1.0;
    first.axes[1] = -1.0;
    first.axes[3] = 1.0;
    second.buttons[1] = 1.0;
    // Enter, Up from the left stick and a pan come from the first pad, Escape from the second:
    // four events.
    EXPECT_EQ(sample(pads, {first, second}).size(), 4u);
    // A pad counts as unplugged when its index is no longer in the list. The second pad is
    // unchanged and adds nothing.
    const std::vector<InputEvent> got = sample(pads, {second});
    ASSERT_EQ(got.size(), 3u);
    for (const InputEvent& e : got) {
        if (e.type == InputType::Key) {
            EXPECT_FALSE(e.pressed);
        }
    }
    EXPECT_EQ(got.back().type, InputType::PanStick);
    // The key releases alone wouldn't end the pan reported in the first sample, so a zero pan must
    // follow them.
    EXPECT_EQ(got.back().relative, glm::vec2(0.0f));
    EXPECT_TRUE(pads.holding()) << "the other pad still holds B";
}

}  // namespace
