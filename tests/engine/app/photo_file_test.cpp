// SPDX-License-Identifier: GPL-3.0-or-later
// Photos: where they land, that none is ever written over, and what a folder that cannot be
// written gives.
#include "engine/app/photo_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "support/ended_process.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::pictures_dir_from_user_dirs;

// Checks where photos are saved, how they are named, and that existing files, linked folders and
// unwritable places are left alone. The folder tests feed user-dirs text to the parser and then to
// the lookup built on the home and config folders. The saving tests share a scratch folder, a
// small pixel buffer and one fixed moment, so that repeated saves compete for the same name. One
// test has a child process killed in the middle of a write, then checks what stays behind and what
// the cleanup removes.
constexpr std::string_view NAME = "Casa da Zuli";  // the game names its photos

// Gives 30 December 2026, 09:05:07. tm counts years from 1900 and months from 0, so 11 is
// December. The one-digit hour, minute and second show that the file name pads them with zeros.
std::tm moment() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 30;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    return t;
}

// The names in `folder`, sorted.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory_iterator gives entries in no fixed order, so they are sorted before being
    // compared with a list.
    std::sort(names.begin(), names.end());
    return names;
}

// Reads the raw bytes, with no change to line ends or white space. A file that cannot be opened
// gives an empty string, so callers that need content check for it.
std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test its own scratch folder and a 16 by 10 picture at four bytes a pixel, 640 bytes
// in all.
class Photos : public testing::Test {
  protected:
    void SetUp() override {
        pixels_.assign(static_cast<size_t>(W * H * 4), 0);
        // The cast keeps the low eight bits, so values wrap: byte 37 would be 259 and becomes 3.
        // The varied picture can then be told from the flat one used for the second photo.
        for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = static_cast<unsigned char>(i * 7);
    }
    static constexpr int W = 16, H = 10;
    TempDir scratch_;
    // Refers into scratch_, so it has to stay below it in the declaration order.
    const fs::path& dir_ = scratch_.path;
    std::vector<unsigned char> pixels_;
};

}  // namespace

TEST(PicturesFolder, ReadsTheUserDirsLineAndNothingElse) {
    // Home is passed in, so the result does not depend on the account running the test; it
    // replaces $HOME in the quoted value.
    const fs::path home = "/home/ana";
    // nullopt means that no usable line was found. The variable name has to end where $HOME ends:
    // $HOMEWORK is refused and not read as the home folder followed by WORK.
    const std::pair<const char*, std::optional<fs::path>> cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Imagens\"\n", fs::path("/home/ana/Imagens")},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR = \"$HOME/Fotos da família\"  # "
         "mine\n",
         fs::path("/home/ana/Fotos da família")},
        {"XDG_PICTURES_DIR=\"/srv/fotos/\"", fs::path("/srv/fotos/")},
        {R"(XDG_PICTURES_DIR="$HOME/My \"best\" \\ pics")", fs::path(R"(/home/ana/My "best" \ pics)")},
        // the later line wins, as for the desktop
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", fs::path("/home/ana/B")},
        // nothing but $HOME is expanded, and nothing is run
        {"XDG_PICTURES_DIR=\"$USER/pics\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/$USER\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"$(rm -rf /)\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"`id`\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEWORK\"", std::nullopt},
        // not a pictures folder
        {"XDG_PICTURES_DIR=\"$HOME\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"Pictures\"", std::nullopt},
        {"XDG_PICTURES_DIR=$HOME/Pictures", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/A\" trailing", std::nullopt},
        {"XDG_PICTURES_DIRS=\"$HOME/A\"", std::nullopt},
        {"#XDG_PICTURES_DIR=\"$HOME/A\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(pictures_dir_from_user_dirs(text, home), expected) << text;
}

