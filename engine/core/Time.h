#pragma once
// The frame clock: scaled and unscaled frame time, time scale, the fixed physics step,
// real time since start, frame count and the target frame rate.

#include <cstdint>

namespace engine {

// Design note: the sums since start are doubles kept with a compensated (Kahan) sum, so a
// long run of equal frames adds up to their count times their length: 100 hours of 1/60 s
// frames are 21 600 000 frames, not one fewer. A plain double sum drifts by up to a few
// hundred microseconds over that many additions, and a float frame time (1.0f / 60 is not
// 1/60) by a whole frame. I rejected integer ticks: no tick divides every frame length a
// caller may pass. The per-frame lengths stay floats, as game code reads them.
struct Clock
{
    static constexpr float DefaultStepSeconds = 0.02f;
    static constexpr float MaximumFrameSeconds = 1.0f / 3.0f;   // longer frames are cut to this
    // A frame time given as a float (0.02f) is not the decimal time it stands for, so five
    // such frames are not quite 0.1 s. Waits and steps that are due within this slack count
    // as due.
    static constexpr double Slack = 1e-6;

    double scaledTime = 0.0;      // seconds of scaled time since start
    double unscaledTime = 0.0;    // seconds of unscaled time since start
    double realtime = 0.0;        // seconds since start (simulated when headless)
    double fixedTime = 0.0;       // scaled time reached by the physics steps
    float frameSeconds = 0.0f;       // scaled length of this frame
    float unscaledFrameSeconds = 0.0f;
    float timeScale = 1.0f;
    float stepSeconds = DefaultStepSeconds;
    int64_t frameCount = 0;       // frames begun since start
    int targetFrameRate = -1;     // -1: platform default
    bool inFixedStep = false;

    // Begins a frame that lasted `unscaledSeconds` of real time.
    void BeginFrame(double unscaledSeconds);

private:
    // What the compensated sums above lost to rounding so far (see the design note).
    double scaledCarry = 0.0;
    double unscaledCarry = 0.0;
    double realCarry = 0.0;
};

// Static access to the current engine's clock, as game code expects it.
class Time
{
public:
    // Scaled frame time; inside a physics step, the step's length.
    static float FrameSeconds();
    static float UnscaledFrameSeconds();
    static float StepSeconds();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float ScaledTime();              // scaled seconds since start
    static double ScaledTimeExact();
    static float UnscaledTime();
    static double UnscaledTimeExact();
    static float SecondsSinceStart();
    static double RealtimeExact();
    static int64_t FrameCount();
    static int FrameRateGoal();
    static void SetFrameRateGoal(int framesPerSecond);

    // The clock used when no engine runs (plain unit tests); also what Engine installs.
    static Clock& Current();
    static void Install(Clock* clock);
};

} // namespace engine
