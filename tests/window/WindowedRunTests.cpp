// The player's loops run in this process over the fixture game: a scripted run ends in the same
// state headless and in a window (the window changes how the game is seen, not what it does),
// and closing the window raises the quit stream and keeps the saves.

#include <gtest/gtest.h>

#include <SDL.h>
#include <sqlite3.h>

#include <cstring>
#include <map>

#include "app/HeadlessRun.h"
#include "app/InputScript.h"
#include "app/Runtime.h"
#include "app/WindowRun.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rx/Streams.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/store/StoreDatabase.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/XpManager.h"
#include "game/tools/CarriableObject.h"
#include "tests/support/TempDir.h"
#include "tests/window/FixtureGame.h"
#include "tests/window/VirtualDisplay.h"
#include "tests/window/RunRecords.h"

using namespace window_tests;

namespace {

// What a run leaves: every object's place, the saves, and what the game logged.
struct RunOutcome
{
    int status = -1;
    std::vector<std::string> objects;               // "path active x y z | rotation", exact bits
    std::map<std::string, std::string> records;     // the save store
    std::map<std::string, std::string> prefs;       // the preferences
    std::map<std::string, std::string> files;       // the other files of the save folder
    std::vector<std::string> gameLog;               // lines not written by the player itself
    int money = 0;
    int xp = 0;
    int bones = 0;                                  // white bones out in the world
};

void Describe(const engine::SceneObject& object, std::vector<std::string>& out)
{
    const engine::Transform& t = object.GetTransform();
    engine::Vector3 p = t.Position();
    engine::Quaternion q = t.Rotation();
    out.push_back(object.GetScene().GetName() + ":" + object.Path() + (object.IsSelfActive() ? " on " : " off ") +
                  Bits(p.x) + " " + Bits(p.y) + " " + Bits(p.z) + " | " + Bits(q.x) + " " + Bits(q.y) + " " + Bits(q.z) +
                  " " + Bits(q.w));
    for (const engine::Transform* child : t.Children())
        Describe(child->GetObject(), out);
}

void ReadSaves(const std::filesystem::path& folder, RunOutcome& outcome)
{
    sqlite3* db = nullptr;
    std::filesystem::path file = folder / engine::StoreDatabase::FileName;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << file;
    ReadTable(db, "records", outcome.records);
    ReadTable(db, "prefs", outcome.prefs);
    sqlite3_close(db);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename().string().rfind(engine::StoreDatabase::FileName, 0) != 0)
            outcome.files[std::filesystem::relative(entry.path(), folder).string()] = testing_support::ReadFile(entry.path());
}

class PlayerLoops : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No sound card here: the mixer plays to SDL's silent device, without the sound
        // library's complaints about the missing card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        WriteFixtureGame(folder / "data");
        skarrow::RegisterAllTypes();
        previousRoot = engine::DataPaths::Root();
    }
    void TearDown() override { engine::DataPaths::SetRoot(previousRoot); }

    // One run of the fixture game for `frames` frames with the finger of `script` (a JSON list
    // of events), in a window of the headless screen size or headless, over its own saves.
    RunOutcome Run(bool windowed, const std::string& name, const std::string& script, int frames)
    {
        RunOutcome outcome;
        std::filesystem::path saves = folder / name;
        testing_support::WriteFile(folder / (name + ".json"), R"({"events": )" + script + "}");
        {
            engine::LogCapture log;
            skarrow::RuntimeOptions options;
            options.dataFolder = folder / "data";
            options.persistentFolder = saves;
            std::unique_ptr<engine::Engine> runtime = skarrow::CreateRuntime(options);
            EXPECT_TRUE(runtime);
            if (!runtime)
                return outcome;
            std::string error;
            EXPECT_TRUE(skarrow::LoadInputScript(folder / (name + ".json"),
                                                 runtime->GetService<engine::InputService>()->Script(), error))
                << error;
            skarrow::RunLimits limits;
            limits.frames = frames;
            if (windowed)
            {
                skarrow::WindowRunOptions window;
                window.width = engine::InputService::DefaultScreenWidth;
                window.height = engine::InputService::DefaultScreenHeight;
                window.simulatedClock = true;
                window.paced = false;
                std::unique_ptr<engine::Window> opened = skarrow::OpenGameWindow(window, error);
                EXPECT_TRUE(opened) << error;
                if (!opened)
                    return outcome;
                outcome.status = skarrow::RunWindowed(*runtime, std::move(opened), limits, window);
            }
            else
                outcome.status = skarrow::RunHeadless(*runtime, limits);

            for (const auto& scene : runtime->Scenes())
                for (const engine::SceneObject* root : scene->RootObjects())
                    Describe(*root, outcome.objects);
            if (auto* economy = runtime->FindFirstComponent<Qelvo::ResourceManager>())
                outcome.money = economy->GetRemainingResource(0);
            if (auto* xp = runtime->FindFirstComponent<Qelvo::XpManager>())
                outcome.xp = xp->GetCurrentXp();
            for (const auto& scene : runtime->Scenes())
                for (Velloran::CarriableObject* item : scene->FindComponents<Velloran::CarriableObject>())
                    outcome.bones += item->Id == 3;

            runtime.reset();   // teardown saves
            engine::AssetDatabase::Global().Clear();
            engine::Templates::ClearCache();
            engine::StoreDatabase::CloseCurrent();
            for (const engine::LogCapture::Line& line : log.Lines())
                if (line.text.rfind("skarrow: ", 0) != 0)
                    outcome.gameLog.push_back(line.text);
        }
        ReadSaves(saves, outcome);
        return outcome;
    }

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
};

