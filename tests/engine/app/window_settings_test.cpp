// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/window_settings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/motion_settings.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::WindowSettings;

// Feeds settings text, window sizes and files to the functions that parse, format, keep, read and
// write window settings, and compares what comes back. Sizes are held between 320 by 200 and 16384
// by 16384, and a fallback fills in members that are absent or of the wrong kind. The first tests
// work on strings and values alone. The fixture tests share one settings.json path in a scratch
// folder and also count what else a write leaves behind there.
TEST(WindowSettings, ReadsWhatMakesSenseAndClampsOrIgnoresTheRest) {
    const WindowSettings fallback{{1280, 800}, false};
    struct Case {
        const char* text;
        // nullopt means the text holds no window object; a value equal to the fallback means there
        // was one, but nothing in it could be used.
        std::optional<WindowSettings> expected;
    };
    // Sizes are rounded, not cut: 699.6 becomes 700. The limit has to be applied before narrowing
    // to int, since 1e300 does not fit one. 18446744073709551615 read as a signed 64-bit number
    // would be -1 and end at the lower limit instead of 16384.
    const Case cases[] = {
        {R"({"window": {"width": 1000, "height": 700, "fullscreen": true}})",
         WindowSettings{{1000, 700}, true}},
        {R"({"window": {"width": 1000.4, "height": 699.6}})", WindowSettings{{1000, 700}, false}},
        {R"({"window": {"fullscreen": true}})", WindowSettings{{1280, 800}, true}},
        {R"({"window": {}})", fallback},
        {R"({"other": 1, "window": {"width": 900, "height": 600}})", WindowSettings{{900, 600}, false}},
        // out of range: clamped
        {R"({"window": {"width": 10, "height": -400}})", WindowSettings{{320, 200}, false}},
        {R"({"window": {"width": 1e300, "height": 99999999999999999999}})",
         WindowSettings{{16384, 16384}, false}},
        {R"({"window": {"width": -9223372036854775808, "height": 18446744073709551615}})",
         WindowSettings{{320, 16384}, false}},
        // the wrong kind of value: that value is ignored
        {R"({"window": {"width": "1000", "height": null, "fullscreen": 1}})", fallback},
        {R"({"window": {"width": [800], "height": {"h": 1}, "fullscreen": "yes"}})", fallback},
        {R"({"window": {"width": true, "height": 600}})", WindowSettings{{1280, 600}, false}},
        // not settings at all
        {"", std::nullopt},
        {"{", std::nullopt},
        {"null", std::nullopt},
        {"[1280, 800]", std::nullopt},
        {R"("window")", std::nullopt},
        {R"({"window": 5})", std::nullopt},
        {R"({"window": [1280, 800, true]})", std::nullopt},
        {R"({"width": 1000, "height": 700})", std::nullopt},
        {R"({"window": {"width": 1000}} trailing)", std::nullopt},
        {"\xff\xfe{\x00}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::parse_window_settings(c.text, fallback), c.expected);
    }
}

TEST(WindowSettings, AFallbackOutOfRangeIsClampedToo) {
    const auto parsed =
        engine::parse_window_settings(R"({"window": {}})", WindowSettings{{100000, 1}, false});
    // Stops here if nothing came back, because the next line dereferences the result.
    ASSERT_TRUE(parsed);
    // Both members are missing from the text, so both come from the fallback and pass through the
    // same limits: 100000 falls to 16384 and 1 rises to 200.
    EXPECT_EQ(parsed->size, glm::ivec2(16384, 200));
}

TEST(WindowSettings, DeepNestingIsRefusedWithoutHarm) {
    // Twenty thousand levels are enough to exhaust the stack of code that recurses once per level,
    // whether it parses the value or destroys it.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    EXPECT_FALSE(engine::parse_window_settings(deep));
    // A member nested that deep is dropped whole, and the members beside it are still read.
    const std::string deep_window = R"({"window": {"width": )" + deep + R"(}, "less_motion": true})";
    // The whole window member goes, not just its width. Had only the width been dropped, an empty
    // window object would have remained and the result would be the fallback instead of nullopt.
    EXPECT_EQ(engine::parse_window_settings(deep_window), std::nullopt);
    EXPECT_TRUE(engine::parse_less_motion(deep_window));
    const std::string deep_beside = R"({"window": {"width": 900}, "x": )" + deep + "}";
    // No fallback is passed, so the missing height is that of a default WindowSettings.
    EXPECT_EQ(engine::parse_window_settings(deep_beside),
              (WindowSettings{{900, WindowSettings{}.size.y}, false}));
}

TEST(WindowSettings, WhatIsWrittenReadsBackAndKeepsOtherMembers) {
    const WindowSettings settings{{1111, 777}, true};
    // The starting texts are nothing, text that is not JSON, JSON that is not an object, and an
    // object with a member to keep and an old window to replace.
    for (const char* before :
         {"", "garbage", "[]", R"({"sound": {"muted": true}, "window": {"width": 5}})"}) {
        SCOPED_TRACE(before);
        const std::string text = engine::format_window_settings(settings, before);
        // For the last text this shows that the old width of 5 is gone; left in place it would
        // read back as 320.
        EXPECT_EQ(engine::parse_window_settings(text), settings);
        const nlohmann::json doc = nlohmann::json::parse(text);
        if (std::string_view(before).find("sound") != std::string_view::npos) {
            EXPECT_EQ(doc["sound"]["muted"], true);
        } else {
            // Nothing of an unusable text is carried over, so the window is the sole member.
            EXPECT_EQ(doc.size(), 1u);
        }
    }
    // Never writes a size it would not read back as it is.
    EXPECT_EQ(engine::parse_window_settings(engine::format_window_settings({{5, 50000}, false})),
              (WindowSettings{{320, 16384}, false}));
}

// The size on screen replaces the kept one while the window is plain. In full screen, maximised or
// minimised the earlier 1000 by 700 stays, so there is a sensible size to go back to. The
// full-screen flag follows the argument in each case.
TEST(WindowSettings, KeepsTheSizeOnlyOfAPlainWindow) {
    const WindowSettings before{{1000, 700}, false};
    struct Case {
        const char* what;
        glm::ivec2 size;
        bool fullscreen, maximised_or_minimised;
        WindowSettings expected;
    };
    // The minimised case reports 0 by 0, which without its flag would be kept as the smallest
    // size, 320 by 200, just as the 10 by 10 window is.
    const Case cases[] = {
        {"resized window", {900, 650}, false, false, {{900, 650}, false}},
        {"full screen", {1920, 1080}, true, false, {{1000, 700}, true}},
        {"maximised", {1920, 1040}, false, true, {{1000, 700}, false}},
        {"minimised", {0, 0}, false, true, {{1000, 700}, false}},
        {"shrunk to nothing", {10, 10}, false, false, {{320, 200}, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::kept_window_settings(before, c.size, c.fullscreen, c.maximised_or_minimised),
                  c.expected)
            << c.what;
    }
}

class WindowSettingsFile : public testing::Test {
  protected:
    // This sets the path but creates nothing, so a test starts without a settings file.
    void SetUp() override { file_ = dir_ / "settings.json"; }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the test reads it. Binary mode keeps the bytes as given.
    void write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
    // Everything in the folder but the settings file itself: left-over temporary files.
    size_t strays() const {
        size_t n = 0;
        // The comparison adds 1 for an entry under another name and 0 for the settings file.
        for (const auto& entry : fs::directory_iterator(dir_)) n += entry.path() != file_;
        return n;
    }
    TempDir scratch_;
    // A reference into scratch_, so scratch_ must stay declared above it: members are initialised
    // in the order they are declared.
    const fs::path& dir_ = scratch_.path;
    fs::path file_;
};

TEST_F(WindowSettingsFile, RoundTripsAndReplacesTheFileWhole) {
    EXPECT_FALSE(engine::read_window_settings(file_));  // none yet
    ASSERT_TRUE(engine::write_window_settings(file_, {{1024, 640}, false}));
    EXPECT_EQ(engine::read_window_settings(file_), (WindowSettings{{1024, 640}, false}));
    ASSERT_TRUE(engine::write_window_settings(file_, {{800, 500}, true}));
    EXPECT_EQ(engine::read_window_settings(file_), (WindowSettings{{800, 500}, true}));
    // Two writes, one of them over an existing file, leave no temporary file beside it.
    EXPECT_EQ(strays(), 0u);
}

TEST_F(WindowSettingsFile, IgnoresWhatIsNotASettingsFile) {
    // The outer closing brace is missing; a complete window object inside is not enough.
    write("{\"window\": {\"width\": 900, \"height\": 600}");  // cut short
    EXPECT_FALSE(engine::read_window_settings(file_));
    // Too large to be ours, even though it starts like settings.
    write(R"({"window": {"width": 900, "height": 600}, "pad": ")" +
          std::string(engine::MAX_SETTINGS_FILE_BYTES, 'x') + "\"}");
    // The padding alone is as long as the limit, so the file is over it whatever the limit is. The
    // JSON is well formed, which leaves size as the reason to refuse it.
    EXPECT_FALSE(engine::read_window_settings(file_));
    fs::remove(file_);
    fs::create_directory(file_);  // a folder in its place
    EXPECT_FALSE(engine::read_window_settings(file_));
    // The write has to report failure and leave the folder standing, and the check for strays
    // below shows that its temporary file is cleaned up on this path too.
    EXPECT_FALSE(engine::write_window_settings(file_, {}));
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_EQ(strays(), 0u);
}

TEST_F(WindowSettingsFile, ABrokenFileIsReplacedByAGoodOne) {
    write("\x00\x01 not json");
    ASSERT_TRUE(engine::write_window_settings(file_, {{1000, 625}, true}));
    EXPECT_EQ(engine::read_window_settings(file_), (WindowSettings{{1000, 625}, true}));
}

// Links planted in a folder others can write: the temporary file is made new rather than written
// through a link at its name, and settings that are a link are not read.
TEST_F(WindowSettingsFile, LinksAtItsNamesAreNeverFollowed) {
    const fs::path victim = dir_ / "victim.txt";
    std::ofstream(victim) << "the player's other file\n";
    fs::path temporary = file_;
    // The name must be the one the writer picks in this process, or the link would not be in its
    // way.
    temporary += ".tmp-" + std::to_string(getpid());
    fs::create_symlink(victim, temporary);
    ASSERT_TRUE(engine::write_window_settings(file_, {{1000, 625}, false}));
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's other file\n");
    EXPECT_EQ(engine::read_window_settings(file_), (WindowSettings{{1000, 625}, false}));

    const fs::path elsewhere = dir_ / "elsewhere.json";
    // The link will point at settings that were read correctly a moment ago, so the refusal below
    // is due to the link and not to the contents.
    fs::rename(file_, elsewhere);
    fs::create_symlink(elsewhere, file_);
    EXPECT_FALSE(engine::read_window_settings(file_));
}

TEST_F(WindowSettingsFile, AFolderThatCannotBeWrittenLeavesTheOldFile) {
    ASSERT_TRUE(engine::write_window_settings(file_, {{1000, 625}, false}));
    // A missing parent folder is not created; the write fails.
    EXPECT_FALSE(engine::write_window_settings(dir_ / "missing" / "settings.json", {}));
    EXPECT_FALSE(engine::write_window_settings({}, {}));
    // Neither failed write has touched the settings stored first.
    EXPECT_EQ(engine::read_window_settings(file_), (WindowSettings{{1000, 625}, false}));
}

}  // namespace
