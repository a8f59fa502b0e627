#include "app/HeadlessRun.h"

#include <algorithm>
#include <exception>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace skarrow {

void LogSceneLoadFailure(int buildIndex)
{
    const engine::SceneManager& scenes = engine::SceneManager::Current();
    engine::Log::Error("skarrow: scene " + scenes.ScenePathOf(buildIndex) + " (build index " + std::to_string(buildIndex) +
                       ") failed to load");
}

void LogRunSummary(engine::Engine& runtime, bool simulatedClock)
{
    const engine::Clock& clock = runtime.GetClock();
    engine::Scene* active = runtime.ActiveScene();
    std::ostringstream summary;
    summary << "skarrow: " << clock.frameCount << " frames, " << std::fixed << std::setprecision(2)
            << clock.unscaledTime << (simulatedClock ? " simulated seconds" : " seconds") << ", active scene "
            << (active ? active->GetName() : "none");
    engine::Log::Info(summary.str());
}

double HeadlessFrameSeconds(int targetFrameRate)
{
    return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
}

bool HasRunEnded(const RunLimits& limits, int64_t framesRun, double simulatedSeconds, double frameAdvance)
{
    if (limits.frames && framesRun >= *limits.frames)
        return true;
    if (!limits.seconds && limits.frames)
        return false;
    double seconds = limits.seconds.value_or(DefaultRunSeconds);
    return simulatedSeconds >= seconds - 0.5 * frameAdvance;
}

int RunHeadless(engine::Engine& runtime, const RunLimits& limits)
{
    engine::SceneManager& scenes = engine::SceneManager::Current();
    // A scene the game asks for later that fails ends the run: going on would test nothing.
    std::vector<int> failed;
    engine::Subscription watch = scenes.SceneLoadFailed.Subscribe([&failed](int index) { failed.push_back(index); });

    engine::Clock& clock = runtime.GetClock();
    // Nothing should escape a load or a frame (hooks and callbacks are guarded), but if
    // something does, the run ends with an error and the quit hooks still save, instead of an
    // abort.
    bool broken = false;
    try
    {
        if (!scenes.LoadNow(0))
        {
            LogSceneLoadFailure(0);
            return 1;
        }
        while (!runtime.HasQuit() && failed.empty())
        {
            // The simulated clock follows the frame rate the game asked for; the clock cuts
            // frames that are too long, so the stop rule takes the length it really moves.
            double frameSeconds = HeadlessFrameSeconds(clock.targetFrameRate);
            double advance = std::min(frameSeconds, static_cast<double>(engine::Clock::MaximumFrameSeconds));
            if (HasRunEnded(limits, clock.frameCount, clock.unscaledTime, advance))
                break;
            runtime.Frame(frameSeconds);
        }
    }
    catch (const std::exception& failure)
    {
        engine::Log::Error(std::string("skarrow: the run stopped on an error in frame ") +
                           std::to_string(clock.frameCount) + ": " + failure.what());
        broken = true;
    }
    runtime.NotifyQuit();
    LogRunSummary(runtime, true);
    for (int index : failed)
        LogSceneLoadFailure(index);
    return failed.empty() && !broken ? 0 : 1;
}

} // namespace skarrow
