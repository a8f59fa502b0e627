#pragma once
// The kinds of vibration the game asks for, and one vibration's profile.

#include <cstdint>

namespace Ombrix::Native {

enum class HapticNotificationType { Success = 0, Warning = 1, Error = 2 };

enum class HapticImpactType { Light = 0, Medium = 1, Heavy = 2 };

// One vibration as the plugin plays it.
struct HapticProfile
{
    int32_t milliSeconds = 0;   // length
    int32_t amplitude = 0;      // strength, 1..255
    friend bool operator==(const HapticProfile&, const HapticProfile&) = default;
};

} // namespace Ombrix::Native
