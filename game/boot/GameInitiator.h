#pragma once
// The simple starter: 120 frames per second, then the game scene at once; no video, no save file.

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class GameInitiator final : public engine::Component
{
public:
    int sceneIndexToLoad = 1;

    void OnCreate() override;

    static void Describe(engine::TypeBuilder<GameInitiator>& type)
    {
        type.Field("sceneIndexToLoad", &GameInitiator::sceneIndexToLoad);
    }
};
