// The game's installers: what each binds, in its order, from the first component of the scene
// (inactive objects included); a consumer whose manager is missing fails the load by name; the
// installer assets ship with the game; the design asset reads its defaults.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/inject/InjectionService.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/CarriableObjectManager.h"
#include "game/gameplay/DigResetter.h"
#include "game/gameplay/GameDesignData.h"
#include "game/gameplay/ObjectCarrySystemInstaller.h"
#include "game/gameplay/ObjectiveLocator.h"
#include "game/gameplay/SkarrowInstaller.h"
#include "game/museum/DestinationPointsManager.h"
#include "game/museum/FtueManager.h"
#include "game/gameplay/UIPopupManager.h"
#include "tests/game/gameplay/PlayerFixture.h"

namespace player_tests {

// Needs every manager that the core gameplay's installers bind and a component consumes.
class NeedsManagers final : public engine::Component
{
public:
    // Injection fills these handles while the scene loads. The nine fields pair one to one with
    // the rows of Managers(), so a new manager needs a field here, an Inject call below and a row
    // there.
    engine::Handle<Velloran::DigResetter> digResetter;
    engine::Handle<Velloran::UpgradeManager> upgradeManager;
    engine::Handle<Velloran::ObjectiveLocatorManager> objectiveLocatorManager;
    engine::Handle<Velloran::CarriableObjectManager> carriableObjectManager;
    engine::Handle<Velloran::AudioManager> audioManager;
    engine::Handle<Velloran::CameraManager> cameraManager;
    engine::Handle<Velloran::UIPopupManager> uiPopupManager;
    engine::Handle<FtueManager> ftueManager;
    engine::Handle<DestinationPointsManager> destinationPointsManager;

    static void Describe(engine::TypeBuilder<NeedsManagers>& type)
    {
        // The strings, not the C++ member names, are what the load error prints, so they must stay
        // equal to the Bound::field texts.
        type.Inject("digResetter", &NeedsManagers::digResetter)
            .Inject("upgradeManager", &NeedsManagers::upgradeManager)
            .Inject("objectiveLocatorManager", &NeedsManagers::objectiveLocatorManager)
            .Inject("carriableObjectManager", &NeedsManagers::carriableObjectManager)
            .Inject("audioManager", &NeedsManagers::audioManager)
            .Inject("cameraManager", &NeedsManagers::cameraManager)
            .Inject("uiPopupManager", &NeedsManagers::uiPopupManager)
            .Inject("ftueManager", &NeedsManagers::ftueManager)
            .Inject("destinationPointsManager", &NeedsManagers::destinationPointsManager);
    }
};

} // namespace player_tests

namespace {

using namespace player_tests;

// The five installers of the core gameplay, and the two the upgrade manager needs besides.
const char* TableInstallers = R"(["asset:Installers/SkarrowInstaller", "asset:Installers/ObjectCarrySystemInstaller",
    "asset:Installers/AudioManagerInstaller", "asset:Installers/CameraManagerInstaller",
    "asset:Installers/UIPopupManagerInstaller", "asset:Installers/EconomySystemInstaller",
    "asset:Installers/XpSystemInstaller"])";

// One row feeds both sides of the tests: the scene JSON that Objects() builds and the error text
// expected when that manager is missing.
struct Bound
{
    // Also the last part of the lookup path, as in "Managers/Dig", so it has to be unique among
    // the rows.
    const char* object;      // under the inactive "Managers"
    // Spliced unchanged into a "components" array, so it must be one complete JSON object.
    const char* component;   // its JSON
    // Must repeat the "type" inside the component JSON: it selects the row to leave out and
    // appears twice in the expected error.
    const char* typeName;
    // The bare asset name; the expected error puts "Installers/" in front of it.
    const char* installer;
    const char* field;       // the consumer's
};

