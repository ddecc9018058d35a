// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/motion_settings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/app/window_settings.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Checks the less-motion flag, which shares one JSON settings file with the window settings. A
// table fixes which texts count as on; the fixture's tests then write flag and window settings by
// turns to one file and read both back, since each writer has to keep the other's member.
TEST(LessMotion, OnlyATrueBooleanTurnsItOn) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"less_motion": true})", true},
        {R"({"window": {"width": 900}, "less_motion": true})", true},
        {R"({"less_motion": false})", false},
        {R"({"less_motion": 1})", false},
        {R"({"less_motion": "true"})", false},
        {R"({"less_motion": null})", false},
        {R"({"window": {"less_motion": true}})", false},
        {R"([{"less_motion": true}])", false},
        {R"({"less_motion": true)", false},
        {"", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(engine::parse_less_motion(text), expected) << text;
}

// Gives each test a temporary folder and a file path inside it. The file itself is not created, so
// a test starts with no settings at all.
class LessMotionFile : public testing::Test {
  protected:
    void SetUp() override { file_ = dir_ / "settings.json"; }
    TempDir scratch_;
    // Refers into scratch_, which has to be declared first because members are initialised in the
    // order of declaration.
    const fs::path& dir_ = scratch_.path;
    fs::path file_;
};

TEST_F(LessMotionFile, SharesTheFileWithTheWindowWithoutLosingEitherMember) {
    EXPECT_FALSE(engine::read_less_motion(file_));  // no file: full motion
    const engine::WindowSettings window{{1024, 640}, true};
    ASSERT_TRUE(engine::write_window_settings(file_, window));
    ASSERT_TRUE(engine::write_less_motion(file_, true));
    // The flag was written last, so reading both here shows that its writer kept the window member
    // already in the file.
    EXPECT_TRUE(engine::read_less_motion(file_));
    EXPECT_EQ(engine::read_window_settings(file_), window);
    // The window kept later leaves the flag alone, and the flag goes off again.
    ASSERT_TRUE(engine::write_window_settings(file_, {{900, 600}, false}));
    EXPECT_TRUE(engine::read_less_motion(file_));
    ASSERT_TRUE(engine::write_less_motion(file_, false));
    EXPECT_FALSE(engine::read_less_motion(file_));
    // The outer parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ(engine::read_window_settings(file_), (engine::WindowSettings{{900, 600}, false}));
}

TEST_F(LessMotionFile, AFileThatCannotBeWrittenGivesFalse) {
    // A folder at the file's path stops the write even for the superuser, whom permission bits
    // would not hold back.
    fs::create_directory(file_);  // a folder in its place
    EXPECT_FALSE(engine::write_less_motion(file_, true));
    // Reading the folder as a file gives the default, full motion, and does not throw.
    EXPECT_FALSE(engine::read_less_motion(file_));
    EXPECT_FALSE(engine::write_less_motion({}, true));
}

}  // namespace