// A tap on the ad button, then into the dig site, around it to the left and back through it.
const char* Walk = R"([
    {"at": 4.4, "press": [100, 880]}, {"at": 4.45, "release": [100, 880]},
    {"at": 5.0, "press": [540, 800]},
    {"at": 5.05, "drag": {"to": [540, 1100], "duration": 0.3, "steps": 10}},
    {"at": 7.0, "drag": {"to": [300, 900], "duration": 0.5, "steps": 15}},
    {"at": 8.5, "drag": {"to": [700, 600], "duration": 0.5, "steps": 15}},
    {"at": 10.0, "release": [700, 600]}])";

TEST_F(PlayerLoops, TheSameScriptEndsInTheSameStateHeadlessAndInAWindow)
{
    std::string error;
    ASSERT_TRUE(EnsureVirtualDisplay(error)) << error;
    const int frames = 720;   // 12 s: the rewarded ad shown at 4.4 s has paid by then
    RunOutcome headless = Run(false, "headless", Walk, frames);
    RunOutcome windowed = Run(true, "windowed", Walk, frames);
    ASSERT_EQ(headless.status, 0);
    ASSERT_EQ(windowed.status, 0);

    // The walk did something worth comparing: chunks paid money and experience and dropped
    // bones, and the ad was watched.
    EXPECT_GT(headless.money, 100);
    EXPECT_GT(headless.xp, 0);
    EXPECT_GT(headless.bones, 0);
    EXPECT_NE(std::find(headless.gameLog.begin(), headless.gameLog.end(),
                        "Rewarded ad received reward. Ad ID: RewardedAdUnitId"),
              headless.gameLog.end())
        << ::testing::PrintToString(headless.gameLog);

    EXPECT_EQ(windowed.money, headless.money);
    EXPECT_EQ(windowed.xp, headless.xp);
    EXPECT_EQ(windowed.bones, headless.bones);
    EXPECT_EQ(windowed.objects, headless.objects);
    EXPECT_EQ(windowed.records, headless.records);
    EXPECT_EQ(windowed.prefs, headless.prefs);
    EXPECT_EQ(windowed.files, headless.files);
    EXPECT_EQ(windowed.gameLog, headless.gameLog);
}

// Pushes the window's close request from inside the game, at a frame of its choosing, and
// notes whether the quit stream fired.
class CloseProbe final : public engine::Component
{
public:
    static inline int closeAtFrame = 0;
    static inline bool quitSeen = false;
    static inline bool closedByWindow = false;

    void OnStart() override
    {
        quitting = engine::Streams::ApplicationQuitting().Subscribe([](const engine::Unit&) { quitSeen = true; });
    }
    void OnTick() override
    {
        if (engine::Time::FrameCount() == closeAtFrame)
        {
            SDL_Event close{};
            close.type = SDL_QUIT;
            closedByWindow = SDL_PushEvent(&close) == 1;
        }
    }

private:
    engine::StreamSubscription quitting;
};

TEST_F(PlayerLoops, ClosingTheWindowRaisesTheQuitStreamAndKeepsTheSaves)
{
    std::string error;
    ASSERT_TRUE(EnsureVirtualDisplay(error)) << error;
    skarrow::RuntimeOptions options;
    options.dataFolder = folder / "data";
    options.persistentFolder = folder / "saves";
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> runtime = skarrow::CreateRuntime(options);
    ASSERT_TRUE(runtime);
    // Into the dig site, so there is money to keep; the window is closed at frame 420 (7 s).
    runtime->GetService<engine::InputService>()->Script().PressAt(4.0, {270, 400});
    runtime->GetService<engine::InputService>()->Script().DragAt(4.05, {270, 400}, {270, 560}, 0.3, 10);
    runtime->KeepAcrossLoads(runtime->PersistentScene().CreateObject("Probe"));
    runtime->PersistentScene().FindObject("Probe")->AttachComponent<CloseProbe>();
    CloseProbe::closeAtFrame = 420;

    skarrow::WindowRunOptions window;
    window.simulatedClock = true;
    window.paced = false;
    std::unique_ptr<engine::Window> opened = skarrow::OpenGameWindow(window, error);
    ASSERT_TRUE(opened) << error;
    skarrow::RunLimits noLimit;
    noLimit.frames = 100000;   // ends by the close, long before this
    EXPECT_EQ(skarrow::RunWindowed(*runtime, std::move(opened), noLimit, window), 0);
    EXPECT_TRUE(CloseProbe::closedByWindow);
    EXPECT_EQ(runtime->GetClock().frameCount, 420);
    EXPECT_TRUE(runtime->HasQuit());
    EXPECT_TRUE(CloseProbe::quitSeen);
    EXPECT_TRUE(log.Contains("skarrow: 420 frames, 7.00 simulated seconds, active scene Game"));
    int money = runtime->FindFirstComponent<Qelvo::ResourceManager>()->GetRemainingResource(0);
    EXPECT_GT(money, 100);

    runtime.reset();
    engine::AssetDatabase::Global().Clear();
    engine::Templates::ClearCache();
    engine::StoreDatabase::CloseCurrent();
    RunOutcome saved;
    ReadSaves(folder / "saves", saved);
    ASSERT_TRUE(saved.records.count("ResourceDatabase")) << "no money record";
    EXPECT_NE(saved.records["ResourceDatabase"].find(std::to_string(money)), std::string::npos)
        << saved.records["ResourceDatabase"];
}

} // namespace
