/*
 * Looks up the build number asset and hands out the same object for as long as the cached handle
 * yields one; otherwise the lookup runs again.
 */
#include "game/boot/BuildNumberContainer.h"

#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace Ombrix::Lite::Utils {

BuildNumberContainer& BuildNumberContainer::Instance()
{
    if (BuildNumberContainer* cached = _instance.Get())
        return *cached;
    auto& assets = engine::AssetDatabase::Global();
    BuildNumberContainer* found = assets.Load<BuildNumberContainer>("Ombrix/BuildNumber");
    if (!found)
    {
        engine::Log::Info("OMBRIX LITE: There's no build number container. Creating a new one.");
        found = &assets.CreateInstance<BuildNumberContainer>();
    }
    // The in-memory fallback is cached too, so later calls neither create another nor repeat the
    // message.
    _instance = engine::Handle<BuildNumberContainer>(found);
    return *found;
}

} // namespace Ombrix::Lite::Utils