const std::vector<Bound>& Managers()
{
    // The row order is the order of the hidden children, and it differs from the binding order on
    // purpose of the check: Points stands before Objectives here, yet DestinationPointsManager is
    // expected after ObjectiveLocatorManager. Scene order therefore cannot pass for installer
    // order.
    static const std::vector<Bound> managers = {
        {"Dig", R"({"type": "Velloran.DigResetter"})", "Velloran.DigResetter", "SkarrowInstaller",
         "digResetter"},
        {"Upgrades", R"({"type": "Velloran.UpgradeManager"})", "Velloran.UpgradeManager", "SkarrowInstaller",
         "upgradeManager"},
        {"Tutorial", R"({"type": "FtueManager"})", "FtueManager", "SkarrowInstaller", "ftueManager"},
        {"Points", R"({"type": "DestinationPointsManager"})", "DestinationPointsManager", "SkarrowInstaller",
         "destinationPointsManager"},
        {"Objectives", R"({"type": "Velloran.ObjectiveLocatorManager"})", "Velloran.ObjectiveLocatorManager",
         "SkarrowInstaller", "objectiveLocatorManager"},
        {"Consumables", R"({"type": "Velloran.CarriableObjectManager"})", "Velloran.CarriableObjectManager",
         "ObjectCarrySystemInstaller", "carriableObjectManager"},
        {"Audio", R"({"type": "Velloran.AudioManager"})", "Velloran.AudioManager", "AudioManagerInstaller",
         "audioManager"},
        {"Cameras", R"({"type": "Velloran.CameraManager"})", "Velloran.CameraManager", "CameraManagerInstaller",
         "cameraManager"},
        {"Popups", R"({"type": "Velloran.UIPopupManager"})", "Velloran.UIPopupManager", "UIPopupManagerInstaller",
         "uiPopupManager"},
    };
    return managers;
}

