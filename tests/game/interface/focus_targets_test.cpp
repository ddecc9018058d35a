// SPDX-License-Identifier: GPL-3.0-or-later
// The world's things as keyboard targets: kept over their things, first in the keyboard's order,
// and handing the focus on when one goes.
#include "game/interface/focus_targets.hpp"

#include <gtest/gtest.h>

#include "engine/ui/ui_root.hpp"
#include "game/interface/ui.hpp"

using engine::InputEvent;
using engine::Key;
using Target = ZuliFocusTargets::Target;

namespace {

struct FocusTargetsTest : ::testing::Test {
    engine::UiRoot ui{ZULI_SOURCE_DIR};
    engine::Button* hud = nullptr;
    std::string done;

    void SetUp() override {
        ui.set_canvas(engine::CanvasMapping{{1280, 800}});
        hud = ZuliUI::button(ui.root(), "pause", "", {20, 20}, {52, 52}, [this] { done += "p"; });
    }
    Target target(const char* id, glm::vec2 at) {
        return {id, at, 30.0f, [this, id] { done += id; }};
    }
    void press(Key key) { ui.route_input(InputEvent::key_press(key)); }
};

TEST_F(FocusTargetsTest, KeptOverTheirThingsAndFirstInTheKeyboardsOrder) {
    ZuliFocusTargets targets(ui.root());
    targets.show({target("kitten", {600, 400}), target("flower", {900, 300})});
    ASSERT_EQ(targets.count(), 2u);
    const std::vector<engine::Button*> chain = ui.focus_chain();
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0], targets.button("kitten"));
    EXPECT_EQ(chain[1], targets.button("flower"));
    EXPECT_EQ(chain[2], hud);

    press(Key::Tab);
    press(Key::Tab);
    engine::Button* flower = targets.button("flower");
    EXPECT_EQ(ui.focused_button(), flower);
    // The camera moved: the same button, moved, still focused, and its action the new one.
    targets.show({{"kitten", {500, 400}, 30.0f, [this] { done += "k2"; }}, target("flower", {800, 350})});
    EXPECT_EQ(targets.button("flower"), flower);
    EXPECT_EQ(flower->global_rect().position, glm::vec2(770, 320));
    EXPECT_EQ(ui.focused_button(), flower);
    press(Key::Left);
    press(Key::Enter);
    EXPECT_EQ(done, "k2");
    // A tap where a target stands still reaches the world.
    EXPECT_EQ(ui.hit_test({500, 400}), nullptr);
}

TEST_F(FocusTargetsTest, AThingThatGoesHandsTheFocusToTheNearestThatStays) {
    ZuliFocusTargets targets(ui.root());
    targets.show({target("a", {300, 400}), target("b", {600, 400}), target("c", {1000, 400})});
    ui.set_focus(targets.button("b"), true);
    targets.show({target("a", {300, 400}), target("c", {1000, 400})});
    EXPECT_EQ(ui.focused_button(), targets.button("a"));
    EXPECT_TRUE(ui.focus_visible());
    targets.clear();
    EXPECT_EQ(ui.focused_button(), nullptr);  // none left in the world: no HUD button picked at random
    EXPECT_EQ(targets.count(), 0u);
    ui.release_queued();
    press(Key::Enter);
    EXPECT_EQ(done, "");
    // When the world has things again, the next arrow brings the focus back to the first of them.
    targets.show({target("a", {300, 400}), target("c", {1000, 400})});
    press(Key::Right);
    EXPECT_EQ(ui.focused_button(), targets.button("a"));
}

}  // namespace
