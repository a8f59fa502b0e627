#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace engine {

namespace {

constexpr float UnweightedSide = 1.0f / 3.0f;

bool IsOutWeighted(const Keyframe& key)
{
    return key.weightedMode == WeightedMode::Out || key.weightedMode == WeightedMode::Both;
}

bool IsInWeighted(const Keyframe& key)
{
    return key.weightedMode == WeightedMode::In || key.weightedMode == WeightedMode::Both;
}

bool ByTime(const Keyframe& a, const Keyframe& b)
{
    return a.time < b.time;
}

// Finds u in [0, 1] with X(u) = s for the Bezier time curve with controls 0, x1, x2, 1.
// Newton steps kept inside a bracket that always holds a root (X(0) = 0 <= s <= 1 = X(1)), so a
// control polygon that runs backwards in time still gives an answer; a bad step bisects.
float SolveBezierParameter(float x1, float x2, float s)
{
    float cx = 3.0f * x1;
    float bx = 3.0f * (x2 - x1) - cx;
    float ax = 1.0f - cx - bx;
    float lo = 0.0f;
    float hi = 1.0f;
    float u = s;
    for (int iteration = 0; iteration < 32; ++iteration)
    {
        float error = ((ax * u + bx) * u + cx) * u - s;
        if (std::fabs(error) < 1e-6f)
            break;
        if (error < 0.0f)
            lo = u;
        else
            hi = u;
        float slope = (3.0f * ax * u + 2.0f * bx) * u + cx;
        float next = slope != 0.0f ? u - error / slope : lo;
        u = next > lo && next < hi ? next : 0.5f * (lo + hi);
    }
    return u;
}

float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time)
{
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value;
    float width = b.time - a.time;
    float s = (time - a.time) / width;
    float m0 = a.outTangent * width;
    float m1 = b.inTangent * width;
    bool outWeighted = IsOutWeighted(a);
    bool inWeighted = IsInWeighted(b);
    if (!outWeighted && !inWeighted)
    {
        float s2 = s * s;
        float s3 = s2 * s;
        return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * m0 +
               (3.0f * s2 - 2.0f * s3) * b.value + (s3 - s2) * m1;
    }
    float w0 = outWeighted ? a.outWeight : UnweightedSide;
    float w1 = inWeighted ? b.inWeight : UnweightedSide;
    float u = SolveBezierParameter(w0, 1.0f - w1, s);
    float y0 = a.value;
    float y1 = a.value + m0 * w0;
    float y2 = b.value - m1 * w1;
    float y3 = b.value;
    float cy = 3.0f * (y1 - y0);
    float by = 3.0f * (y2 - y1) - cy;
    float ay = y3 - y0 - cy - by;
    return ((ay * u + by) * u + cy) * u + y0;
}

// Maps a time outside [first, last] back inside, by the wrap mode.
float WrapTime(float time, float first, float last, WrapMode mode)
{
    float span = last - first;
    float offset = time - first;
    if (mode == WrapMode::Loop)
    {
        offset = std::fmod(offset, span);
        if (offset < 0.0f)
            offset += span;
    }
    else
    {
        float period = 2.0f * span;
        offset = std::fmod(offset, period);
        if (offset < 0.0f)
            offset += period;
        if (offset > span)
            offset = period - offset;
    }
    return first + offset;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> newKeys)
{
    keys = std::move(newKeys);
    if (!std::is_sorted(keys.begin(), keys.end(), ByTime))
        std::stable_sort(keys.begin(), keys.end(), ByTime);
}

void AnimationCurve::AutoTangents(int index, float weight)
{
    CORE_ASSERT(index >= 0 && index < Length(), "AutoTangents: key index out of range");
    if (index < 0 || index >= Length())
        return;
    auto at = static_cast<size_t>(index);
    Keyframe& key = keys[at];
    // A neighbour at the same time has no usable slope; it counts as missing.
    bool hasLeft = at > 0 && key.time > keys[at - 1].time;
    bool hasRight = at + 1 < keys.size() && keys[at + 1].time > key.time;
    float left = hasLeft ? (key.value - keys[at - 1].value) / (key.time - keys[at - 1].time) : 0.0f;
    float right = hasRight ? (keys[at + 1].value - key.value) / (keys[at + 1].time - key.time) : 0.0f;
    if (!hasLeft)
        left = right;
    if (!hasRight)
        right = left;
    float tangent = 0.5f * (1.0f + weight) * left + 0.5f * (1.0f - weight) * right;
    key.inTangent = tangent;
    key.outTangent = tangent;
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty())
        return 0.0f;
    if (keys.size() == 1)
        return keys.front().value;
    float first = keys.front().time;
    float last = keys.back().time;
    if (time < first || time > last)
    {
        WrapMode mode = time < first ? preWrapMode : postWrapMode;
        if (mode == WrapMode::Clamp || !(last > first))
            return time < first ? keys.front().value : keys.back().value;
        time = WrapTime(time, first, last, mode);
    }
    if (time >= last)
        return keys.back().value;
    // The segment whose left key is the last one at or before `time`: at a jump (two keys at
    // one time) the later key wins.
    auto upper = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    auto left = static_cast<size_t>(std::max<std::ptrdiff_t>(upper - keys.begin() - 1, 0));
    left = std::min(left, keys.size() - 2);   // a NaN time lands here; it evaluates to NaN
    return EvaluateSegment(keys[left], keys[left + 1], time);
}

} // namespace engine
