#pragma once
// The phone backend of the screen metrics: asks the plugin class
// "com.ombrix.ombrixnative.ScreenPropertiesActivity" on every call (nothing is cached).
//
// Where the plugin class can't be found, each answer falls back to the desktop one
// (ScreenEditor: scale factor 1, the engine's screen size) after one warning.

#include <cstdint>

#include "engine/device/PluginBridge.h"
#include "game/device/IScreenNative.h"

namespace Ombrix::Native {

class ScreenAndroid final : public IScreenNative
{
public:
    ScreenAndroid();

    // The plugin's float rounded to the nearest whole number, halves to even (2.5 -> 2).
    int GetScreenScaleFactor() override;
    int GetScreenWidth() override;
    int GetScreenHeight() override;

private:
    // Looked up at the first use and shared by every instance; null when the class is missing.
    static engine::PluginObject* Plugin();

    static engine::PluginClass* _class;
    static engine::PluginObject* Instance;
    static uint64_t pluginGeneration;
};

} // namespace Ombrix::Native
