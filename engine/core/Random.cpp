#include "engine/core/Random.h"

namespace engine {

namespace {

// xoshiro128** with a splitmix64 seeding; small, fast and the same on every platform.
struct State
{
    uint32_t s[4];
};

// Spreads one 64-bit seed over the four state words (splitmix64), so nearby seeds give
// unrelated sequences.
void SeedState(State& state, uint64_t seed)
{
    for (uint32_t& word : state.s)
    {
        seed += 0x9E3779B97F4A7C15ULL;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        word = static_cast<uint32_t>(z ^ (z >> 31));
    }
}

State& Current()
{
    static State state = [] {
        State fresh{};
        SeedState(fresh, 0x5DEECE66DULL);
        return fresh;
    }();
    return state;
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

void Random::Seed(uint64_t seed)
{
    SeedState(Current(), seed);
}

uint32_t Random::NextBits()
{
    uint32_t* s = Current().s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do
        draw = NextBits();
    while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Value()
{
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max)
{
    float u = Value();
    if (u == 1.0f)
        return max;
    return min + (max - min) * u;
}

} // namespace engine
