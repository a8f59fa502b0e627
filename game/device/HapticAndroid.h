#pragma once
// The phone backend: each request becomes a fixed vibration profile sent to the plugin class
// "com.ombrix.ombrixnative.HapticActivity", followed by one cooldown shared by every kind of
// request, during which further requests are dropped.
//
// Where the plugin class can't be found, the backend reports no support (so the manager sends
// it nothing) and every plugin call is skipped; one warning says so. On this desktop build the
// stand-in plugin is always present.
//
// The cooldown ends at a time on the unscaled clock, and each request compares its own time with
// it. I first cleared the flag with a one-shot timer, but timers fire after the frame's hooks, so
// a request in the frame the cooldown ended was still dropped: at 60 fps a Light impact held the
// next one off for 83 ms instead of 65. Comparing times also leaves nothing pending behind a
// backend that is gone, and everything stays on the main thread.

#include <cstdint>
#include <map>
#include <optional>

#include "engine/device/PluginBridge.h"
#include "game/device/IHapticNative.h"

namespace Ombrix::Native {

class HapticAndroid final : public IHapticNative
{
public:
    // Each profile left out takes its default (milliseconds, amplitude): Success (100, 120),
    // Warning (120, 200), Error (180, 220), Light (20, 40), Medium (40, 120), Heavy (80, 255),
    // selection (10, 5). `cooldownTime` is in milliseconds, added after each vibration.
    explicit HapticAndroid(int cooldownTime = 45, std::optional<HapticProfile> successNotification = std::nullopt,
                           std::optional<HapticProfile> warningNotification = std::nullopt,
                           std::optional<HapticProfile> errorNotification = std::nullopt,
                           std::optional<HapticProfile> lightImpact = std::nullopt,
                           std::optional<HapticProfile> mediumImpact = std::nullopt,
                           std::optional<HapticProfile> heavyImpact = std::nullopt,
                           std::optional<HapticProfile> select = std::nullopt);
    HapticAndroid(const HapticAndroid&) = delete;
    HapticAndroid& operator=(const HapticAndroid&) = delete;

    bool HapticSupported() const override { return _hapticSupported; }
    void HapticSelection() override;
    void HapticNotification(HapticNotificationType type) override;
    void HapticImpact(HapticImpactType type) override;
    void HapticCancel() override;

    // True while requests are dropped.
    bool IsOnCooldown() const;

private:
    // The plugin object, looked up at the first use and shared by every instance; null when
    // the class is missing. Looked up again only if the bridge's classes change (tests).
    static engine::PluginObject* Plugin();
    void Request(const HapticProfile& profile);
    void Vibrate(const HapticProfile& profile);
    bool CooldownOver() const;

    static engine::PluginClass* _class;
    static engine::PluginObject* Instance;
    static uint64_t pluginGeneration;   // the bridge generation the two above came from

    std::map<HapticNotificationType, HapticProfile> _notificationHaptics;
    std::map<HapticImpactType, HapticProfile> _impactHaptics;
    HapticProfile _select;
    bool _onCooldown = false;
    int _cooldownTime;
    bool _hapticSupported = false;      // asked once, at construction
    double cooldownEnd = 0.0;           // unscaled seconds since start; meaningful while _onCooldown
};

} // namespace Ombrix::Native
