#pragma once
// One upgradable item (the shovel, the running speed): its cost curve and the level bought.

#include "engine/core/Event.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"
#include "game/tools/LevelValueMapper.h"

namespace Velloran {

class UpgradableItem final : public engine::Asset
{
public:
    static constexpr const char* AssetMenu = "Qelvo/Create Upgradable Item";
    static constexpr const char* DefaultFileName = "UpgradableItem";

    // Raised by Upgrade().
    engine::Event<> Upgraded;
    // The cost curve (designer-set); its maximum level is the item's maximum level.
    Qelvo::LevelValueMapper* levelCostMapper = nullptr;
    // Set by the upgrade manager when it loads (not designer data): the list position, -1 for
    // an item no manager lists (so its shop row never buys another item), and the level bought,
    // 0 before the first purchase.
    int id = -1;
    int level = 0;

    // The price of the next level: the cost curve at time level + 1, rounded half to even.
    int GetCost() const;
    // One level more, held at the maximum; then raises Upgraded.
    void Upgrade();
    bool IsAtMaxLevel() const;

    static void Describe(engine::TypeBuilder<UpgradableItem>& type)
    {
        type.Field("levelCostMapper", &UpgradableItem::levelCostMapper);
    }

private:
    // The cost curve; std::logic_error naming the asset when none is set.
    Qelvo::LevelValueMapper& CostCurve() const;
};

} // namespace Velloran
