#include "game/tools/LevelValueMapper.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Qelvo {

int LevelValueMapper::GetMaxLevel() const
{
    if (levelValueCurve.Length() == 0)
        return 0;
    float last = levelValueCurve[levelValueCurve.Length() - 1].time;
    constexpr float cap = static_cast<float>(LevelCap);
    if (std::fabs(last) <= cap)
        return engine::Scalar::CeilToWhole(last);
    // Key times are designer data; converting one beyond the int range is undefined, and a
    // merely large one would build a cache of millions of entries.
    if (!warnedCap)
    {
        warnedCap = true;
        std::ostringstream text;
        text << "LevelValueMapper '" << ResourcePath() << "': the last key's time " << last
             << " is beyond the level cap of " << LevelCap << "; levels stop at the cap";
        engine::Log::Warning(text.str());
    }
    if (std::isnan(last))
        return 0;
    return last < 0.0f ? -LevelCap : LevelCap;
}

float LevelValueMapper::GetValueFromLevel(int level) const
{
    // In double: a stored level at the int maximum must not wrap round to the minimum.
    return levelValueCurve.Evaluate(static_cast<float>(static_cast<double>(level) + 1.0));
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
    if (level < 0)
        throw std::out_of_range("LevelValueMapper '" + ResourcePath() + "': no progress for level " +
                                std::to_string(level));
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
