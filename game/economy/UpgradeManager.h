#pragma once
// The scene's upgrade shop: item levels bought with money (record "UpgradeData", see
// EconomyRecords.h), and the gameplay values that the levels give through level curves.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/EconomyRecords.h"
#include "game/economy/UpgradableItem.h"
#include "game/tools/LevelValueMapper.h"

namespace Qelvo {
class ResourceManager;
class XpManager;
} // namespace Qelvo

namespace Velloran {

class UpgradeManager final : public engine::Component
{
public:
    // First-frame order: the manager raises UpgradedItem once before the first frame, and its
    // listeners add their handlers in their own first-frame steps, so they must run first. The
    // listeners (the shop rows, the player controller) keep the default order 0; this runs after.
    static constexpr int executionOrder = 100;

    // Item ids are list positions.
    static constexpr int ShovelItem = 0;
    static constexpr int SpeedItem = 1;

    // Raised after each purchase, and once before the first frame.
    engine::Event<> UpgradedItem;

    // Buys one level of item `id` when money covers its cost: pays, upgrades, raises
    // UpgradedItem and saves. An item at its maximum level is not sold (nothing is paid).
    // An id outside the list throws std::out_of_range.
    void Upgrade(int id);

    // Running speed: the speed curve at time = speed level.
    float GetSpeed() const;
    // Shovel mesh scale and collider radius: their curves at time = shovel level.
    float GetShovelMeshSize() const;
    float GetShovelColliderSize() const;
    // Carrying capacity: the capacity curve at time = experience level, rounded half to even.
    int GetMaxCarriable() const;

    // The item at list position `id`; std::out_of_range outside the list or for an empty slot.
    UpgradableItem& GetItem(int id) const;
    int ItemCount() const { return static_cast<int>(upgradableItems.size()); }
    // True when `item` is in the list, at the position its id names.
    bool Lists(const UpgradableItem& item) const
    {
        return item.id >= 0 && item.id < ItemCount() && upgradableItems[static_cast<size_t>(item.id)] == &item;
    }

    void OnCreate() override;
    void OnStart() override;
    void OnTeardown() override;

    static void Describe(engine::TypeBuilder<UpgradeManager>& type);

private:
    void Load();
    void Save();
    // The named curve; std::logic_error naming the field when it is not set.
    const Qelvo::LevelValueMapper& Curve(const Qelvo::LevelValueMapper* curve, const char* field) const;

    std::vector<UpgradableItem*> upgradableItems;                // designer-set; position = item id
    Qelvo::LevelValueMapper* levelWiseMaxCarry = nullptr;        // capacity by experience level
    Qelvo::LevelValueMapper* levelWiseShovelMeshSize = nullptr;  // mesh scale by shovel level
    Qelvo::LevelValueMapper* levelWiseShovelColliderSize = nullptr;  // collider radius by shovel level
    Qelvo::LevelValueMapper* levelWiseSpeed = nullptr;           // running speed by speed level
    SavedUpgradableItemData savedUpgradableItemData;
    engine::Handle<Qelvo::ResourceManager> _resourceManager;     // injected; money
    engine::Handle<Qelvo::XpManager> _xpManager;                 // injected; experience level
    std::string _saveFileKey = "UpgradeData";
};

} // namespace Velloran
