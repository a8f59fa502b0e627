/*
 * Loads item levels from the save record, sells further levels and turns levels into gameplay
 * values. OnCreate writes ids and levels into the item assets, so they are in place when OnStart
 * tells the listeners to read them. From then on the assets hold the live levels, and Save copies
 * them back into the record after each purchase and at teardown. The getters read the current
 * level on every call, so a purchase takes effect without any cached value to renew.
 */
#include "game/economy/UpgradeManager.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "game/economy/EconomyMath.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/XpManager.h"

namespace Velloran {

void UpgradeManager::OnCreate()
{
    Load();
}

void UpgradeManager::OnStart()
{
    // Once, after the listeners' first-frame steps (see executionOrder): how they take the
    // stored levels.
    if (UpgradedItem.HasListeners())
        UpgradedItem.Invoke();
}

void UpgradeManager::OnTeardown()
{
    Save();
}

void UpgradeManager::Load()
{
    // A first start stores every listed item at level 0; an unreadable record is logged and
    // answered the same way.
    SavedUpgradableItemData firstStart;
    // Empty slots get no entry but still use up a position, so the ids of later items don't shift.
    for (int i = 0; i < ItemCount(); ++i)
        if (upgradableItems[static_cast<size_t>(i)])
            firstStart.IdWiseLevel[i] = 0;
    savedUpgradableItemData = engine::SaveStore::LoadOrCreate(_saveFileKey, std::move(firstStart));
    for (int i = 0; i < ItemCount(); ++i)
    {
        UpgradableItem* item = upgradableItems[static_cast<size_t>(i)];
        if (!item)
            continue;
        // An item added to the list after the record was stored starts at level 0.
        auto found = savedUpgradableItemData.IdWiseLevel.find(i);
        item->id = i;
        // The level is taken as stored, without a clamp. One above the curve's maximum, say 9
        // where the maximum is 5, counts as being at the maximum, because IsAtMaxLevel compares
        // with >=.
        item->level = found == savedUpgradableItemData.IdWiseLevel.end() ? 0 : found->second;
    }
}

void UpgradeManager::Save()
{
    // Entries are overwritten, not rebuilt: if the record holds positions 0 to 3 and the list now
    // has three items, the level stored for position 3 is kept.
    for (int i = 0; i < ItemCount(); ++i)
        if (UpgradableItem* item = upgradableItems[static_cast<size_t>(i)])
            savedUpgradableItemData.IdWiseLevel[i] = item->level;
    engine::SaveStore::Save(_saveFileKey, savedUpgradableItemData);
}

UpgradableItem& UpgradeManager::GetItem(int id) const
{
    if (id < 0 || id >= ItemCount())
        throw std::out_of_range("UpgradeManager on '" + GetObject().Path() + "': no upgradable item " +
                                std::to_string(id) + " (the list holds " + std::to_string(ItemCount()) + ")");
    UpgradableItem* item = upgradableItems[static_cast<size_t>(id)];
    if (!item)
        throw std::out_of_range("UpgradeManager on '" + GetObject().Path() + "': upgradable item " +
                                std::to_string(id) + " is an empty slot");
    return *item;
}

void UpgradeManager::Upgrade(int id)
{
    // The lookup and the manager check come first, so a bad id or a missing store throws before
    // any money moves.
    UpgradableItem& item = GetItem(id);
    Qelvo::ResourceManager* money = _resourceManager.Get();
    if (!money)
        throw std::logic_error("UpgradeManager on '" + GetObject().Path() + "' has no resource manager");
    // The shop hides the button at the maximum, but a purchase there would pay for nothing.
    if (item.IsAtMaxLevel())
        return;
    // The cost must be read before item.Upgrade(), which raises the level and with it the price.
    const int cost = item.GetCost();
    if (money->GetRemainingResource(0) < cost)
        return;
    // Payment and level are both settled before UpgradedItem goes out, so listeners see the new
    // balance together with the new level. The balance was checked just above, so the result is
    // not needed.
    money->AddToResource(0, -cost);
    item.Upgrade();
    if (UpgradedItem.HasListeners())
        UpgradedItem.Invoke();
    Save();
}

const Qelvo::LevelValueMapper& UpgradeManager::Curve(const Qelvo::LevelValueMapper* curve, const char* field) const
{
    if (!curve)
        throw std::logic_error("UpgradeManager on '" + GetObject().Path() + "' has no " + field);
    return *curve;
}

float UpgradeManager::GetSpeed() const
{
    // GetValueFromLevel reads the curve at its argument plus one, hence the - 1: speed level 3
    // passes 2 and is read at time 3, and an unbought item passes -1 and is read at time 0.
    return Curve(levelWiseSpeed, "levelWiseSpeed").GetValueFromLevel(GetItem(SpeedItem).level - 1);
}

float UpgradeManager::GetShovelMeshSize() const
{
    return Curve(levelWiseShovelMeshSize, "levelWiseShovelMeshSize").GetValueFromLevel(GetItem(ShovelItem).level - 1);
}

float UpgradeManager::GetShovelColliderSize() const
{
    return Curve(levelWiseShovelColliderSize, "levelWiseShovelColliderSize")
        .GetValueFromLevel(GetItem(ShovelItem).level - 1);
}

int UpgradeManager::GetMaxCarriable() const
{
    // Capacity grows with experience and not with a purchase, so no item is looked up here.
    Qelvo::XpManager* experience = _xpManager.Get();
    if (!experience)
        throw std::logic_error("UpgradeManager on '" + GetObject().Path() + "' has no experience manager");
    return Qelvo::RoundCurveValue(
        Curve(levelWiseMaxCarry, "levelWiseMaxCarry").GetValueFromLevel(experience->GetCurrentLevel() - 1));
}

void UpgradeManager::Describe(engine::TypeBuilder<UpgradeManager>& type)
{
    // The save record and its key are not registered: levels come from the store, not from
    // designer data.
    type.Field("upgradableItems", &UpgradeManager::upgradableItems)
        .Field("levelWiseMaxCarry", &UpgradeManager::levelWiseMaxCarry)
        .Field("levelWiseShovelMeshSize", &UpgradeManager::levelWiseShovelMeshSize)
        .Field("levelWiseShovelColliderSize", &UpgradeManager::levelWiseShovelColliderSize)
        .Field("levelWiseSpeed", &UpgradeManager::levelWiseSpeed)
        .Inject("_resourceManager", &UpgradeManager::_resourceManager)
        .Inject("_xpManager", &UpgradeManager::_xpManager);
}

} // namespace Velloran
