// SPDX-License-Identifier: GPL-3.0-or-later
// Photos from the game: the key P and the camera button, where the file lands, that none is written
// over, what a folder that cannot be written shows, and the album's row of the last ones.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/picture_box.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/photos/photo_album.hpp"
#include "game/screens/hud_layout.hpp"
#include "overlay_find.hpp"

namespace {

namespace fs = std::filesystem;

// What the headless "camera" sees: a plain picture of the window's size.
engine::Picture view(unsigned char red) {
    engine::Picture p{1280, 800, std::vector<unsigned char>(1280u * 800u * 4u, 200)};
    for (size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = red;
    return p;
}

struct PhotoFixture : GameFixture {
    fs::path folder() const { return dir.path / "Pictures" / "Casa da Zuli"; }
    size_t photos_on_disk() const {
        if (!fs::is_directory(folder())) return 0;
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()));
    }
    void press_p() {
        platform->push_event(engine::InputEvent::key_press(engine::Key::P));
        frames(1);  // the photo is taken as this frame draws
    }
    size_t flying_thumbnails() const {
        return overlay_find::all<engine::PictureBox>(&game.interface()->root()).size();
    }
};

}  // namespace

TEST(Photos, TheKeyAndTheButtonPutANewPhotoInThePicturesFolderEachTime) {
    PhotoFixture f;
    f.start_home();
    f.frames(30);  // the welcome card gone
    f.platform->set_scene_picture(view(10));
    f.press_p();
    EXPECT_EQ(f.photos_on_disk(), 1u);
    EXPECT_EQ(f.game.hud().status_label->text(), "Que foto linda! Ela está no álbum.");
    EXPECT_EQ(f.flying_thumbnails(), 1u) << "its thumbnail flies to the button";
    f.frames(30);
    EXPECT_EQ(f.flying_thumbnails(), 0u);

    f.platform->set_scene_picture(view(240));
    f.tap(*f.game.hud().photo_button);
    f.frames(1);
    EXPECT_EQ(f.photos_on_disk(), 2u) << "a second photo, even within the same second, writes over none";

    // The album shows both, newest first.
    f.game.show_album();
    const auto shown = overlay_find::all<engine::PictureBox>(f.game.modal());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0]->has_picture());
}

TEST(Photos, AFolderThatCannotBeWrittenShowsTheWarningAndNothingElse) {
    PhotoFixture f;
    f.start_home();
    f.frames(30);
    fs::create_directories(f.dir.path / "Pictures");
    std::ofstream(f.folder()) << "a file where the folder would go";
    f.platform->set_scene_picture(view(10));
    f.press_p();
    EXPECT_EQ(f.game.hud().status_label->text(), ZuliPhotoAlbum::FAILED);
    EXPECT_EQ(f.flying_thumbnails(), 0u);
    EXPECT_EQ(f.game.mode(), Mode::Home);
    EXPECT_TRUE(fs::is_regular_file(f.folder()));
}

TEST(Photos, NoPhotoUnderADimmedScreenOrInASelfCheck) {
    {
        PhotoFixture f;
        f.start_home();
        f.platform->set_scene_picture(view(10));
        f.game.show_album();
        f.press_p();
        EXPECT_EQ(f.photos_on_disk(), 0u);
    }
    {
        PhotoFixture f;
        f.start_home();
        f.game.silence();
        f.platform->set_scene_picture(view(10));
        f.game.take_photo();
        f.frames(1);
        EXPECT_EQ(f.photos_on_disk(), 0u);
    }
}
