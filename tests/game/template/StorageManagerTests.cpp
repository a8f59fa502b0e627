// The settings store: defaults written on first read, round trips through the player
// preferences, the haptics switch kept in line with the vibration service (at start too), and
// the in-memory score reset by loaded levels.

#include "tests/game/template/TemplateFixture.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/Preferences.h"
#include "game/device/HapticManager.h"
#include "game/template/GameSignals.h"
#include "game/template/StorageManager.h"

using namespace template_tests;
using engine::Preferences;
using Ombrix::Native::HapticManager;

namespace {

// A switch of the store: its key, how to read it and how to set it.
struct Switch
{
    const char* key;
    std::function<bool(const StorageManager&)> read;
    std::function<void(StorageManager&, bool)> write;
};

const std::vector<Switch>& Switches()
{
    static const std::vector<Switch> switches = {
        {"HapticsKey", &StorageManager::IsHapticOn, &StorageManager::SetIsHapticOn},
        {"SfxKey", &StorageManager::IsSfxOn, &StorageManager::SetIsSfxOn},
        {"MusicKey", &StorageManager::IsMusicOn, &StorageManager::SetIsMusicOn},
        {"IsLevelInProgress", &StorageManager::IsLevelInProgress, &StorageManager::SetIsLevelInProgress},
    };
    return switches;
}

// A container holding the store as the template's installer binds it, over the runtime's
// preferences; Run() makes and initialises its services as a loading scene would.
class SettingsStorage : public TemplateFixture
{
protected:
    void SetUp() override
    {
        TemplateFixture::SetUp();
        Boot("");
    }
    void TearDown() override
    {
        container.reset();
        TemplateFixture::TearDown();
    }

    void Run()
    {
        container = std::make_unique<engine::Container>(*runtime, nullptr, nullptr, "test");
        container->BindSignalBus();
        container->DeclareSignal<GameSignals::LoadedLevel>();
        container->BindNew<HapticManager>();
        container->BindNew<StorageManager>();
        engine::LoadReport report;
        ASSERT_TRUE(container->MakeInstances(report, "test")) << report.ToString();
        container->InitializeServices();
    }
    // Ends this run and starts another over the same preferences, reopened from the file.
    void Restart()
    {
        container.reset();
        engine::StoreDatabase::CloseCurrent();
        Run();
    }

    StorageManager& Storage() { return *container->Resolve<StorageManager>(); }
    HapticManager& Vibration() { return *container->Resolve<HapticManager>(); }
    engine::SignalBus& Bus() { return *container->Resolve<engine::SignalBus>(); }

    std::unique_ptr<engine::Container> container;
};

} // namespace

TEST_F(SettingsStorage, TheFirstReadOfEachSettingStoresItsDefault)
{
    Run();
    ASSERT_FALSE(Preferences::HasKey("CurrentLevel"));
    EXPECT_EQ(Storage().CurrentLevel(), 1);
    EXPECT_EQ(Preferences::GetInt("CurrentLevel", -99), 1);
    for (const Switch& setting : Switches())
    {
        ASSERT_FALSE(Preferences::HasKey(setting.key)) << setting.key;
        EXPECT_TRUE(setting.read(Storage())) << setting.key;
        EXPECT_EQ(Preferences::GetInt(setting.key, -99), 1) << setting.key;
    }
    EXPECT_EQ(Storage().CurrentScore(), 0);   // memory only
}

TEST_F(SettingsStorage, SwitchesAreStoredAsOneAndZeroAndOutliveTheRun)
{
    Run();
    for (const Switch& setting : Switches())
    {
        setting.write(Storage(), false);
        EXPECT_EQ(Preferences::GetInt(setting.key, -99), 0) << setting.key;
        EXPECT_FALSE(setting.read(Storage())) << setting.key;
        setting.write(Storage(), true);
        EXPECT_EQ(Preferences::GetInt(setting.key, -99), 1) << setting.key;
        EXPECT_TRUE(setting.read(Storage())) << setting.key;
        setting.write(Storage(), false);
    }
    Storage().SetCurrentLevel(5);
    Storage().SetCurrentScore(70);

    Restart();
    for (const Switch& setting : Switches())
        EXPECT_FALSE(setting.read(Storage())) << setting.key;
    EXPECT_EQ(Storage().CurrentLevel(), 5);
    EXPECT_EQ(Storage().CurrentScore(), 0);
}

