/*
 * Answers screen queries from the phone plugin, or from a temporary ScreenEditor when there is
 * none. Each getter fetches the plugin through Plugin() and makes that choice for itself, so no
 * result is kept between calls.
 */
#include "game/device/ScreenAndroid.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/device/ScreenEditor.h"

namespace Ombrix::Native {

namespace {

constexpr const char* PluginClassName = "com.ombrix.ombrixnative.ScreenPropertiesActivity";

} // namespace

engine::PluginClass* ScreenAndroid::_class = nullptr;
engine::PluginObject* ScreenAndroid::Instance = nullptr;
uint64_t ScreenAndroid::pluginGeneration = 0;

engine::PluginObject* ScreenAndroid::Plugin()
{
    return engine::PluginBridge::Global().LookUpInstance(PluginClassName, _class, Instance, pluginGeneration,
                                                         "ScreenAndroid", "using the desktop screen metrics");
}

ScreenAndroid::ScreenAndroid()
{
    // The result is dropped on purpose: this makes the first look-up, and the warning about a
    // missing class, happen at construction and not at the first query.
    Plugin();
}

int ScreenAndroid::GetScreenScaleFactor()
{
    engine::PluginObject* plugin = Plugin();
    if (!plugin)
        return ScreenEditor().GetScreenScaleFactor();
    float factor = plugin->CallFloat("getScreenScaleFactor");
    // Rounding comes before the cast, which would otherwise cut the fraction off: 2.75 gives 3,
    // not 2.
    return static_cast<int>(engine::Scalar::RoundHalfToEven(static_cast<double>(factor)));
}

int ScreenAndroid::GetScreenWidth()
{
    engine::PluginObject* plugin = Plugin();
    return plugin ? plugin->CallInt("getScreenWidth") : ScreenEditor().GetScreenWidth();
}

int ScreenAndroid::GetScreenHeight()
{
    engine::PluginObject* plugin = Plugin();
    return plugin ? plugin->CallInt("getScreenHeight") : ScreenEditor().GetScreenHeight();
}

} // namespace Ombrix::Native
