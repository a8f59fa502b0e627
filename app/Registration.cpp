// Every folder's types, registered once at start-up. A new folder adds its line here.

#include "app/Runtime.h"
#include "engine/ads/AdTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/device/DeviceTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/boot/BootTypes.h"
#include "game/debug/DebugTypes.h"
#include "game/device/DeviceTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/museum/MuseumTypes.h"
#include "game/template/TemplateTypes.h"
#include "game/tools/ToolTypes.h"

namespace skarrow {

// CreateRuntime calls this before it builds the engine, so the types are registered before the
// build list is read or a scene loads. A second runtime in the same process finds the flag set and
// registers nothing again.
void RegisterAllTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The folders all fill this one global registry; the engine's come first, then the game's.
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterAdTypes(registry);
    engine::RegisterAnimTypes(registry);
    engine::RegisterAudioTypes(registry);
    engine::RegisterDeviceTypes(registry);
    engine::RegisterNavTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterUiTypes(registry);
    Ombrix::Lite::RegisterBootTypes(registry);
    // Not a repeat of the engine's call above: the namespace selects a different function of the
    // same name.
    Ombrix::Native::RegisterDeviceTypes(registry);
    Qelvo::RegisterToolTypes(registry);
    Velloran::RegisterGameplayTypes(registry);
    Qelvo::RegisterEconomyTypes(registry);
    Velloran::RegisterAdsTypes(registry);
    Velloran::RegisterTemplateTypes(registry);
    RegisterMuseumTypes(registry);
    RegisterDebugTypes(registry);
}

} // namespace skarrow
