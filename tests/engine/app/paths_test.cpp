// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/paths.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Paths, PerUserDataFolderRule) {
    struct Case {
        const char* xdg_data_home;
        const char* home;
        const char* folder;
        const char* expected;  // null: no rule applies
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ana", "casa-da-zuli", "/data/xdg/casa-da-zuli"},
        {"", "/home/ana", "casa-da-zuli", "/home/ana/.local/share/casa-da-zuli"},
        {nullptr, "/home/ana", "casa-da-zuli", "/home/ana/.local/share/casa-da-zuli"},
        {"relative/dir", "/home/ana", "casa-da-zuli", "/home/ana/.local/share/casa-da-zuli"},
        {"/data/xdg", nullptr, "casa-da-zuli", "/data/xdg/casa-da-zuli"},
        {"/data/xdg", "/home/ana", "outro-jogo", "/data/xdg/outro-jogo"},
        {nullptr, "/home/ana", "outro-jogo", "/home/ana/.local/share/outro-jogo"},
        {nullptr, "", "casa-da-zuli", nullptr},
        {nullptr, "relative/home", "casa-da-zuli", nullptr},
        {nullptr, nullptr, "casa-da-zuli", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg_data_home ? c.xdg_data_home : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        const auto dir = engine::xdg_data_dir(c.xdg_data_home, c.home, c.folder);
        if (!c.expected) {
            EXPECT_FALSE(dir);
        } else {
            ASSERT_TRUE(dir);
            EXPECT_EQ(*dir, fs::path(c.expected));
        }
    }
}

TEST(Paths, PerUserCacheFolderRule) {
    struct Case {
        const char* xdg_cache_home;
        const char* home;
        const char* expected;  // null: no rule applies
    };
    const Case cases[] = {
        {"/cache/xdg", "/home/ana", "/cache/xdg/casa-da-zuli"},
        {"", "/home/ana", "/home/ana/.cache/casa-da-zuli"},
        {nullptr, "/home/ana", "/home/ana/.cache/casa-da-zuli"},
        {"relative/dir", "/home/ana", "/home/ana/.cache/casa-da-zuli"},
        {"/cache/xdg", nullptr, "/cache/xdg/casa-da-zuli"},
        {nullptr, "relative/home", nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg_cache_home ? c.xdg_cache_home : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        const auto dir = engine::xdg_cache_dir(c.xdg_cache_home, c.home, "casa-da-zuli");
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
    const fs::path dir = engine::data_dir("casa-da-zuli");
    if (saved) {
        setenv("XDG_DATA_HOME", saved_value.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(dir, base / "casa-da-zuli");
    EXPECT_TRUE(fs::is_directory(dir));
    // Others on the computer may neither look in nor write there.
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Run in a child process, so the test's own environment, user and working folder stay as they are.
// With `unknown_user` the child runs as a user that has no account entry (needs root).
template <class F>
void in_child(bool unknown_user, F&& body) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unknown_user && ::setuid(54321) != 0) ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Paths, WithNoAbsolutePerUserPlaceThereIsNoDataFolder) {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to become a user without an account";
    // A folder anyone may write in, as the working folder: nothing may land there.
    const TempDir scratch;
    const fs::path& work = scratch.path;
    fs::permissions(work, fs::perms::all);
    struct Case {
        const char* xdg_data_home;
        const char* home;
    };
    const Case cases[] = {{nullptr, nullptr}, {"relative", nullptr}, {"", "relative/home"}, {"rel", "rel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg_data_home ? c.xdg_data_home : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        in_child(true, [&] {
            if (::chdir(work.c_str()) != 0) return false;
            c.xdg_data_home ? setenv("XDG_DATA_HOME", c.xdg_data_home, 1) : unsetenv("XDG_DATA_HOME");
            c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
            return engine::data_dir("casa-da-zuli").empty();
        });
        EXPECT_TRUE(fs::is_empty(work));
    }
}

TEST(Paths, ResourceFolderIsTheNearestWithAssets) {
    // game/bin/          the executable, next to nothing
    // game/assets/       found by walking up from bin/
    // elsewhere/a/b/     a working folder with no assets above it
    // shipped/assets/    an install: the executable sits next to its assets
    // game/prefix/       an FHS install inside a tree with assets above: bin/ and share/casa-da-zuli/
    // Outside the source tree, whose own assets/ would be found above any folder inside it.
    const TempDir scratch;
    const fs::path& root = scratch.path;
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
        EXPECT_EQ(engine::find_resource_dir(c.executable, c.working, "casa-da-zuli"), c.expected);
    }
}

}  // namespace
