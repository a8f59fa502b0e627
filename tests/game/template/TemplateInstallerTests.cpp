// The template's installers: the order of the template installer's bindings, what each
// binding gives, the load failing by name when an asset or a bound component is missing, and
// the installers shipped in data/.

#include "tests/game/template/TemplateFixture.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/device/HapticManager.h"
#include "game/template/AnalyticsManager.h"
#include "game/template/GameSignals.h"
#include "game/template/LevelManagerDemo.h"
#include "game/template/PlayerResource.h"
#include "game/template/StorageManager.h"
#include "game/template/TemplateInstallers.h"
#include "game/template/UIUtils.h"

using namespace template_tests;
using Ombrix::Native::HapticManager;

namespace {

class TemplateInstallers : public TemplateFixture
{
protected:
    VelloranLiteInstaller& Installer() { return LoadAsset<VelloranLiteInstaller>("Installers/VelloranLiteInstaller"); }
};

// One binding of the template installer, and how code would take its contract first.
struct Step
{
    const char* what;
    std::function<void(engine::Container&, TestSO&, GameSettings&)> takeFirst;
};

} // namespace

// Each contract is taken by code before the installer runs, in turn; the installer stops at
// the binding that meets it, so the bindings made by then tell where that binding comes.
TEST_F(TemplateInstallers, TheTemplateInstallerBindsInItsOrder)
{
    Boot("");
    TestSO& otherTest = engine::AssetDatabase::Global().CreateInstance<TestSO>();
    GameSettings& otherSettings = engine::AssetDatabase::Global().CreateInstance<GameSettings>();
    const Step steps[] = {
        {"SignalBus", [](engine::Container& c, TestSO&, GameSettings&) { c.BindSignalBus(); }},
        {"HapticManager", [](engine::Container& c, TestSO&, GameSettings&) { c.BindNew<HapticManager>(); }},
        {"AnalyticsManager", [](engine::Container& c, TestSO&, GameSettings&) { c.BindNew<AnalyticsManager>(); }},
        {"StorageManager", [](engine::Container& c, TestSO&, GameSettings&) { c.BindNew<StorageManager>(); }},
        {"TestSO", [](engine::Container& c, TestSO& t, GameSettings&) { c.BindInstance(&t); }},
        {"GameSettings", [](engine::Container& c, TestSO&, GameSettings& g) { c.BindInstance(&g); }},
        {"GameManager", [](engine::Container& c, TestSO&, GameSettings&) { c.BindFromHierarchy<GameManager>(); }},
    };
    for (size_t position = 0; position < std::size(steps); ++position)
    {
        engine::Container container(*runtime, nullptr, nullptr, "probe");
        steps[position].takeFirst(container, otherTest, otherSettings);
        container.SetInstalling("Installers/VelloranLiteInstaller");
        try
        {
            Installer().InstallBindings(container);
            ADD_FAILURE() << steps[position].what << " was not bound";
        }
        catch (const std::logic_error& clash)
        {
            EXPECT_NE(std::string(clash.what()).find("is bound twice in the probe container"), std::string::npos)
                << clash.what();
        }
        // The one taken first, the installer's earlier ones, and its own that clashed.
        EXPECT_EQ(container.BindingCount(), position + 2) << steps[position].what;
    }

    // Uncontested, the seven bindings come before the signals, which go on the bus.
    engine::Container container(*runtime, nullptr, nullptr, "whole");
    Installer().InstallBindings(container);
    EXPECT_EQ(container.BindingCount(), 7u);
    engine::SignalBus* bus = container.FindSignalBus();
    ASSERT_NE(bus, nullptr);
    EXPECT_TRUE(bus->IsDeclared<GameSignals::StartedLevel>());
    EXPECT_TRUE(bus->IsDeclared<GameSignals::CompletedLevel>());
    EXPECT_TRUE(bus->IsDeclared<GameSignals::LoadedLevel>());
    EXPECT_TRUE(bus->IsDeclared<GameSignals::FailedLevel>());
    EXPECT_TRUE(bus->IsDeclared<GameSignals::LoadingSameLevel>());
    EXPECT_TRUE(bus->IsDeclared<GameSignals::LoadingNextLevel>());
    EXPECT_TRUE(bus->IsDeclared<GameSignals::UpdatedProgress>());
}

