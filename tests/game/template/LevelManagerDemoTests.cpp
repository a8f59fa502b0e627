// The demo level manager through the runtime: the template installer in the project container,
// the demo and its wallet in the scene. Which level signals it raises, in which order with its
// log lines, what it keeps in the settings store, and the reload it asks for.

#include "tests/game/template/TemplateFixture.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Preferences.h"
#include "game/template/GameSignals.h"
#include "game/template/LevelManagerDemo.h"
#include "game/template/StorageManager.h"

using namespace template_tests;
using VelloranLite::Demo::LevelManagerDemo;

namespace {

// Boot takes this as its project installers. The bus and the storage are looked up in the project
// container, so they do not depend on which scene is loaded.
const char* ProjectInstallers = R"(["asset:Installers/VelloranLiteInstaller"])";

// The object name "Demo" is the path that Demo() looks up, so the two change together.
const char* DemoObjects = R"(
    {"name": "Wallet", "components": [{"type": "Velloran.Player.PlayerResource", "possibleResources": ["asset:Wallet/Gem"]},
                                      {"type": "DemoInstaller"}]},
    {"name": "Demo", "components": [{"type": "VelloranLite.Demo.LevelManagerDemo"}]})";

// Keeps what the level signals said in two forms: `heard` has a text for each signal in order of
// arrival, and `progress` has the raw floats for exact comparison.
class DemoLevels : public TemplateFixture
{
protected:
    void TearDown() override
    {
        // The handles are let go before the base class takes its part down, because their
        // callbacks write into this object.
        subscriptions.clear();
        TemplateFixture::TearDown();
    }

    // Boots with the template installer in the project container and listens to every level
    // signal on its bus (each heard signal is also logged, to order it among the demo's lines).
    void BootDemo()
    {
        // The scene's own installer list is empty, so the services come from the project
        // container. Tests load the scene as a separate step afterwards, which lets the listeners
        // below hear the LoadedLevel raised while the demo is being created.
        Boot(DemoObjects, "[]", ProjectInstallers);
        engine::SignalBus* bus = Project().FindSignalBus();
        ASSERT_NE(bus, nullptr);
        Listen<GameSignals::LoadedLevel>(*bus, [](const auto&) { return std::string("LoadedLevel"); });
        Listen<GameSignals::StartedLevel>(*bus, [](const auto& s) { return "StartedLevel " + std::to_string(s.Level); });
        Listen<GameSignals::CompletedLevel>(*bus, [](const auto& s) { return "CompletedLevel " + std::to_string(s.Level); });
        Listen<GameSignals::FailedLevel>(*bus, [](const auto& s) { return "FailedLevel " + std::to_string(s.Level); });
        Listen<GameSignals::LoadingSameLevel>(*bus, [](const auto&) { return std::string("LoadingSameLevel"); });
        Listen<GameSignals::LoadingNextLevel>(*bus, [](const auto&) { return std::string("LoadingNextLevel"); });
        // The number is kept as a float and left out of the text, so rounding in a string can't
        // blur the comparison.
        Listen<GameSignals::UpdatedProgress>(*bus, [this](const auto& s) {
            progress.push_back(s.Progress);
            return std::string("UpdatedProgress");
        });
    }
    // Listening starts before the load, so `heard` already holds "LoadedLevel" on return. Tests
    // that compare the whole list clear it first.
    void StartDemo()
    {
        BootDemo();
        ASSERT_TRUE(engine::SceneManager::Current().LoadNow(0));
    }

    // The explicit std::function fixes the signature for signal type T. `describe` is copied into
    // the callback, which lives on after this call returns.
    template <class T, class F>
    void Listen(engine::SignalBus& bus, F describe)
    {
        subscriptions.push_back(bus.Subscribe<T>(std::function<void(const T&)>([this, describe](const T& signal) {
            std::string text = describe(signal);
            heard.push_back(text);
            engine::Log::Info("heard " + text);
        })));
    }

    // Looked up on each call and not kept, because a reload replaces the component.
    LevelManagerDemo& Demo() { return Get<LevelManagerDemo>("Demo"); }
    // Works before a scene is loaded, as the first test needs.
    StorageManager& Storage() { return *Project().Resolve<StorageManager>(); }

    std::vector<engine::Subscription> subscriptions;
    std::vector<std::string> heard;
    std::vector<float> progress;
};

} // namespace

TEST_F(DemoLevels, CreationRaisesLoadedLevelWhichResetsTheScore)
{
    BootDemo();
    // A score other than 0 set ahead of the load, so the 0 below shows that the load reset it.
    Storage().SetCurrentScore(30);
    ASSERT_TRUE(engine::SceneManager::Current().LoadNow(0));
    EXPECT_EQ(heard, std::vector<std::string>{"LoadedLevel"});
    EXPECT_EQ(Storage().CurrentScore(), 0);

    // 0 + 5 - 2 = 3: a negative amount is subtracted.
    Demo().AddScore(5);
    Demo().AddScore(-2);
    EXPECT_EQ(Storage().CurrentScore(), 3);
    EXPECT_EQ(heard.size(), 1u);   // the score raises nothing
}

TEST_F(DemoLevels, LevelStartRaisesTheStoredLevelAndThenLogsIt)
{
    StartDemo();
    // Drops the "LoadedLevel" from the demo's creation.
    heard.clear();
    // Opened after the load, so the lines written while loading stay out of the comparison.
    engine::LogCapture log;
    Demo().LevelStart();   // fresh install: level 1
    // Written straight to the store, behind the demo's back. The second start must report 4, which
    // shows that the level is read at each call and not remembered.
    ASSERT_TRUE(engine::Preferences::SetInt("CurrentLevel", 4));
    Demo().LevelStart();
    EXPECT_EQ(heard, (std::vector<std::string>{"StartedLevel 1", "StartedLevel 4"}));
    // The analytics hook hears the signal first: it subscribed at install.
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"Sending level start of level 1", "heard StartedLevel 1",
                                        "LevelManager: LevelStart 1", "Sending level start of level 4",
                                        "heard StartedLevel 4", "LevelManager: LevelStart 4"}));
}

