/*
 * Lists the economy's types in the engine's registry, each under the name designer data knows it
 * by. Records, assets and components go through different calls, and installers are registered as
 * assets. A new economy type needs its header included above and a line in this one function.
 */
#include "game/economy/EconomyTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/economy/EconomySystemInstaller.h"
#include "game/economy/ResourceData.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceSink.h"
#include "game/economy/ResourceViewer.h"
#include "game/economy/UpgradableItem.h"
#include "game/economy/UpgradableItemUI.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/XpManager.h"
#include "game/economy/XpSystemInstaller.h"
#include "game/economy/XpViewer.h"

namespace Qelvo {

// The names are plain strings, not derived from the C++ types, so renaming a class leaves its
// registered name as it was, while editing a string cuts off data that uses the old one.
void RegisterEconomyTypes(engine::TypeRegistry& registry)
{
    // Records first: the component descriptions below read fields of these types.
    registry.Record<ResourceUnlockData>("Qelvo.ResourceUnlockData");

    registry.Asset<ResourceData>("Qelvo.ResourceData");
    // ResourceManager's resourceDatabase field points to this asset type, and the database's own
    // list holds ResourceData assets.
    registry.Asset<ResourceDatabase>("Qelvo.ResourceDatabase");
    registry.Component<ResourceManager>("Qelvo.ResourceManager");
    registry.Component<ResourceAdder>("Qelvo.ResourceAdder");
    // This class sits in the global namespace, so its name has no prefix.
    registry.Asset<EconomySystemInstaller>("EconomySystemInstaller");

    registry.Component<ResourceSink>("Qelvo.ResourceSink");

    registry.Component<ResourceViewerItem>("Qelvo.ResourceViewerItem");
    registry.Component<ResourceParticleManager>("Qelvo.ResourceParticleManager");
    registry.Component<ResourceViewer>("Qelvo.ResourceViewer");
    registry.Component<Velloran::OnUpdatedMoneyCustomEvents>("Velloran.OnUpdatedMoneyCustomEvents");

    registry.Component<XpManager>("Qelvo.XpManager");
    registry.Component<XpAdder>("Qelvo.XpAdder");
    registry.Component<XpViewer>("Qelvo.XpViewer");
    registry.Asset<XpSystemInstaller>("XpSystemInstaller");

    registry.Asset<Velloran::UpgradableItem>("Velloran.UpgradableItem");
    registry.Component<Velloran::UpgradeManager>("Velloran.UpgradeManager");
    registry.Component<Velloran::UpgradableItemUI>("Velloran.UpgradableItemUI");
}

} // namespace Qelvo
