/*
 * Forwards a component's requests to its engine, which keeps the routines and delayed calls. The
 * counters held in the component let the stop, cancel and query calls return early when nothing is
 * pending.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const
{
    // The object pointer starts out null, so this and GetEngine cannot be used in a component's
    // constructor.
    return object->GetTransform();
}

Engine& Component::GetEngine() const
{
    return object->GetEngine();
}

void Component::SetEnabled(bool value)
{
    if (enabled == value)
        return;
    enabled = value;
    // For a destroyed component or a staged object only the flag changes, and no hooks are
    // triggered here.
    if (destroyed || object->IsStaged())
        return;
    if (value)
        GetEngine().Awaken(*this);
    else
        GetEngine().Deactivate(*this, false);
}

RoutineId Component::StartRoutine(Routine routine)
{
    return GetEngine().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id)
{
    // StopAllRoutines passes 0 to mean every routine, and StartRoutine returns 0 for one that
    // ended at once. Without this test, stopping such a finished routine would stop all the
    // others.
    if (id != 0 && routineCount > 0)
        GetEngine().StopRoutines(*this, id);
}

void Component::StopAllRoutines()
{
    if (routineCount > 0)
        GetEngine().StopRoutines(*this, 0);
}

void Component::Invoke(std::string name, std::function<void()> call, float delay, TimeKind kind)
{
    if (destroyed)
        return;
    GetEngine().AddDelayedCall(this, std::move(name), std::move(call), delay, kind);
}

void Component::CancelInvoke(std::string_view name)
{
    if (invokeCount > 0)
        GetEngine().CancelDelayedCalls(*this, name, false);
}

void Component::CancelInvoke()
{
    if (invokeCount > 0)
        GetEngine().CancelDelayedCalls(*this, {}, true);
}

bool Component::IsInvoking(std::string_view name) const
{
    if (invokeCount == 0)
        return false;
    // Cancelled calls can still be in the list, so the flag is checked as well as owner and name.
    for (const auto& call : GetEngine().delayedCalls)
        if (call.owner == this && !call.cancelled && call.name == name)
            return true;
    return false;
}

} // namespace engine
