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
    float cut = std::min(real, MaximumDeltaTime);
    ++frameCount;
    realtime += real;
    unscaledDeltaTime = cut;
    unscaledTime += cut;
    deltaTime = cut * timeScale;
    scaledTime += deltaTime;
}

Clock& Time::Current() { return installedClock ? *installedClock : fallbackClock; }
void Time::Install(Clock* clock) { installedClock = clock; }

float Time::DeltaTime()
{
    const Clock& clock = Current();
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}
float Time::UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Current().fixedDeltaTime; }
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
float Time::RealtimeSinceStartup() { return static_cast<float>(Current().realtime); }
double Time::RealtimeExact() { return Current().realtime; }
int64_t Time::FrameCount() { return Current().frameCount; }
int Time::TargetFrameRate() { return Current().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { Current().targetFrameRate = framesPerSecond; }

} // namespace engine
