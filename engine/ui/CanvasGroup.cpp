/*
 * Folds the enabled groups from an object up to its root into one answer: opacities multiply,
 * while interaction and raycasts each need the consent of every group. An object with no groups
 * gets 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

float CanvasGroup::Alpha() const
{
    return Mathf::ClampFraction(alpha);
}

void CanvasGroup::SetAlpha(float value)
{
    alpha = Mathf::ClampFraction(value);
}

namespace {

// Calls `visit` for every enabled group on the object and above it; stops when it returns false.
template <class F>
void ForEachGroup(const SceneObject& object, F&& visit)
{
    for (const SceneObject* at = &object; at; at = at->Parent())
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>())
            if (group->IsEnabled() && !visit(*group))
                return;
}

} // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    // Always returns true so that the walk reaches the root: 0.5 under a parent at 0.5 gives 0.25.
    ForEachGroup(object, [&](const CanvasGroup& group) {
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Overwriting is enough: the walk goes on only after true, so a false is the last value
        // written.
        allowed = group.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

} // namespace engine
