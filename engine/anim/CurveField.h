#pragma once
// Animation curves in designer data:
//   { "keys": [ { "time": 1, "value": 100, "inTangent": 0, "outTangent": 0,
//                 "inWeight": 0.33, "outWeight": 0.33, "weightedMode": "Both" }, ... ],
//     "preWrapMode": "Clamp", "postWrapMode": "Loop" }
// A key may also be written [time, value] or [time, value, inTangent, outTangent].

#include "engine/anim/AnimationCurve.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

template <>
struct FieldCodec<AnimationCurve>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, AnimationCurve& out, ReadContext& context);
};

} // namespace engine
