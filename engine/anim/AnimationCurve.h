#pragma once
// Curves of keyed values over time (weighted tangents, wrap modes), evaluated without allocating.

#include <cstddef>
#include <vector>

namespace engine {

// Which sides of a key use their weight; an unweighted side behaves as weight 1/3.
enum class WeightedMode { None, In, Out, Both };

// What a curve does before its first key and after its last.
enum class WrapMode { Clamp, Loop, BackAndForth };

struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;           // slope arriving at the key, value per unit of time
    float outTangent = 0.0f;          // slope leaving the key
    float inWeight = 1.0f / 3.0f;     // handle's time extent as a fraction of the segment before
    float outWeight = 1.0f / 3.0f;    // the same for the segment after
    WeightedMode weightedMode = WeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_)
    {
    }
    // With weights given, both sides are weighted.
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_, float inWeight_,
                       float outWeight_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_), inWeight(inWeight_),
          outWeight(outWeight_), weightedMode(WeightedMode::Both)
    {
    }
};

// Each segment between two keys is a cubic Hermite from the keys' tangents scaled by the
// segment's width; when either side of the segment is weighted it is instead the cubic Bezier
// whose time controls sit at the weights, solved for its parameter. An infinite tangent holds
// the left key's value over its segment.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    // Keys are kept in time order; keys at equal times keep their given order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Two keys from (t0, v0) to (t1, v1) whose tangents are the line's slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    // Keys ---------------------------------------------------------------------------------------
    const std::vector<Keyframe>& Keys() const { return keys; }
    void SetKeys(std::vector<Keyframe> newKeys);
    int Length() const { return static_cast<int>(keys.size()); }
    const Keyframe& operator[](int index) const { return keys.at(static_cast<size_t>(index)); }
    // Sets both tangents of key `index` to 0.5(1 + weight)·slopeLeft + 0.5(1 − weight)·slopeRight,
    // the slopes of the straight lines to the neighbours. A key with one neighbour takes that
    // side's slope for both. Precondition: 0 <= index < Length().
    void AutoTangents(int index, float weight);

    // Evaluation -----------------------------------------------------------------------------------
    // No keys: 0. One key: its value. Outside the keys the wrap modes apply.
    float Evaluate(float time) const;

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    std::vector<Keyframe> keys;   // sorted by time
};

} // namespace engine
