// SPDX-License-Identifier: GPL-3.0-or-later
// The bursts of joy: they appear at once, leave nothing behind, never take a press, and are not
// made at all under "less motion".
#include "game/interface/effects.hpp"

#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/image_box.hpp"

namespace {

class Effects : public ::testing::Test {
  protected:
    void run(double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            ui.update(1.0 / 60.0);
            ui.release_queued();
        }
    }
    engine::UiRoot ui{ZULI_SOURCE_DIR};
    engine::Control& layer = *ui.root().add<engine::Control>();
};

}  // namespace

TEST_F(Effects, EveryBurstIsGoneByItsEndTimeAndNeverTakesAPress) {
    auto* under = ui.root().add<engine::Button>();  // a button beneath the layer
    under->set_rect({560, 360}, {160, 80});
    ui.root().move_child(under, 0);
    EXPECT_EQ(ZuliEffects::burst(ui, layer, "heart", {640, 400}, 5), 5);
    EXPECT_EQ(ZuliEffects::crumbs(ui, layer, {640, 400}), 6);
    EXPECT_EQ(ZuliEffects::snooze(ui, layer, {640, 400}), 3);
    EXPECT_TRUE(ZuliEffects::flash(ui, layer));
    EXPECT_EQ(layer.child_count(), 15u);
    EXPECT_TRUE(ui.moving());
    EXPECT_EQ(ui.hit_test({640, 400}), under);
    run(ZuliEffects::SECONDS - 0.05);
    EXPECT_GT(layer.child_count(), 0u);  // still on their way
    run(0.06);
    EXPECT_EQ(layer.child_count(), 0u);
    EXPECT_FALSE(ui.moving());
    EXPECT_EQ(ui.pending_release_count(), 0u);
}

TEST_F(Effects, AFlightEndsWhereItIsGoingAndThenSaysSo) {
    auto* star = layer.add<engine::ImageBox>("star");
    star->set_rect({0, 0}, {60, 60});
    int arrived = 0;
    ZuliEffects::fly(ui, *star, {640, 400}, {900, 60}, 0.5f, [&] { ++arrived; });
    ui.update(0.0);
    const engine::Rect start = star->global_rect();
    EXPECT_EQ(start.position + start.size * 0.5f, glm::vec2(640, 400));
    ui.update(ZuliEffects::SECONDS - 1e-3);
    EXPECT_EQ(arrived, 0);
    // At its last frame it stands right by the counter.
    const glm::vec2 nearly = start.position + start.size * 0.5f + star->motion().offset;
    EXPECT_LT(glm::distance(nearly, glm::vec2(900, 60)), 2.0f);
    ui.update(1e-3);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(layer.child_count(), 0u);
}

TEST_F(Effects, LessMotionMakesNoneOfThem) {
    ui.set_less_motion(true);
    EXPECT_EQ(ZuliEffects::burst(ui, layer, "spark", {640, 400}, 5), 0);
    EXPECT_EQ(ZuliEffects::crumbs(ui, layer, {640, 400}), 0);
    EXPECT_EQ(ZuliEffects::snooze(ui, layer, {640, 400}), 0);
    EXPECT_FALSE(ZuliEffects::flash(ui, layer));
    EXPECT_EQ(layer.child_count(), 0u);
    auto* star = layer.add<engine::ImageBox>("star");
    bool arrived = false;
    ZuliEffects::fly(ui, *star, {640, 400}, {900, 60}, 0.5f, [&] { arrived = true; });
    EXPECT_TRUE(arrived);  // at once: whatever it pays is paid all the same
    EXPECT_EQ(layer.child_count(), 0u);
    EXPECT_FALSE(ui.moving());
}
