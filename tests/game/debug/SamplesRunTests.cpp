// Headless runs of the shipped samples scenes: every sample's lines, the timed reports and the
// worker task, the scene-loading buttons, the application's pause, focus and quit, and the
// framework save file that the samples fill, found valid by a second start.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/RxService.h"
#include "engine/ui/Button.h"
#include "game/debug/SampleEvents.h"
#include "game/debug/SampleSpawnables.h"
#include "tests/game/debug/SamplesFixture.h"

using namespace debug_tests;
using Ombrix::Lite::Samples::SampleEvent2;
using Ombrix::Lite::Samples::SampleEvents;

namespace {

const char* WorkerLine = "[SampleReactiveUser]: Finished all tasks in threads, logging their return values: 10";

// The lines the samples write before their first frame, in order: factories, save system, then
// the reactive sample's broker and local streams.
std::vector<std::string> StartLines(int heroHealth)
{
    return {"Scene monster hits",
            "Scene monster heals: 50",
            "Hero hits",
            "Hero heals at speed: 5",
            "Hero Current health: " + std::to_string(heroHealth),
            "[SampleSaveSystemUser]: Logger is working/bind correctly",
            "[SampleSaveSystemUser]: Sample boolean saved:True",
            "[SampleSaveSystemUser]: Sample boolean get: True",
            "[SampleSaveSystemUser]: Sample boolean is saved: False",
            "[SampleReactiveUser]: Sample Message broker received: 1000 asdfg",
            "[SampleReactiveUser]: Observing local subject, received event: 5",
            "[SampleReactiveUser]: Observing local action, received event"};
}

// True when `expected` appears in `lines` as one unbroken run.
bool HasRun(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    return std::search(lines.begin(), lines.end(), expected.begin(), expected.end()) != lines.end();
}

std::string Interval(const char* name)
{
    return std::string("[SampleReactiveUser]: event from message broker + Interval: ") + name;
}
std::string AfterThree(const char* name)
{
    return std::string("[SampleReactiveUser]: event from message broker + timer: Showed this after 3 seconds: ") + name;
}

TEST_F(SamplesFixture, EverySampleReportsItsWorkAndTheReactiveOneItsTimersAndWorker)
{
    engine::LogCapture log;
    StartSamples();
    std::vector<std::string> info = log.Texts(engine::LogLevel::Info);
    EXPECT_TRUE(HasRun(info, StartLines(120)));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());

    // The spawnable factory put its monster under "Enemies".
    engine::SceneObject* monster = Find("Enemies/SampleSpawnableSceneMonster");
    ASSERT_NE(monster, nullptr);
    EXPECT_NE(monster->FindComponent<Ombrix::Lite::Samples::SampleSpawnableSceneMonster>(), nullptr);

    // Test1 was published once and Test2 heard twice: one report each way for Test1, two for
    // Test2; the timers once at 3 s, the intervals every second.
    Seconds(3.5);
    EXPECT_EQ(log.Count(Interval("Test1")), 3);
    EXPECT_EQ(log.Count(Interval("Test2")), 6);
    EXPECT_EQ(log.Count(AfterThree("Test1")), 1);
    EXPECT_EQ(log.Count(AfterThree("Test2")), 2);
    EXPECT_EQ(log.Count(Interval("Test3")), 0);
    // Every tenth frame since the sample started, its first frame included.
    int frameLines = log.Count("[SampleReactiveUser]: Observing frame update");
    EXPECT_GE(frameLines, 21);
    EXPECT_LE(frameLines, 23);

    // The worker sleeps a second of real time; its result is logged on the main thread, once.
    EXPECT_TRUE(WaitUntil([&] { return log.Contains(WorkerLine); }, 10.0));
    Frames(5);
    EXPECT_EQ(log.Count(WorkerLine), 1);
}

