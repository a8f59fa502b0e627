#pragma once
// Timed routines: C++20 coroutines that a component starts and the engine resumes once per frame.
//
//   engine::Routine Blink()
//   {
//       for (;;) { Toggle(); co_await engine::WaitSeconds(0.5f); }
//   }
//   StartRoutine(Blink());   // the first step runs inside this call
//
// A wait always ends on a later frame than the one it began in, so a zero-second wait is
// "the next frame". Routines belong to their component: stopped all at once by
// StopAllRoutines, when the component's object is deactivated and when the component dies.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t { NextFrame, ScaledSeconds, UnscaledSeconds, Until };

struct RoutineWait
{
    WaitKind kind = WaitKind::NextFrame;
    double until = 0.0;               // clock value at which a timed wait ends
    std::function<bool()> condition;  // for Until
};

class Routine
{
public:
    struct promise_type
    {
        RoutineWait wait;
        std::exception_ptr failure;

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        // Frames come from per-size free lists, so a routine started every frame (a timer
        // restarted on each contact) allocates nothing once its size has been seen.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType handle) : handle(handle) {}
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            if (handle)
                handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine()
    {
        if (handle)
            handle.destroy();
    }

    // Hands the coroutine to whoever runs it.
    HandleType Release() { return std::exchange(handle, {}); }
    bool IsValid() const { return static_cast<bool>(handle); }

private:
    HandleType handle;
};

namespace detail {

struct WaitAwaiter
{
    RoutineWait wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

double ScaledNow();
double UnscaledNow();

} // namespace detail

// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0, {}}}; }

// Resumes on the first later frame at which `seconds` of scaled time have passed.
inline detail::WaitAwaiter WaitSeconds(float seconds)
{
    return {{WaitKind::ScaledSeconds, detail::ScaledNow() + seconds, {}}};
}

// The same in unscaled time.
inline detail::WaitAwaiter WaitUnscaledSeconds(float seconds)
{
    return {{WaitKind::UnscaledSeconds, detail::UnscaledNow() + seconds, {}}};
}

// Resumes on the first later frame at which `condition` holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition)
{
    return {{WaitKind::Until, 0.0, std::move(condition)}};
}

// Identifies one started routine, for StopRoutine. 0 = none.
using RoutineId = uint64_t;

} // namespace engine
