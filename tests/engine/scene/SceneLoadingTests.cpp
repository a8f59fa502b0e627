/*
 * Checks when a scene load happens and what it replaces, by stepping the engine frame by frame.
 * The fixture starts each test with Splash running and Level waiting at build index 1. A test then
 * asks for a load or unload, advances some frames and inspects the operation's progress, the
 * active scene and the hook journal. The frame counts depend on the simulated read time set in the
 * base fixture, so changing that time or the frame step means going over them again.
 */
#include "tests/engine/scene/SceneFixture.h"

using namespace engine;
using namespace scene_tests;

namespace {

class SceneLoading : public SceneFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first, since it creates the folder and the manager that the next
        // lines use.
        SceneFixture::SetUp();
        Write("scenes/Splash.json", R"({"objects":[{"name":"Logo","components":[{"type":"Test.Probe"}]}]})");
        Write("scenes/Level.json", R"({"objects":[{"name":"Floor","components":[{"type":"Test.Probe"}]}]})");
        Build({"scenes/Splash.json", "scenes/Level.json"});
        ASSERT_TRUE(manager->LoadNow(0));
    }
    // One frame is 0.02 s, so the simulated 0.1 s read takes about five of them.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame(0.02f);
    }
};

} // namespace

TEST_F(SceneLoading, HeldActivationWaitsAtNinetyPercentUntilAllowed)
{
    auto operation = manager->BeginLoad(1);
    // Set before the first frame runs, so the load can't activate on its own.
    operation->HoldActivation();
    int completions = 0;
    operation->Completed.Add([&](SceneLoad& done) {
        ++completions;
        EXPECT_TRUE(done.IsDone());
    });
    Frames(20);   // far past the simulated read time
    // A held load stops at 0.9: the reading is finished, and the last tenth stands for activation.
    // The old scene stays active, and no hook of the new one has run.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(manager->ActiveScene()->GetName(), "Splash");
    EXPECT_EQ(Created(), (std::vector<std::string>{"Logo"}));

    operation->AllowActivation();
    // A single frame is enough after the release, since the reading was done long before.
    Frames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Succeeded());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->ActiveScene()->GetName(), "Level");
    EXPECT_EQ(manager->FindSceneByName("Splash"), nullptr);   // single mode replaced it
    EXPECT_EQ(Created(), (std::vector<std::string>{"Logo", "Floor"}));
}

TEST_F(SceneLoading, AsyncLoadTakesTheSimulatedReadTimeEvenWhenAllowed)
{
    auto operation = manager->BeginLoad(1);
    Frames(1);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_GT(operation->Progress(), 0.0f);
    // Six frames in total make 0.12 s, just past the 0.1 s read, whereas the first frame alone
    // covered 0.02 s.
    Frames(5);
    EXPECT_TRUE(operation->IsDone());
}

TEST_F(SceneLoading, AdditiveLoadKeepsTheFirstSceneAndUnloadRemovesIt)
{
    Scene* splash = manager->ActiveScene();
    auto operation = manager->BeginLoad(1, LoadMode::Additive);
    Frames(10);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(manager->LoadedSceneCount(), 2);
    EXPECT_EQ(manager->ActiveScene(), splash);   // additive: the caller picks the active scene
    Scene* level = manager->FindSceneByBuildIndex(1);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(manager->SetActiveScene(*level));

    // The second scene was made active first, so unloading the first one leaves an active scene in
    // place.
    auto unload = manager->BeginUnload(0);
    Frames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(manager->FindSceneByBuildIndex(0), nullptr);
    EXPECT_EQ(manager->ActiveScene(), level);
}

TEST_F(SceneLoading, LoadAtOnceHappensAtTheEndOfTheFrameAndKeptObjectsSurvive)
{
    Scene* splash = manager->ActiveScene();
    SceneObject& keeper = splash->CreateObject("Keeper");
    engine.KeepAcrossLoads(keeper);
    // The handles are taken before the load, because they show afterwards whether their objects
    // are still alive: one empties when its object is destroyed, where a raw pointer would dangle.
    Handle<SceneObject> logo(splash->FindObject("Logo"));
    Handle<SceneObject> kept(&keeper);

    // Load only queues the request, so the old scene is still active on the next line. It also
    // skips the simulated read time: one frame is enough.
    manager->Load(1);
    EXPECT_EQ(manager->ActiveScene()->GetName(), "Splash");
    Frames(1);
    EXPECT_EQ(manager->ActiveScene()->GetName(), "Level");
    EXPECT_TRUE(logo.IsEmpty());
    EXPECT_FALSE(kept.IsEmpty());

    manager->Load("Splash");
    Frames(1);
    EXPECT_EQ(manager->ActiveScene()->GetName(), "Splash");
    EXPECT_EQ(manager->BuildSceneCount(), 2);
}

TEST_F(SceneLoading, BuildIndexOutsideTheBuildIsReported)
{
    LogCapture log;
    auto operation = manager->BeginLoad(7);
    // A refused request still returns an operation, already done but not succeeded, so callers
    // needn't test for null.
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Succeeded());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"BeginLoad: build index 7 is not in the build (it holds 2 scenes)"}));
}

namespace {

// Asks for an asynchronous load of build index 1 from its per-frame hook, in the frame given, as
// game code always asks (the splash's loader, a level switch).
class LoadAskedInFrame final : public Component
{
public:
    int64_t askInFrame = 0;
    std::shared_ptr<SceneLoad> load;
    void OnTick() override
    {
        // The check on load keeps the request to one, and the frame number fixes the moment it is
        // made.
        if (!load && Time::FrameCount() == askInFrame)
            load = SceneManager::Current().BeginLoad(1);
    }
};

} // namespace

TEST_F(SceneLoading, ALoadAskedForInsideAFrameFirstReadsInTheNextFrame)
{
    auto& asker = manager->ActiveScene()->CreateObject("Asker").AttachComponent<LoadAskedInFrame>();
    // Two frames ahead, so the request falls within the second of the two frames run next.
    asker.askInFrame = Time::FrameCount() + 2;
    Frames(2);
    ASSERT_NE(asker.load, nullptr);
    EXPECT_EQ(asker.load->Progress(), 0.0f);   // asked during this frame: nothing read in it
    // One frame of reading covers 0.02 s of 0.1 s: progress has begun, but the load is far from
    // done.
    Frames(1);
    EXPECT_GT(asker.load->Progress(), 0.0f);
    EXPECT_FALSE(asker.load->IsDone());
}
