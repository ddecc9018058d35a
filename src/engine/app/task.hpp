// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A coroutine for routines that wait for frames. It starts running at once, up to its first wait.
// Left alone it runs on by itself and frees itself when it ends (fire and forget); another Task can
// co_await it to continue when it has ended. An exception that escapes it ends the program, since
// nobody is there to catch it.
//
//   engine::Task tap(engine::Application& app, glm::vec2 at) { ...; co_await app.next_frame(); }
//   engine::Task check(engine::Application& app) {
//       co_await tap(app, {640, 400});
//       app.quit(0);
//   }
//   check(app);  // runs until its first wait, then on later frames
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Task {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine waiting for this one to end
        bool detached = false;                 // no Task object holds the frame any more

        Task get_return_object() noexcept {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
#if defined(__EMSCRIPTEN__)
            // WebAssembly without tail calls cannot hand over to the waiting routine: it is
            // resumed from here instead, one call deeper for each routine that ends into another.
            // Out of line, so the compiler does not make a tail call of it after all.
            [[gnu::noinline]] void await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                promise_type& promise = self.promise();
                if (promise.detached) {
                    self.destroy();
                    return;
                }
                if (promise.continuation) promise.continuation.resume();
            }
#else
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                promise_type& promise = self.promise();
                if (promise.detached) {
                    self.destroy();
                    return std::noop_coroutine();
                }
                if (promise.continuation) return promise.continuation;
                return std::noop_coroutine();
            }
#endif
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (!handle_) return;
        if (handle_.done()) {
            handle_.destroy();
        } else {
            handle_.promise().detached = true;  // it finishes on its own and frees itself then
        }
    }

    bool done() const { return !handle_ || handle_.done(); }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { handle_.promise().continuation = waiting; }
    void await_resume() const noexcept {}

  private:
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
