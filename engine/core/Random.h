#pragma once
// The one random source of the program. Seedable, so headless runs and tests repeat exactly.

#include <cstdint>

namespace engine {

class Random
{
public:
    static void Seed(uint64_t seed);
    // Whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float Value();
    static uint32_t NextBits();
};

} // namespace engine
