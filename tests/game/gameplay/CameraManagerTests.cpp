// Camera states and peeks: switching plays the animator state that shows its view, a peek
// lasts 2 s and returns, overlapping peeks, switch volumes by tag, the installer's binding.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraRig.h"
#include "engine/render/CameraView.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/StoreDatabase.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/CameraManagerInstaller.h"
#include "game/gameplay/TriggerEnterCamSwitcher.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

namespace {

using Velloran::CameraManager;

// The camera rig of the game scene: three views under the animator that switches them, the
// manager beside it, two switch volumes and a volume whose designer event peeks at the stall.
const char* CameraObjects = R"(
    {"name": "Player", "tag": "Player", "components": [{"type": "engine.SphereCollider", "radius": 0.5}]},
    {"name": "Crate", "tag": "Crate", "position": [0, 0, -20], "components": [{"type": "engine.SphereCollider", "radius": 0.5}]},
    {"name": "Stall", "position": [0, 0, 30]},
    {"name": "Skeleton", "position": [20, 0, 30]},
    {"name": "Cameras",
     "components": [
        {"type": "engine.Animator", "states": [{"name": "Museum"}, {"name": "DigSite"}, {"name": "Peek"}]},
        {"type": "engine.CameraStateSet", "animator": "@Cameras",
         "states": [{"state": "Museum", "view": "@Cameras/Museum"}, {"state": "DigSite", "view": "@Cameras/DigSite"},
                    {"state": "Peek", "view": "@Cameras/Peek"}]}],
     "children": [
        {"name": "Museum", "components": [{"type": "engine.CameraView", "followTarget": "@Player",
                                            "followOffset": [0, 10, -8], "blendSeconds": 0}]},
        {"name": "DigSite", "components": [{"type": "engine.CameraView", "followTarget": "@Player",
                                             "followOffset": [0, 16, -4], "blendSeconds": 0}]},
        {"name": "Peek", "components": [{"type": "engine.CameraView", "followOffset": [0, 6, -6], "blendSeconds": 0}]}]},
    {"name": "CameraManager",
     "components": [{"type": "Velloran.CameraManager", "peekCamera": "@Cameras/Peek", "cameraStateAnimator": "@Cameras"}]},
    {"name": "DigSiteVolume", "position": [10, 0, 0],
     "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                    {"type": "Velloran.TriggerEnterCamSwitcher", "compareTag": "Player", "cameraState": "DigSite"}]},
    {"name": "MuseumVolume", "position": [-10, 0, 0],
     "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                    {"type": "Velloran.TriggerEnterCamSwitcher", "compareTag": "Player", "cameraState": 0}]},
    {"name": "PeekVolume", "position": [0, 0, -10],
     "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                    {"type": "TriggerEnterCustomEvents", "compareTag": "Player",
                     "EnteredTrigger": [{"target": "@CameraManager:Velloran.CameraManager", "call": "PeekCamera",
                                         "arg": "@Stall"}]}]})";

// A complete JSON array, brackets included, naming the asset that SetUp writes. Passing "[]" to
// Start instead leaves the scene without installers.
const char* CameraInstallers = R"(["asset:Installers/CameraManagerInstaller"])";

