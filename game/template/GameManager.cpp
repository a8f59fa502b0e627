/*
 * Applies the fixed frame goal and normal time speed at creation.
 */
#include "game/template/GameManager.h"

#include "engine/core/Time.h"

void GameManager::OnCreate()
{
    engine::Time::SetFrameRateGoal(FrameRateGoal);
    engine::Time::SetTimeScale(1.0f);
}
