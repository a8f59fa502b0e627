/*
 * Tells the container what the template's classes can have injected. LevelManagerDemo draws on two
 * of these installers: the signal bus and settings store come from the first, the wallet from
 * DemoInstaller, so its scene needs both.
 */
#include "game/template/TemplateInstallers.h"

#include <stdexcept>

#include "game/device/HapticManager.h"
#include "game/template/AnalyticsManager.h"
#include "game/template/GameManager.h"
#include "game/template/GameSignals.h"
#include "game/template/PlayerResource.h"
#include "game/template/StorageManager.h"
#include "game/template/UIUtils.h"

void VelloranLiteInstaller::InstallBindings(engine::Container& container)
{
    // Checked first, so a missing asset binds nothing at all.
    if (!testSO)
        throw std::invalid_argument("VelloranLiteInstaller: \"testSO\" is not set; it needs a TestSO asset");
    // Also tested before the first binding; when both assets are unset, the error names only
    // testSO.
    if (!GameSettings)
        throw std::invalid_argument("VelloranLiteInstaller: \"GameSettings\" is not set; it needs a GameSettings asset");

    container.BindSignalBus();
    // StorageManager below asks for this service and the bus by injection.
    container.BindNew<Ombrix::Native::HapticManager>();
    container.BindNew<AnalyticsManager>();
    container.BindNew<StorageManager>();
    container.BindInstance(testSO);
    container.BindInstance(GameSettings);
    container.BindFromHierarchy<GameManager>();

    // These cover every record in GameSignals, including those LevelManagerDemo raises and the
    // LoadedLevel that StorageManager subscribes to; a new record needs its own line here.
    container.DeclareSignal<GameSignals::StartedLevel>();
    container.DeclareSignal<GameSignals::CompletedLevel>();
    container.DeclareSignal<GameSignals::LoadedLevel>();
    container.DeclareSignal<GameSignals::FailedLevel>();
    container.DeclareSignal<GameSignals::LoadingSameLevel>();
    container.DeclareSignal<GameSignals::LoadingNextLevel>();
    container.DeclareSignal<GameSignals::UpdatedProgress>();
}

void UIInstaller::InstallBindings(engine::Container& container)
{
    container.BindFromHierarchy<UIUtils>();
}

void DemoInstaller::InstallBindings(engine::Container& container)
{
    container.BindFromHierarchy<Velloran::Player::PlayerResource>();
}
