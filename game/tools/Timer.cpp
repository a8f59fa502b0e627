#include "game/tools/Timer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Qelvo {

Timer& Timer::CreateNew(engine::SceneObject& attachedTo, float waitTime, bool oneShot)
{
    Timer& timer = attachedTo.AttachComponent<Timer>();
    timer.WaitTime = waitTime;
    timer.IsOneShot = oneShot;
    return timer;
}

void Timer::StartTimer()
{
    StartTimer(WaitTime);
}

void Timer::StartTimer(float waitTime)
{
    IsFinished = false;
    _timeLeft = waitTime;
    // Ends the countdown of an earlier start; when called from our own Finished, that is the
    // routine running now, which finishes its step and then ends.
    StopAllRoutines();
    StartRoutine(Tick(_finishing));
}

void Timer::StopTimer(bool invokeFinished)
{
    StopAllRoutines();
    _timeLeft = 0.0f;
    IsFinished = true;
    if (invokeFinished && Finished.HasListeners())
        Finished.Invoke();
}

engine::Routine Timer::Tick(bool restartedFromFinish)
{
    if (restartedFromFinish && _timeLeft <= 0.0f)
        co_await engine::NextFrame();
    while (_timeLeft > 0.0f)
    {
        _timeLeft -= engine::Time::FrameSeconds();
        co_await engine::WaitSeconds(0.0f);
    }
    _timeLeft = 0.0f;
    IsFinished = true;

    // Cleared on every way out, a throwing handler included.
    struct FinishingScope
    {
        bool& flag;
        bool previous;
        explicit FinishingScope(bool& f) : flag(f), previous(f) { flag = true; }
        ~FinishingScope() { flag = previous; }
    } scope(_finishing);

    if (Finished.HasListeners())
        Finished.Invoke();
    if (!IsOneShot)
        StartTimer();
}

void Timer::Describe(engine::TypeBuilder<Timer>& type)
{
    type.Field("IsOneShot", &Timer::IsOneShot)
        .Field("WaitTime", &Timer::WaitTime)
        .Field("IsFinished", &Timer::IsFinished)
        .Operation("StartTimer", static_cast<void (Timer::*)()>(&Timer::StartTimer))
        .Operation("StopTimer", &Timer::StopTimer);
}

} // namespace Qelvo
