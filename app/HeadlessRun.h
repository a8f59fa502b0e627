#pragma once
// The headless player loop: build scene 0, then frames on the simulated clock until the run
// has done what it was asked, the game quits, or a scene fails to load.

#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"

namespace skarrow {

// What a run was asked for. With neither, a run lasts DefaultRunSeconds; with frames only, it
// has no time limit.
struct RunLimits
{
    std::optional<int64_t> frames;
    std::optional<double> seconds;   // simulated seconds, finite and not negative
};

inline constexpr double DefaultRunSeconds = 10.0;

// The frame time of the simulated clock for the frame rate the game asked for (60 when it
// asked for none).
double HeadlessFrameSeconds(int targetFrameRate);

// True once a run has reached its frames or its time. The time counts as reached half a frame
// early, so sums of frame times that fall a little short or run a little over still give the
// whole number of frames closest to the time asked for. `frameAdvance` is how far the clock
// moves in one frame.
bool HasRunEnded(const RunLimits& limits, int64_t framesRun, double simulatedSeconds, double frameAdvance);

// Log lines both loops end with: a scene that failed to load, and the one summary line
// ("skarrow: 600 frames, 10.00 simulated seconds, active scene Game"; a windowed run on the real
// clock says "seconds").
void LogSceneLoadFailure(int buildIndex);
void LogRunSummary(engine::Engine& runtime, bool simulatedClock);

// Loads build scene 0 and runs frames until HasRunEnded, the game quits or a scene fails to
// load; then raises the quit hooks and logs one summary line. Returns the exit status: 0, or 1
// when a scene could not be loaded (logged, naming its file) or an error escaped a frame.
int RunHeadless(engine::Engine& runtime, const RunLimits& limits);

} // namespace skarrow
