/*
 * Keeps one shop row in step with its item and the money held, and passes clicks on to the upgrade
 * manager. Purchases and money changes both lead to RefreshVisual, which rebuilds the whole row
 * from current state. Upgrade changes nothing in the row itself: the manager decides, and its
 * UpgradedItem event brings the new level back to the display.
 */
#include "game/economy/UpgradableItemUI.h"

#include <string>

#include "engine/core/Log.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/UpgradeManager.h"

namespace Velloran {

void UpgradableItemUI::OnStart()
{
    if (UpgradeManager* manager = _upgradeManager.Get())
        manager->UpgradedItem.Add<&UpgradableItemUI::RefreshVisual>(this);
    if (resourceData)
        resourceData->UpdatedAmount.Add<&UpgradableItemUI::RefreshVisual>(this);
}

void UpgradableItemUI::OnTeardown()
{
    // Each Remove mirrors an Add in OnStart. The manager is looked up again because its handle may
    // no longer yield an object at teardown.
    if (UpgradeManager* manager = _upgradeManager.Get())
        manager->UpgradedItem.Remove<&UpgradableItemUI::RefreshVisual>(this);
    // The money asset outlives the scene.
    if (resourceData)
        resourceData->UpdatedAmount.Remove<&UpgradableItemUI::RefreshVisual>(this);
}

void UpgradableItemUI::RefreshVisual()
{
    Qelvo::ResourceManager* money = _resourceManager.Get();
    // Without an item or a money store the row keeps whatever it showed before.
    if (!upgradableItem || !money)
        return;
    engine::Button* button = purchaseButton.Get();
    if (upgradableItem->IsAtMaxLevel())
    {
        if (button)
            button->GetObject().SetSelfActive(false);
        if (engine::SceneObject* marker = maxIndicator.Get())
            marker->SetSelfActive(true);
    }
    else if (button)
    {
        // Resource 0 is the money that UpgradeManager::Upgrade charges, and the test matches the
        // one there: with a cost of 50, a balance of 50 enables the button and 49 disables it.
        button->interactable = money->GetRemainingResource(0) >= upgradableItem->GetCost();
    }
    if (engine::TextLabel* label = levelText.Get())
        label->text = "lvl " + std::to_string(upgradableItem->level);
    // At the maximum this is the cost curve one level beyond.
    if (engine::TextLabel* label = costText.Get())
        label->text = std::to_string(upgradableItem->GetCost());
}

void UpgradableItemUI::Upgrade()
{
    UpgradeManager* manager = _upgradeManager.Get();
    if (!manager || !upgradableItem)
    {
        // When both references are missing, the message names the manager only.
        engine::Log::Warning("UpgradableItemUI on '" + GetObject().Path() + "' has no " +
                             (manager ? "upgradableItem" : "upgrade manager"));
        return;
    }
    // An item the manager doesn't list has id -1, or the stale id of another scene's list:
    // buying by that id would sell a different item.
    if (!manager->Lists(*upgradableItem))
    {
        engine::Log::Warning("UpgradableItemUI on '" + GetObject().Path() + "': upgradable item '" +
                             upgradableItem->ResourcePath() + "' is not in the upgrade manager's list; nothing was bought");
        return;
    }
    // The id is the item's list position, confirmed by Lists above, so the manager's lookup finds
    // this same item.
    manager->Upgrade(upgradableItem->id);
}

void UpgradableItemUI::Describe(engine::TypeBuilder<UpgradableItemUI>& type)
{
    // The two operations are registered by name next to the fields, so renaming one means changing
    // the scene data that refers to it.
    type.Field("upgradableItem", &UpgradableItemUI::upgradableItem)
        .Field("resourceData", &UpgradableItemUI::resourceData)
        .Field("levelText", &UpgradableItemUI::levelText)
        .Field("costText", &UpgradableItemUI::costText)
        .Field("purchaseButton", &UpgradableItemUI::purchaseButton)
        .Field("maxIndicator", &UpgradableItemUI::maxIndicator)
        .Inject("_resourceManager", &UpgradableItemUI::_resourceManager)
        .Inject("_upgradeManager", &UpgradableItemUI::_upgradeManager)
        .Operation("Upgrade", &UpgradableItemUI::Upgrade)
        .Operation("RefreshVisual", &UpgradableItemUI::RefreshVisual);
}

} // namespace Velloran
