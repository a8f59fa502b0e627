#include "engine/device/DeviceStandIns.h"

#include <memory>

namespace engine {

namespace {

PluginCall Record(std::string_view method, std::span<const int> args)
{
    return {std::string(method), std::vector<int>(args.begin(), args.end())};
}

} // namespace

PluginObject* HapticPluginStandIn::GetStatic(std::string_view name)
{
    if (name != "Instance")
        return nullptr;
    ++instanceLookups;
    return this;
}

std::optional<PluginValue> HapticPluginStandIn::Invoke(std::string_view method, std::span<const int> args)
{
    // The argument count is part of the match: "vibrate" with one argument gives nullopt and is
    // not recorded.
    if (method == "hapticSupported" && args.empty())
    {
        calls.push_back(Record(method, args));
        return PluginValue(supported);
    }
    if ((method == "vibrate" && args.size() == 2) || (method == "hapticCancel" && args.empty()))
    {
        calls.push_back(Record(method, args));
        // An empty PluginValue means the method ran and has no answer, while nullopt means there
        // is no such method.
        return PluginValue();
    }
    return std::nullopt;
}

void HapticPluginStandIn::Reset()
{
    supported = true;
    calls.clear();
    instanceLookups = 0;
}

PluginObject* ScreenPluginStandIn::GetStatic(std::string_view name)
{
    if (name != "Instance")
        return nullptr;
    ++instanceLookups;
    return this;
}

std::optional<PluginValue> ScreenPluginStandIn::Invoke(std::string_view method, std::span<const int> args)
{
    if (!args.empty())
        return std::nullopt;
    if (method == "getScreenScaleFactor")
    {
        calls.push_back(Record(method, args));
        // The field types matter: CallFloat accepts only a float and CallInt only an int.
        return PluginValue(scaleFactor);
    }
    if (method == "getScreenWidth")
    {
        calls.push_back(Record(method, args));
        return PluginValue(width);
    }
    if (method == "getScreenHeight")
    {
        calls.push_back(Record(method, args));
        return PluginValue(height);
    }
    return std::nullopt;
}

void ScreenPluginStandIn::Reset()
{
    // These values repeat the header's defaults, so change both together.
    scaleFactor = 2.625f;
    width = 1080;
    height = 1920;
    calls.clear();
    instanceLookups = 0;
}

void InstallDeviceStandIns(PluginBridge& bridge)
{
    bridge.Register(std::string(HapticPluginStandIn::ClassName), std::make_unique<HapticPluginStandIn>());
    bridge.Register(std::string(ScreenPluginStandIn::ClassName), std::make_unique<ScreenPluginStandIn>());
}

HapticPluginStandIn* FindHapticStandIn()
{
    // Null when the class is unregistered or was replaced by one of another type.
    return dynamic_cast<HapticPluginStandIn*>(PluginBridge::Global().FindClass(HapticPluginStandIn::ClassName));
}

ScreenPluginStandIn* FindScreenStandIn()
{
    return dynamic_cast<ScreenPluginStandIn*>(PluginBridge::Global().FindClass(ScreenPluginStandIn::ClassName));
}

} // namespace engine
