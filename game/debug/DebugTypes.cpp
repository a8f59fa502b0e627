/*
 * Makes the debug and sample components known to the type registry under dotted text names, then
 * hands the debug panel the function that builds its options.
 */
#include "game/debug/DebugTypes.h"

#include "engine/device/DebugPanel.h"
#include "engine/scene/TypeRegistry.h"
#include "game/debug/DebugMan.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/LoadScene.h"
#include "game/debug/SampleSceneInstaller.h"
#include "game/debug/SampleSpawnables.h"
#include "game/debug/SampleUsers.h"

void RegisterDebugTypes(engine::TypeRegistry& registry)
{
    registry.Component<Qelvo::DebugMan>("Qelvo.DebugMan");
    registry.Component<Ombrix::Lite::LoadScene>("Ombrix.Lite.LoadScene");
    registry.Component<Ombrix::Lite::Samples::SampleSceneInstaller>("Ombrix.Lite.Samples.SampleSceneInstaller");
    registry.Component<Ombrix::Lite::Samples::SampleSpawnableSceneMonster>(
        "Ombrix.Lite.Samples.SampleSpawnableSceneMonster");
    registry.Component<Ombrix::Lite::Samples::SampleSaveSystemUser>("Ombrix.Lite.Samples.SampleSaveSystemUser");
    registry.Component<Ombrix::Lite::Samples::SampleFactoriesUser>("Ombrix.Lite.Samples.SampleFactoriesUser");
    registry.Component<Ombrix::Lite::Samples::SampleReactiveUser>("Ombrix.Lite.Samples.SampleReactiveUser");
    // Only the function's address is passed on here. DebugOptions::Register does its work when the
    // panel calls it, and it looks up the save system at that moment, not during type
    // registration.
    engine::DebugPanel::SetOptionsMaker(&DebugOptions::Register);
}
