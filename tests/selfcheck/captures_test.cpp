// SPDX-License-Identifier: GPL-3.0-or-later
// The capture run: the eighteen captures in order (four more in a portrait window), each of its own
// screen as drawn; an unwritten capture seen to fail; a platform that draws nothing writes nothing.
#include <gtest/gtest.h>

#include <map>

#include "check_fixture.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/image_box.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/kitten/animated_kitten.hpp"

namespace {

// What a capture showed, read as its frame was drawn.
struct Shown {
    // The defaults are also what a lookup of an unknown name in CaptureRun::shown gives: Home, a
    // camera size of 0 and no clip.
    Mode mode = Mode::Home;
    float camera_size = 0.0f;
    bool follows_pet = false;
    bool crown = false;
    bool hint = false;
    // Stays -1 when no round of hide and seek exists at the capture.
    int64_t hide_index = -1;
    std::string clip;
    bool hovered = false;
    size_t portraits = 0;  // the kittens the welcome shows
    glm::ivec2 drawable{0};
};

// Constructing one plays the whole run to its end; the tests then only read what was recorded.
struct CaptureRun {
    // The `true` is required: drawing() casts to FakeDrawingPlatform without a check.
    CheckFixture f{{"--screenshots"}, true};
    // Names in the order taken, repeats included, while `shown` keeps only the last state for a
    // name.
    std::vector<std::string> names;
    std::map<std::string, Shown> shown;
    std::string out, err;

