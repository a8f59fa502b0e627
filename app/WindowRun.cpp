/*
 * Plays the game in a window: sets up drawing, sound and the joystick painter, loads build scene 0
 * and loops until a limit, a quit, a closed window or a failed scene load. Each pass posts due
 * scripted input, pumps the window's events, passes them on, runs a frame, takes the screenshot if
 * the run is ending, presents and then waits. The order matters, since input posted after the pump
 * would be taken a frame late. Once the loop has ended, also through a caught error, the quit
 * hooks and the summary follow.
 */
#include "app/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <vector>

#include "app/JoystickPainter.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/MixerOutput.h"
#include "engine/window/Png.h"
#include "engine/window/Renderer.h"
#include "engine/window/TextRaster.h"
#include "engine/window/WindowService.h"

namespace skarrow {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Keeps frames to the game's rate: sleeps to each frame's deadline unless the display's vsync
// already holds the loop there.
class FramePacer
{
public:
    FramePacer(const engine::Window& window, bool enabled) : window(window), enabled(enabled) {}

    void Wait(int targetFrameRate)
    {
        if (!enabled)
            return;
        int refresh = window.RefreshRate();
        int rate = targetFrameRate > 0 ? targetFrameRate : (refresh > 0 ? refresh : 60);
        // Sleeping as well would hold a frame that the display already holds. At 60 Hz a target of
        // 60 leaves the wait to the swap, while a target of 30 needs the sleep, because the swap
        // would let 60 through.
        if (window.HasVsync() && refresh > 0 && rate >= refresh)
            return;   // the swap waits for the display
        auto period = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / rate));
        SteadyClock::time_point now = SteadyClock::now();
        // Deadlines advance by whole periods, so a small delay is made up by a shorter sleep. At
        // 60 frames per second with the deadline at 100 ms, arriving at 110 aims for 116.7, but
        // 120 is more than a period late and restarts at 120 + 16.7, which prevents a burst of
        // frames catching up.
        if (deadline == SteadyClock::time_point() || now > deadline + period)
            deadline = now;   // first frame, or far behind: start again from now
        deadline += period;
        std::this_thread::sleep_until(deadline);
    }

private:
    const engine::Window& window;
    bool enabled;
    SteadyClock::time_point deadline;
};

// Sound on the device when there is one; otherwise the null output stays and records.
void ConnectSound(engine::Engine& runtime)
{
    engine::AudioService* audio = runtime.GetService<engine::AudioService>();
    if (!audio)
        return;
    std::string error;
    if (std::unique_ptr<engine::MixerOutput> output = engine::MixerOutput::Open(error))
        audio->SetOutput(std::move(output));
    else
        engine::Log::Info("skarrow: " + error + "; the game plays without sound");
}

void PassApplicationState(engine::Engine& runtime, const engine::WindowEvents& events)
{
    if (events.minimised)
        runtime.NotifyPause(*events.minimised);
    if (events.focused)
        runtime.NotifyFocus(*events.focused);
}

// Posts the scripted window events due by `time` (the coming frame's), so the next pump takes them.
class WindowInputPoster
{
public:
    explicit WindowInputPoster(WindowScript& script) : script(script) {}

    void PostDue(engine::Window& window, double time)
    {
        pointer.clear();
        script.pointer.Poll(time, pointer);
        for (const engine::PointerEvent& event : pointer)
            if (!window.PostPointer(event))
                engine::Log::Warning("skarrow: a scripted mouse event could not be posted to the window");
        // nextKey only moves forward, so a key is tried once even if posting fails, and the keys
        // must be in time order. The 1e-9 absorbs rounding in summed frame times: a key at 4.5 is
        // still due at 4.4999999999.
        for (; nextKey < script.keys.size() && script.keys[nextKey].first <= time + 1e-9; ++nextKey)
            if (!window.PostKey(script.keys[nextKey].second))
                engine::Log::Warning("skarrow: the scripted key \"" + script.keys[nextKey].second +
                                     "\" is not a key of this window");
    }

private:
    WindowScript& script;
    std::vector<engine::PointerEvent> pointer;   // scratch
    size_t nextKey = 0;
};

bool WriteScreenshot(engine::WindowService& shown, const std::filesystem::path& file)
{
    std::string error;
    if (engine::WritePng(file, shown.Capture(), error))
        return true;
    engine::Log::Error("skarrow: " + error);
    return false;
}

} // namespace