TEST_F(SettingsStorage, AnyStoredNumberButOneReadsFalseAndIsLeftAsItIs)
{
    Run();
    for (const Switch& setting : Switches())
        for (int stored : {2, 0, -1, 7, INT_MIN})
        {
            ASSERT_TRUE(Preferences::SetInt(setting.key, stored));
            EXPECT_FALSE(setting.read(Storage())) << setting.key << " = " << stored;
            EXPECT_EQ(Preferences::GetInt(setting.key), stored) << setting.key;
        }
}

TEST_F(SettingsStorage, TheLevelIsNotClamped)
{
    Run();
    for (int level : {0, -3, 42, INT_MAX, INT_MIN})
    {
        Storage().SetCurrentLevel(level);
        EXPECT_EQ(Preferences::GetInt("CurrentLevel"), level);
        EXPECT_EQ(Storage().CurrentLevel(), level);
    }
}

TEST_F(SettingsStorage, TheHapticsSwitchTogglesTheVibrationServiceOnlyWhenTheyDisagree)
{
    Run();
    ASSERT_TRUE(Vibration().HapticEnabled());
    Storage().SetIsHapticOn(true);   // already on: stored, not toggled
    EXPECT_EQ(Preferences::GetInt("HapticsKey"), 1);
    EXPECT_TRUE(Vibration().HapticEnabled());

    Storage().SetIsHapticOn(false);
    EXPECT_FALSE(Vibration().HapticEnabled());
    Storage().SetIsHapticOn(false);   // a toggle here would switch it back on
    EXPECT_FALSE(Vibration().HapticEnabled());
    EXPECT_EQ(Preferences::GetInt("HapticsKey", -99), 0);

    // Someone else switched the service; the store follows the value it is given.
    Vibration().ToggleHaptic();
    Storage().SetIsHapticOn(true);
    EXPECT_TRUE(Vibration().HapticEnabled());
}

TEST_F(SettingsStorage, AStoredHapticsSwitchIsAppliedWhenTheStoreStarts)
{
    // A fresh install: nothing stored, nothing written at start, the service stays on.
    Run();
    EXPECT_FALSE(Preferences::HasKey("HapticsKey"));
    EXPECT_TRUE(Vibration().HapticEnabled());

    // The player switched haptics off in an earlier run.
    Storage().SetIsHapticOn(false);
    Restart();
    EXPECT_FALSE(Vibration().HapticEnabled());
    EXPECT_FALSE(Storage().IsHapticOn());

    Storage().SetIsHapticOn(true);
    Restart();
    EXPECT_TRUE(Vibration().HapticEnabled());
}

TEST_F(SettingsStorage, EveryLoadedLevelResetsTheScoreUntilTheStoreIsDisposed)
{
    Run();
    Storage().SetCurrentScore(40);
    Bus().Fire(GameSignals::LoadedLevel{});
    EXPECT_EQ(Storage().CurrentScore(), 0);
    Storage().SetCurrentScore(12);
    Bus().Fire(GameSignals::LoadedLevel{});
    EXPECT_EQ(Storage().CurrentScore(), 0);

    container->End();
    EXPECT_EQ(Bus().SubscriberCount<GameSignals::LoadedLevel>(), 0);
    Storage().SetCurrentScore(5);
    Bus().Fire(GameSignals::LoadedLevel{});
    EXPECT_EQ(Storage().CurrentScore(), 5);
}