TEST_F(TemplateInstallers, EachBindingOfTheTemplateInstallerGivesItsObject)
{
    ASSERT_TRUE(Start(R"({"name": "Off", "active": false, "components": [{"type": "GameManager"}]},
                         {"name": "On", "components": [{"type": "GameManager"}]})",
                      R"(["asset:Installers/VelloranLiteInstaller"])"));
    engine::Container& container = SceneContainer();
    engine::SignalBus* bus = container.Resolve<engine::SignalBus>();
    HapticManager* haptics = container.Resolve<HapticManager>();
    StorageManager* storage = container.Resolve<StorageManager>();
    ASSERT_NE(bus, nullptr);
    ASSERT_NE(haptics, nullptr);
    ASSERT_NE(storage, nullptr);
    EXPECT_NE(container.Resolve<AnalyticsManager>(), nullptr);
    // Single instances: the same object at every lookup.
    EXPECT_EQ(container.Resolve<HapticManager>(), haptics);
    EXPECT_EQ(container.Resolve<StorageManager>(), storage);
    EXPECT_EQ(container.Resolve<TestSO>(), &LoadAsset<TestSO>("Velloran/TestSO"));
    EXPECT_EQ(container.Resolve<TestSO>()->test, 3);
    EXPECT_EQ(container.Resolve<GameSettings>(), &LoadAsset<GameSettings>("Velloran/GameSettings"));
    EXPECT_TRUE(container.Resolve<GameSettings>()->moduleSettings.useAnalytics);
    EXPECT_EQ(container.Resolve<GameManager>(), &Get<GameManager>("Off"));   // the first, inactive or not

    // The store was given this container's bus and vibration service, and was started.
    storage->SetIsHapticOn(false);
    EXPECT_FALSE(haptics->HapticEnabled());
    storage->SetCurrentScore(9);
    bus->Fire(GameSignals::LoadedLevel{});
    EXPECT_EQ(storage->CurrentScore(), 0);
}

TEST_F(TemplateInstallers, AnUnsetAssetOfTheTemplateInstallerFailsTheLoadByName)
{
    struct Case
    {
        const char* fields;
        const char* problem;
    };
    const Case cases[] = {
        {R"("GameSettings": "asset:Velloran/GameSettings")",
         "scenes/Test.json: field 'installers': Installers/VelloranLiteInstaller: VelloranLiteInstaller: \"testSO\" is not set; "
         "it needs a TestSO asset"},
        {R"("testSO": "asset:Velloran/TestSO", "GameSettings": null)",
         "scenes/Test.json: field 'installers': Installers/VelloranLiteInstaller: VelloranLiteInstaller: \"GameSettings\" is not "
         "set; it needs a GameSettings asset"},
    };
    for (const Case& c : cases)
    {
        Write("assets/Installers/VelloranLiteInstaller.json", std::string(R"({"type": "VelloranLiteInstaller", )") + c.fields + "}");
        engine::LogCapture log;
        EXPECT_FALSE(Start(R"({"name": "Demo", "components": [{"type": "VelloranLite.Demo.LevelManagerDemo"}]})",
                           R"(["asset:Installers/VelloranLiteInstaller"])"))
            << c.fields;
        EXPECT_TRUE(log.Contains(c.problem)) << c.fields;
        EXPECT_EQ(runtime->ActiveScene(), nullptr);
    }
}

