/*
 * Turns each haptic request into a plugin vibration, unless an earlier one still holds the
 * cooldown. The public request methods pick a profile and hand it to Request, which checks the
 * cooldown, calls Vibrate and sets the next end time. The plugin look-up is static and so common
 * to all instances, while profiles and cooldown belong to one instance. Support is read in the
 * constructor but not checked again here: callers such as HapticManager ask HapticSupported first.
 */
#include "game/device/HapticAndroid.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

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
    // A given profile replaces the default whole, not field by field: HapticProfile{50} for
    // Success has amplitude 0, not 120.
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
    // The constructor fills an entry for each enumerator, so find misses only for a value cast
    // from outside the enum, and then nothing is sent and no cooldown starts.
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
    // Stops the running vibration; the cooldown runs on to its end.
    if (engine::PluginObject* plugin = Plugin())
        plugin->Call("hapticCancel");
}

void HapticAndroid::Request(const HapticProfile& profile)
{
    // The flag is cleared lazily, by the first request made once the end time is reached.
    if (_onCooldown && CooldownOver())
        _onCooldown = false;
    // Dropped during the cooldown: no queue, no retry, no log.
    if (_onCooldown)
        return;
    Vibrate(profile);
    // Set even when Vibrate found no plugin, so the cooldown runs the same either way.
    _onCooldown = true;
    // In double: the profiles and the cooldown are ints of any size.
    double milliseconds = static_cast<double>(profile.milliSeconds) + static_cast<double>(_cooldownTime);
    // Success with the default cooldown: 100 + 45 = 145 ms, so the end lies 0.145 s from now.
    cooldownEnd = engine::Time::UnscaledTimeExact() + milliseconds / 1000.0;
}

bool HapticAndroid::CooldownOver() const
{
    // The clock sums float frame times, so it may fall a hair short of the decimal end.
    return engine::Time::UnscaledTimeExact() >= cooldownEnd - engine::Clock::Slack;
}

bool HapticAndroid::IsOnCooldown() const
{
    // The flag alone is not enough: it stays true past the end time until the next request clears
    // it.
    return _onCooldown && !CooldownOver();
}

void HapticAndroid::Vibrate(const HapticProfile& profile)
{
    if (engine::PluginObject* plugin = Plugin())
        plugin->Call("vibrate", {profile.milliSeconds, profile.amplitude});
}

} // namespace Ombrix::Native
