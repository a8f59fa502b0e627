#pragma once
// A set of object layers (0..31), as the interface raycasts filter by.

#include <cstdint>
#include <initializer_list>

#include "engine/scene/FieldCodec.h"

namespace engine {

struct LayerSet
{
    uint32_t bits = 0;   // bit n set: layer n is in the set

    constexpr LayerSet() = default;
    constexpr explicit LayerSet(uint32_t value) : bits(value) {}

    static constexpr LayerSet Everything() { return LayerSet(~0u); }
    static constexpr LayerSet Nothing() { return LayerSet(0u); }
    // Layers outside 0..31 are left out.
    static LayerSet FromLayers(std::initializer_list<int> layers);

    // False for a layer outside 0..31.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0; }

    friend constexpr bool operator==(LayerSet, LayerSet) = default;
};

// In data: the mask as a whole number (128 is layer 7 only; -1 is every layer), or a list of
// layer numbers ([7]).
template <>
struct FieldCodec<LayerSet>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, LayerSet& out, ReadContext& context);
};

} // namespace engine
