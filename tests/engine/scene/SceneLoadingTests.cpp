#include "tests/engine/scene/SceneFixture.h"

using namespace engine;
using namespace scene_tests;

namespace {

class SceneLoading : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Write("scenes/Splash.json", R"({"objects":[{"name":"Logo","components":[{"type":"Test.Probe"}]}]})");
        Write("scenes/Level.json", R"({"objects":[{"name":"Floor","components":[{"type":"Test.Probe"}]}]})");
        Build({"scenes/Splash.json", "scenes/Level.json"});
        ASSERT_TRUE(manager->LoadSceneNow(0));
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame(0.02f);
    }
};

} // namespace

TEST_F(SceneLoading, HeldActivationWaitsAtNinetyPercentUntilAllowed)
{
    auto operation = manager->LoadSceneAsync(1);
    operation->SetAllowSceneActivation(false);
    int completions = 0;
    operation->Completed.Add([&](AsyncOperation& done) {
        ++completions;
        EXPECT_TRUE(done.IsDone());
    });
    Frames(20);   // far past the simulated read time
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(manager->GetActiveScene()->GetName(), "Splash");
    EXPECT_EQ(Created(), (std::vector<std::string>{"Logo"}));

    operation->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Succeeded());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->GetActiveScene()->GetName(), "Level");
    EXPECT_EQ(manager->GetSceneByName("Splash"), nullptr);   // single mode replaced it
    EXPECT_EQ(Created(), (std::vector<std::string>{"Logo", "Floor"}));
}

TEST_F(SceneLoading, AsyncLoadTakesTheSimulatedReadTimeEvenWhenAllowed)
{
    auto operation = manager->LoadSceneAsync(1);
    Frames(1);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_GT(operation->Progress(), 0.0f);
    Frames(5);
    EXPECT_TRUE(operation->IsDone());
}

TEST_F(SceneLoading, AdditiveLoadKeepsTheFirstSceneAndUnloadRemovesIt)
{
    Scene* splash = manager->GetActiveScene();
    auto operation = manager->LoadSceneAsync(1, LoadSceneMode::Additive);
    Frames(10);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(manager->LoadedSceneCount(), 2);
    EXPECT_EQ(manager->GetActiveScene(), splash);   // additive: the caller picks the active scene
    Scene* level = manager->GetSceneByBuildIndex(1);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(manager->SetActiveScene(*level));

    auto unload = manager->UnloadSceneAsync(0);
    Frames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(manager->GetSceneByBuildIndex(0), nullptr);
    EXPECT_EQ(manager->GetActiveScene(), level);
}

TEST_F(SceneLoading, LoadAtOnceHappensAtTheEndOfTheFrameAndKeptObjectsSurvive)
{
    Scene* splash = manager->GetActiveScene();
    SceneObject& keeper = splash->CreateObject("Keeper");
    engine.KeepAcrossLoads(keeper);
    Handle<SceneObject> logo(splash->FindObject("Logo"));
    Handle<SceneObject> kept(&keeper);

    manager->LoadScene(1);
    EXPECT_EQ(manager->GetActiveScene()->GetName(), "Splash");
    Frames(1);
    EXPECT_EQ(manager->GetActiveScene()->GetName(), "Level");
    EXPECT_TRUE(logo.IsEmpty());
    EXPECT_FALSE(kept.IsEmpty());

    manager->LoadScene("Splash");
    Frames(1);
    EXPECT_EQ(manager->GetActiveScene()->GetName(), "Splash");
    EXPECT_EQ(manager->SceneCountInBuildSettings(), 2);
}

TEST_F(SceneLoading, BuildIndexOutsideTheBuildIsReported)
{
    LogCapture log;
    auto operation = manager->LoadSceneAsync(7);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Succeeded());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"LoadSceneAsync: build index 7 is not in the build (it holds 2 scenes)"}));
}
