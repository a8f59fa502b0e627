#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {

Clock fallbackClock;
Clock* installedClock = nullptr;

} // namespace

void Clock::BeginFrame(float unscaledSeconds)
{
    float real = std::max(0.0f, unscaledSeconds);
    float cut = std::min(real, MaximumFrameSeconds);
    ++frameCount;
    realtime += real;
    unscaledFrameSeconds = cut;
    unscaledTime += cut;
    frameSeconds = cut * timeScale;
    scaledTime += frameSeconds;
}

Clock& Time::Current() { return installedClock ? *installedClock : fallbackClock; }
void Time::Install(Clock* clock) { installedClock = clock; }

float Time::FrameSeconds()
{
    const Clock& clock = Current();
    return clock.inFixedStep ? clock.stepSeconds : clock.frameSeconds;
}
float Time::UnscaledFrameSeconds() { return Current().unscaledFrameSeconds; }
float Time::StepSeconds() { return Current().stepSeconds; }
float Time::TimeScale() { return Current().timeScale; }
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
int Time::TargetFrameRate() { return Current().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { Current().targetFrameRate = framesPerSecond; }

} // namespace engine
