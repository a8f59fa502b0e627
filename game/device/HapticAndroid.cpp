#include "game/device/HapticAndroid.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rx/RxService.h"
#include "engine/rx/Streams.h"

namespace Ombrix::Native {

namespace {

constexpr const char* PluginClassName = "com.ombrix.ombrixnative.HapticActivity";

} // namespace

engine::PluginClass* HapticAndroid::_class = nullptr;
engine::PluginObject* HapticAndroid::Instance = nullptr;
uint64_t HapticAndroid::pluginGeneration = 0;

engine::PluginObject* HapticAndroid::Plugin()
{
    return engine::PluginBridge::Global().LookUpInstance(PluginClassName, _class, Instance, pluginGeneration,
                                                         "HapticAndroid", "vibration is off");
}

HapticAndroid::HapticAndroid(int cooldownTime, std::optional<HapticProfile> successNotification,
                             std::optional<HapticProfile> warningNotification,
                             std::optional<HapticProfile> errorNotification, std::optional<HapticProfile> lightImpact,
                             std::optional<HapticProfile> mediumImpact, std::optional<HapticProfile> heavyImpact,
                             std::optional<HapticProfile> select)
    : _select(select.value_or(HapticProfile{10, 5})), _cooldownTime(cooldownTime)
{
    _notificationHaptics[HapticNotificationType::Success] = successNotification.value_or(HapticProfile{100, 120});
    _notificationHaptics[HapticNotificationType::Warning] = warningNotification.value_or(HapticProfile{120, 200});
    _notificationHaptics[HapticNotificationType::Error] = errorNotification.value_or(HapticProfile{180, 220});
    _impactHaptics[HapticImpactType::Light] = lightImpact.value_or(HapticProfile{20, 40});
    _impactHaptics[HapticImpactType::Medium] = mediumImpact.value_or(HapticProfile{40, 120});
    _impactHaptics[HapticImpactType::Heavy] = heavyImpact.value_or(HapticProfile{80, 255});
    if (engine::PluginObject* plugin = Plugin())
        _hapticSupported = plugin->CallBool("hapticSupported");
}

void HapticAndroid::HapticSelection()
{
    Request(_select);
}

void HapticAndroid::HapticNotification(HapticNotificationType type)
{
    auto it = _notificationHaptics.find(type);
    if (it != _notificationHaptics.end())
        Request(it->second);
}

void HapticAndroid::HapticImpact(HapticImpactType type)
{
    auto it = _impactHaptics.find(type);
    if (it != _impactHaptics.end())
        Request(it->second);
}

void HapticAndroid::HapticCancel()
{
    // Stops the running vibration; the cooldown and its timer stay as they are.
    if (engine::PluginObject* plugin = Plugin())
        plugin->Call("hapticCancel");
}

void HapticAndroid::Request(const HapticProfile& profile)
{
    if (_onCooldown && fallbackArmed && engine::Time::UnscaledTimeExact() >= fallbackDue - 1e-9)
    {
        _onCooldown = false;
        fallbackArmed = false;
    }
    // Dropped during the cooldown: no queue, no retry, no log.
    if (_onCooldown)
        return;
    Vibrate(profile);
    _onCooldown = true;
    ArmCooldown(profile.milliSeconds + _cooldownTime);
}

void HapticAndroid::Vibrate(const HapticProfile& profile)
{
    if (engine::PluginObject* plugin = Plugin())
        plugin->Call("vibrate", {profile.milliSeconds, profile.amplitude});
}

void HapticAndroid::ArmCooldown(int milliseconds)
{
    double seconds = static_cast<double>(milliseconds) / 1000.0;
    if (engine::RxService::Find())
    {
        // Never cancelled: a new timer starts only once this one has cleared the flag.
        std::weak_ptr<int> alive = lifetime;
        engine::Streams::Timer(static_cast<float>(seconds), engine::TimeKind::Unscaled).Subscribe([this, alive] {
            if (!alive.expired())
                _onCooldown = false;
        });
        return;
    }
    fallbackDue = engine::Time::UnscaledTimeExact() + seconds;
    fallbackArmed = true;
}

} // namespace Ombrix::Native