TEST_F(TemplateInstallers, TheInterfaceInstallerBindsTheFirstUtilitiesEvenOnAnInactiveObject)
{
    ASSERT_TRUE(Start(R"({"name": "Off", "active": false, "components": [{"type": "UIUtils"}]},
                         {"name": "On", "components": [{"type": "UIUtils"}]})",
                      R"(["asset:Installers/UIInstaller"])"));
    EXPECT_EQ(SceneContainer().Resolve<UIUtils>(), &Get<UIUtils>("Off"));

    ASSERT_TRUE(Start("", R"(["asset:Installers/UIInstaller"])"));
    EXPECT_EQ(SceneContainer().Resolve<UIUtils>(), nullptr);
    EXPECT_NE(SceneContainer().LastMiss().find("UIUtils is bound from the hierarchy by Installers/UIInstaller, but "
                                               "scene 'Test' holds no such component"),
              std::string::npos)
        << SceneContainer().LastMiss();
}

TEST_F(TemplateInstallers, TheDemoInstallerGivesTheDemoItsWallet)
{
    const char* demo = R"({"name": "Demo", "components": [{"type": "VelloranLite.Demo.LevelManagerDemo"}]})";
    const std::string wallet = R"({"name": "Wallet", "active": false, "components": [
        {"type": "Velloran.Player.PlayerResource"}, {"type": "DemoInstaller"}]})";
    ASSERT_TRUE(Start(wallet + "," + demo, R"(["asset:Installers/VelloranLiteInstaller"])"));
    EXPECT_EQ(SceneContainer().Resolve<Velloran::Player::PlayerResource>(),
              &Get<Velloran::Player::PlayerResource>("Wallet"));

    // Without the installer the demo has no wallet, and the scene does not load.
    engine::LogCapture log;
    EXPECT_FALSE(Start(std::string(R"({"name": "Wallet", "components": [{"type": "Velloran.Player.PlayerResource"}]},)") + demo,
                       R"(["asset:Installers/VelloranLiteInstaller"])"));
    EXPECT_TRUE(log.Contains("scenes/Test.json: object 'Demo': field '_playerResource': "
                             "VelloranLite.Demo.LevelManagerDemo._playerResource needs a Velloran.Player.PlayerResource, "
                             "and none is bound"));
    // And without the template installer it has no store and no bus either.
    log.Clear();
    EXPECT_FALSE(Start(wallet + "," + demo));
    EXPECT_TRUE(log.Contains("scenes/Test.json: object 'Demo': field '_storageManager': "
                             "VelloranLite.Demo.LevelManagerDemo._storageManager needs a StorageManager, and none is bound"));
    EXPECT_TRUE(log.Contains("scenes/Test.json: object 'Demo': field '_signalBus': "
                             "VelloranLite.Demo.LevelManagerDemo._signalBus needs a engine.SignalBus, and none is bound"));
}

// Made from the editor's asset menu like the other feature installers, and shipped in data/.
TEST_F(TemplateInstallers, TheInstallersCarryTheirAssetMenuEntriesAndShipWithTheGame)
{
    EXPECT_STREQ(VelloranLiteInstaller::AssetMenu, "Installers/VelloranLiteInstaller");
    EXPECT_STREQ(VelloranLiteInstaller::DefaultFileName, "VelloranLiteInstaller");
    EXPECT_STREQ(UIInstaller::AssetMenu, "Installers/UIInstaller");
    EXPECT_STREQ(UIInstaller::DefaultFileName, "UIInstaller");
    EXPECT_NE(engine::TypeRegistry::Global().Find("DemoInstaller"), nullptr);

    engine::DataPaths::SetRoot(SKARROW_DATA_DIR);
    engine::AssetDatabase::Global().Clear();
    VelloranLiteInstaller* shipped = engine::AssetDatabase::Global().Load<VelloranLiteInstaller>("Installers/VelloranLiteInstaller");
    ASSERT_NE(shipped, nullptr);
    EXPECT_NE(shipped->testSO, nullptr);
    ASSERT_NE(shipped->GameSettings, nullptr);
    EXPECT_TRUE(shipped->GameSettings->moduleSettings.useAnalytics);
    EXPECT_NE(engine::AssetDatabase::Global().Load<UIInstaller>("Installers/UIInstaller"), nullptr);
}
