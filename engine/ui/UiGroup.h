#pragma once
// Fades and locks a whole branch of interface objects at once.

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class SceneObject;

// A group acts on its own object and everything below it while the component is enabled;
// nested groups combine (alphas multiply, a false flag anywhere above wins).
// Alpha only changes the look: a fully faded group still catches touches until
// `hittable` is turned off.
//
// Filled from a scene file:
//   "alpha"          : opacity, 0..1, clamped (1)
//   "interactable"   : buttons below can be pressed (true)
//   "hittable"       : objects below can be hit by interface raycasts (true)
class UiGroup final : public Component
{
public:
    bool interactable = true;
    bool hittable = true;

    float Alpha() const;
    void SetAlpha(float value);

    // The combined state of the enabled groups on `object` and above it (a drawing backend
    // multiplies a graphic's alpha by EffectiveAlpha).
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

    static void Describe(TypeBuilder<UiGroup>& type)
    {
        type.Field("alpha", &UiGroup::alpha)
            .Field("interactable", &UiGroup::interactable)
            .Field("hittable", &UiGroup::hittable);
    }

private:
    float alpha = 1.0f;   // as set or read from data; Alpha() clamps
};

} // namespace engine
