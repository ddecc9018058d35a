#include "engine/app/paths.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(Paths, PerUserDataFolderRule) {
    struct Case {
        const char* xdg_data_home;
        const char* home;
        const char* expected;  // null: no rule applies
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ana", "/data/xdg/casa-da-zuli"},
        {"", "/home/ana", "/home/ana/.local/share/casa-da-zuli"},
        {nullptr, "/home/ana", "/home/ana/.local/share/casa-da-zuli"},
        {"relative/dir", "/home/ana", "/home/ana/.local/share/casa-da-zuli"},
        {"/data/xdg", nullptr, "/data/xdg/casa-da-zuli"},
        {nullptr, "", nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg_data_home ? c.xdg_data_home : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        const auto dir = engine::xdg_data_dir(c.xdg_data_home, c.home);
        if (!c.expected) {
            EXPECT_FALSE(dir);
        } else {
            ASSERT_TRUE(dir);
            EXPECT_EQ(*dir, fs::path(c.expected));
        }
    }
}

TEST(Paths, DataFolderIsMadeOnDemandFromTheEnvironment) {
    const fs::path base = fs::path(ZULI_TEST_OUTPUT_DIR) / "app_paths" / "xdg";
    fs::remove_all(base);
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string saved_value = saved ? saved : "";
    setenv("XDG_DATA_HOME", base.c_str(), 1);
    const fs::path dir = engine::data_dir();
    if (saved) {
        setenv("XDG_DATA_HOME", saved_value.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(dir, base / "casa-da-zuli");
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST(Paths, ResourceFolderIsTheNearestWithAssets) {
    // game/bin/          the executable, next to nothing
    // game/assets/       found by walking up from bin/
    // elsewhere/a/b/     a working folder with no assets above it
    // shipped/assets/    an install: the executable sits next to its assets
    // game/prefix/       an FHS install inside a tree with assets above: bin/ and share/casa-da-zuli/
    // Outside the source tree, whose own assets/ would be found above any folder inside it.
    const fs::path root = fs::temp_directory_path() / ("zuli_resources_" + std::to_string(getpid()));
    fs::remove_all(root);
    for (const char* dir : {"game/bin", "game/assets", "elsewhere/a/b", "shipped/assets", "game/prefix/bin",
                            "game/prefix/share/casa-da-zuli/assets"}) {
        fs::create_directories(root / dir);
    }
    struct Case {
        fs::path executable, working, expected;
    };
    const Case cases[] = {
        {root / "game/bin", root / "elsewhere/a/b", root / "game"},
        {root / "shipped", root / "game/bin", root / "shipped"},
        {root / "elsewhere/a/b", root / "game/bin", root / "game"},
        {fs::path(), root / "game/assets", root / "game"},
        {root / "game/prefix/bin/", root / "elsewhere/a/b", root / "game/prefix/share/casa-da-zuli"},
        {root / "game/prefix/bin", root / "game", root / "game/prefix/share/casa-da-zuli"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executable.string() + " | " + c.working.string());
        EXPECT_EQ(engine::find_resource_dir(c.executable, c.working), c.expected);
    }
    fs::remove_all(root);
}

}  // namespace