// Runs a real runtime on a scene written to a temporary folder. Time moves only through Frames,
// which makes the moment a peek ends exact to the frame.
class CameraStates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        // Read before any runtime starts on the temporary folder, so that TearDown can restore it.
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        Write("assets/Installers/CameraManagerInstaller.json", R"({"type": "CameraManagerInstaller"})");
    }
    // The runtime goes first, while the assets and the store it uses still exist. All of this runs
    // before the members are destroyed, so the store is closed while the temporary folder is still
    // there.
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

    // Starts the runtime on a scene of these objects; false when the scene did not load.
    bool Start(const std::string& objects = CameraObjects, const std::string& installers = CameraInstallers)
    {
        // The objects come as a bare list and get their brackets here, while the installers bring
        // their own. Start(X, "[]") writes {"name": "Test", "installers": [], "objects": [X]}.
        Write("scenes/Test.json", R"({"name": "Test", "installers": )" + installers + R"(, "objects": [)" + objects + "]}");
        Write("build.json", R"({"scenes": ["scenes/Test.json"]})");
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        runtime = skarrow::CreateRuntime(options);
        // Thrown because googletest's fatal assertions need a function returning void. A runtime
        // that does not start ends the test, whereas a scene that is refused is reported as false
        // so that a test can expect it.
        if (!runtime)
            throw std::runtime_error("the runtime did not start");
        // Index 0 is the one scene listed in build.json.
        if (!engine::SceneManager::Current().LoadNow(0))
            return false;
        // Lets the loaded scene run once, so that the rig already has a live view when the test
        // begins.
        Frames(1);
        return true;
    }
    // Starts on the camera scene and counts the manager's peek events as the player controller's
    // joystick lock would.
    void StartCameras()
    {
        ASSERT_TRUE(Start());
        manager = &Get<CameraManager>("CameraManager");
        // locks rises with each start and falls with each end, so 0 means the joystick is free and
        // two overlapping peeks hold it at 2.
        manager->StartedCameraPeek.Add([this] {
            ++started;
            ++locks;
        });
        manager->EndedCameraPeek.Add([this] {
            ++ended;
            --locks;
            // Taken inside the handler, because by the time the test regains control the manager
            // has already switched back.
            stateWhenEnded = PlayingState();
        });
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

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            runtime->Frame(FrameTime);
    }
    void MoveTo(const std::string& path, engine::Vector3 position)
    {
        Object(path).GetTransform().SetPosition(position);
        Frames(1);   // the next physics step pairs it with the volumes
    }

    // The name of the camera animator's state, the view the rig shows, and where it shows it from.
    std::string PlayingState()
    {
        // The animator gives the hash of its state, not the name, so the three known names are
        // hashed and compared. "?" stands for a state that is none of them.
        int hash = Get<engine::Animator>("Cameras").CurrentStateHash();
        for (const char* name : {"Museum", "DigSite", "Peek"})
            if (hash == engine::Animator::StateHash(name))
                return name;
        return "?";
    }
    std::string ShownView()
    {
        engine::CameraView* view = runtime->GetService<engine::CameraRig>()->LiveView();
        return view ? view->GetObject().GetName() : "none";
    }
    engine::Vector3 CameraPosition() { return runtime->GetService<engine::CameraRig>()->ActivePose().position; }
    // Where the peek camera's follow target is; NaN when it follows nothing.
    engine::Vector3 PeekFollows()
    {
        engine::SceneObject* target = Get<engine::CameraView>("Cameras/Peek").followTarget.Get();
        // NaN equals nothing, not even itself, so comparing a missing target with any expected
        // position fails the check instead of dereferencing null.
        float none = std::numeric_limits<float>::quiet_NaN();
        return target ? target->GetTransform().Position() : engine::Vector3(none, none, none);
    }

    static constexpr float FrameTime = 0.02f;
    // 2 s / 0.02 s = 100 frames. It depends on FrameTime, so the two have to change together.
    static constexpr int PeekFrames = 100;   // 2 s

    // Declared before runtime and so destroyed after it, which keeps the files in place for as
    // long as anything runs on them.
    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;
    CameraManager* manager = nullptr;
    int started = 0;
    int ended = 0;
    int locks = 0;
    std::string stateWhenEnded;
};

} // namespace

