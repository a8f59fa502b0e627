#include "game/economy/UpgradableItem.h"

#include <stdexcept>
#include <string>

#include "game/economy/EconomyMath.h"

namespace Velloran {

Qelvo::LevelValueMapper& UpgradableItem::CostCurve() const
{
    if (!levelCostMapper)
        throw std::logic_error("UpgradableItem '" + ResourcePath() + "' has no levelCostMapper");
    return *levelCostMapper;
}

int UpgradableItem::GetCost() const
{
    return Qelvo::RoundCurveValue(CostCurve().GetValueFromLevel(level));
}

void UpgradableItem::Upgrade()
{
    // A stored level may be anything up to the int maximum: no + 1 at or past the top.
    int maxLevel = CostCurve().GetMaxLevel();
    level = level >= maxLevel ? maxLevel : level + 1;
    if (Upgraded.HasListeners())
        Upgraded.Invoke();
}

bool UpgradableItem::IsAtMaxLevel() const
{
    return level >= CostCurve().GetMaxLevel();
}

} // namespace Velloran
