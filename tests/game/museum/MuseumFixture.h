#pragma once
// The game runtime over a data folder of the test's own, holding a copy of the shipped museum
// assets and whatever states and signals a test writes; scenes are loaded through the scene
// manager, so installers, injection and the navigation mesh work as in the game.
//
// The floor laid out by Floor(): 40 x 30 units around the origin, walkable top at y = 0.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/store/StoreDatabase.h"
#include "game/museum/AiAgentTest.h"
#include "game/museum/AiSignal.h"
#include "game/museum/CustomerState.h"
#include "game/museum/DestinationPoint.h"
#include "game/museum/DestinationPointsManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

namespace museum_tests {

// Stands in for the game's root installer, which binds the point registry.
class PointsTestInstaller final : public engine::Installer
{
public:
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<DestinationPointsManager>();
    }
};

// Writes down the designer-event calls it receives: "Count", and "Record" with a text.
class Recorder final : public engine::Component
{
public:
    int count = 0;
    std::vector<std::string> records;
    std::function<void(const std::string&)> heard;   // told of every record; may be empty

    void Count() { ++count; }
    void Record(std::string text)
    {
        if (heard)
            heard(text);
        records.push_back(std::move(text));
    }

    static void Describe(engine::TypeBuilder<Recorder>& type)
    {
        type.Operation("Count", &Recorder::Count).Operation("Record", &Recorder::Record);
    }
};

inline float FlatDistance(engine::Vector3 a, engine::Vector3 b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Scene pieces ------------------------------------------------------------------------------------------

// The walkable floor (and the registry of points, which every museum scene needs).
inline std::string Floor()
{
    return R"({"name": "Floor", "components": [{"type": "engine.NavFloor", "center": [0, -0.1, 0], "size": [40, 0.2, 30]}]},
    {"name": "Points", "components": [{"type": "DestinationPointsManager"}]})";
}

// A point of `kind` at (x, 0, z); `stopped` is the inside of its StoppedAtThisPoint list.
inline std::string Point(const std::string& name, const std::string& kind, float x, float z,
                         const std::string& stopped = "")
{
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "components": [{"type": "DestinationPoint", "DestinationType": ")" + kind +
           R"(", "StoppedAtThisPoint": [)" + stopped + "]}]}";
}

// A call of a designer event: {"target": target, "call": call}.
inline std::string Call(const std::string& target, const std::string& call, const std::string& arg = "")
{
    return R"({"target": ")" + target + R"(", "call": ")" + call + "\"" + (arg.empty() ? "" : ", \"arg\": " + arg) + "}";
}

// A customer at (x, 0, z). `fields` adds designer fields of AiAgentTest (",\"enableLongWaitPreventor\": true").
// Its DroppingMoney records the customer's name on the object "Log".
inline std::string Customer(const std::string& name, float x, float z, const std::string& starting,
                            const std::string& forcedExit, const std::string& fields = "", float speed = 3.5f)
{
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "components": [
        {"type": "engine.NavWalker", "maxSpeed": )" + std::to_string(speed) + R"(},
        {"type": "engine.Animator"},
        {"type": "AiAgentTest", "startingState": "asset:)" + starting + R"(", "forcedExitState": "asset:)" +
           forcedExit + R"(", "animator": "@)" + name + R"(:engine.Animator",
         "DroppingMoney": [)" + Call("@Log:MuseumTest.Recorder", "Record", "\"" + name + "\"") + "]" + fields +
           "}]}";
}

// The object whose Recorder the customers' DroppingMoney and other test wiring call.
inline std::string LogObject()
{
    return R"({"name": "Log", "components": [{"type": "MuseumTest.Recorder"}]})";
}

// A skeleton pedestal of two bones under the key `key`; RevealBone twice completes it.
inline std::string Pedestal(const std::string& name, const std::string& key)
{
    return R"({"name": ")" + name + R"(", "position": [0, 0, 14], "components": [{"type": "Velloran.SkeletonAssembler",
        "saveDataKey": ")" + key + R"(", "bones": ["@)" + name + R"(/B0", "@)" + name + R"(/B1"]}],
      "children": [{"name": "B0", "components": [{"type": "engine.ShapeRenderer"}]},
                   {"name": "B1", "components": [{"type": "engine.ShapeRenderer"}]}]})";
}

