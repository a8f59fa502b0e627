#pragma once
// One-shot timers on unscaled main-loop time, for device code that lives outside any scene
// (the haptic cooldown). A timer fires on the main thread after the frame's delayed calls,
// in the first frame whose unscaled time has reached its due time.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class MainThreadTimers final : public EngineService
{
public:
    using TimerId = uint64_t;

    // The timers of the current engine, or null.
    static MainThreadTimers* Find();

    // Calls `call` once, `seconds` of unscaled time from now (never within the current walk).
    TimerId After(double seconds, std::function<void()> call);
    void Cancel(TimerId id);
    size_t PendingCount() const { return timers.size(); }

    void OnAfterUpdate() override;

private:
    struct Timer
    {
        TimerId id = 0;
        double due = 0.0;
        std::function<void()> call;
    };
    std::vector<Timer> timers;
    std::vector<Timer> firing;   // the due timers while they are being called
    TimerId lastId = 0;
};

} // namespace engine
