// The skarrow player: opens build scene 0 and runs the frame loop, in a window or headless.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/HeadlessRun.h"
#include "app/InputScript.h"
#include "app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"

namespace {

// Beyond these a run would never end in practice, or its clock sums would no longer hold a
// frame's length: refused like any other bad number.
constexpr double MaxRunSeconds = 10'000'000.0;   // about 116 days
constexpr int64_t MaxRunFrames = 1'000'000'000;

struct PlayerOptions
{
    bool headless = false;
    skarrow::RunLimits limits;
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

// A finite number, the whole text. NaN and infinities are refused here: no limit compares
// false against them.
std::optional<double> ParseNumber(const char* text)
{
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseSeconds(const char* text)
{
    std::optional<double> value = ParseNumber(text);
    if (!value || *value < 0.0 || *value > MaxRunSeconds)
        return std::nullopt;
    return value;
}

// Written as a number ("600", "1e3"); checked before it is converted.
std::optional<int64_t> ParseFrames(const char* text)
{
    std::optional<double> value = ParseNumber(text);
    if (!value || *value < 0.0 || *value > static_cast<double>(MaxRunFrames) || *value != std::floor(*value))
        return std::nullopt;
    return static_cast<int64_t>(*value);
}

// Digits only: every 64-bit seed can be given exactly.
std::optional<uint64_t> ParseSeed(const char* text)
{
    if (*text < '0' || *text > '9')
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text, &end, 10);
    if (*end != '\0' || errno == ERANGE)
        return std::nullopt;
    return static_cast<uint64_t>(value);
}

bool Refuse(const std::string& option, const char* needs)
{
    std::fprintf(stderr, "skarrow: %s needs %s\n", option.c_str(), needs);
    return false;
}

// Reads the value of a numeric option into `options`; false (reported) when it is bad.
bool ParseValue(const std::string& option, const char* value, PlayerOptions& options)
{
    static const std::string framesNeed = "a whole number from 0 to " + std::to_string(MaxRunFrames);
    static const std::string secondsNeed = "a number of seconds from 0 to " + std::to_string(static_cast<int64_t>(MaxRunSeconds));
    if (option == "--frames")
    {
        std::optional<int64_t> frames = value ? ParseFrames(value) : std::nullopt;
        if (!frames)
            return Refuse(option, framesNeed.c_str());
        options.limits.frames = frames;
    }
    else if (option == "--seconds")
    {
        std::optional<double> seconds = value ? ParseSeconds(value) : std::nullopt;
        if (!seconds)
            return Refuse(option, secondsNeed.c_str());
        options.limits.seconds = seconds;
    }
    else
    {
        std::optional<uint64_t> seed = value ? ParseSeed(value) : std::nullopt;
        if (!seed)
            return Refuse(option, "a whole number from 0 to 18446744073709551615");
        options.runtime.seed = *seed;
    }
    return true;
}

std::optional<PlayerOptions> Parse(int argc, char** argv)
{
    PlayerOptions options;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--frames" || arg == "--seconds" || arg == "--seed")
        {
            if (!ParseValue(arg, next(), options))
                return std::nullopt;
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
    return skarrow::RunHeadless(*runtime, options->limits);
}
