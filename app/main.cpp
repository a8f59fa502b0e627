// The skarrow player: opens build scene 0 and runs the frame loop, in a window or headless.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/DataFolder.h"
#include "app/HeadlessRun.h"
#include "app/InputScript.h"
#include "app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/store/StoreDatabase.h"
#ifdef SKARROW_HAS_WINDOW
#include "app/WindowRun.h"
#endif

namespace {

// Beyond these a run would never end in practice, or its clock sums would no longer hold a
// frame's length: refused like any other bad number.
constexpr double MaxRunSeconds = 10'000'000.0;   // about 116 days
// Small enough that a double holds each whole number up to it exactly, so the range check in
// ParseFrames compares without rounding.
constexpr int64_t MaxRunFrames = 1'000'000'000;

// A window side from the command line: at least this, at most the window's own limit.
constexpr int MinWindowSide = 64;

// What the command line asked for. Parse fills most of it; main later adds runtime.dataFolder and
// the events in windowInput, and Run then only reads it.
struct PlayerOptions
{
    bool headless = false;
    bool windowAsked = false;   // --window or --screenshot: no window is an error, not headless
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshot;
    std::string gameData;
    // A limit that was not given stays unset, which is different from a given 0; Parse relies on
    // this to tell whether --frames was there.
    skarrow::RunLimits limits;
    std::string inputScript;
    skarrow::WindowScript windowInput;   // the script's window events, for a windowed run
    skarrow::RuntimeOptions runtime;
};

void PrintUsage()
{
    std::puts("usage: skarrow [--headless] [--window WxH] [--screenshot FILE] [--frames N] [--seconds S]\n"
              "               [--data-dir DIR] [--game-data DIR] [--input FILE] [--seed N]\n"
              "  --headless        run without a window on the simulated clock (also when there is no display)\n"
              "  --window WxH      the window's size in pixels (default 540x960)\n"
              "  --screenshot FILE write the last frame as a PNG picture and end (needs --frames N)\n"
              "  --frames N        stop after N frames\n"
              "  --seconds S       stop after S seconds (headless default: 10 simulated seconds)\n"
              "  --data-dir DIR    keep saves in DIR instead of the user's data folder\n"
              "  --game-data DIR   read the game's data from DIR instead of the installed data folder\n"
              "  --input FILE      play a scripted finger (and window input) from a JSON file (see app/InputScript.h)\n"
              "  --seed N          seed of the random source (default 1)\n"
              "A scripted run (--input or --screenshot) runs on the simulated clock in the window too, so it\n"
              "repeats exactly and ends as the same run headless does.");
}

// A finite number, the whole text. NaN and infinities are refused here: no limit compares
// false against them.
std::optional<double> ParseNumber(const char* text)
{
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success, so an ERANGE left by an
    // earlier call would refuse a good number.
    errno = 0;
    double value = std::strtod(text, &end);
    // The first test catches text with no number at all, the empty text included; the second
    // catches a tail, as in "12abc". "1e999" overflows and is refused through ERANGE.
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
    // "1e3" becomes 1000, equals its floor and passes; "2.5" has the floor 2 and is refused. The
    // range has to be tested before the cast below, because converting a double that int64_t can't
    // hold is undefined.
    if (!value || *value < 0.0 || *value > static_cast<double>(MaxRunFrames) || *value != std::floor(*value))
        return std::nullopt;
    return static_cast<int64_t>(*value);
}

// Digits only: every 64-bit seed can be given exactly.
std::optional<uint64_t> ParseSeed(const char* text)
{
    // strtoull would skip leading spaces and take a sign, turning "-1" into 18446744073709551615.
    // Asking for a digit first rules that out, and the empty text with it, so there is no need to
    // compare end with text afterwards.
    if (*text < '0' || *text > '9')
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text, &end, 10);
    if (*end != '\0' || errno == ERANGE)
        return std::nullopt;
    return static_cast<uint64_t>(value);
}

