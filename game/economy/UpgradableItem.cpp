#include "game/economy/UpgradableItem.h"

#include <algorithm>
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
    level = std::min(level + 1, CostCurve().GetMaxLevel());
    if (Upgraded.HasListeners())
        Upgraded.Invoke();
}

bool UpgradableItem::IsAtMaxLevel() const
{
    return level >= CostCurve().GetMaxLevel();
}

} // namespace Velloran
