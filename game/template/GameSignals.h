#pragma once
// The template's level signals, declared on the container's signal bus: a level's life from
// loading to moving on. A fresh record is made for every raise.

#include <cstdint>

struct GameSignals
{
    struct LoadedLevel
    {
    };
    struct StartedLevel
    {
        int32_t Level = 0;
    };
    struct CompletedLevel
    {
        int32_t Level = 0;
    };
    struct FailedLevel
    {
        int32_t Level = 0;
    };
    struct LoadingSameLevel
    {
    };
    struct LoadingNextLevel
    {
    };
    struct UpdatedProgress
    {
        float Progress = 0.0f;
    };
};
