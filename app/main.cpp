// The skarrow player: opens build scene 0 and runs the frame loop, in a window or headless.

#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>

#include "app/InputScript.h"
#include "app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/SceneManager.h"

namespace {

struct PlayerOptions
{
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string inputScript;
    skarrow::RuntimeOptions runtime;
};

void PrintUsage()
{
    std::puts("usage: skarrow [--headless] [--frames N] [--seconds S] [--data-dir DIR] [--input FILE] [--seed N]\n"
              "  --headless     run without a window on the simulated clock (also when there is no display)\n"
              "  --frames N     stop after N frames\n"
              "  --seconds S    stop after S simulated seconds (headless default: 10)\n"
              "  --data-dir DIR keep saves in DIR instead of the user's data folder\n"
              "  --input FILE   play a scripted finger from a JSON file (see app/InputScript.h)\n"
              "  --seed N       seed of the random source (default 1)");
}

bool ParseNumber(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

std::optional<PlayerOptions> Parse(int argc, char** argv)
{
    PlayerOptions options;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        double number = 0;
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--frames" || arg == "--seconds" || arg == "--seed")
        {
            const char* value = next();
            if (!value || !ParseNumber(value, number) || number < 0)
            {
                std::fprintf(stderr, "skarrow: %s needs a non-negative number\n", arg.c_str());
                return std::nullopt;
            }
            if (arg == "--frames")
                options.frames = static_cast<long>(number);
            else if (arg == "--seconds")
                options.seconds = number;
            else
                options.runtime.seed = static_cast<uint64_t>(number);
        }
        else if (arg == "--data-dir" || arg == "--input")
        {
            const char* value = next();
            if (!value)
            {
                std::fprintf(stderr, "skarrow: %s needs a path\n", arg.c_str());
                return std::nullopt;
            }
            if (arg == "--data-dir")
                options.runtime.persistentFolder = value;
            else
                options.inputScript = value;
        }
        else if (arg == "--help" || arg == "-h")
        {
            PrintUsage();
            std::exit(0);
        }
        else
        {
            std::fprintf(stderr, "skarrow: unknown option %s\n", arg.c_str());
            PrintUsage();
            return std::nullopt;
        }
    }
    return options;
}

int RunHeadless(engine::Engine& runtime, const PlayerOptions& options)
{
    double seconds = options.seconds.value_or(options.frames ? 1e30 : 10.0);
    long frames = options.frames.value_or(-1);
    engine::Clock& clock = runtime.GetClock();
    while (!runtime.HasQuit())
    {
        if (frames >= 0 && clock.frameCount >= frames)
            break;
        if (clock.unscaledTime >= seconds - 1e-9)
            break;
        // The simulated clock follows the target frame rate the game asked for.
        float frameTime = clock.targetFrameRate > 0 ? 1.0f / static_cast<float>(clock.targetFrameRate) : 1.0f / 60.0f;
        runtime.Frame(frameTime);
    }
    runtime.NotifyQuit();
    engine::Scene* active = runtime.ActiveScene();
    std::ostringstream summary;
    summary << "skarrow: " << clock.frameCount << " frames, " << std::fixed << std::setprecision(2)
            << clock.unscaledTime << " simulated seconds, active scene " << (active ? active->GetName() : "none");
    engine::Log::Info(summary.str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<PlayerOptions> options = Parse(argc, argv);
    if (!options)
        return 2;

    std::unique_ptr<engine::Engine> runtime = skarrow::CreateRuntime(options->runtime);
    if (!runtime)
        return 1;
    if (!options->inputScript.empty())
    {
        std::string error;
        if (!skarrow::LoadInputScript(options->inputScript, runtime->GetService<engine::InputService>()->Script(), error))
        {
            engine::Log::Error("skarrow: " + error);
            return 2;
        }
    }
    if (!engine::SceneManager::Current().LoadNow(0))
    {
        engine::Log::Error("skarrow: build scene 0 could not be loaded");
        return 1;
    }
    return RunHeadless(*runtime, *options);
}
