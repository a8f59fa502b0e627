/*
 * Works out how faded or locked an object is by walking from it up through its parents. One shared
 * walk serves all three static queries, and nothing is cached, so a changed flag or parent counts
 * at the next call.
 */
#include "engine/ui/UiGroup.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

float UiGroup::Alpha() const
{
    // Clamped on reading too, because Describe fills the field directly: 1.5 in a scene file reads
    // as 1.
    return Scalar::ClampFraction(alpha);
}

void UiGroup::SetAlpha(float value)
{
    alpha = Scalar::ClampFraction(value);
}

namespace {

// Calls `visit` for every enabled group on the object and above it; stops when it returns false.
template <class F>
void ForEachGroup(const SceneObject& object, F&& visit)
{
    for (const SceneObject* at = &object; at; at = at->Parent())
        for (UiGroup* group : at->FindComponentsHere<UiGroup>())
            if (group->IsEnabled() && !visit(*group))
                return;
}

} // namespace

float UiGroup::EffectiveAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object, [&](const UiGroup& group) {
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool UiGroup::AllowsInteraction(const SceneObject& object)
{
    bool allowed = true;
    // Assigning is enough, as the walk ends at the first false.
    ForEachGroup(object, [&](const UiGroup& group) {
        allowed = group.interactable;
        return allowed;
    });
    return allowed;
}

bool UiGroup::AllowsRaycasts(const SceneObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const UiGroup& group) {
        allowed = group.hittable;
        return allowed;
    });
    return allowed;
}

} // namespace engine
