// Formats the failure lines of FailureLog.h.

#include "engine/core/FailureLog.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// A type with an empty name is shown as the word component, so the line still reads as a sentence.
std::string Describe(const Component& component)
{
    const std::string& type = component.TypeInfo().name;
    return (type.empty() ? std::string("component") : type) + " on '" + component.GetObject().Path() + "'";
}

std::string DescribeOwner(const Trackable* owner, bool bound)
{
    // The flag is tested before the owner, because a null owner alone can't tell a listener that
    // was never bound from one whose owner has gone.
    if (!bound)
        return "an unbound listener";
    // dynamic_cast gives null for a null owner, so a gone owner falls through both casts to the
    // last return.
    if (const auto* component = dynamic_cast<const Component*>(owner))
        return "a listener bound to " + Describe(*component);
    if (const auto* object = dynamic_cast<const SceneObject*>(owner))
        return "a listener bound to '" + object->Path() + "'";
    // The owner went during the call, or is no scene object (a data asset, say).
    return owner ? "a listener bound to an owner outside the scene" : "a listener whose owner is gone";
}

} // namespace

void LogHookFailure(const Component* component, std::string_view what)
{
    // Describe takes a reference, so a null component gets fixed words instead of a call.
    std::string who = component ? Describe(*component) : std::string("a component torn down by its own hook");
    Log::Error("Exception in " + who + ": " + std::string(what));
}

void LogListenerFailure(const Trackable* owner, bool bound, std::string_view what)
{
    Log::Error("Exception in " + DescribeOwner(owner, bound) + ": " + std::string(what));
}

} // namespace engine
