#include "engine/core/CheckedNumbers.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Both ends are exact doubles: -2^31 and 2^31 - 1 for int, -2^63 and 2^63 for int64 (where the
// upper end itself is out of range, since 2^63 - 1 has no double of its own).
bool IsWhole(double value)
{
    return std::isfinite(value) && std::trunc(value) == value;
}

} // namespace

std::optional<int> ToWholeInt(double value)
{
    constexpr double low = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<int>::max());
    if (!IsWhole(value) || value < low || value > high)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int64_t> ToWholeInt64(double value)
{
    constexpr double low = -9223372036854775808.0;   // -2^63
    constexpr double end = 9223372036854775808.0;    // 2^63, the first value past the range
    if (!IsWhole(value) || value < low || value >= end)
        return std::nullopt;
    return static_cast<int64_t>(value);
}

std::optional<int> NarrowToInt(int64_t value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> NarrowToInt(uint64_t value)
{
    if (value > static_cast<uint64_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace engine
