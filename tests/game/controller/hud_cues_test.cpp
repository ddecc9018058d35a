// SPDX-License-Identifier: GPL-3.0-or-later
// What the HUD tells at a glance: a need running low, tooltips only where there is no caption, the
// status line's pill; and "less motion" kept for the next start.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/motion_settings.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/progress_bar.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/interface/need_cue.hpp"
#include "game/interface/ui.hpp"
#include "overlay_find.hpp"

TEST(HudCues, ALowNeedIsWarmAndMarkedTheOthersAsUsual) {
    GameFixture f;
    f.write_save(R"({"version":2,"food":12,"energy":80,"joy":29,"cleanliness":31})");
    f.start_home();
    f.frames(2);  // a need that is 31 stays above 30 for minutes
    const Hud& hud = f.game.hud();
    const bool low[] = {true, false, true, false};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hud.need_marks[i]->visible(), low[i]);
        const engine::Color fill = hud.need_bars[i]->fill().fill;
        EXPECT_EQ(fill.r - fill.b > 0.2f, low[i] || i == 0) << "warm";  // the food bar is peach anyway
        if (!low[i]) {
            EXPECT_EQ(fill.to_hex(), hud.need_colors[i]);
        }
    }
}

TEST(HudCues, OnlyButtonsWithoutACaptionHaveATooltip) {
    GameFixture f;
    f.start_home();
    int hinted = 0;
    for (engine::Button* b : overlay_find::all<engine::Button>(f.game.hud().root)) {
        const bool captioned = !ZuliUI::caption_of(*b).empty();
        SCOPED_TRACE(captioned ? ZuliUI::caption_of(*b) : b->tooltip());
        if (captioned) {
            EXPECT_EQ(b->tooltip(), "");
        }
        hinted += !captioned && !b->tooltip().empty();
    }
    EXPECT_EQ(hinted, 7) << "sound, pause, photo and the four view buttons";
}

TEST(HudCues, TheStatusLineHasAPillWhileItSaysSomething) {
    GameFixture f;
    f.start_home();
    const Hud& hud = f.game.hud();
    ASSERT_FALSE(hud.status_label->text().empty());
    EXPECT_TRUE(hud.status_pill->visible());
    const engine::Rect pill = hud.status_pill->global_rect();
    const engine::Rect line = hud.status_label->global_rect();
    EXPECT_NEAR(pill.position.x + pill.size.x / 2, line.position.x + line.size.x / 2, 1.0f);
    EXPECT_GT(pill.size.x, 200.0f);
    f.game.start_game(Mode::Bubbles);
    f.game.finish_game(Mode::Bubbles);
    EXPECT_EQ(hud.status_label->text(), "") << "the game's words go when it ends";
    EXPECT_FALSE(hud.status_pill->visible());
}

namespace {

// The bursts of joy lie in the interface's last layer (with the kitten's anchor, which draws nothing).
size_t bursts(ZuliMain& game) {
    engine::Control& root = game.interface()->root();
    return overlay_find::all<engine::Control>(root.child(root.child_count() - 1)).size() - 2;
}

}  // namespace

TEST(HudCues, LessMotionIsKeptForTheNextStartAndLeavesTheBurstsOut) {
    TempDir shared;
    {
        GameFixture f;
        f.start_home();
        EXPECT_FALSE(f.game.less_motion());
        f.game.care("heart");
        EXPECT_GT(bursts(f.game), 0u) << "a burst of hearts";
        f.game.set_less_motion(true);
        const auto settings = f.dir.path / zuli_setup::DATA_FOLDER / "settings.json";
        EXPECT_TRUE(engine::read_less_motion(settings));
        std::filesystem::create_directories(shared.path / zuli_setup::DATA_FOLDER);
        std::filesystem::copy_file(settings, shared.path / zuli_setup::DATA_FOLDER / "settings.json");
    }
    GameFixture again;
    again.attach(std::make_unique<engine::HeadlessPlatform>(std::vector<std::string>{}, glm::ivec2(1280, 800),
                                                            shared.path));
    again.start_home();
    EXPECT_TRUE(again.game.less_motion());
    again.game.care("heart");
    EXPECT_EQ(bursts(again.game), 0u) << "no burst";
    EXPECT_FALSE(again.game.interface()->moving());
}

TEST(HudCues, TheConfettiFallsBehindTheCelebrationCard) {
    GameFixture f;
    f.start_home();
    f.game.start_game(Mode::Pairs);
    f.game.finish_game(Mode::Pairs);
    ASSERT_NE(f.game.celebration(), nullptr);
    const auto& layer = f.game.modal()->children();
    const auto index_of = [&](const engine::Control* c) {
        for (size_t i = 0; i < layer.size(); ++i)
            if (layer[i].get() == c) return i;
        return layer.size();
    };
    size_t card = layer.size();
    for (size_t i = 0; i < layer.size() && card == layer.size(); ++i)
        if (dynamic_cast<const engine::Panel*>(layer[i].get())) card = i;
    ASSERT_LT(card, layer.size());
    for (const ConfettiPiece& piece : f.game.celebration()->confetti()) EXPECT_LT(index_of(piece.node), card);
}
