// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/files/private_files.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

// Moves a file to names that are taken and names that are free, and checks that a refused move
// leaves both sides as they were.
TEST(PrivateFiles, ARenameWithoutReplacingNeverTakesANameInUse) {
    TempDir dir;
    const std::string from = dir.file("a"), to = dir.file("b"), link = dir.file("c");
    write_text(from, "first");
    write_text(to, "second");
    EXPECT_FALSE(engine::rename_without_replacing(from, to));
    EXPECT_EQ(file_text(from), "first");
    EXPECT_EQ(file_text(to), "second");

    // A link at the name counts as taken, even one that points nowhere.
    fs::create_symlink(dir.file("nowhere"), link);
    // A check that follows links would find no file behind this one and take the name for free.
    EXPECT_FALSE(engine::rename_without_replacing(from, link));
    EXPECT_TRUE(fs::is_symlink(link));

    EXPECT_TRUE(engine::rename_without_replacing(from, dir.file("d")));
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(file_text(dir.file("d")), "first");
    // The source went with the successful move above, so a missing source is reported as failure
    // too.
    EXPECT_FALSE(engine::rename_without_replacing(from, dir.file("e"))) << "nothing left to move";
}
