/*
 * Raises designer events after a wait, in two ways. DelayedCustomEvent uses the component's own
 * delayed calls, so requests run beside each other. DoAfterTimerStopped makes one timer on its
 * object at creation, and every StartTimer acts on that same timer.
 */
#include "game/tools/DelayedEvents.h"

#include "engine/core/SceneObject.h"
#include "game/tools/Timer.h"

// DelayedCustomEvent ---------------------------------------------------------------------------------

void DelayedCustomEvent::InvokeCustomEvent(float delay)
{
    Invoke("delayedCustomEvent", [this] { delayedCustomEvent(); }, delay);
}

void DelayedCustomEvent::delayedCustomEvent()
{
    customEvent.Invoke();
}

void DelayedCustomEvent::Describe(engine::TypeBuilder<DelayedCustomEvent>& type)
{
    type.Field("customEvent", &DelayedCustomEvent::customEvent)
        .Operation("InvokeCustomEvent", &DelayedCustomEvent::InvokeCustomEvent);
}

// DoAfterTimerStopped --------------------------------------------------------------------------------

void DoAfterTimerStopped::OnCreate()
{
    Qelvo::Timer& created = Qelvo::Timer::CreateNew(GetObject(), 1.0f, true);
    // The wait is copied here once, so SetWaitTime has to be called before creation; later it
    // changes only the field.
    created.WaitTime = waitTime;
    created.Finished.Add<&DoAfterTimerStopped::OnFinished>(this);
    timer = &created;
}

void DoAfterTimerStopped::StartTimer()
{
    // Before creation, or once the timer is gone, the call does nothing.
    if (Qelvo::Timer* alive = timer.Get())
        alive->StartTimer();
}

void DoAfterTimerStopped::OnFinished()
{
    OnTimerFinished.Invoke();
}

void DoAfterTimerStopped::Describe(engine::TypeBuilder<DoAfterTimerStopped>& type)
{
    type.Field("waitTime", &DoAfterTimerStopped::waitTime)
        .Field("OnTimerFinished", &DoAfterTimerStopped::OnTimerFinished)
        .Operation("StartTimer", &DoAfterTimerStopped::StartTimer);
}
