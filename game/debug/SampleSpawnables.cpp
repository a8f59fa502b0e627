/*
 * Three spawnables that report hits and heals through a logger. The monsters only log, while the
 * hero also reads its health from the save system, changes it and writes it back, so its health is
 * shared by every hero that uses the same save system.
 */
#include "game/debug/SampleSpawnables.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/inject/Container.h"
#include "game/boot/ISaveSystem.h"
#include "game/debug/SampleLoggers.h"

namespace Ombrix::Lite::Samples {

std::string ShortestText(float value)
{
    char text[32];
    // to_chars writes no terminating null, so the string is built from the range up to end. 32
    // characters are ample for the shortest form of a float.
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// SampleSpawnableSceneMonster ------------------------------------------------------------------------

void SampleSpawnableSceneMonster::Hit()
{
    _logger->Log(std::string(MonsterName) + " hits");
}

void SampleSpawnableSceneMonster::Heal(int points)
{
    _logger->Log(std::string(MonsterName) + " heals: " + std::to_string(points));
}

void SampleSpawnableSceneMonster::Describe(engine::TypeBuilder<SampleSpawnableSceneMonster>& type)
{
    type.InjectMethod(engine::MethodInjection(&SampleSpawnableSceneMonster::Construct));
}

// SpawnableMonster -----------------------------------------------------------------------------------

void SpawnableMonster::Hit()
{
    _logger.Log("Monster hits");
}

void SpawnableMonster::Heal(int points)
{
    _logger.Log("Monster heals: " + std::to_string(points));
}

// SpawnableHero --------------------------------------------------------------------------------------

void SpawnableHero::Hit()
{
    _logger.Log("Hero hits");
}

void SpawnableHero::Heal(int points)
{
    _logger.Log("Hero heals at speed: " + ShortestText(_healSpeed));
    // The stored health is outside data and may sit at the int range's end.
    int64_t sum = static_cast<int64_t>(_saveSystem.GetValue<int>(HealthKey, DefaultHealth)) + points;
    // The sum is made in 64 bits, so it can't overflow before the clamp: 2147483640 plus 20 gives
    // 2147483660, which is held at 2147483647. With nothing stored, 100 plus 20 gives 120.
    int health = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    _saveSystem.SetValue<int>(HealthKey, health, Utils::SaveMode::Normal);
    _logger.Log("Hero Current health: " + std::to_string(health));
}

} // namespace Ombrix::Lite::Samples
