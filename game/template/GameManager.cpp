#include "game/template/GameManager.h"

#include "engine/core/Time.h"

void GameManager::OnCreate()
{
    engine::Time::SetTargetFrameRate(TargetFrameRate);
    engine::Time::SetTimeScale(1.0f);
}
