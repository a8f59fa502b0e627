/*
 * Keeps three running times per clock and serves them through static accessors. Clock::BeginFrame
 * advances the sums once per frame, and the Time functions read whichever clock Current picks: the
 * installed one, or a fallback in this file. During a fixed step, FrameSeconds and ScaledTimeExact
 * answer with the step's values, while the unscaled and real times stay those of the frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {

Clock fallbackClock;
Clock* installedClock = nullptr;

// Adds `value` to `sum`, keeping what rounding loses in `carry` and adding it back next time.
void CompensatedAdd(double& sum, double& carry, double value)
{
    double corrected = value - carry;
    double next = sum + corrected;
    // Holds how much more than `corrected` really landed in the sum, hence the subtraction next
    // time. Floating-point options that reassociate would fold this to zero.
    carry = (next - sum) - corrected;
    sum = next;
}

} // namespace

void Clock::BeginFrame(double unscaledSeconds)
{
    // A negative or NaN frame time counts as no time at all.
    double real = unscaledSeconds > 0.0 ? unscaledSeconds : 0.0;
    // Only realtime gets the uncut length. A 0.5 s frame at scale 2 adds 0.5 to realtime, about
    // 0.333 to unscaledTime and about 0.667 to scaledTime.
    double cut = std::min(real, static_cast<double>(MaximumFrameSeconds));
    double scaled = cut * timeScale;
    ++frameCount;
    CompensatedAdd(realtime, realCarry, real);
    CompensatedAdd(unscaledTime, unscaledCarry, cut);
    CompensatedAdd(scaledTime, scaledCarry, scaled);
    unscaledFrameSeconds = static_cast<float>(cut);
    frameSeconds = static_cast<float>(scaled);
}

Clock& Time::Current() { return installedClock ? *installedClock : fallbackClock; }
// The pointer is kept, not owned; null brings back the fallback clock.
void Time::Install(Clock* clock) { installedClock = clock; }

float Time::FrameSeconds()
{
    const Clock& clock = Current();
    return clock.inFixedStep ? clock.stepSeconds : clock.frameSeconds;
}
float Time::UnscaledFrameSeconds() { return Current().unscaledFrameSeconds; }
float Time::StepSeconds() { return Current().stepSeconds; }
float Time::TimeScale() { return Current().timeScale; }
// Negative scales become 0, and so does NaN, because std::max returns its first argument when the
// comparison fails.
void Time::SetTimeScale(float scale) { Current().timeScale = std::max(0.0f, scale); }
float Time::ScaledTime() { return static_cast<float>(ScaledTimeExact()); }
double Time::ScaledTimeExact()
{
    const Clock& clock = Current();
    return clock.inFixedStep ? clock.fixedTime : clock.scaledTime;
}
float Time::UnscaledTime() { return static_cast<float>(Current().unscaledTime); }
double Time::UnscaledTimeExact() { return Current().unscaledTime; }
float Time::SecondsSinceStart() { return static_cast<float>(Current().realtime); }
double Time::RealtimeExact() { return Current().realtime; }
int64_t Time::FrameCount() { return Current().frameCount; }
int Time::FrameRateGoal() { return Current().targetFrameRate; }
void Time::SetFrameRateGoal(int framesPerSecond) { Current().targetFrameRate = framesPerSecond; }

} // namespace engine
