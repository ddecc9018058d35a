// SPDX-License-Identifier: GPL-3.0-or-later
// The save's system calls are replaced here by versions that log them and can be told to fail, to
// show the order that makes a save survive a power cut, and that no failure reaches the main file.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/pet/pet_state.hpp"
#include "support/temp_dir.hpp"

namespace {

std::vector<std::string> calls;          // "fsync <path>", "rename <from>", "close <path>"
std::string failing;                     // "write", "fsync" or "close": fails for the files below
std::string failing_file = ".json.tmp";  // part of the failing files' paths; this: the new text
std::string dying_file;                  // the process is killed halfway through a write to these
bool logging = false;

std::string path_of(int fd) {
    char link[64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n < 0 ? std::string() : std::string(target, static_cast<size_t>(n));
}

bool is_failing(int fd) {
    return path_of(fd).find(failing_file) != std::string::npos;
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    if (failing == "write" && is_failing(fd)) {
        errno = ENOSPC;
        return -1;
    }
    if (!dying_file.empty() && path_of(fd).find(dying_file) != std::string::npos) {
        next(fd, data, size / 2);
        ::raise(SIGKILL);
    }
    return next(fd, data, size);
}

int fsync(int fd) {
    static auto next = real<int (*)(int)>("fsync");
    if (logging) calls.push_back("fsync " + path_of(fd));
    if (failing == "fsync" && is_failing(fd)) {
        errno = EIO;
        return -1;
    }
    return next(fd);
}

int close(int fd) {
    static auto next = real<int (*)(int)>("close");
    bool fail = failing == "close" && is_failing(fd);
    int result = next(fd);
    if (fail) {
        errno = EIO;
        return -1;
    }
    return result;
}

int rename(const char* from, const char* to) {
    static auto next = real<int (*)(const char*, const char*)>("rename");
    if (logging) calls.push_back(std::string("rename ") + from);
    return next(from, to);
}
}

namespace {

struct Durability : ::testing::Test {
    TempDir dir;
    ZuliPetState pet;
    // The directory as the kernel names it (the temporary directory may sit behind a link).
    std::string real_dir = std::filesystem::canonical(dir.path).string();
    std::string main_path = real_dir + "/zuli_save.json";

    void SetUp() override {
        pet.save_path = main_path;
        ASSERT_TRUE(pet.save_game());
        ASSERT_TRUE(pet.save_game());  // now a backup exists too
    }
    void TearDown() override {
        failing.clear();
        failing_file = ".json.tmp";
        logging = false;
    }
};

size_t position(const std::vector<std::string>& list, const std::string& item) {
    auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? SIZE_MAX : static_cast<size_t>(it - list.begin());
}

}  // namespace

TEST_F(Durability, TheNewTextReachesTheDiskBeforeTheRenameAndTheDirectoryAfter) {
    calls.clear();
    logging = true;
    ASSERT_TRUE(pet.save_game());
    logging = false;
    size_t file_sync = position(calls, "fsync " + main_path + ".tmp");
    size_t rename = position(calls, "rename " + main_path + ".tmp");
    size_t dir_sync = position(calls, "fsync " + real_dir);
    ASSERT_NE(rename, SIZE_MAX);
    EXPECT_LT(file_sync, rename);
    // The backup too is written beside itself, made durable, and only then renamed over the old one.
    size_t backup_rename = position(calls, "rename " + main_path + ".bak.tmp");
    EXPECT_LT(position(calls, "fsync " + main_path + ".bak.tmp"), backup_rename);
    EXPECT_LT(backup_rename, rename);
    EXPECT_NE(dir_sync, SIZE_MAX);
    EXPECT_GT(dir_sync, rename);
}

TEST_F(Durability, AnyFailureOfTheTemporaryFileIsAFailedSaveThatTouchesNothing) {
    std::string main_before = *file_text(main_path);
    std::string backup_before = *file_text(main_path + ".bak");
    pet.food = 3.0;
    for (const char* step : {"write", "fsync", "close"}) {
        failing = step;
        EXPECT_FALSE(pet.save_game()) << step;
        failing.clear();
        EXPECT_EQ(pet.save_warning, "Não foi possível salvar neste computador.") << step;
        EXPECT_EQ(file_text(main_path), main_before) << step;
        EXPECT_EQ(file_text(main_path + ".bak"), backup_before) << step;
        EXPECT_FALSE(std::filesystem::exists(main_path + ".tmp")) << step;
    }
    EXPECT_TRUE(pet.save_game());
    EXPECT_EQ(pet.save_warning, "");
}

// With the disk full, the backup cannot be written: the one there stays whole, and the save still
// counts, since the new state is in the main file and every file left reads. This is deliberate.
TEST_F(Durability, ABackupThatCannotBeWrittenLeavesThePreviousOne) {
    failing_file = ".json.bak";
    for (const char* step : {"write", "fsync", "close"}) {
        pet.food = 40.0;
        ASSERT_TRUE(pet.save_game()) << step;  // a main file of food 40, to be copied next
        const std::string backup_before = *file_text(main_path + ".bak");
        pet.food = 50.0;
        failing = step;
        EXPECT_TRUE(pet.save_game()) << step;
        failing.clear();
        EXPECT_EQ(pet.save_warning, "") << step;
        EXPECT_EQ(file_text(main_path + ".bak"), backup_before) << step;
        EXPECT_FALSE(std::filesystem::exists(main_path + ".bak.tmp")) << step;
        EXPECT_EQ(ZuliPetState::read_json(main_path)->at("food"), 50.0) << step;
    }
}

// A kill halfway through writing the backup leaves the old backup and the main file whole.
TEST_F(Durability, AKillWhileTheBackupIsWrittenLeavesEveryFileReadable) {
    const std::string main_before = *file_text(main_path);
    const std::string backup_before = *file_text(main_path + ".bak");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dying_file = ".json.bak";
        pet.food = 3.0;
        pet.save_game();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save never wrote the backup";
    EXPECT_EQ(file_text(main_path), main_before);
    EXPECT_EQ(file_text(main_path + ".bak"), backup_before);
    ASSERT_TRUE(pet.save_game());  // the next save goes on as usual
    EXPECT_EQ(file_text(main_path + ".bak"), main_before);
}
