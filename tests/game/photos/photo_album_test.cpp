// SPDX-License-Identifier: GPL-3.0-or-later
// The family's photos: where they land, what the album keeps of them, and a folder that fails.
#include "game/photos/photo_album.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/app/png_writer.hpp"
#include "support/ended_process.hpp"

namespace {

namespace fs = std::filesystem;

std::tm at_second(int second) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 30;
    t.tm_hour = 20;
    t.tm_sec = second;
    return t;
}

// A photo of one colour, told apart by its red.
engine::Picture photo(unsigned char red) {
    engine::Picture p{640, 400, {}};
    p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        p.rgba[i] = red, p.rgba[i + 1] = 90, p.rgba[i + 2] = 40, p.rgba[i + 3] = 255;
    return p;
}

class PhotoAlbum : public testing::Test {
  protected:
    void SetUp() override {
        pictures_ = fs::path(ZULI_TEST_OUTPUT_DIR) / "photos" / ("album_" + std::to_string(getpid()));
        fs::remove_all(pictures_);
        fs::create_directories(pictures_);
    }
    void TearDown() override { fs::remove_all(pictures_); }
    fs::path pictures_;
};

}  // namespace

TEST_F(PhotoAlbum, APhotoLandsInTheGamesFolderAndTheAlbumShowsTheLastOnesNewestFirst) {
    ZuliPhotoAlbum album(pictures_);
    EXPECT_EQ(album.folder(), pictures_ / "Casa da Zuli");
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(album.keep(photo(static_cast<unsigned char>(10 * i)), at_second(i))) << album.error();
    EXPECT_EQ(album.last_file(), pictures_ / "Casa da Zuli" / "Casa da Zuli 2026-12-30 20-00-07.png");
    EXPECT_TRUE(fs::is_regular_file(album.last_file()));
    ASSERT_EQ(album.thumbnails().size(), ZuliPhotoAlbum::KEPT);
    EXPECT_EQ(album.thumbnails()[0].rgba[0], 70);  // the newest
    EXPECT_EQ(album.thumbnails()[5].rgba[0], 20);
    EXPECT_EQ(album.thumbnails()[0].width, 240);
    EXPECT_EQ(album.thumbnails()[0].height, 150);

    // A later start finds them again, and leaves out what is not one of its photos.
    std::ofstream(album.folder() / "notes.txt") << "hello";
    std::ofstream(album.folder() / "Casa da Zuli broken.png") << "not a png";
    const engine::Picture other = photo(250);
    engine::write_png(album.folder() / "holiday.png", other.width, other.height, other.rgba.data());
    ZuliPhotoAlbum later(pictures_);
    later.load_recent();
    ASSERT_EQ(later.thumbnails().size(), ZuliPhotoAlbum::KEPT);
    for (const engine::Picture& t : later.thumbnails()) EXPECT_NE(t.rgba[0], 250);
}

TEST_F(PhotoAlbum, TwoPhotosInOneSecondAreBothKept) {
    ZuliPhotoAlbum album(pictures_);
    ASSERT_TRUE(album.keep(photo(1), at_second(3)));
    const fs::path first = album.last_file();
    ASSERT_TRUE(album.keep(photo(2), at_second(3)));
    EXPECT_NE(album.last_file(), first);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(album.thumbnails().size(), 2u);
}

TEST_F(PhotoAlbum, AFolderThatCannotBeWrittenLeavesTheAlbumAsItWas) {
    std::ofstream(pictures_ / "Casa da Zuli") << "a file where the folder would go";
    ZuliPhotoAlbum album(pictures_);
    EXPECT_FALSE(album.keep(photo(1), at_second(1)));
    EXPECT_FALSE(album.error().empty());
    EXPECT_TRUE(album.thumbnails().empty());
    EXPECT_TRUE(album.last_file().empty());

    ZuliPhotoAlbum nowhere;  // no pictures folder known at all
    EXPECT_FALSE(nowhere.keep(photo(1), at_second(1)));
    nowhere.load_recent();
    EXPECT_TRUE(nowhere.thumbnails().empty());
    ZuliPhotoAlbum blank(pictures_ / "fresh");
    EXPECT_FALSE(blank.keep(engine::Picture{}, at_second(1)));  // nothing drawn
    EXPECT_FALSE(fs::exists(pictures_ / "fresh" / "Casa da Zuli"));
}

// What the album reads at a start: only plain photo files in its own folder, never through a link,
// and the hidden file a photo cut short left is removed.
TEST_F(PhotoAlbum, TheAlbumReadsThroughNoLinkAndTidiesWhatWasCutShort) {
    ZuliPhotoAlbum album(pictures_);
    ASSERT_TRUE(album.keep(photo(1), at_second(1))) << album.error();
    const fs::path leftover = album.folder() / (".unfinished-" + std::to_string(ended_process()) + "-1.part");
    std::ofstream(leftover) << "half a photo";
    // Someone else's picture, linked in under one of our names.
    const fs::path theirs = pictures_ / "theirs.png";
    const engine::Picture other = photo(250);
    engine::write_png(theirs, other.width, other.height, other.rgba.data());
    fs::create_symlink(theirs, album.folder() / "Casa da Zuli 2026-12-30 20-00-09.png");

    ZuliPhotoAlbum later(pictures_);
    later.load_recent();
    ASSERT_EQ(later.thumbnails().size(), 1u);
    EXPECT_EQ(later.thumbnails()[0].rgba[0], 1);
    EXPECT_FALSE(fs::exists(leftover));

    // The game's folder itself a link to another: nothing is read from there.
    const fs::path elsewhere = pictures_ / "elsewhere";
    fs::rename(album.folder(), elsewhere);
    fs::create_directory_symlink(elsewhere, album.folder());
    ZuliPhotoAlbum linked(pictures_);
    linked.load_recent();
    EXPECT_TRUE(linked.thumbnails().empty());
}