// "540x960": two whole numbers from MinWindowSide to the window's limit.
bool ParseWindowSize(const char* text, int& width, int& height)
{
    // Null means the option was the last argument and had no value after it.
    if (!text)
        return false;
    std::string value = text;
    // Splits at the first x. In "540x960x2" the second part is "960x2", which the digit check
    // refuses.
    size_t cross = value.find('x');
    if (cross == std::string::npos)
        return false;
    auto side = [](const std::string& digits, int& out) {
        // At most six digits, so the largest text is 999999 and std::stoi can't throw for being
        // out of range.
        if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out = std::stoi(digits);
        // The side is already written when the range is tested, so after a false result width and
        // height may hold refused values and must not be used.
        return out >= MinWindowSide && out <= 16384;
    };
    return side(value.substr(0, cross), width) && side(value.substr(cross + 1), height);
}

// Returns false whatever it is given, so that a parser can report and fail in a single return
// statement.
bool Refuse(const std::string& option, const char* needs)
{
    std::fprintf(stderr, "skarrow: %s needs %s\n", option.c_str(), needs);
    return false;
}

// Reads the value of a numeric option into `options`; false (reported) when it is bad.
bool ParseValue(const std::string& option, const char* value, PlayerOptions& options)
{
    // Built from the constant on the first call, so the message follows the limit when that is
    // changed.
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
        // This branch takes whatever is neither --frames nor --seconds. A new numeric option sent
        // here by Parse needs a branch of its own, or its value would be stored as the seed.
        std::optional<uint64_t> seed = value ? ParseSeed(value) : std::nullopt;
        if (!seed)
            return Refuse(option, "a whole number from 0 to 18446744073709551615");
        options.runtime.seed = *seed;
    }
    return true;
}

// Reads the arguments left to right, so a repeated option takes its last value. An empty result
// means the error has been printed already, and main only has to turn it into exit status 2.
std::optional<PlayerOptions> Parse(int argc, char** argv)
{
    PlayerOptions options;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // Steps i onto the value, so the loop doesn't read that as an option. Each call uses up an
        // argument: call it once per option.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--window")
        {
            if (!ParseWindowSize(next(), options.windowWidth, options.windowHeight))
            {
                // The text spells out the limits tested in ParseWindowSize; change them together.
                Refuse(arg, "a size WIDTHxHEIGHT, each from 64 to 16384 pixels");
                return std::nullopt;
            }
            options.windowAsked = true;
        }
        else if (arg == "--frames" || arg == "--seconds" || arg == "--seed")
        {
            if (!ParseValue(arg, next(), options))
                return std::nullopt;
        }
        else if (arg == "--data-dir" || arg == "--input" || arg == "--screenshot" || arg == "--game-data")
        {
            const char* value = next();
            // An empty path is refused because an empty string in PlayerOptions stands for an
            // option that was not given.
            if (!value || !*value)
            {
                std::fprintf(stderr, "skarrow: %s needs a path\n", arg.c_str());
                return std::nullopt;
            }
            if (arg == "--data-dir")
                options.runtime.persistentFolder = value;
            else if (arg == "--input")
                options.inputScript = value;
            else if (arg == "--game-data")
                options.gameData = value;
            else
            {
                options.screenshot = value;
                options.windowAsked = true;
            }
        }
        else if (arg == "--help" || arg == "-h")
        {
            PrintUsage();
            // Ends the process here, since returning an empty result would make main report a bad
            // command line with status 2.
            std::exit(0);
        }
        else
        {
            std::fprintf(stderr, "skarrow: unknown option %s\n", arg.c_str());
            PrintUsage();
            return std::nullopt;
        }
    }
    // Checked after the loop, so the two options may come in either order. --seconds alone doesn't
    // satisfy it.
    if (!options.screenshot.empty() && !options.limits.frames)
    {
        std::fprintf(stderr, "skarrow: --screenshot needs --frames N (the frame to write)\n");
        return std::nullopt;
    }
    if (options.headless && options.windowAsked)
    {
        std::fprintf(stderr, "skarrow: --headless runs without a window; --window and --screenshot need one\n");
        return std::nullopt;
    }
    return options;
}