TEST_F(Photos, ThePicturesFolderComesFromTheDesktopsSettingsElsePictures) {
    const fs::path home = dir_ / "home";
    fs::create_directories(home / ".config");
    // The .config folder exists but holds no user-dirs.dirs yet, so the default below home is
    // used.
    EXPECT_EQ(engine::pictures_dir(home.c_str(), nullptr), home / "Pictures");
    // With no home, or a relative one, there is no place to fall back to and the result is empty.
    EXPECT_EQ(engine::pictures_dir(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(engine::pictures_dir("relative/home", nullptr), std::nullopt);
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the next line reads it.
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Imagens\"\n";
    EXPECT_EQ(engine::pictures_dir(home.c_str(), nullptr), home / "Imagens");
    // A config folder that is not absolute is ignored, and the file under home's .config is used
    // as if none had been given.
    EXPECT_EQ(engine::pictures_dir(home.c_str(), "not/absolute"), home / "Imagens");
    const fs::path config = dir_ / "config";
    fs::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/elsewhere/pics\"\n";
    // An absolute config folder goes before home's .config, which still names Imagens at this
    // point.
    EXPECT_EQ(engine::pictures_dir(home.c_str(), config.c_str()), fs::path("/elsewhere/pics"));
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$(reboot)\"\n";
    // A refused line in the chosen config folder leads to the default Pictures, not back to the
    // Imagens line in home's .config.
    EXPECT_EQ(engine::pictures_dir(home.c_str(), config.c_str()), home / "Pictures");
}

TEST_F(Photos, APhotoLandsInItsFolderNamedByTheMoment) {
    const fs::path folder = dir_ / "Pictures" / "Casa da Zuli";  // made on the way
    const engine::PhotoResult result = engine::save_photo(folder, NAME, moment(), W, H, pixels_.data());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.file, folder / "Casa da Zuli 2026-12-30 09-05-07.png");
    const std::string png = bytes_of(result.file);
    ASSERT_GT(png.size(), 8u);
    // These are the eight bytes every PNG file begins with. The size check before it makes sure
    // there are enough bytes to compare.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // Exactly one entry: no temporary file from the saving is left beside the photo.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(Photos, ASecondPhotoNeverWritesOverTheFirst) {
    const engine::PhotoResult first = engine::save_photo(dir_, NAME, moment(), W, H, pixels_.data());
    ASSERT_TRUE(first.ok) << first.error;
    const std::string first_bytes = bytes_of(first.file);
    // Same size as the first picture but flat, so the two files have to differ in content, which
    // the last comparison relies on.
    std::vector<unsigned char> other(pixels_.size(), 200);
    const engine::PhotoResult second = engine::save_photo(dir_, NAME, moment(), W, H, other.data());
    ASSERT_TRUE(second.ok) << second.error;
    // The same moment gives the same base name, and numbering starts at 2 because the photo
    // without a number counts as the first.
    EXPECT_EQ(second.file, dir_ / "Casa da Zuli 2026-12-30 09-05-07 (2).png");
    EXPECT_EQ(bytes_of(first.file), first_bytes);
    EXPECT_NE(bytes_of(second.file), first_bytes);
    // A name taken by anything at all, even a folder or a dangling link, is left as it is.
    fs::create_directory(dir_ / "Casa da Zuli 2026-12-30 09-05-07 (3).png");
    // The link's target does not exist, so a check that follows links would call this name free,
    // and writing to it would create gone.png.
    fs::create_symlink(dir_ / "gone.png", dir_ / "Casa da Zuli 2026-12-30 09-05-07 (4).png");
    const engine::PhotoResult fourth = engine::save_photo(dir_, NAME, moment(), W, H, pixels_.data());
    ASSERT_TRUE(fourth.ok) << fourth.error;
    // The folder holds (3) and the link holds (4), so the search moves on to (5).
    EXPECT_EQ(fourth.file, dir_ / "Casa da Zuli 2026-12-30 09-05-07 (5).png");
    EXPECT_FALSE(fs::exists(dir_ / "gone.png"));
}

TEST_F(Photos, AFolderThatCannotBeWrittenGivesAFailureAndNoFile) {
    // A plain file stands where a parent folder is needed, so the folder cannot be made, whoever
    // runs the test.
    std::ofstream(dir_ / "a file") << "not a folder";
    const engine::PhotoResult result =
        engine::save_photo(dir_ / "a file" / "Casa da Zuli", NAME, moment(), W, H, pixels_.data());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(result.file.empty());
    EXPECT_EQ(bytes_of(dir_ / "a file"), "not a folder");
    // An empty width and missing pixels are reported as failures too, even though the folder can
    // be written.
    EXPECT_FALSE(engine::save_photo(dir_, NAME, moment(), 0, H, pixels_.data()).ok);
    EXPECT_FALSE(engine::save_photo(dir_, NAME, moment(), W, H, nullptr).ok);
    if (geteuid() != 0) {  // the superuser writes anywhere
        fs::create_directory(dir_ / "locked");
        // Read and execute without write: the folder can be listed and entered, but no file can be
        // made in it.
        fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(engine::save_photo(dir_ / "locked", NAME, moment(), W, H, pixels_.data()).ok);
        fs::permissions(dir_ / "locked", fs::perms::owner_all);
    }
}

namespace {

TEST_F(Photos, NoPhotoGoesThroughALinkedFolder) {
    const fs::path elsewhere = dir_ / "someone else's";
    fs::create_directories(elsewhere);
    struct Case {
        const char* what;
        // A function and not a ready path, because the cases reuse the same folder names and each
        // layout has to be built only when its turn comes.
        std::function<fs::path()> folder;  // sets the folders up, gives where the game puts photos
    };
    const Case cases[] = {
        {"the game's folder is a link",
         [&] {
             fs::create_directories(dir_ / "Pictures");
             fs::create_directory_symlink(elsewhere, dir_ / "Pictures" / "Casa da Zuli");
             return dir_ / "Pictures" / "Casa da Zuli";
         }},
        {"the pictures folder is a link",
         [&] {
             fs::create_directory_symlink(elsewhere, dir_ / "Pictures");
             return dir_ / "Pictures" / "Casa da Zuli";
         }},
        {"the pictures folder is a link to where the game's folder is",
         [&] {
             // The game's folder already exists behind the link, so nothing has to be created and
             // no missing folder can cause the failure. The link itself has to be noticed.
             fs::create_directories(elsewhere / "Casa da Zuli");
             fs::create_directory_symlink(elsewhere, dir_ / "Pictures");
             return dir_ / "Pictures" / "Casa da Zuli";
         }},
        {"a dangling link where the game's folder would be made",
         [&] {
             fs::create_directories(dir_ / "Pictures");
             // The target does not exist. Making the folder through the link would create it,
             // which the check on "new" below rules out.
             fs::create_directory_symlink(elsewhere / "new", dir_ / "Pictures" / "Casa da Zuli");
             return dir_ / "Pictures" / "Casa da Zuli";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::PhotoResult result =
            engine::save_photo(c.folder(), NAME, moment(), W, H, pixels_.data());
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(result.file.empty());
        size_t files = 0;
        // The walk goes into subfolders and counts hidden files as well, so a half-written
        // temporary file behind a link would also show up.
        for (const auto& entry : fs::recursive_directory_iterator(elsewhere))
            files += entry.is_regular_file();
        EXPECT_EQ(files, 0u);
        EXPECT_FALSE(fs::exists(elsewhere / "new"));
        // remove_all deletes a link and not what it points to, so the target folder has to be
        // emptied separately before the next case.
        fs::remove_all(dir_ / "Pictures");
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
    }
}

// A photo cut short while it is written (here by the file-size limit, which kills the writer as a
// slow disk and a closed laptop would) leaves no broken photo under a photo's name, only a hidden
// file, which the next start removes.
TEST_F(Photos, APhotoKilledWhileWrittenLeavesOnlyAHiddenFileThatIsCleanedLater) {
    const fs::path folder = dir_ / "Pictures" / "Casa da Zuli";
    std::vector<unsigned char> noisy(64 * 64 * 4);
    // Scattered byte values compress badly, so the PNG made from these 16384 bytes is sure to go
    // past the 400-byte limit set below.
    for (size_t i = 0; i < noisy.size(); ++i) noisy[i] = static_cast<unsigned char>((i * 2654435761u) >> 13);
    ASSERT_TRUE(engine::save_photo(folder, NAME, moment(), W, H, pixels_.data()).ok);  // one kept before
    // The size limit and the signal it brings apply to the child alone, so the test process goes
    // on unharmed.
    const pid_t writer = ::fork();
    if (writer == 0) {
        // Soft and hard limit are both 400 bytes. A write past it raises SIGXFSZ, which by default
        // ends the process on the spot, with no chance to tidy up.
        const rlimit small{400, 400};
        ::setrlimit(RLIMIT_FSIZE, &small);
        engine::save_photo(folder, NAME, moment(), 64, 64, noisy.data());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    // A child that got through the save would exit normally, and the checks below would then prove
    // nothing, so the test stops here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the writer was not cut short";
    const std::string kept = "Casa da Zuli 2026-12-30 09-05-07.png";
    // The hidden name carries the process id of its writer, which the parent knows from fork().
    // The cleanup below depends on that number.
    const std::string hidden = ".unfinished-" + std::to_string(writer) + "-1.part";
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{hidden, kept}));

    // A photo taken meanwhile by another copy of the game is not disturbed.
    const std::string in_flight = ".unfinished-" + std::to_string(::getppid()) + "-1.part";
    // This name carries the id of the test's parent process, which is still running, so the file
    // has to stay.
    std::ofstream(folder / in_flight) << "being written";
    // There is no process number in this name, so the cleanup must leave it alone despite the
    // matching start and ending.
    std::ofstream(folder / ".unfinished-notes.part") << "not ours";
    const std::string ended = ".unfinished-" + std::to_string(ended_process()) + "-2.part";
    std::ofstream(folder / ended) << "cut short";
    // The two are the killed writer's file and the one named after an ended process. The writer
    // was already collected by waitpid, so its id no longer belongs to a process, not even a
    // zombie.
    EXPECT_EQ(engine::remove_unfinished_photos(folder), 2);
    // The sorted order follows the character codes: digits come before the n of "notes", and the
    // leading dot comes before the C of the kept photo.
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{in_flight, ".unfinished-notes.part", kept}));
    // A folder that does not exist has nothing to remove and gives 0, not an error.
    EXPECT_EQ(engine::remove_unfinished_photos(dir_ / "nowhere"), 0);

    // And the photo the writer was taking can be taken again, beside the first.
    const engine::PhotoResult again = engine::save_photo(folder, NAME, moment(), 64, 64, noisy.data());
    ASSERT_TRUE(again.ok) << again.error;
    // The cut-short photo never took a visible name, so the next free one is (2), right after the
    // photo kept before.
    EXPECT_EQ(again.file.filename(), "Casa da Zuli 2026-12-30 09-05-07 (2).png");
}

}  // namespace