// The museum of most tests, besides the floor and the log:
//   EntryPoint (-16, 0) of kind Entry, served by "Entry" (ExhibitionEntry);
//   Exhibit1 (-4, -8) and Exhibit2 (4, -8) of kind Exhibition;
//   StallPoint (-6, 10) of kind Stall_A, served by "Stall" (CustomerStall) of the pedestal
//   "Pedestal" (two bones, incomplete); the stall's OfferingMoney records "offer";
//   ExitPoint (17, 0) of kind Exit.
inline std::string StandardMuseum()
{
    return Point("EntryPoint", "Entry", -16, 0, Call("@Entry:ExhibitionEntry", "OfferMoney")) + "," +
           R"({"name": "Entry", "components": [{"type": "ExhibitionEntry", "destinationPoint": ["@EntryPoint"]}]},)" +
           Point("Exhibit1", "Exhibition", -4, -8) + "," + Point("Exhibit2", "Exhibition", 4, -8) + "," +
           Point("StallPoint", "Stall_A", -6, 10, Call("@Stall:CustomerStall", "OfferMoney")) + "," +
           Pedestal("Pedestal", "PedestalA") + "," +
           R"({"name": "Stall", "components": [{"type": "CustomerStall", "skeletonAssembler": "@Pedestal",
               "destinationPoint": ["@StallPoint"], "OfferingMoney": [)" +
           Call("@Log:MuseumTest.Recorder", "Record", "\"offer\"") + "]}]}," + Point("ExitPoint", "Exit", 17, 0);
}

// A customer state asset's text.
inline std::string State(const std::string& kind, bool pause, const std::vector<std::string>& next,
                         const std::string& started = "", const std::string& ended = "")
{
    std::string list;
    for (const std::string& state : next)
        list += std::string(list.empty() ? "" : ", ") + "\"asset:" + state + "\"";
    std::string text = R"({"type": "CustomerState", "DestinationType": ")" + kind + R"(", "WillPauseAtEnd": )" +
                       (pause ? "true" : "false") + R"(, "NextPossibleStates": [)" + list + "]";
    if (!started.empty())
        text += R"(, "StartedState": "asset:)" + started + "\"";
    if (!ended.empty())
        text += R"(, "EndedState": "asset:)" + ended + "\"";
    return text + "}";
}