TEST_F(CameraStates, SwitchingPlaysTheStatesAnimatorStateAndTheRigShowsItsView)
{
    StartCameras();
    EXPECT_EQ(manager->CurrentCameraState(), CameraState::Museum);
    EXPECT_EQ(ShownView(), "Museum");
    // The player stands at the origin, so the camera is exactly at the Museum view's offset. The
    // views have blendSeconds 0, which is what allows exact positions without waiting for a blend.
    EXPECT_EQ(CameraPosition(), engine::Vector3(0, 10, -8));

    struct Case
    {
        CameraState state;
        const char* animatorState;
    };
    // The order also covers leaving Peek by a plain switch, and ends on DigSite, whose offset the
    // position check after the loop expects.
    for (Case item : {Case{CameraState::DigSite, "DigSite"}, Case{CameraState::Peek, "Peek"},
                      Case{CameraState::Museum, "Museum"}, Case{CameraState::DigSite, "DigSite"}})
    {
        manager->SwitchCameraState(item.state);
        EXPECT_EQ(manager->CurrentCameraState(), item.state);
        EXPECT_EQ(PlayingState(), item.animatorState);   // at once
        // The animator changes within the call, but the rig chooses its view when a frame runs.
        Frames(1);
        EXPECT_EQ(ShownView(), item.animatorState);
    }
    EXPECT_EQ(CameraPosition(), engine::Vector3(0, 16, -4));

    // A value outside the enumeration is recorded and plays nothing.
    manager->SwitchCameraState(static_cast<CameraState>(7));
    EXPECT_EQ(static_cast<int>(manager->CurrentCameraState()), 7);
    EXPECT_EQ(PlayingState(), "DigSite");
    // Neither counter ever goes down, so a sum of 0 means that both are 0.
    EXPECT_EQ(started + ended, 0);   // switching is no peek
}

TEST_F(CameraStates, APeekLooksAtItsTargetForTwoSecondsAndReturnsToTheFormerState)
{
    StartCameras();
    // Leaves the starting state first. A peek that returned to Museum by default, not to the state
    // it began in, would then be noticed.
    manager->SwitchCameraState(CameraState::DigSite);
    Frames(1);

    manager->PeekCamera(Object("Stall").GetTransform());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(PlayingState(), "Peek");
    EXPECT_EQ(manager->CurrentCameraState(), CameraState::Peek);
    Frames(1);   // the sequence's first call points the peek camera at the target
    EXPECT_EQ(PeekFollows(), engine::Vector3(0, 0, 30));
    EXPECT_EQ(ShownView(), "Peek");
    // The stall at (0, 0, 30) plus the peek view's offset (0, 6, -6).
    EXPECT_EQ(CameraPosition(), engine::Vector3(0, 6, 24));

    // One frame has already run since the call, so 98 more make 99, one short of the 100 at which
    // the peek ends.
    Frames(PeekFrames - 2);   // 1.98 s after the call
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(locks, 1);
    Frames(1);   // 2 s
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stateWhenEnded, "Peek");   // the end is announced before the switch back
    EXPECT_EQ(PlayingState(), "DigSite");
    EXPECT_EQ(manager->CurrentCameraState(), CameraState::DigSite);
    Frames(1);
    EXPECT_EQ(ShownView(), "DigSite");
    EXPECT_EQ(locks, 0);
    // Another full 2 s, to show that the finished peek raises no second end and does not start
    // over.
    Frames(PeekFrames);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(CameraStates, ASecondPeekDuringTheFirstReturnsToPeekAndStaysOnTheSecondTarget)
{
    StartCameras();
    manager->PeekCamera(Object("Stall").GetTransform());
    Frames(PeekFrames / 2);   // 1 s
    // The camera is in Peek at this moment, so Peek is what the second call remembers as the state
    // to return to. Each call also keeps its own 2 s; the second does not extend or cancel the
    // first.
    manager->PeekCamera(Object("Skeleton").GetTransform());
    EXPECT_EQ(started, 2);
    EXPECT_EQ(locks, 2);
    Frames(1);
    EXPECT_EQ(PeekFollows(), engine::Vector3(20, 0, 30));

    // 50 + 1 + 49 = 100 frames since the first call. Its end switches to Museum although the
    // second peek still has 1 s to run, and one lock remains.
    Frames(PeekFrames / 2 - 1);   // 2 s after the first: back to the state before both
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(PlayingState(), "Museum");
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(PeekFollows(), engine::Vector3(20, 0, 30));   // the second target is kept

    // 150 frames since the first call and 100 since the second, whose end now switches from Museum
    // to the Peek it remembered.
    Frames(PeekFrames / 2);   // 2 s after the second: it remembered Peek
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(locks, 0);
    EXPECT_EQ(PlayingState(), "Peek");
    EXPECT_EQ(manager->CurrentCameraState(), CameraState::Peek);
    Frames(3 * PeekFrames);   // and stays there, on the second target
    EXPECT_EQ(PlayingState(), "Peek");
    EXPECT_EQ(ShownView(), "Peek");
    // The skeleton at (20, 0, 30) plus the offset (0, 6, -6): the end of a peek does not clear the
    // follow target.
    EXPECT_EQ(CameraPosition(), engine::Vector3(20, 6, 24));

    // Until something switches.
    manager->SwitchCameraState(CameraState::Museum);
    Frames(1);
    EXPECT_EQ(ShownView(), "Museum");
}

