#pragma once
// Fixes the frame pacing of the scene it sits in: 120 frames per second at time scale 1, set as
// soon as it is created. A scene without one keeps whatever the engine runs at.

#include "engine/core/Component.h"

class GameManager final : public engine::Component
{
public:
    static constexpr int FrameRateGoal = 120;   // frames per second

    void OnCreate() override;
};