    explicit CaptureRun(std::set<std::string> unwritable = {}, glm::ivec2 window = {1280, 800}) {
        // The failing names, the window size and the callback are all set before the platform
        // starts, so they hold from the first frame.
        f.drawing().unwritable = std::move(unwritable);
        f.drawing().set_drawable_size(window);
        // Called from write_capture before it decides on success, so captures that fail are
        // recorded too. The lambda keeps `this`, so a CaptureRun must not be copied or moved while
        // the platform can still call it. Values are copied out because the game moves on to the
        // next screen.
        f.drawing().on_capture = [this](const std::string& name) {
            ZuliMain& g = f.game;
            names.push_back(name);
            Shown s;
            s.mode = g.mode();
            s.camera_size = g.camera().size;
            s.follows_pet = g.view().follow_pet;
            // The first mesh stands for the whole crown; the test for an empty list guards
            // front().
            s.crown = !g.pet().crown_meshes.empty() && g.pet().crown_meshes.front()->visible;
            if (const HideAndSeek* round = g.hide_and_seek()) {
                s.hint = round->hint_icon() && round->hint_icon()->visible();
                s.hide_index = round->hide_index();
            }
            s.clip = g.pet().current_clip;
            s.hovered = g.interface()->hovered() != nullptr;
            if (const WelcomeScreen* welcome = g.welcome()) s.portraits = welcome->portraits().size();
            // Read at each capture, as the run changes the size for the tall screens.
            s.drawable = f.platform->drawable_size();
            shown[name] = s;
        };
        // The desktop's pointer rests at the middle of the window, where the wardrobe has a button.
        f.platform->start();
        // Without a resting pointer the tests that nothing is hovered would prove little.
        f.platform->push_event(engine::InputEvent::motion({640.0f, 400.0f}, {0.0f, 0.0f}));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // The ASSERT inside run_to_end returns only from that function, so the captured output is
        // still collected below when the run does not end in time.
        f.run_to_end(200);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
    }
};

TEST(Captures, EveryScreenInOrderEachAsPosed) {
    CaptureRun run;
    EXPECT_EQ(run.f.platform->status(), 0) << run.err;
    // The whole output is compared, so any extra line printed by the run fails the test.
    EXPECT_EQ(run.out, run.f.where_line() + std::string(self_check::CAPTURES_PASS) + "\n");
    EXPECT_EQ(run.names, self_check::CAPTURE_NAMES);
    // This must stop the test when it fails: operator[] below would quietly add a default Shown
    // for a missing name, and the later failures would mislead.
    ASSERT_EQ(run.shown.size(), 18u);

    EXPECT_FLOAT_EQ(run.shown["casa_inteira"].camera_size, 26.0f);
    EXPECT_TRUE(run.shown["nuvi_blender"].follows_pet);
    EXPECT_FLOAT_EQ(run.shown["nuvi_blender"].camera_size, 12.0f);
    for (int room = 0; room < 4; ++room) {
        const Shown& s = run.shown["v2_comodo_" + std::to_string(room)];
        EXPECT_FLOAT_EQ(s.camera_size, 13.5f) << room;
        EXPECT_FALSE(s.follows_pet) << room;
    }
    // Each pose is both the end of the capture's name and the name of the clip expected to be
    // playing.
    for (const char* pose : {"sleep", "groom", "stretch"}) {
        const Shown& s = run.shown[std::string("animacao_") + pose];
        EXPECT_EQ(s.mode, Mode::Home);
        EXPECT_EQ(s.clip, pose);
        EXPECT_FLOAT_EQ(s.camera_size, 12.0f);
    }
    // The naming card and the family's welcome, on the window's screen and on a tall one.
    for (const char* tall : {"", "_alto"}) {
        const Shown& naming = run.shown[std::string("nome") + tall];
        const Shown& family = run.shown[std::string("familia") + tall];
        EXPECT_EQ(naming.mode, Mode::Naming) << tall;
        EXPECT_EQ(family.mode, Mode::Welcome) << tall;
        EXPECT_EQ(family.portraits, 3u) << tall;
        // `*tall` is the first character: the terminating zero for the empty string, which selects
        // 1280 × 800, and an underscore for "_alto".
        const glm::ivec2 size = *tall ? glm::ivec2(820, 1180) : glm::ivec2(1280, 800);
        EXPECT_EQ(naming.drawable, size) << tall;
        EXPECT_EQ(family.drawable, size) << tall;
    }
    EXPECT_TRUE(std::filesystem::is_directory(run.f.verification()));
}

TEST(Captures, ScreensOfTheGamesAlbumAndWardrobe) {
    CaptureRun run;
    EXPECT_EQ(run.shown["album"].mode, Mode::Album);
    EXPECT_EQ(run.shown["personalizar"].mode, Mode::Wardrobe);
    EXPECT_FALSE(run.shown["personalizar"].crown);
    // The wardrobe picture above shows no crown, so the two together prove that the crown is put
    // on for this capture and not left on throughout.
    EXPECT_TRUE(run.shown["nuvi_coroa"].crown);
    EXPECT_EQ(run.shown["nuvi_coroa"].mode, Mode::Home);
    EXPECT_EQ(run.shown["v2_esconde_esconde"].mode, Mode::Hide);
    EXPECT_TRUE(run.shown["v2_esconde_esconde"].hint);
    for (const auto& [name, shown] : run.shown)
        EXPECT_FALSE(shown.hovered) << name << ": no hover, no tooltip";
    EXPECT_FLOAT_EQ(run.shown["v2_esconde_esconde"].camera_size, 26.0f);
    // The same draw every run, so the kept references show the same hiding spot.
    CaptureRun again;
    // Two runs are compared with each other, so the test need not name a spot. The hint seen above
    // is read in the same branch as the index, so the first run's index comes from a real round
    // and is not the default -1.
    EXPECT_EQ(again.shown["v2_esconde_esconde"].hide_index, run.shown["v2_esconde_esconde"].hide_index);
}

// The portrait captures are added after the standard ones, which keep their names and order in a
// 390 × 844 window.
TEST(Captures, APortraitWindowAddsTheOtherGamesAMealAndTheGrownUpsCorner) {
    CaptureRun run({}, {390, 844});
    EXPECT_EQ(run.f.platform->status(), 0) << run.err;
    std::vector<std::string> names = self_check::CAPTURE_NAMES;
    names.insert(names.end(), self_check::PORTRAIT_CAPTURE_NAMES.begin(),
                 self_check::PORTRAIT_CAPTURE_NAMES.end());
    EXPECT_EQ(run.names, names);
    EXPECT_EQ(run.shown["bolhas"].mode, Mode::Bubbles);
    EXPECT_EQ(run.shown["pares"].mode, Mode::Pairs);
    EXPECT_EQ(run.shown["cuidado"].mode, Mode::Home);
    EXPECT_EQ(run.shown["cuidado"].clip, "eat");
    EXPECT_EQ(run.shown["adultos"].mode, Mode::Help);
    for (const auto& [name, shown] : run.shown) EXPECT_FALSE(shown.hovered) << name;
}

// Standard output ends after the folder's line, with no line of success, and the failed names go
// to standard error joined by commas.
TEST(Captures, AnUnwrittenCaptureFailsWithItsName) {
    CaptureRun run({"album", "nuvi_coroa"});
    EXPECT_EQ(run.f.platform->status(), 1);
    EXPECT_EQ(run.out, run.f.where_line());
    EXPECT_EQ(run.err, std::string(self_check::CAPTURES_FAIL) + "album, nuvi_coroa\n");
    EXPECT_EQ(run.names, self_check::CAPTURE_NAMES) << "the run goes on after a failed capture";
}

// CaptureRun cannot serve here, as its platform always claims to draw. Drawing nothing is not a
// failure: the status is 0 and a separate line says so.
TEST(Captures, APlatformThatDrawsNothingPosesEveryScreenAndWritesNoFile) {
    CheckFixture f({"--screenshots"});
    testing::internal::CaptureStdout();
    f.run_to_end(200);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(f.platform->status(), 0);
    EXPECT_EQ(out, f.where_line() + std::string(self_check::CAPTURES_UNDRAWN) + "\n");
    // is_empty throws for a path that does not exist, so the folder is asserted first.
    ASSERT_TRUE(std::filesystem::is_directory(f.verification()));
    EXPECT_TRUE(std::filesystem::is_empty(f.verification()));
}

}  // namespace