TEST_F(CameraStates, SwitchVolumesActOnTheirTagOnlyAndOnlyOnEntry)
{
    StartCameras();
    // The crate has a collider and lands in the middle of the dig site volume, so the tag is the
    // one thing that keeps it from switching.
    MoveTo("Crate", {10, 0, 0});   // not the player's tag
    EXPECT_EQ(PlayingState(), "Museum");

    MoveTo("Player", {10, 0, 0});
    EXPECT_EQ(PlayingState(), "DigSite");
    EXPECT_EQ(manager->CurrentCameraState(), CameraState::DigSite);
    // Switched by hand while the player is still inside, so that a volume acting on exit would
    // show up as DigSite in the next check.
    manager->SwitchCameraState(CameraState::Museum);
    MoveTo("Player", {0, 0, 5});   // leaving does nothing
    EXPECT_EQ(PlayingState(), "Museum");
    MoveTo("Player", {10, 0, 0});
    // Jumps from one volume straight into the other. The museum volume gives its state as the
    // number 0 and the dig site volume as a name, so both ways of writing it are covered.
    MoveTo("Player", {-10, 0, 0});
    EXPECT_EQ(PlayingState(), "Museum");
    Frames(1);
    // The player at (-10, 0, 0) plus the Museum offset (0, 10, -8).
    EXPECT_EQ(CameraPosition(), engine::Vector3(-10, 10, -8));   // following the player
}

TEST_F(CameraStates, AVolumeEnteredDuringAPeekSwitchesAtOnceAndThePeekEndStillReturns)
{
    StartCameras();
    // The peek volume's designer event names the stall as the target.
    MoveTo("Player", {0, 0, -10});
    EXPECT_EQ(started, 1);
    EXPECT_EQ(PlayingState(), "Peek");
    Frames(1);
    EXPECT_EQ(PeekFollows(), engine::Vector3(0, 0, 30));

    // Entering the volume replaces the peek view but does not cancel the peek, whose end is still
    // pending.
    MoveTo("Player", {10, 0, 0});
    EXPECT_EQ(PlayingState(), "DigSite");
    EXPECT_EQ(ShownView(), "DigSite");
    Frames(PeekFrames);
    EXPECT_EQ(ended, 1);
    // The volume's DigSite is overwritten as well: the end restores what was remembered at the
    // start, whatever was switched to in between.
    EXPECT_EQ(PlayingState(), "Museum");   // the state held when the peek began
}