TEST_F(DemoLevels, CompletionAndFailureAreLoggedAndThenRaised)
{
    StartDemo();
    ASSERT_TRUE(engine::Preferences::SetInt("CurrentLevel", 6));
    engine::LogCapture log;
    Demo().LevelComplete();
    Demo().LevelFail();
    // The reverse of LevelStart: the demo's line comes before the signal. Both calls report 6, so
    // completing a level does not advance the stored one; LevelLoadNext does that.
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"LevelManager: LevelComplete 6", "heard CompletedLevel 6",
                                        "LevelManager: LevelFail 6", "heard FailedLevel 6"}));
}

TEST_F(DemoLevels, ProgressGrowsByATenthWithoutABound)
{
    StartDemo();
    // The expected values are built by the same repeated float addition. Computing i * 0.1f would
    // round differently, and the comparison below is exact.
    std::vector<float> sums;
    float sum = 0.0f;
    for (int i = 0; i < 12; ++i)
    {
        Demo().AddProgress();
        sum += 0.1f;
        sums.push_back(sum);
    }
    EXPECT_EQ(progress, sums);   // float sums, each raised as it is reached
    // Index 9 is the tenth sum. A tenth has no exact float form, so the total is only near 1 and
    // needs a tolerance.
    EXPECT_NEAR(progress[9], 1.0f, 1e-6f);
    // The twelfth sum is about 1.2; a cap at 1 would fail here.
    EXPECT_GT(progress[11], 1.15f);
}

TEST_F(DemoLevels, LoadNextTwiceFromAFreshInstallStoresThreeAndLoadsNothing)
{
    StartDemo();
    // Kept just to compare addresses at the end.
    engine::Scene* scene = runtime->ActiveScene();
    heard.clear();
    Demo().LevelLoadNext();
    Demo().LevelLoadNext();
    // A requested load takes place at the end of a frame, as the restart test shows, so these
    // frames give one the time to happen.
    Frames(3);
    // A fresh install counts as level 1, so two calls go 1, 2, 3.
    EXPECT_EQ(engine::Preferences::GetInt("CurrentLevel"), 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"LoadingNextLevel", "LoadingNextLevel"}));
    EXPECT_EQ(runtime->ActiveScene(), scene);
}

TEST_F(DemoLevels, RestartRaisesLoadingSameLevelAndLoadsTheSceneAgain)
{
    StartDemo();
    // A handle can tell that its scene is gone, which a raw pointer could not.
    engine::Handle<engine::Scene> first(runtime->ActiveScene());
    // Any score but 0 would do; the last check needs something to reset.
    Demo().AddScore(8);
    heard.clear();
    Demo().LevelLoadSame();
    EXPECT_EQ(heard, std::vector<std::string>{"LoadingSameLevel"});
    EXPECT_FALSE(first.IsEmpty());   // the load happens at the end of the frame
    Frames(1);
    EXPECT_TRUE(first.IsEmpty());
    ASSERT_NE(runtime->ActiveScene(), nullptr);
    EXPECT_EQ(runtime->ActiveScene()->GetName(), "Test");
    // The second entry comes from the new scene's demo. The listeners sit on the project
    // container's bus, so they are still subscribed after the reload.
    EXPECT_EQ(heard, (std::vector<std::string>{"LoadingSameLevel", "LoadedLevel"}));
    EXPECT_EQ(Storage().CurrentScore(), 0);
}

// Checks the registered operations by name, as data would refer to them, and the label constants
// beside them.
TEST_F(DemoLevels, TheInspectorButtonsAreOperationsDesignerEventsMayCall)
{
    const engine::TypeEntry* entry = engine::TypeRegistry::Global().Find("VelloranLite.Demo.LevelManagerDemo");
    ASSERT_NE(entry, nullptr);
    struct Button
    {
        const char* operation;
        const char* label;
        // Number of arguments the operation takes; of these, AddScore alone has one.
        int arity;
    };
    const Button buttons[] = {
        {"LevelStart", LevelManagerDemo::LevelStartLabel, 0},   {"AddScore", LevelManagerDemo::AddScoreLabel, 1},
        {"AddProgress", LevelManagerDemo::AddProgressLabel, 0}, {"LevelComplete", LevelManagerDemo::LevelCompleteLabel, 0},
        {"LevelFail", LevelManagerDemo::LevelFailLabel, 0},     {"LevelLoadSame", LevelManagerDemo::LevelLoadSameLabel, 0},
        {"LevelLoadNext", LevelManagerDemo::LevelLoadNextLabel, 0},
    };
    // Paired with `buttons` by index, so a new button needs an entry at the same position in both
    // lists. The texts do not always follow the method names: LevelLoadSame is shown as "Level
    // Restart".
    const char* labels[] = {"Level Start", "Add Score", "Add Progress", "Level Complete", "Level Fail", "Level Restart",
                            "Level Load Next"};
    for (size_t i = 0; i < std::size(buttons); ++i)
    {
        const engine::OperationDesc* operation = entry->FindOperation(buttons[i].operation);
        // Ends the test before the null entry would be read, and names the missing operation.
        ASSERT_NE(operation, nullptr) << buttons[i].operation;
        EXPECT_EQ(operation->arity, buttons[i].arity) << buttons[i].operation;
        EXPECT_STREQ(buttons[i].label, labels[i]);
    }
}
