#pragma once
// Designer events for a trigger volume, raised for colliders of one tag only.

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"

// Sits on the object of a trigger collider; colliders with other tags are ignored.
class TriggerEnterCustomEvents final : public engine::Component
{
public:
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TriggerEnterCustomEvents>& type)
    {
        type.Field("compareTag", &TriggerEnterCustomEvents::compareTag)
            .Field("EnteredTrigger", &TriggerEnterCustomEvents::EnteredTrigger)
            .Field("ExitedTrigger", &TriggerEnterCustomEvents::ExitedTrigger);
    }

private:
    std::string compareTag;
    engine::DesignerEvent EnteredTrigger;
    engine::DesignerEvent ExitedTrigger;
};
