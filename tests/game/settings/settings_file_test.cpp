// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file someone else filled: members nested absurdly deep or grown too large are dropped,
// the game's own values survive, and what is written back stays small.
#include "engine/app/settings_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/app/language_settings.hpp"
#include "engine/app/motion_settings.hpp"
#include "engine/app/window_settings.hpp"
#include "game/settings/play_settings.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using zuli_settings::PlaySettings;

constexpr std::string_view OFFERED[] = {"pt_BR", "en", "es"};

std::string text_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HostileSettings : public testing::Test {
  protected:
    void SetUp() override { file_ = dir_ / "settings.json"; }

    // The game's own values, then `member` (a JSON member, without braces) put in front of them.
    void write_with(const std::string& member) {
        ASSERT_TRUE(engine::write_window_settings(file_, WINDOW));
        ASSERT_TRUE(engine::write_less_motion(file_, true));
        ASSERT_TRUE(zuli_settings::write_play_settings(file_, {30, 40}));
        ASSERT_TRUE(engine::write_language_setting(file_, "es"));
        std::string text = text_of(file_);
        text.insert(text.find('{') + 1, member + ",");
        ASSERT_LE(text.size(), engine::MAX_SETTINGS_FILE_BYTES);  // small enough to be read
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << text;
    }
    void expect_own_values(const PlaySettings& play) const {
        EXPECT_EQ(zuli_settings::read_play_settings(file_), play);
        EXPECT_EQ(engine::read_window_settings(file_), WINDOW);
        EXPECT_TRUE(engine::read_less_motion(file_));
        EXPECT_EQ(engine::read_language_setting(file_, OFFERED), "es");
    }

    static constexpr engine::WindowSettings WINDOW{{1024, 640}, true};
    TempDir scratch_;
    const fs::path& dir_ = scratch_.path;
    fs::path file_;
};

TEST_F(HostileSettings, AMemberNestedDeepIsDroppedAndTheWriteStaysSmall) {
    for (const size_t levels : {100, 3000, 30000}) {
        SCOPED_TRACE(std::to_string(levels) + " levels");
        write_with(R"("junk": )" + std::string(levels, '[') + std::string(levels, ']'));
        expect_own_values({30, 40});
        // One press in the grown-ups' corner.
        ASSERT_TRUE(zuli_settings::write_play_settings(file_, {50, 40}));
        const std::string written = text_of(file_);
        ASSERT_LT(written.size(), 512u) << written.substr(0, 200);
        EXPECT_EQ(written.find("junk"), std::string::npos);
        expect_own_values({50, 40});
        // No temporary file is left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    }
}

TEST_F(HostileSettings, ShallowMembersOfOthersAreKeptCompact) {
    write_with(R"("theirs": {"list": [1, 2, {"deeper": [true]}], "name": "ok"})");
    ASSERT_TRUE(zuli_settings::write_play_settings(file_, {50, 40}));
    const nlohmann::json doc = nlohmann::json::parse(text_of(file_));
    EXPECT_EQ(doc["theirs"], nlohmann::json::parse(R"({"list": [1, 2, {"deeper": [true]}], "name": "ok"})"));
    EXPECT_EQ(text_of(file_).find("\n  "), std::string::npos) << "written on one line";
    expect_own_values({50, 40});
}

TEST_F(HostileSettings, AWriteNeverGrowsPastWhatCanBeReadBack) {
    // 1e5 is written back as 100000.0: a file just under the limit grows well past it.
    std::string numbers = R"("numbers": [1e5)";
    while (numbers.size() < engine::MAX_SETTINGS_FILE_BYTES - 400) numbers += ",1e5";
    write_with(numbers + "], \"small\": 1");
    expect_own_values({30, 40});
    ASSERT_TRUE(zuli_settings::write_play_settings(file_, {50, 40}));
    const std::string written = text_of(file_);
    EXPECT_LE(written.size(), engine::MAX_SETTINGS_FILE_BYTES);
    EXPECT_EQ(written.find("numbers"), std::string::npos);
    EXPECT_NE(written.find("\"small\":1"), std::string::npos) << "only what was too large went";
    expect_own_values({50, 40});
}

}  // namespace
