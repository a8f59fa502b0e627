#pragma once
// A countdown in scaled frame time that raises Finished when it runs out; restarting it starts
// the countdown over, so a timer restarted on every change debounces.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
}

namespace Qelvo {

// The countdown is a timed routine of this component: its first step runs inside the start call,
// then one step per frame. Deactivating or destroying the object ends it without Finished.
class Timer final : public engine::Component
{
public:
    bool IsOneShot = true;    // false: restarts itself with WaitTime after each Finished
    float WaitTime = 1.0f;    // seconds of each countdown that StartTimer() begins
    bool IsFinished = true;   // false while a countdown runs
    engine::Event<> Finished; // raised when the countdown reaches zero, and by StopTimer(true)

    // Adds a new, unstarted timer to `attachedTo`.
    static Timer& CreateNew(engine::SceneObject& attachedTo, float waitTime, bool oneShot);

    // Starts (or restarts from the full length) a countdown of WaitTime.
    void StartTimer();
    // The same with a length for this cycle only; WaitTime is left as it is.
    void StartTimer(float waitTime);
    // Ends any countdown; raises Finished only when asked and someone listens.
    void StopTimer(bool invokeFinished);

    // Seconds left in the running countdown; 0 when idle.
    float TimeLeft() const { return _timeLeft; }

    static void Describe(engine::TypeBuilder<Timer>& type);

private:
    engine::Routine Tick(bool restartedFromFinish);

    float _timeLeft = 0.0f;
    // True while this timer raises Finished and restarts itself: a countdown started then that is
    // already due waits for the next frame, so a repeating timer with a wait of 0 or less runs one
    // cycle per frame instead of looping inside one call.
    bool _finishing = false;
};

} // namespace Qelvo
