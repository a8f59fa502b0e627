/*
 * Builds layer masks from numbers in code or from JSON. Bad layers are treated differently:
 * FromLayers skips them, while Read reports an error and leaves `out` untouched.
 */
#include "engine/ui/LayerSet.h"

#include <string>

namespace engine {

LayerSet LayerSet::FromLayers(std::initializer_list<int> layers)
{
    LayerSet mask;
    for (int layer : layers)
        if (layer >= 0 && layer < 32)
            mask.bits |= 1u << layer;
    return mask;
}

bool FieldCodec<LayerSet>::Read(const Json& value, LayerSet& out, ReadContext& context)
{
    if (value.is_number_integer())
    {
        long long number = value.get<long long>();
        // -1 (and any negative 32-bit value) is the signed form of the same bit pattern.
        if (number < -2147483648LL || number > 4294967295LL)
        {
            context.Error("layer mask out of range");
            return false;
        }
        // The cast wraps modulo 2^32, so -2 becomes 0xFFFFFFFE: every layer but 0.
        out = LayerSet(static_cast<uint32_t>(number));
        return true;
    }
    if (value.is_array())
    {
        // Gathered in a local so that a bad entry part-way cannot leave `out` half filled. [0, 7]
        // gives 129, repeats change nothing, and an empty list is no layers.
        LayerSet mask;
        for (const Json& entry : value)
        {
            if (!entry.is_number_integer())
            {
                context.Error("expected layer numbers, found " + JsonKindName(entry));
                return false;
            }
            // Checked before the shift below, which is undefined for counts of 32 or more.
            if (entry.get<long long>() < 0 || entry.get<long long>() > 31)
            {
                context.Error("layer " + entry.dump() + " is outside 0..31");
                return false;
            }
            mask.bits |= 1u << entry.get<int>();
        }
        out = mask;
        return true;
    }
    context.Error("expected a layer mask (a whole number or a list of layers), found " + JsonKindName(value));
    return false;
}

} // namespace engine