std::unique_ptr<engine::Window> OpenGameWindow(const WindowRunOptions& options, std::string& error)
{
    return engine::Window::Open(options.width, options.height, "Skarrow", error);
}

int RunWindowed(engine::Engine& runtime, std::unique_ptr<engine::Window> window, const RunLimits& limits,
                WindowRunOptions options)
{
    std::string error;
    std::unique_ptr<engine::TextRaster> text = engine::TextRaster::Open(error);
    if (!text)
        engine::Log::Warning("skarrow: " + error + "; texts are not drawn");
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create(std::move(text), error);
    if (!renderer)
    {
        engine::Log::Error("skarrow: the window cannot draw: " + error);
        return 1;
    }
    ConnectSound(runtime);
    // The pacer keeps a reference to the window, which stays valid when the pointer is moved into
    // the service below: the move changes the owner, not the window's address.
    FramePacer pacer(*window, options.paced);
    auto& shown = runtime.AddService<engine::WindowService>(runtime, std::move(window), std::move(renderer));
    AddJoystickPainter(shown.Collector());

    engine::SceneManager& scenes = engine::SceneManager::Current();
    std::vector<int> failed;
    engine::Subscription watch = scenes.SceneLoadFailed.Subscribe([&failed](int index) { failed.push_back(index); });
    engine::Clock& clock = runtime.GetClock();
    bool broken = false;
    bool shotTaken = false;
    bool shotWritten = false;
    try
    {
        if (!scenes.LoadNow(0))
        {
            LogSceneLoadFailure(0);
            return 1;
        }
        SteadyClock::time_point last = SteadyClock::now();
        engine::WindowEvents events;
        WindowInputPoster poster(options.input);
        while (!runtime.HasQuit() && failed.empty())
        {
            // The simulated clock's frame, or the real time since the last frame began.
            double simulated = HeadlessFrameSeconds(clock.targetFrameRate);
            SteadyClock::time_point now = SteadyClock::now();
            // Frame 0 has no earlier frame to measure from, so it takes the nominal length even on
            // the real clock.
            double frameSeconds = options.simulatedClock || clock.frameCount == 0
                                      ? simulated
                                      : std::chrono::duration<double>(now - last).count();
            last = now;
            double advance = std::min(frameSeconds, static_cast<double>(engine::Clock::MaximumFrameSeconds));

            // Scripted window input first, so this pump takes it with the system's own.
            poster.PostDue(shown.GetWindow(), clock.unscaledTime + advance);
            // Cleared so that a focus change or close request from the last pass isn't handled
            // again.
            events = {};
            shown.GetWindow().PumpEvents(events);
            if (events.closeRequested)
                break;
            PassApplicationState(runtime, events);
            shown.TakeEvents(events);

            if (HasRunEnded(limits, clock.frameCount, clock.unscaledTime, advance))
                break;
            runtime.Frame(frameSeconds);

            // The last frame is read back before it is shown, while it is still in the back buffer.
            bool ending = runtime.HasQuit() || !failed.empty() ||
                          HasRunEnded(limits, clock.frameCount, clock.unscaledTime, std::min(simulated, advance));
            // The loop's own stop check comes only in the next pass, after this frame has been
            // presented, so the end is predicted here. On the real clock the next pass may be
            // shorter and go on after all; shotTaken then keeps the first picture.
            if (ending && !options.screenshot.empty() && !shotTaken)
            {
                shotTaken = true;
                shotWritten = WriteScreenshot(shown, options.screenshot);
            }
            shown.GetWindow().Present();
            pacer.Wait(clock.targetFrameRate);
        }
    }
    catch (const std::exception& failure)
    {
        engine::Log::Error(std::string("skarrow: the run stopped on an error in frame ") + std::to_string(clock.frameCount) +
                           ": " + failure.what());
        broken = true;
    }
    runtime.NotifyQuit();
    LogRunSummary(runtime, options.simulatedClock);
    for (int index : failed)
        LogSceneLoadFailure(index);
    // A screenshot that was asked for but not written makes the run fail. shotTaken marks the
    // attempt and shotWritten its success, so a write error, already logged by WriteScreenshot,
    // isn't reported a second time.
    bool shotMissing = !options.screenshot.empty() && !shotWritten;
    if (shotMissing && !shotTaken)
        engine::Log::Error("skarrow: the window was closed before the last frame; no screenshot was written to " +
                           options.screenshot.string());
    return failed.empty() && !broken && !shotMissing ? 0 : 1;
}

} // namespace skarrow