TEST_F(SamplesFixture, TheSceneButtonsLoadAndUnloadTheAdditiveSceneAndRestartTheSamples)
{
    StartSamples();
    auto click = [&](const char* button) {
        engine::SceneObject* object = Find(std::string("Canvas/") + button);
        ASSERT_NE(object, nullptr) << button;
        object->FindComponent<engine::Button>()->Click();
    };
    engine::SceneManager& scenes = engine::SceneManager::Current();

    click("LoadAdditive");
    Frames(1);
    EXPECT_NE(scenes.FindSceneByName("SamplesAdditive"), nullptr);
    EXPECT_EQ(ActiveSceneName(), "Samples");
    EXPECT_EQ(scenes.LoadedSceneCount(), 2);

    click("UnloadAdditive");
    EXPECT_TRUE(RunUntil([&] { return scenes.FindSceneByName("SamplesAdditive") == nullptr; }, 2.0));
    EXPECT_NE(scenes.FindSceneByName("Samples"), nullptr);

    // Back to the start scene, which loads the save file again and then the samples.
    engine::LogCapture log;
    click("Restart");
    Frames(1);
    EXPECT_EQ(ActiveSceneName(), "SamplesStart");
    EXPECT_TRUE(RunUntil([&] { return ActiveSceneName() == "Samples"; }, 10.0));
    Frames(1);
    EXPECT_TRUE(log.Contains("OMBRIX LITE: Save data valid: True"));
    EXPECT_TRUE(HasRun(log.Texts(engine::LogLevel::Info), StartLines(140)));
}

TEST_F(SamplesFixture, TheReactiveSampleHearsTheApplicationPauseFocusAndQuit)
{
    StartSamples();
    engine::LogCapture log;
    runtime->NotifyPause(true);
    runtime->NotifyPause(false);
    runtime->NotifyFocus(false);
    runtime->NotifyFocus(true);
    runtime->NotifyQuit();
    EXPECT_EQ(log.Count("[SampleReactiveUser]: Observing Application pause"), 2);
    EXPECT_EQ(log.Count("[SampleReactiveUser]: Observing Application resume"), 2);
    EXPECT_EQ(log.Count("[SampleReactiveUser]: Observing Application quit"), 1);
}

TEST_F(SamplesFixture, TheSamplesFillTheFrameworkSaveFileAndASecondStartFindsItValid)
{
    StartSamples();
    EndRun();

    // Only the hero's health is left: the boolean was removed again before the check.
    nlohmann::json file = nlohmann::json::parse(testing_support::ReadFile(folder / "saves/SaveData"));
    EXPECT_EQ(file.value("LiteSamples_HeroHealth", ""), "120");
    EXPECT_FALSE(file.contains("LiteSamples_Boolean"));
    EXPECT_TRUE(std::filesystem::exists(folder / "saves/SaveData_hash"));

    engine::LogCapture log;
    StartSamples();
    EXPECT_TRUE(log.Contains("OMBRIX LITE: Save data valid: True"));
    EXPECT_FALSE(log.Contains("OMBRIX LITE: Save data valid: False"));
    // Each start adds 20 to the stored health.
    EXPECT_TRUE(HasRun(log.Texts(engine::LogLevel::Info), StartLines(140)));
}

// The mend: the broker outlives every scene, and its subscriptions used to call into a sample
// that was gone.
TEST_F(SamplesFixture, AReactiveSampleThatIsGoneHearsNoMoreFromTheBroker)
{
    StartSamples();
    engine::SceneObject* sample = Find("ReactiveSample");
    ASSERT_NE(sample, nullptr);
    engine::Destroy(*sample);
    Frames(1);

    engine::LogCapture log;
    engine::MessageBroker& broker = engine::MessageBroker::Default();
    broker.Publish(SampleEvent2{7, " later"});
    broker.Publish(SampleEvents::Test1);
    broker.Publish(SampleEvents::Test2);
    Seconds(4.0);
    for (const engine::LogCapture::Line& line : log.Lines())
        EXPECT_EQ(line.text.rfind("[SampleReactiveUser]", 0), std::string::npos) << line.text;
    EXPECT_EQ(runtime->GetService<engine::RxService>()->ActiveTimerCount(), 0u);
}

// The mend: a worker's result that comes back after its receiver is gone is dropped.
TEST_F(SamplesFixture, AWorkerResultArrivingAfterTheSampleIsGoneIsDropped)
{
    engine::LogCapture log;
    StartSamples();
    engine::RxService& rx = *runtime->GetService<engine::RxService>();
    ASSERT_EQ(rx.PendingWorkerCount(), 1u) << "the worker finished before the test could remove its receiver";
    engine::Destroy(*Find("ReactiveSample"));
    Frames(1);

    EXPECT_TRUE(WaitUntil([&] { return rx.PendingWorkerCount() == 0; }, 10.0));
    Frames(2);
    EXPECT_FALSE(log.Contains(WorkerLine));
}

} // namespace
