#pragma once
// Turns a level index into a value through a designer-edited curve (x = level, y = value).

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/CurveField.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace Qelvo {

// The curve is read at whole-number times, level numbers counted from 1; times beyond the keys
// follow the curve's wrap modes. Shared by reference by everything that holds the asset.
class LevelValueMapper final : public engine::Asset
{
public:
    static constexpr const char* AssetMenu = "Qelvo/Create Level Value Mapper";
    static constexpr const char* DefaultFileName = "LevelWiseValue";

    // The highest maximum level a curve can give. A last key further out (or at a time that is
    // not a number) is held here, with one warning naming the asset, so the level never
    // overflows an int and the progress cache stays small (LevelCap + 1 entries at most).
    static constexpr int LevelCap = 100000;

    // The time of the curve's last key rounded up (3.2 gives 4), held within -LevelCap..LevelCap;
    // 0 for a curve without keys or whose last time is not a number.
    int GetMaxLevel() const;
    // The curve at `level` + 1 (level is zero-based); any int, the largest included.
    float GetValueFromLevel(int level) const;
    // The fraction of the way from the previous level's threshold (0 before level 0) to this
    // level's, unclamped; 1 at or above the maximum level. The cache is built on first use and
    // never rebuilt. Equal thresholds leave no way to cover: 1 when `value` has reached them,
    // else 0. A negative level throws std::out_of_range.
    float GetLevelProgressFromValue(int level, int value);
    // Rebuilds the cache: the curve at 1, 2, ..., max, then the value at max once more.
    void SetLevelWiseValue();

    const std::vector<float>& Cache() const { return LevelWiseValue; }

    static void Describe(engine::TypeBuilder<LevelValueMapper>& type)
    {
        // Tooltip: "x = level, y = value".
        type.Field("levelValueCurve", &LevelValueMapper::levelValueCurve);
    }

    // For assets made in code (tests, tools).
    void SetCurve(engine::AnimationCurve curve) { levelValueCurve = std::move(curve); }

private:
    engine::AnimationCurve levelValueCurve;
    std::vector<float> LevelWiseValue;   // not stored with the asset; max + 1 entries once built
    mutable bool warnedCap = false;      // the cap warning is given once per asset
};

} // namespace Qelvo