TEST_F(CameraStates, AManagerDestroyedDuringAPeekTakesItsPendingEndAlong)
{
    StartCameras();
    manager->PeekCamera(Object("Stall").GetTransform());
    Frames(10);
    // 10 frames are 0.2 s into the peek. The 200 that follow last 4 s, well beyond its normal end.
    // The manager pointer must not be used after this.
    engine::Destroy(Object("CameraManager"));
    Frames(2 * PeekFrames);
    EXPECT_EQ(ended, 0);
    // The animator sits on the Cameras object and outlives the manager. With the pending end gone
    // nothing switches it back, so it stays in Peek.
    EXPECT_EQ(PlayingState(), "Peek");
}

TEST_F(CameraStates, MissingPiecesAreWarnedAboutNotFatal)
{
    StartCameras();
    // Both references are emptied on the running manager, after the scene has loaded with them
    // set, so the warnings come from the peek and not from loading.
    manager->peekCamera.Reset();
    manager->cameraStateAnimator.Reset();
    engine::LogCapture log;
    manager->PeekCamera(Object("Stall").GetTransform());
    Frames(PeekFrames);
    EXPECT_TRUE(log.Contains("CameraManager on 'CameraManager' has no peek camera"));
    EXPECT_TRUE(log.Contains("CameraManager on 'CameraManager' has no camera state animator"));
    EXPECT_EQ(ended, 1);   // the peek still ends, so the joystick is released
    // The manager records its state separately from the animator, so it goes to Peek and back to
    // Museum with nothing there to play it.
    EXPECT_EQ(manager->CurrentCameraState(), CameraState::Museum);
}

TEST_F(CameraStates, TheInstallerBindsTheManagerFromAnInactiveObject)
{
    ASSERT_TRUE(Start(R"(
        {"name": "Off", "active": false, "components": [{"type": "Velloran.CameraManager"}]},
        {"name": "Volume", "components": [{"type": "Velloran.TriggerEnterCamSwitcher", "compareTag": "Player"}]})"));
    // Compares addresses: the switcher holds the very component on the inactive object, so binding
    // does not depend on the object being active.
    EXPECT_EQ(Get<Velloran::TriggerEnterCamSwitcher>("Volume")._cameraManager.Get(), &Get<CameraManager>("Off"));
}

TEST_F(CameraStates, ASwitcherWithoutTheInstallerFailsTheLoadByName)
{
    // Opened before Start because the message is written while the scene loads.
    engine::LogCapture log;
    // The empty installer list leaves no CameraManager bound. The runtime itself starts, and it is
    // loading the scene that fails, which Start returns as false.
    EXPECT_FALSE(Start(R"({"name": "Volume", "components": [{"type": "Velloran.TriggerEnterCamSwitcher"}]})", "[]"));
    // The message leads from the scene file through the object to the field and the type it needs,
    // enough to find the faulty entry in the scene.
    EXPECT_TRUE(log.Contains("scenes/Test.json: object 'Volume': field '_cameraManager': "
                             "Velloran.TriggerEnterCamSwitcher._cameraManager needs a Velloran.CameraManager, and none is bound"));
}

// Made from the editor's asset menu like the other feature installers, and shipped in data/.
TEST(CameraManagerInstaller, CarriesItsAssetMenuEntryAndShipsWithTheGame)
{
    EXPECT_STREQ(CameraManagerInstaller::AssetMenu, "Installers/CameraManagerInstaller");
    EXPECT_STREQ(CameraManagerInstaller::DefaultFileName, "CameraManagerInstaller");

    skarrow::RegisterAllTypes();
    std::filesystem::path previous = engine::DataPaths::Root();
    engine::DataPaths::SetRoot(SKARROW_DATA_DIR);
    // CameraStates writes an asset of the same name to its own folder. Clearing makes this load
    // read the file in the data folder instead.
    engine::AssetDatabase::Global().Clear();
    EXPECT_NE(engine::AssetDatabase::Global().Load<CameraManagerInstaller>("Installers/CameraManagerInstaller"), nullptr);
    // Cleared again before the root is restored, so that later tests do not receive an asset
    // loaded from the data folder.
    engine::AssetDatabase::Global().Clear();
    engine::DataPaths::SetRoot(previous);
}
