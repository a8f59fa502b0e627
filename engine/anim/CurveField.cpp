/*
 * Turns a designer's JSON curve into an AnimationCurve. Read walks the members of the curve object
 * and hands each key to ReadKey and each wrap mode to ReadWrap, while the numbers inside a key go
 * through ReadNumber. Whichever function finds a mistake reports it to the context and returns
 * false, and its callers pass that false up without a second message. The result is built in
 * locals and moved to the caller at the very end, so a failed read leaves the caller's curve as it
 * was.
 */
#include "engine/anim/CurveField.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Infinity is let through for whichever number is being read, so a caller that needs a finite one
// has to check it afterwards, as Read does for time and value.
bool ReadNumber(const Json& value, float& out, ReadContext& context, const char* what)
{
    // Infinite tangents (stepped keys) are written as the texts "Infinity" / "-Infinity".
    if (value.is_string() && (value == "Infinity" || value == "-Infinity"))
    {
        out = value == "Infinity" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        return true;
    }
    if (!value.is_number())
    {
        context.Error(std::string("a key's ") + what + " must be a number, found " + JsonKindName(value));
        return false;
    }
    out = value.get<float>();
    return true;
}

bool ReadWrap(const Json& value, WrapMode& out, ReadContext& context)
{
    // A value that is not text, such as the number 1, equals none of these names and ends in the
    // error branch.
    if (value == "Clamp")
        out = WrapMode::Clamp;
    else if (value == "Loop")
        out = WrapMode::Loop;
    else if (value == "BackAndForth")
        out = WrapMode::BackAndForth;
    else
    {
        context.Error("a wrap mode is \"Clamp\", \"Loop\" or \"BackAndForth\"");
        return false;
    }
    return true;
}

// Writes just the members the data names and leaves the others as they came in, so the caller
// passes a freshly made key to get the defaults. After a failure the key may be half filled and
// must be dropped.
bool ReadKey(const Json& value, Keyframe& key, ReadContext& context)
{
    if (value.is_array())
    {
        // Tangents come as a pair: [0, 1] and [0, 1, 2, 2] are read, [0, 1, 2] is refused.
        if (value.size() != 2 && value.size() != 4)
        {
            context.Error("a key list is [time, value] or [time, value, inTangent, outTangent]");
            return false;
        }
        // The order here is the list format itself, and both arrays must keep it. A list of two
        // stops after value, so the tangents keep their defaults; weights can be given in the
        // object form only.
        float* targets[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        const char* names[] = {"time", "value", "inTangent", "outTangent"};
        for (size_t i = 0; i < value.size(); ++i)
            if (!ReadNumber(value[i], *targets[i], context, names[i]))
                return false;
        return true;
    }
    if (!value.is_object())
    {
        context.Error("a key must be an object or a list, found " + JsonKindName(value));
        return false;
    }
    for (const auto& [name, item] : value.items())
    {
        float* target = name == "time"         ? &key.time
                        : name == "value"      ? &key.value
                        : name == "inTangent"  ? &key.inTangent
                        : name == "outTangent" ? &key.outTangent
                        : name == "inWeight"   ? &key.inWeight
                        : name == "outWeight"  ? &key.outWeight
                                               : nullptr;
        // A null target means the name is not one of the numeric members, leaving weightedMode or
        // an unknown name.
        if (target)
        {
            if (!ReadNumber(item, *target, context, name.c_str()))
                return false;
            continue;
        }
        if (name == "weightedMode")
        {
            if (item == "None")
                key.weightedMode = WeightedMode::None;
            else if (item == "In")
                key.weightedMode = WeightedMode::In;
            else if (item == "Out")
                key.weightedMode = WeightedMode::Out;
            else if (item == "Both")
                key.weightedMode = WeightedMode::Both;
            else
            {
                context.Error("weightedMode is \"None\", \"In\", \"Out\" or \"Both\"");
                return false;
            }
            continue;
        }
        // Unknown names fail the read, so a misspelt member shows up as an error and is not
        // silently ignored.
        context.Error("a key has no '" + name + "'");
        return false;
    }
    return true;
}

} // namespace

bool FieldCodec<AnimationCurve>::Read(const Json& value, AnimationCurve& out, ReadContext& context)
{
    if (!value.is_object())
    {
        context.Error("expected a curve object with \"keys\", found " + JsonKindName(value));
        return false;
    }
    AnimationCurve curve;
    std::vector<Keyframe> keys;
    for (const auto& [name, item] : value.items())
    {
        if (name == "keys")
        {
            if (!item.is_array())
            {
                context.Error("\"keys\" must be a list");
                return false;
            }
            for (const Json& keyValue : item)
            {
                Keyframe key;
                if (!ReadKey(keyValue, key, context))
                    return false;
                // ReadNumber accepts infinity for the sake of stepped tangents, but a key needs a
                // real place and height. The tangents are left out of this test on purpose.
                if (!std::isfinite(key.time) || !std::isfinite(key.value))
                {
                    context.Error("a key's time and value must be finite");
                    return false;
                }
                keys.push_back(key);
            }
        }
        else if (name == "preWrapMode")
        {
            if (!ReadWrap(item, curve.preWrapMode, context))
                return false;
        }
        else if (name == "postWrapMode")
        {
            if (!ReadWrap(item, curve.postWrapMode, context))
                return false;
        }
        else
        {
            context.Error("a curve has no '" + name + "'");
            return false;
        }
    }
    // Done after the walk, so the order of the members in the data does not matter. A curve
    // without "keys" gets an empty list.
    curve.SetKeys(std::move(keys));
    out = std::move(curve);
    return true;
}

} // namespace engine
