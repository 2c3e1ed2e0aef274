// TimedRoutine: a C++20 coroutine the engine resumes once per frame (frame step 5).
//
//     TimedRoutine Fade() {
//         co_await WaitSeconds(0.5f);   // frame time
//         co_await NextFrame();
//         co_await WaitUntilDone(op);   // an AsyncOperation, e.g. an asynchronous scene load
//         co_await OtherRoutine();      // runs the nested routine, resumes when it ends
//     }
//
// Start one with Component::StartRoutine; it runs at once up to its first wait and ends with
// its component. A content error thrown inside ends the routine and is logged.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>

namespace platform {

// Something that finishes later (an asynchronous scene load); routines can wait for it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool IsDone() const { return _done; }
    // 0..1; reaches 1 when done.
    float Progress() const { return _done ? 1.0f : _progress; }
    // While false, an asynchronous scene load stops at progress 0.9 and does not switch.
    bool allowSceneActivation = true;

    void SetProgress(float p) { _progress = p; }
    void MarkDone() { _done = true; }

private:
    bool _done = false;
    float _progress = 0;
};

class TimedRoutine {
public:
    struct promise_type {
        double wakeTime = 0;  // resume no earlier than this frame time
        long wakeFrame = -1;  // resume no earlier than this frame number
        std::shared_ptr<AsyncOperation> waitFor;
        std::coroutine_handle<promise_type> child;  // nested routine being awaited (not owned)
        std::exception_ptr error;

        TimedRoutine get_return_object() {
            return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    explicit TimedRoutine(Handle h) : _handle(h) {}
    TimedRoutine(TimedRoutine&& o) noexcept : _handle(o._handle) { o._handle = nullptr; }
    TimedRoutine& operator=(TimedRoutine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = o._handle;
            o._handle = nullptr;
        }
        return *this;
    }
    ~TimedRoutine() { Destroy(); }

    Handle Release() {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }

    // Awaiting a routine from another routine runs it to its first wait at once.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume();

private:
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = nullptr;
    }
    Handle _handle;
};

// Suspends the routine for `seconds` of frame time (at least until the next frame).
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const;
    void await_resume() const noexcept {}
};

// Suspends the routine until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const;
    void await_resume() const noexcept {}
};

// Suspends the routine until `op` is done (returns at once when it already is).
// Holds a reference only: awaiters stay trivially destructible, which keeps them safe from
// g++ 12 destroying co_await temporaries twice.
struct WaitUntilDone {
    explicit WaitUntilDone(const std::shared_ptr<AsyncOperation>& o) : op(o) {}
    const std::shared_ptr<AsyncOperation>& op;
    bool await_ready() const noexcept { return op == nullptr || op->IsDone(); }
    void await_suspend(TimedRoutine::Handle h) const { h.promise().waitFor = op; }
    void await_resume() const noexcept {}
};

}  // namespace platform
