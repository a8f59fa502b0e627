#pragma once
// Desktop stand-ins for the phone plugin's classes. They record every call (tests read them),
// report vibration as supported and answer a configurable screen size and scale factor.

#include <string>
#include <string_view>
#include <vector>

#include "engine/device/PluginBridge.h"

namespace engine {

struct PluginCall
{
    std::string method;
    std::vector<int> args;
    friend bool operator==(const PluginCall&, const PluginCall&) = default;
};

// "com.ombrix.ombrixnative.HapticActivity": "hapticSupported" -> bool,
// "vibrate"(milliseconds, amplitude), "hapticCancel".
class HapticPluginStandIn final : public PluginClass, public PluginObject
{
public:
    static constexpr std::string_view ClassName = "com.ombrix.ombrixnative.HapticActivity";

    bool supported = true;            // the answer of "hapticSupported"
    std::vector<PluginCall> calls;    // every method call, in order
    int instanceLookups = 0;          // how often "Instance" was taken

    PluginObject* GetStatic(std::string_view name) override;
    std::optional<PluginValue> Invoke(std::string_view method, std::span<const int> args) override;
    // Back to the defaults, with no calls recorded.
    void Reset();
};

// "com.ombrix.ombrixnative.ScreenPropertiesActivity": "getScreenScaleFactor" -> float,
// "getScreenWidth" -> int, "getScreenHeight" -> int.
class ScreenPluginStandIn final : public PluginClass, public PluginObject
{
public:
    static constexpr std::string_view ClassName = "com.ombrix.ombrixnative.ScreenPropertiesActivity";

    float scaleFactor = 2.625f;       // a common phone density
    int width = 1080;                 // pixels
    int height = 1920;
    std::vector<PluginCall> calls;
    int instanceLookups = 0;

    PluginObject* GetStatic(std::string_view name) override;
    std::optional<PluginValue> Invoke(std::string_view method, std::span<const int> args) override;
    void Reset();
};

// Registers both stand-ins in `bridge` (the global bridge does this by itself).
void InstallDeviceStandIns(PluginBridge& bridge);

// The stand-ins currently registered in the global bridge, or null.
HapticPluginStandIn* FindHapticStandIn();
ScreenPluginStandIn* FindScreenStandIn();

} // namespace engine