class MuseumFixture : public ::testing::Test
{
protected:
    static constexpr float FrameTime = 0.02f;

    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        engine::TypeRegistry::Global().Asset<PointsTestInstaller>("MuseumTest.PointsInstaller");
        engine::TypeRegistry::Global().Component<Recorder>("MuseumTest.Recorder");
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        Write("assets/Installers/PointsTestInstaller.json", R"({"type": "MuseumTest.PointsInstaller"})");
        std::filesystem::copy(std::filesystem::path(SKARROW_DATA_DIR) / "assets/Museum", folder / "data/assets/Museum",
                              std::filesystem::copy_options::recursive);
    }
    void TearDown() override
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::DataPaths::SetRoot(previousRoot);
        engine::StoreDatabase::CloseCurrent();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((folder / "data" / relative).parent_path());
        testing_support::WriteFile(folder / "data" / relative, text);
    }
    // A state asset at assets/<path>.json.
    void WriteState(const std::string& path, const std::string& text) { Write("assets/" + path + ".json", text); }
    void WriteSignal(const std::string& path) { Write("assets/" + path + ".json", R"({"type": "AiSignal"})"); }

    // The graph of most tests, each state with its start and end signal (T/EnterStarted, ...):
    //   T/Enter  (Entry, waits)        -> T/Browse
    //   T/Browse (Exhibition, lingers) -> T/Stall
    //   T/Stall  (Stall_A, waits)      -> T/Leave
    //   T/Leave  (Exit, lingers)       -> T/Enter
    void WriteStandardStates()
    {
        const char* names[] = {"Enter", "Browse", "Stall", "Leave"};
        const char* kinds[] = {"Entry", "Exhibition", "Stall_A", "Exit"};
        for (int i = 0; i < 4; ++i)
        {
            const std::string name = std::string("T/") + names[i];
            WriteSignal(name + "Started");
            WriteSignal(name + "Ended");
            WriteState(name, State(kinds[i], i % 2 == 0, {std::string("T/") + names[(i + 1) % 4]}, name + "Started",
                                   name + "Ended"));
        }
    }

    // Every raise of the standard graph's signals and every recorded text, in order, with
    // times since the scene started: "EnterStarted@1.00", "C1@4.20". Call after Start.
    struct TraceEntry
    {
        std::string what;
        double at = 0.0;
    };
    void TraceStandardGraph()
    {
        for (const char* name : {"Enter", "Browse", "Stall", "Leave"})
            for (const char* end : {"Started", "Ended"})
            {
                const std::string what = std::string(name) + end;
                signalSubscriptions.push_back(Asset<AiSignal>("T/" + what).signal.Subscribe(
                    [this, what] { trace.push_back({what, SinceStart()}); }));
            }
        Log().heard = [this](const std::string& text) { trace.push_back({text, SinceStart()}); };
    }
    // The trace's names only, in order.
    std::vector<std::string> TraceNames() const
    {
        std::vector<std::string> names;
        for (const TraceEntry& entry : trace)
            names.push_back(entry.what);
        return names;
    }
    // When `what` was traced for the `nth` time (0 first); -1 when it was not.
    double TracedAt(const std::string& what, int nth = 0) const
    {
        for (const TraceEntry& entry : trace)
            if (entry.what == what && nth-- == 0)
                return entry.at;
        return -1.0;
    }
    int Traced(const std::string& what) const
    {
        int count = 0;
        for (const TraceEntry& entry : trace)
            count += entry.what == what ? 1 : 0;
        return count;
    }

    // Starts the runtime with `seed` and loads a scene of these objects (the inside of a JSON
    // list). The scene's creation hooks have run; no frame has.
    void Start(const std::string& objects, uint64_t seed = 7)
    {
        Write("scenes/Museum.json", R"({"name": "Museum", "installers": ["asset:Installers/PointsTestInstaller"],
            "objects": [)" + objects + "]}");
        Write("build.json", R"({"scenes": ["scenes/Museum.json"]})");
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        options.seed = seed;
        runtime = skarrow::CreateRuntime(options);
        if (!runtime)
            throw std::runtime_error("the runtime did not start");
        if (!engine::SceneManager::Current().LoadNow(0))
            throw std::runtime_error("the scene did not load");
        // A load at once happens at the end of the frame that asked for it.
        Frame();
        startTime = Now();
    }

    void ReloadScene()
    {
        if (!engine::SceneManager::Current().LoadNow(0))
            throw std::runtime_error("the scene did not load again");
        Frame();
    }

    engine::SceneObject& Object(const std::string& path)
    {
        return testing_support::ObjectAt(runtime->ActiveScene(), path);
    }
    template <class T>
    T& Get(const std::string& path)
    {
        return testing_support::ComponentAt<T>(runtime->ActiveScene(), path);
    }
    template <class T>
    T& Asset(const std::string& path)
    {
        T* asset = engine::AssetDatabase::Global().Load<T>(path);
        if (!asset)
            throw std::runtime_error("no asset " + path);
        return *asset;
    }
    AiAgentTest& CustomerAt(const std::string& path) { return Get<AiAgentTest>(path); }
    engine::NavWalker& WalkerOf(const std::string& path) { return Get<engine::NavWalker>(path); }
    DestinationPointsManager& Registry() { return Get<DestinationPointsManager>("Points"); }
    Recorder& Log() { return Get<Recorder>("Log"); }
    engine::NavWorld& Nav() { return *runtime->GetService<engine::NavWorld>(); }

    void Frame() { runtime->Frame(FrameTime); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / FrameTime))); }
    // Frames until `done` holds, at most `seconds` of them; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, double seconds)
    {
        const int limit = static_cast<int>(std::lround(seconds / FrameTime));
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    double Now() const { return runtime->GetClock().scaledTime; }
    double SinceStart() const { return Now() - startTime; }

    // Counts each raise of a signal asset while the test runs (the handler is the test's own).
    int* CountRaises(const std::string& signalPath)
    {
        auto counter = std::make_shared<int>(0);
        counters.push_back(counter);
        signalSubscriptions.push_back(Asset<AiSignal>(signalPath).signal.Subscribe([counter] { ++*counter; }));
        return counter.get();
    }
    // Notes the scaled time of each raise of a signal asset.
    std::vector<double>* TimeRaises(const std::string& signalPath)
    {
        auto times = std::make_shared<std::vector<double>>();
        timeLists.push_back(times);
        signalSubscriptions.push_back(
            Asset<AiSignal>(signalPath).signal.Subscribe([this, times] { times->push_back(Now()); }));
        return times.get();
    }

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;
    double startTime = 0.0;
    std::vector<TraceEntry> trace;

private:
    std::vector<std::shared_ptr<int>> counters;
    std::vector<std::shared_ptr<std::vector<double>>> timeLists;
    std::vector<engine::Subscription> signalSubscriptions;
};

} // namespace museum_tests
