// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/task.hpp"

#include <gtest/gtest.h>

#include <coroutine>
#include <string>
#include <vector>

namespace {

using engine::Task;

// A hand-cranked clock: routines wait on it, tick() resumes them all once.
struct Ticker {
    std::vector<std::coroutine_handle<>> waiting;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { waiting.push_back(handle); }
    void await_resume() const noexcept {}
    void tick() {
        std::vector<std::coroutine_handle<>> now;
        now.swap(waiting);
        for (auto handle : now) handle.resume();
    }
};

// Counts how many routine frames are alive, through a local that every routine holds.
struct Alive {
    int& count;
    explicit Alive(int& c) : count(c) { ++count; }
    ~Alive() { --count; }
};

Task step(Ticker& ticker, std::string& log, int& alive, char name, int waits) {
    Alive guard(alive);
    for (int i = 0; i < waits; ++i) {
        log += name;
        co_await ticker;
    }
    log += static_cast<char>(name - 'a' + 'A');  // the upper case letter: finished
}

Task outer(Ticker& ticker, std::string& log, int& alive) {
    Alive guard(alive);
    log += '<';
    co_await step(ticker, log, alive, 'a', 2);
    co_await step(ticker, log, alive, 'b', 0);  // never waits: no suspension of the caller
    log += '>';
}

TEST(Task, StartsAtOnceContinuesItsCallerAndFreesEveryFrame) {
    Ticker ticker;
    std::string log;
    int alive = 0;
    outer(ticker, log, alive);
    // Ran at once up to the inner routine's first wait; both frames are still there.
    EXPECT_EQ(log, "<a");
    EXPECT_EQ(alive, 2);
    ticker.tick();
    EXPECT_EQ(log, "<aa");
    ticker.tick();
    // The inner one ended and handed control straight back to its caller, which ran to the end.
    EXPECT_EQ(log, "<aaAB>");
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(ticker.waiting.empty());
}

TEST(Task, ATaskKeptByItsOwnerIsFreedByTheOwner) {
    Ticker ticker;
    std::string log;
    int alive = 0;
    {
        Task kept = step(ticker, log, alive, 'c', 1);
        EXPECT_FALSE(kept.done());
        ticker.tick();
        EXPECT_TRUE(kept.done());
        EXPECT_EQ(alive, 0);  // locals are gone at the end, the frame waits for its owner
    }
    // Dropped while still waiting: it runs on by itself and frees itself at the end.
    { Task dropped = step(ticker, log, alive, 'd', 1); }
    EXPECT_EQ(alive, 1);
    ticker.tick();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(log, "cCdD");
}

}  // namespace
