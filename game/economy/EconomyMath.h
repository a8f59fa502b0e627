#pragma once
// Whole-number arithmetic of the economy: sums that saturate instead of wrapping, and curve
// values rounded to whole numbers with ties to even.

#include <cmath>
#include <cstdint>
#include <limits>

namespace Qelvo {

// a + b, held at the ends of the int range instead of overflowing.
inline int SaturatingAdd(int a, int b)
{
    int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// A curve value widened to double and rounded half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Values beyond the int range are held at its ends; not-a-number gives 0.
inline int RoundCurveValue(float value)
{
    double rounded = std::nearbyint(static_cast<double>(value));
    if (std::isnan(rounded))
        return 0;
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

} // namespace Qelvo
