#include "game/template/TemplateTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/template/ButtonFeedback.h"
#include "game/template/GameManager.h"
#include "game/template/GameSettings.h"
#include "game/template/LevelManagerDemo.h"
#include "game/template/PlayerResource.h"
#include "game/template/TemplateInstallers.h"
#include "game/template/TestSO.h"
#include "game/template/UIUtils.h"
#include "game/template/UIView.h"

namespace Velloran {

void RegisterTemplateTypes(engine::TypeRegistry& registry)
{
    registry.EnumNames<NonInteractableType>({{"TextPopup", 0}, {"ShowView", 1}});
    // Before the feedback, whose "nonInteractableView" names this type.
    registry.Component<UIView>("UIView");
    registry.Component<ButtonFeedback>("ButtonFeedback");

    // Settings assets and the game manager (the analytics hook is made by the container).
    registry.Record<ModuleSettings>("ModuleSettings");
    registry.Asset<GameSettings>("GameSettings");
    registry.Asset<TestSO>("TestSO");
    registry.Component<GameManager>("GameManager");

    // Interface utilities, the demo's level flow and wallet, and the template's installers.
    registry.Component<UIUtils>("UIUtils");
    registry.Asset<Player::ResourceData>("Velloran.Player.ResourceData");
    registry.Component<Player::ResourceCollectible>("Velloran.Player.ResourceCollectible");
    registry.Component<Player::PlayerResource>("Velloran.Player.PlayerResource");
    registry.Component<VelloranLite::Demo::LevelManagerDemo>("VelloranLite.Demo.LevelManagerDemo");
    registry.Asset<VelloranLiteInstaller>("VelloranLiteInstaller");
    registry.Asset<UIInstaller>("UIInstaller");
    registry.Component<DemoInstaller>("DemoInstaller");
}

} // namespace Velloran
