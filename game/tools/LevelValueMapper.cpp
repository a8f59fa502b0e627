#include "game/tools/LevelValueMapper.h"

#include "engine/core/Math.h"

namespace Qelvo {

int LevelValueMapper::GetMaxLevel() const
{
    if (levelValueCurve.Length() == 0)
        return 0;
    return engine::Scalar::CeilToInt(levelValueCurve[levelValueCurve.Length() - 1].time);
}

float LevelValueMapper::GetValueFromLevel(int level) const
{
    return levelValueCurve.Evaluate(static_cast<float>(level + 1));
}

void LevelValueMapper::SetLevelWiseValue()
{
    LevelWiseValue.clear();
    int maxLevel = GetMaxLevel();
    for (int t = 1; t <= maxLevel; ++t)
        LevelWiseValue.push_back(levelValueCurve.Evaluate(static_cast<float>(t)));
    LevelWiseValue.push_back(levelValueCurve.Evaluate(static_cast<float>(maxLevel)));
}

float LevelValueMapper::GetLevelProgressFromValue(int level, int value)
{
    if (level >= GetMaxLevel())
        return 1.0f;
    if (LevelWiseValue.empty())
        SetLevelWiseValue();
    float previous = level == 0 ? 0.0f : LevelWiseValue.at(static_cast<size_t>(level - 1));
    float threshold = LevelWiseValue.at(static_cast<size_t>(level));
    float span = threshold - previous;
    // A level that costs nothing more than the last would divide by zero.
    if (span == 0.0f)
        return static_cast<float>(value) >= threshold ? 1.0f : 0.0f;
    return (static_cast<float>(value) - previous) / span;
}

} // namespace Qelvo
