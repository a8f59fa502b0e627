#pragma once
// One row of the upgrade shop: the item's level, its cost, the purchase button and a marker
// shown at the maximum level.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ResourceData.h"
#include "game/economy/UpgradableItem.h"

namespace Qelvo {
class ResourceManager;
}

namespace Velloran {

class UpgradeManager;

class UpgradableItemUI final : public engine::Component
{
public:
    // First-frame order: before the upgrade manager (UpgradeManager::executionOrder, 100), so
    // the handler added here hears the manager's first UpgradedItem.
    static constexpr int executionOrder = 0;

    // At the maximum level the button's object is hidden and the marker shown; otherwise the
    // button is interactable exactly when money covers the cost. Then the labels: "lvl " and the
    // level, and the cost.
    void RefreshVisual();
    // The purchase button's target: buys one level of this row's item. An item the manager
    // doesn't list buys nothing, with a warning.
    void Upgrade();

    // Refreshes on every purchase and every change of money; no refresh of its own at start.
    void OnStart() override;
    void OnTeardown() override;

    static void Describe(engine::TypeBuilder<UpgradableItemUI>& type);

private:
    UpgradableItem* upgradableItem = nullptr;                    // designer-set
    Qelvo::ResourceData* resourceData = nullptr;                 // designer-set; the money asset
    engine::Handle<engine::TextLabel> levelText;                 // designer-set
    engine::Handle<engine::TextLabel> costText;                  // designer-set
    engine::Handle<engine::Button> purchaseButton;               // designer-set
    engine::Handle<engine::SceneObject> maxIndicator;            // designer-set
    engine::Handle<Qelvo::ResourceManager> _resourceManager;     // injected
    engine::Handle<UpgradeManager> _upgradeManager;              // injected
};

} // namespace Velloran