// The data folder: the one asked for, else the one found beside the executable. Empty after an
// error line when there is none.
std::filesystem::path ChooseGameData(const PlayerOptions& options, const char* argv0)
{
    // A folder named by the user is used or refused; the search beside the executable is not tried
    // in its place, so a mistyped path can't quietly run other data.
    if (!options.gameData.empty())
    {
        if (skarrow::HoldsGameData(options.gameData))
            return options.gameData;
        engine::Log::Error("skarrow: no game data in " + options.gameData + " (no build.json there)");
        return {};
    }
    std::string error;
    std::optional<std::filesystem::path> found = skarrow::FindDataFolder(skarrow::ExecutablePath(argv0), error);
    if (!found)
    {
        engine::Log::Error("skarrow: " + error);
        return {};
    }
    return *found;
}

// Runs in a window when one was asked for or a display is there, headless otherwise.
int Run(engine::Engine& runtime, const PlayerOptions& options)
{
#ifdef SKARROW_HAS_WINDOW
    if (!options.headless)
    {
        skarrow::WindowRunOptions window;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.screenshot = options.screenshot;
        // Either a script or a screenshot selects the simulated clock, but only a screenshot turns
        // pacing off below: a scripted run without one still plays at the game's frame rate.
        window.simulatedClock = !options.inputScript.empty() || !options.screenshot.empty();
        window.paced = options.screenshot.empty();
        window.input = options.windowInput;
        std::string error;
        // The window passes to RunWindowed, which owns it from here on. The options are copied
        // into that call, so they stay valid for its whole run.
        if (std::unique_ptr<engine::Window> opened = skarrow::OpenGameWindow(window, error))
            return skarrow::RunWindowed(runtime, std::move(opened), options.limits, window);
        // No window could be opened. That is fatal only if the user asked for one; otherwise
        // control falls through to the headless run at the end.
        if (options.windowAsked)
        {
            engine::Log::Error("skarrow: " + error);
            return 1;
        }
        engine::Log::Info("skarrow: " + error + "; running headless");
    }
#else
    if (options.windowAsked)
    {
        engine::Log::Error("skarrow: this build has no window (configured with SKARROW_WINDOW off)");
        return 1;
    }
#endif
    return skarrow::RunHeadless(runtime, options.limits);
}

} // namespace

// Exit status 2 means a bad command line or input script, and 1 that the data, the runtime or the
// run itself failed. The data folder has to be settled before the runtime is created from it.
int main(int argc, char** argv)
{
    std::optional<PlayerOptions> options = Parse(argc, argv);
    if (!options)
        return 2;
    options->runtime.dataFolder = ChooseGameData(*options, argc > 0 ? argv[0] : nullptr);
    if (options->runtime.dataFolder.empty())
        return 1;
    engine::Log::Info("skarrow: game data from " + options->runtime.dataFolder.string());

    std::unique_ptr<engine::Engine> runtime = skarrow::CreateRuntime(options->runtime);
    if (!runtime)
        return 1;
    if (!options->inputScript.empty())
    {
        std::string error;
        // Needs the runtime, because the scripted finger goes straight into its input service. The
        // window events are kept in the options until Run hands them to the window loop, so this
        // must come before Run.
        if (!skarrow::LoadInputScript(options->inputScript, runtime->GetService<engine::InputService>()->Script(),
                                      options->windowInput, error))
        {
            engine::Log::Error("skarrow: " + error);
            return 2;
        }
    }
    int status = Run(*runtime, *options);
    // Teardown hooks save; then the store's last writes are closed into its file.
    runtime.reset();
    engine::StoreDatabase::CloseCurrent();
    return status;
}
