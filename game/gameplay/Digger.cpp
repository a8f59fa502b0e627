#include "game/gameplay/Digger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/DiggableChunk.h"
#include "game/tools/Timer.h"

namespace Velloran {

void Digger::OnCreate()
{
    Qelvo::Timer& timer = Qelvo::Timer::CreateNew(GetObject(), 1.0f, true);
    timer.WaitTime = ExitDelay;
    timer.Finished.Add<&Digger::OnFinishedDigSiteExitTimer>(this);
    digSiteExitTimer = &timer;
}

void Digger::OnTriggerEntered(engine::Collider& other)
{
    if (!CanDig)
        return;
    DiggableChunk* chunk = other.GetObject().FindComponent<DiggableChunk>();
    if (!chunk)
        return;

    // The chunk may be hidden and the layer changed once this returns.
    HitDiggableChunk(*chunk);
    GetRepulsed(*chunk);

    if (collidedWithDiggableChunk.HasCalls())
        collidedWithDiggableChunk.Invoke();
    if (EnteredDigSite.HasListeners())
        EnteredDigSite.Invoke();

    // Restarted on every hit, so it runs out only once the hits stop.
    if (Qelvo::Timer* timer = digSiteExitTimer.Get())
        timer->StartTimer();
}

void Digger::OnFinishedDigSiteExitTimer()
{
    if (ExitedDigSite.HasListeners())
        ExitedDigSite.Invoke();
}

void Digger::HitDiggableChunk(DiggableChunk& chunk)
{
    chunk.TakeDamage(1, *this);
}

void Digger::GetRepulsed(DiggableChunk&)
{
    // Restarted rather than layered, so rapid hits cut each other off.
    if (AudioManager* audio = _audioManager.Get())
        audio->PlaySfx(SfxType::Dig, 0.3f);
}

void Digger::Describe(engine::TypeBuilder<Digger>& type)
{
    type.Field("CanDig", &Digger::CanDig)
        .Field("collidedWithDiggableChunk", &Digger::collidedWithDiggableChunk)
        .Inject("_audioManager", &Digger::_audioManager);
}

} // namespace Velloran
