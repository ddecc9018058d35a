// SPDX-License-Identifier: GPL-3.0-or-later
// A thumbnail from memory: fitted into its box, its colours premultiplied once.
#include "engine/ui/picture_box.hpp"

#include <gtest/gtest.h>

#include "engine/ui/ui_root.hpp"

TEST(PictureBox, FitsItsPictureIntoTheBoxKeepingTheShape) {
    engine::UiRoot ui{ZULI_SOURCE_DIR};
    auto* box = ui.root().add<engine::PictureBox>();
    box->set_rect({100, 100}, {200, 200});
    engine::CanvasList list;
    const engine::CanvasMapping canvas{glm::ivec2(1280, 800)};
    ui.build(list, canvas);
    EXPECT_EQ(list.quad_count(), 0u);  // no picture yet

    // 4 x 2, half transparent red.
    std::vector<unsigned char> rgba(4 * 2 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 200, rgba[i + 3] = 128;
    box->set_picture(4, 2, rgba);
    ASSERT_TRUE(box->has_picture());
    ui.build(list, canvas);
    ASSERT_EQ(list.quad_count(), 1u);
    ASSERT_EQ(list.batches().size(), 1u);
    const engine::CanvasImage& image = *list.batches()[0].image;
    EXPECT_EQ(image.pixels[0], 100);  // 200 × 128 / 255
    EXPECT_EQ(image.pixels[3], 128);
    // 200 wide, 100 high, centred in the box.
    EXPECT_EQ(list.vertices()[0].position, glm::vec2(100, 150));
    EXPECT_EQ(list.vertices()[2].position, glm::vec2(300, 250));

    box->set_picture(4, 2, std::vector<unsigned char>(5));  // too few bytes: nothing
    EXPECT_FALSE(box->has_picture());
    EXPECT_EQ(ui.hit_test({150, 150}), nullptr);  // ignores the pointer
}
