#include "game/debug/DebugOptions.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/device/AppVersion.h"
#include "engine/device/DebugPanel.h"
#include "engine/inject/Container.h"
#include "engine/inject/InjectionService.h"
#include "game/boot/BuildNumberContainer.h"
#include "game/boot/ISaveSystem.h"
#include "game/boot/ServiceLocator.h"
#include "game/debug/DebugMan.h"

using Ombrix::Lite::Utils::ISaveSystem;

void DebugOptions::AddKindrelDependencies(ISaveSystem* saveSystem)
{
    _saveSystem = saveSystem;
}

std::string DebugOptions::VersionNumber() const
{
    return std::string(engine::AppVersionText());
}

int DebugOptions::BuildNumber() const
{
    return Ombrix::Lite::Utils::BuildNumberContainer::Instance().BuildNumber();
}

void DebugOptions::RemoveAllSavedData()
{
    if (!_saveSystem)
    {
        ISaveSystem* found = nullptr;
        Ombrix::Lite::AntiPattern::ServiceLocator::Instance().TryGetService<ISaveSystem>(found);   // warns on a miss
        _saveSystem = found;
        if (!_saveSystem)
        {
            engine::Log::Warning("Save system not found");
            return;
        }
    }
    _saveSystem->RemoveAllData();
}

void DebugOptions::AddMoney()
{
    Qelvo::DebugMan::AddMoney(1000);
}

void DebugOptions::AddBone()
{
    Qelvo::DebugMan::AddBone();
}

void DebugOptions::Register(engine::DebugPanel& panel)
{
    // The boot binds the framework save system in the project container for the whole run; it
    // is handed in here, so the erase entry works on the game's own save file. Every run starts
    // over with its own (or none), so nothing is kept from an engine that has ended.
    ISaveSystem* saveSystem = nullptr;
    if (auto* injection = panel.GetEngine().GetService<engine::InjectionService>())
        saveSystem = injection->ProjectContainer().Resolve<ISaveSystem>();
    AddKindrelDependencies(saveSystem);

    panel.SetOptions(std::make_unique<DebugOptions>())
        .Field("VersionNumber", &DebugOptions::VersionNumber, {UtilsCategory, 0})
        .Field("BuildNumber", &DebugOptions::BuildNumber, {UtilsCategory, 0})
        .Button("RemoveAllSavedData", &DebugOptions::RemoveAllSavedData, {UtilsCategory, 1})
        .Button("AddMoney", &DebugOptions::AddMoney)
        .Button("AddBone", &DebugOptions::AddBone);
}