class GameInstallers : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // The scene JSON names the consumer by this string, so it has to be registered before a
        // test loads a scene. The same string opens the error text in the missing-manager test.
        engine::TypeRegistry::Global().Component<NeedsManagers>("PlayerTest.NeedsManagers");
    }

    // The managers (all but `left out`) sit under an inactive object, so none of their hooks
    // run, with a second copy of each active after them; the consumer comes last.
    static std::string Objects(const std::string& leftOut = "")
    {
        std::string hidden;
        std::string later;
        for (const Bound& manager : Managers())
        {
            // Skips the hidden copy and the active one together; if either stayed, the installer
            // would still find a component and the load would not fail.
            if (leftOut == manager.typeName)
                continue;
            // For the Audio row this gives {"name": "Audio", "components": [{"type":
            // "Velloran.AudioManager"}]}.
            std::string entry = std::string(R"({"name": ")") + manager.object + R"(", "components": [)" +
                                manager.component + "]}";
            // The comma goes in front of an entry only when one is already there, so leaving out
            // the first row, Dig, still gives valid JSON.
            hidden += (hidden.empty() ? "" : ", ") + entry;
            // Dig and Upgrades get no active copy, so for these two the first test shows only that
            // inactive objects are searched, not that the first of two wins. The std::string
            // wrappers make this compare text instead of pointers.
            if (std::string(manager.object) != "Dig" && std::string(manager.object) != "Upgrades")
                later += ", " + entry;
        }
        // Returns the objects without the enclosing brackets, so the caller must put them inside
        // an array. Economy and Xp stay in place whichever manager is left out, so the missing one
        // is the only cause of a failure.
        return R"({"name": "Economy", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]},
            {"name": "Xp", "components": [{"type": "Qelvo.XpManager", "levelValueMapper": "asset:Economy/XpLevels"}]},
            {"name": "Managers", "active": false, "children": [)" +
               hidden + "]}" + later + R"(, {"name": "Consumer", "components": [{"type": "PlayerTest.NeedsManagers"}]})";
    }
    // Dereferences the runtime and its active scene, so it may be called only after a scene has
    // loaded.
    engine::Container& SceneContainer()
    {
        return engine::InjectionService::Current().ContainerFor(*runtime->ActiveScene());
    }
};

TEST_F(GameInstallers, BindTheirTablesInOrderFromTheFirstComponentInactiveObjectsIncluded)
{
    Start(Objects(), TableInstallers);
    // Compared as a whole, so an extra, missing or swapped binding fails too: six names from the
    // first installer, one from each of the next four, then two. Velloran.LevelManager is listed
    // although Objects() creates none; a binding without a component is an error only once
    // something asks for it.
    const std::vector<std::string> expected = {
        // SkarrowInstaller
        "Velloran.DigResetter", "Velloran.UpgradeManager", "FtueManager", "Velloran.LevelManager",
        "Velloran.ObjectiveLocatorManager", "DestinationPointsManager",
        // ObjectCarrySystemInstaller, AudioManagerInstaller, CameraManagerInstaller, UIPopupManagerInstaller
        "Velloran.CarriableObjectManager", "Velloran.AudioManager", "Velloran.CameraManager", "Velloran.UIPopupManager",
        // the economy's own two
        "Qelvo.ResourceManager", "Qelvo.XpManager"};
    EXPECT_EQ(SceneContainer().BoundTypeNames(), expected);

    // One shared instance each: the hidden first copy, not the active one after it.
    const NeedsManagers& consumer = Get<NeedsManagers>("Consumer");
    // These compare addresses. The path under "Managers" picks the hidden copy, while its active
    // twin sits at the root under the bare name, so injecting the twin would fail here.
    EXPECT_EQ(consumer.digResetter.Get(), &Get<Velloran::DigResetter>("Managers/Dig"));
    EXPECT_EQ(consumer.upgradeManager.Get(), &Get<Velloran::UpgradeManager>("Managers/Upgrades"));
    EXPECT_EQ(consumer.objectiveLocatorManager.Get(), &Get<Velloran::ObjectiveLocatorManager>("Managers/Objectives"));
    EXPECT_EQ(consumer.carriableObjectManager.Get(), &Get<Velloran::CarriableObjectManager>("Managers/Consumables"));
    EXPECT_EQ(consumer.audioManager.Get(), &Get<Velloran::AudioManager>("Managers/Audio"));
    EXPECT_EQ(consumer.cameraManager.Get(), &Get<Velloran::CameraManager>("Managers/Cameras"));
    EXPECT_EQ(consumer.uiPopupManager.Get(), &Get<Velloran::UIPopupManager>("Managers/Popups"));
    EXPECT_EQ(consumer.ftueManager.Get(), &Get<FtueManager>("Managers/Tutorial"));
    EXPECT_EQ(consumer.destinationPointsManager.Get(), &Get<DestinationPointsManager>("Managers/Points"));
}

TEST_F(GameInstallers, AConsumerWhoseManagerIsMissingFailsTheLoadNamingItAndItsInstaller)
{
    for (const Bound& manager : Managers())
    {
        SCOPED_TRACE(manager.typeName);
        // Created anew in each round and before the runtime, so it catches the load's messages and
        // holds none from the previous manager.
        engine::LogCapture log;
        // The scene and build files are written by hand and loaded with LoadNow, because here the
        // load is expected to fail and its result has to be checked.
        Write("scenes/Test.json", R"({"name": "Test", "installers": )" + std::string(TableInstallers) +
                                      R"(, "objects": [)" + Objects(manager.typeName) + "]}");
        Write("build.json", R"({"scenes": ["scenes/Test.json"]})");
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        runtime = skarrow::CreateRuntime(options);
        ASSERT_NE(runtime, nullptr);
        // Index 0 is the single scene listed in build.json.
        EXPECT_FALSE(engine::SceneManager::Current().LoadNow(0));
        const std::string wanted = manager.typeName;
        // For the Audio row the text begins: scenes/Test.json: object 'Consumer': field
        // 'audioManager': PlayerTest.NeedsManagers.audioManager needs a Velloran.AudioManager.
        // Then it names Installers/AudioManagerInstaller as the binder.
        EXPECT_TRUE(log.Contains("scenes/Test.json: object 'Consumer': field '" + std::string(manager.field) +
                                 "': PlayerTest.NeedsManagers." + manager.field + " needs a " + wanted + ": " +
                                 wanted + " is bound from the hierarchy by Installers/" + manager.installer +
                                 ", but scene 'Test' holds no such component (inactive objects included)"));
        // The next round writes the same file names and uses the same folders, so this round's
        // state has to go first.
        Fresh();
    }
}

// Made from the editor's asset menu like the other feature installers, and shipped in data/.
TEST(GameInstallerAssets, CarryTheirAssetMenuEntriesAndShipWithTheGame)
{
    EXPECT_STREQ(SkarrowInstaller::AssetMenu, "Installers/Skarrow Installer");
    // The default file name is also the last part of the "asset:Installers/..." references in
    // TableInstallers; changing one without the other breaks them.
    EXPECT_STREQ(SkarrowInstaller::DefaultFileName, "SkarrowInstaller");
    EXPECT_STREQ(ObjectCarrySystemInstaller::AssetMenu, "Installers/ObjectCarrySystemInstaller");
    EXPECT_STREQ(ObjectCarrySystemInstaller::DefaultFileName, "ObjectCarrySystemInstaller");

    // A plain TEST has no fixture to prepare it, so it registers the types itself before loading
    // assets of those types.
    skarrow::RegisterAllTypes();
    // The data root is global to the process; it is kept here and put back at the end so later
    // tests do not read from the game's own data folder.
    std::filesystem::path previous = engine::DataPaths::Root();
    engine::DataPaths::SetRoot(SKARROW_DATA_DIR);
    engine::AssetDatabase::Global().Clear();
    // EXPECT, not ASSERT: a failed load must not leave the test before the root is restored below.
    EXPECT_NE(engine::AssetDatabase::Global().Load<SkarrowInstaller>("Installers/SkarrowInstaller"), nullptr);
    EXPECT_NE(engine::AssetDatabase::Global().Load<ObjectCarrySystemInstaller>("Installers/ObjectCarrySystemInstaller"),
              nullptr);
    engine::AssetDatabase::Global().Clear();
    engine::DataPaths::SetRoot(previous);
}

TEST_F(GameInstallers, TheDesignAssetKeepsItsDefaultsUnlessTheFileSaysOtherwise)
{
    using Velloran::GameDesign::GameDesignData;
    EXPECT_STREQ(GameDesignData::AssetMenu, "Velloran/New Game Design Data");
    EXPECT_STREQ(GameDesignData::DefaultFileName, "GameDesignData");
    Write("assets/Design/Plain.json", R"({"type": "Velloran.GameDesign.GameDesignData"})");
    Write("assets/Design/Tuned.json",
          R"({"type": "Velloran.GameDesign.GameDesignData", "DigSystem": {"DiggableHealth": 4}})");
    // No scene is started in this test, so the root is pointed at the test's folder by hand.
    // "Design/Plain" then resolves to assets/Design/Plain.json under it.
    engine::DataPaths::SetRoot(folder / "data");
    const GameDesignData* plain = engine::AssetDatabase::Global().Load<GameDesignData>("Design/Plain");
    const GameDesignData* tuned = engine::AssetDatabase::Global().Load<GameDesignData>("Design/Tuned");
    // ASSERT stops the test here, since the checks below dereference both pointers.
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(tuned, nullptr);
    EXPECT_FLOAT_EQ(plain->DigSystem.DiggableRepulsion, 3.0f);
    EXPECT_EQ(plain->DigSystem.DiggableHealth, 2);
    // Tuned.json has a DigSystem object that names only DiggableHealth. The repulsion must still
    // be 3, which shows that defaults are kept field by field inside a group, while health goes
    // from 2 to 4.
    EXPECT_FLOAT_EQ(tuned->DigSystem.DiggableRepulsion, 3.0f);
    EXPECT_EQ(tuned->DigSystem.DiggableHealth, 4);
}

} // namespace
