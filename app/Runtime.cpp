#include "app/Runtime.h"

#include "engine/ads/AdService.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/DebugPanel.h"
#include "engine/inject/InjectionService.h"
#include "engine/input/PointerInput.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CameraRig.h"
#include "engine/rx/RxService.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/store/PersistentData.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/PointerClicks.h"

namespace skarrow {

std::unique_ptr<engine::Engine> CreateRuntime(const RuntimeOptions& options)
{
    RegisterAllTypes();
    if (!options.dataFolder.empty())
        engine::DataPaths::SetRoot(options.dataFolder);
    engine::PersistentData::SetFolder(options.persistentFolder.empty() ? engine::PersistentData::DefaultFolder()
                                                                         : options.persistentFolder);
    engine::Random::Seed(options.seed);

    auto runtime = std::make_unique<engine::Engine>();
    // Clicks read the frame's pointer events, so they come right after the input service.
    runtime->AddService<engine::InputService>();
    runtime->AddService<engine::PointerClicks>(*runtime);
    runtime->AddService<engine::PhysicsWorld>();
    runtime->AddService<engine::AudioService>();
    auto& scenes = runtime->AddService<engine::SceneManager>(*runtime);
    // After the scene manager: it builds the navigation mesh when a scene has loaded.
    runtime->AddService<engine::NavWorld>(*runtime);
    runtime->AddService<engine::InjectionService>(*runtime);
    // Fills itself with the game's options once the first scene has loaded.
    runtime->AddService<engine::DebugPanel>(*runtime);
    runtime->AddService<engine::RxService>(*runtime);
    runtime->AddService<engine::TweenDriver>(*runtime);
    runtime->AddService<engine::AdService>(*runtime, options.seed);
    // Its late step places the camera once everything has moved for the frame.
    runtime->AddService<engine::CameraRig>();

    engine::LoadReport report;
    if (!scenes.ReadBuildList(engine::DataPaths::Root() / "build.json", report))
    {
        report.LogAll();
        return nullptr;
    }
    return runtime;
}

} // namespace skarrow
