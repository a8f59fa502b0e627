#pragma once
// Designer events raised later: after a fixed delay, or once a restartable wait has passed.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"

namespace Qelvo {
class Timer;
}

// Each InvokeCustomEvent schedules one more raise; earlier ones are not cancelled.
class DelayedCustomEvent final : public engine::Component
{
public:
    // Raises customEvent `delay` seconds of scaled time later (a delayed call by name).
    void InvokeCustomEvent(float delay);
    void delayedCustomEvent();

    static void Describe(engine::TypeBuilder<DelayedCustomEvent>& type);

    engine::DesignerEvent& Event() { return customEvent; }

private:
    engine::DesignerEvent customEvent;
};

// Raises OnTimerFinished `waitTime` seconds after the last StartTimer(); a wait of 0 raises it
// inside the call.
class DoAfterTimerStopped final : public engine::Component
{
public:
    void OnCreate() override;

    // Starts, or restarts from the full wait.
    void StartTimer();
    // The timer's Finished handler.
    void OnFinished();

    static void Describe(engine::TypeBuilder<DoAfterTimerStopped>& type);

    void SetWaitTime(float seconds) { waitTime = seconds; }
    engine::DesignerEvent& Event() { return OnTimerFinished; }

private:
    engine::Handle<Qelvo::Timer> timer;   // made at creation on our own object; empty before that
    float waitTime = 0.0f;    // seconds
    engine::DesignerEvent OnTimerFinished;
};
