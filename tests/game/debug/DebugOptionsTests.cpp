// The game's entries in the debug panel, pressed and read through the panel as the window does:
// the five entries in place, the version and build number, the money and bone cheats, and
// erasing the framework save file.

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/inject/Container.h"
#include "engine/inject/InjectionService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "game/boot/SaveSystemJson.h"
#include "game/debug/DebugMan.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/XpManager.h"
#include "game/tools/EzPool.h"
#include "tests/game/debug/DebugFixture.h"

using namespace debug_tests;
using engine::DebugEntryKind;
using engine::DebugValue;

namespace {

// Panel ----------------------------------------------------------------------------------------------

TEST_F(DebugFixture, ThePanelListsTheFiveEntriesInTheirCategoriesAndOrder)
{
    Start(CheatScene());
    struct Row
    {
        std::string category;
        std::string label;
        DebugEntryKind kind;
    };
    const Row expected[] = {
        {"Kindrel Utils", "VersionNumber", DebugEntryKind::Field},
        {"Kindrel Utils", "BuildNumber", DebugEntryKind::Field},
        {"Kindrel Utils", "RemoveAllSavedData", DebugEntryKind::Button},
        {engine::DebugPanel::DefaultCategory, "AddMoney", DebugEntryKind::Button},
        {engine::DebugPanel::DefaultCategory, "AddBone", DebugEntryKind::Button},
    };
    std::vector<engine::DebugCategory> categories = Panel().Categories();
    ASSERT_EQ(categories.size(), 2u);
    // The index runs on across both categories instead of starting again for each. The first entry
    // of the second category is therefore checked against row 3, and one flat table proves the
    // order of the categories and the order inside them.
    size_t row = 0;
    for (const engine::DebugCategory& category : categories)
        for (const engine::DebugEntry* entry : category.entries)
        {
            // A sixth entry in the panel would otherwise read past the end of the table. ASSERT
            // leaves the test before that happens.
            ASSERT_LT(row, std::size(expected));
            SCOPED_TRACE(expected[row].label);
            EXPECT_EQ(category.name, expected[row].category);
            EXPECT_EQ(entry->label, expected[row].label);
            EXPECT_EQ(entry->kind, expected[row].kind);
            ++row;
        }
    // A missing entry fails nothing inside the loop if the rows before it match; it only leaves
    // the index short, which shows here.
    EXPECT_EQ(row, std::size(expected));
    // The cheats carry no place of their own.
    EXPECT_FALSE(Panel().FindEntry("AddMoney")->sortValue.has_value());
    // The sort value is optional, and an empty optional never equals 1, so this checks that there
    // is a value as well as what it is.
    EXPECT_EQ(Panel().FindEntry("RemoveAllSavedData")->sortValue, 1);
}

TEST_F(DebugFixture, TheVersionIsTheBuildsAndTheBuildNumberComesFromItsAssetOrIsZero)
{
    Start(CheatScene());
    EXPECT_EQ(Panel().ReadField("VersionNumber"), DebugValue(std::string(SKARROW_EXPECTED_VERSION)));

    // No build-number asset: 0 from an asset made in memory, announced once.
    engine::LogCapture log;
    // The capture has to be open before this first read, because this is the read that writes the
    // message. The second read must give 0 again and add no line, which the count of 1 proves.
    EXPECT_EQ(Panel().ReadField("BuildNumber"), DebugValue(0));
    EXPECT_EQ(Panel().ReadField("BuildNumber"), DebugValue(0));
    EXPECT_EQ(log.Count("OMBRIX LITE: There's no build number container. Creating a new one."), 1);

    // Read on every show: an asset that appears later is found once the made one is gone.
    engine::AssetDatabase::Global().Clear();
    Write("assets/Ombrix/BuildNumber.json", R"({"type": "Ombrix.Lite.Utils.BuildNumberContainer", "_buildNumber": 314})");
    EXPECT_EQ(Panel().ReadField("BuildNumber"), DebugValue(314));
}

// Money ----------------------------------------------------------------------------------------------

TEST_F(DebugFixture, AddMoneyAddsAThousandThroughTheResourceStoreWithTheCashSound)
{
    Start(CheatScene());
    Qelvo::ResourceManager& store = Get<Qelvo::ResourceManager>("Economy");
    // The totals below rest on this opening balance: 50 + 1000 = 1050 after one press, 2050 after
    // two.
    ASSERT_EQ(store.GetRemainingResource(0), 50);
    // Drops whatever was played while the scene started, so the cash counts below belong to the
    // presses alone.
    ClearSounds();

    Press("AddMoney");
    EXPECT_EQ(store.GetRemainingResource(0), 1050);
    EXPECT_EQ(Played("Cash"), 1);
    // Stored at once, as every change of the store is.
    EXPECT_NE(engine::SaveStore::LoadText("ResourceDatabase").value_or("").find("1050"), std::string::npos);

    Press("AddMoney");
    EXPECT_EQ(store.GetRemainingResource(0), 2050);
    EXPECT_EQ(Played("Cash"), 2);
}

TEST_F(DebugFixture, WithoutADebugManTheCheatsDoNothing)
{
    // The store, the levels, the pools and the player are all here, so only the absent DebugMan
    // can explain why the presses change nothing.
    Start(testing_support::AudioManagerObject() + R"(,
        {"name": "Economy", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]},
        {"name": "Xp", "components": [{"type": "Qelvo.XpManager", "levelValueMapper": "asset:Economy/XpLevels"}]}, )" +
          PoolObjects() + "," + PlayerObjects);
    ClearSounds();
    Press("AddMoney");
    Press("AddBone");
    EXPECT_EQ(Get<Qelvo::ResourceManager>("Economy").GetRemainingResource(0), 50);
    EXPECT_EQ(Played("Cash"), 0);
    EXPECT_TRUE(Pieces().empty());
}

// The mend: the cheats used to keep reaching a DebugMan that was gone.
TEST_F(DebugFixture, TheDebugManGoingTakesItsInstanceWithIt)
{
    Start(CheatScene());
    Qelvo::DebugMan* first = &Get<Qelvo::DebugMan>("Debug");
    EXPECT_EQ(Qelvo::DebugMan::Instance(), first);

    // The last one created wins.
    engine::SceneObject& second = runtime->ActiveScene()->CreateObject("SecondDebug");
    // The new instance takes over while it is being attached: no frame runs between this line and
    // the check.
    Qelvo::DebugMan& later = second.AttachComponent<Qelvo::DebugMan>();
    EXPECT_EQ(Qelvo::DebugMan::Instance(), &later);
    // The first one going leaves the later one in place.
    engine::Destroy(Object("Debug"));
    // The frame lets any teardown that waits for it run, so the instance is read after the first
    // DebugMan has gone. A teardown that cleared the instance without comparing it with itself
    // would fail the next check.
    Frames(1);
    EXPECT_EQ(Qelvo::DebugMan::Instance(), &later);

    engine::Destroy(second);
    Frames(1);
    // With both gone the instance must be null, not fall back to the first one's address. The
    // presses below then show that the entries cope with that null.
    EXPECT_EQ(Qelvo::DebugMan::Instance(), nullptr);
    ClearSounds();
    Press("AddMoney");
    Press("AddBone");
    EXPECT_EQ(Get<Qelvo::ResourceManager>("Economy").GetRemainingResource(0), 50);
    EXPECT_EQ(Played("Cash"), 0);
    EXPECT_TRUE(Pieces().empty());
}

// Bones ----------------------------------------------------------------------------------------------

// Levels are reached with the thresholds 10, 30 and 60.
void RaiseLevel(Qelvo::XpManager& xp, int level)
{
    // The index is the level and the value is the total experience that reaches it. The table ends
    // at level 3, so no higher level may be asked for.
    const int totals[] = {0, 10, 30, 60};
    // Each round adds just what is missing to the next threshold, read anew from the manager. From
    // nothing to level 3 that is 10, then 30 - 10 = 20, then 60 - 30 = 30. For level 0 the loop
    // does not run.
    while (xp.GetCurrentLevel() < level)
        xp.AddXp(totals[xp.GetCurrentLevel() + 1] - xp.GetCurrentXp());
    // Catches a level that was already above the one asked for, as the loop can only raise it. A
    // failed ASSERT ends this helper only; the calling test goes on.
    ASSERT_EQ(xp.GetCurrentLevel(), level);
}

TEST_F(DebugFixture, AddBoneSpawnsAPickablePieceOfAnUnlockedKindAtThePlayer)
{
    struct Case
    {
        int level;
        std::set<int> kinds;   // the kinds that must all come out, and nothing else
    };
    // Levels 0 and 1 open the same single kind; after that each level adds one, so level 3 gives
    // kinds 0, 1 and 2.
    const Case cases[] = {{0, {0}}, {1, {0}}, {2, {0, 1}}, {3, {0, 1, 2}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Start(CheatScene());
        RaiseLevel(Get<Qelvo::XpManager>("Xp"), c.level);
        // A fixed seed gives the same forty draws on every run, so whether every open kind comes
        // up does not depend on luck. It is set after the start and the level change, so draws
        // made there cannot shift the sequence.
        engine::Random::Seed(7);
        const engine::Vector3 at = Object("Player").GetTransform().Position();

        std::set<int> kinds;
        // No frame runs between the presses and the checks, so nothing has had time to move a
        // piece from its spawn point. At levels 0 and 1 all forty come from kind 0, so that pool
        // has to let at least forty out at once.
        for (int press = 0; press < 40; ++press)
            Press("AddBone");
        std::vector<Velloran::CarriableObject*> pieces = Pieces();
        ASSERT_EQ(pieces.size(), 40u);
        for (Velloran::CarriableObject* piece : pieces)
        {
            kinds.insert(piece->Id);
            engine::Transform& transform = piece->GetTransform();
            EXPECT_TRUE(piece->GetObject().IsActiveInTree());
            // A spawned piece stands at the root of the scene and no longer under its pool.
            EXPECT_EQ(transform.Parent(), nullptr);
            EXPECT_EQ(transform.Position(), at);
            // A turn about the vertical axis by whole degrees only.
            engine::Vector3 angles = transform.Rotation().Angles();
            EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
            EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
            // The angle is read back from a rotation, so it may be slightly off a whole number. A
            // reading of 137.004 passes with a difference of 0.004, while 137.5 fails with 0.5.
            EXPECT_NEAR(angles.y, std::round(angles.y), 1e-2f);
            ASSERT_NE(piece->GetCollider(), nullptr);
            EXPECT_TRUE(piece->GetCollider()->IsEnabled());
        }
        // Comparing whole sets fails both for an open kind that never came and for one that came
        // too early.
        EXPECT_EQ(kinds, c.kinds);
        // Ends this case's run, so the next one starts with no pieces out and its own level.
        runtime.reset();
    }
}

TEST_F(DebugFixture, ASpawnedPieceIsTouchedByThePlayersReach)
{
    Start(CheatScene());
    Press("AddBone");
    std::vector<Velloran::CarriableObject*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    // Gives the physics world a frame to take in the new collider before it is asked about
    // contact.
    Frames(1);
    EXPECT_TRUE(runtime->GetService<engine::PhysicsWorld>()->AreTouching(*Object("Player").FindComponent<engine::Collider>(),
                                                                          *pieces[0]->GetCollider()));
}

TEST_F(DebugFixture, AddBoneSpawnsNothingAtThePoolsLimitOrWithoutAPoolOrAPlayer)
{
    // A limit of 2 lets one copy out.
    Start(CheatScene({.kind0Limit = 2}));
    // At the starting level only kind 0 can be drawn, so both presses go to the limited pool and
    // the second is the one refused.
    Press("AddBone");
    Press("AddBone");
    EXPECT_EQ(Pieces().size(), 1u);
    runtime.reset();

    // Level 3 opens kind 2, but the registry lists pools for kinds 0 and 1 only.
    Start(testing_support::AudioManagerObject() + R"(,
        {"name": "Economy", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]},
        {"name": "Xp", "components": [{"type": "Qelvo.XpManager", "levelValueMapper": "asset:Economy/XpLevels"}]},
        {"name": "Pools", "components": [{"type": "Velloran.PoolManager", "digTreasurePool": ["@Pools/Kind0", "@Pools/Kind1"]}],
         "children": [{"name": "Kind0", "components": [{"type": "EzPool", "poolObject": "template:Fossil0"}]},
                      {"name": "Kind1", "components": [{"type": "EzPool", "poolObject": "template:Fossil1"}]}]}, )" +
          std::string(PlayerObjects) + "," + DebugManObject);
    RaiseLevel(Get<Qelvo::XpManager>("Xp"), 3);
    engine::Random::Seed(3);
    std::set<int> kinds;
    for (int press = 0; press < 30; ++press)
        Press("AddBone");
    for (Velloran::CarriableObject* piece : Pieces())
        kinds.insert(piece->Id);
    EXPECT_EQ(kinds, (std::set<int>{0, 1}));
    // Without this, the set above would also match if kind 2 had never been drawn. Fewer than
    // thirty pieces means that some presses drew it and passed without a spawn.
    EXPECT_LT(Pieces().size(), 30u);
    runtime.reset();

    // A DebugMan whose player was never set says so and takes nothing from the pools.
    Start(testing_support::AudioManagerObject() + R"(,
        {"name": "Economy", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]},
        {"name": "Xp", "components": [{"type": "Qelvo.XpManager", "levelValueMapper": "asset:Economy/XpLevels"}]}, )" +
          PoolObjects({.kind0Limit = 2}) + R"(, {"name": "Debug", "components": [{"type": "Qelvo.DebugMan"}]})");
    engine::LogCapture log;
    Press("AddBone");
    EXPECT_TRUE(Pieces().empty());
    // An empty list of pieces would not reveal a copy that was taken and then left unused; the
    // pool's own count does.
    EXPECT_EQ(Get<EzPool>("Pools/Kind0").AliveCount(), 0);
    EXPECT_TRUE(log.Contains("DebugMan on 'Debug': no player to put a bone at"));
}

// The mend: a copy that is no carriable item used to stay taken, out of its pool for good.
TEST_F(DebugFixture, ACopyWithoutACarriableObjectGoesBackToItsPool)
{
    Start(CheatScene({.kind0Limit = 2, .kind0Template = "Plain"}));
    EzPool& pool = Get<EzPool>("Pools/Kind0");
    // One press could not tell a returned copy from a lost one. After each of the three, none may
    // be out and exactly one queued, so copies neither leak nor pile up.
    for (int press = 0; press < 3; ++press)
    {
        Press("AddBone");
        EXPECT_EQ(pool.AliveCount(), 0);
        EXPECT_EQ(pool.QueuedCount(), 1u);
    }
    // Queued copies hang under the pool's object, which is how the test gets hold of one.
    const auto& queued = Object("Pools/Kind0").GetTransform().Children();
    ASSERT_EQ(queued.size(), 1u);
    engine::SceneObject& copy = queued[0]->GetObject();
    EXPECT_TRUE(copy.FindComponent<EzPoolObject>()->IsQueued());
    EXPECT_FALSE(copy.IsSelfActive());
    // The list above shows the link from the pool's side; this checks it from the copy's side.
    EXPECT_EQ(copy.GetTransform().Parent(), &Object("Pools/Kind0").GetTransform());
}

// Erasing the framework save -------------------------------------------------------------------------

TEST_F(DebugFixture, RemoveAllSavedDataErasesTheFrameworkSaveAndNothingElse)
{
    Start(CheatScene());
    auto* saveSystem = engine::InjectionService::Current().ProjectContainer().Resolve<Ombrix::Lite::Utils::ISaveSystem>();
    ASSERT_NE(saveSystem, nullptr);
    saveSystem->SetValue<int>("LiteSamples_HeroHealth", 140, Ombrix::Lite::Utils::SaveMode::Force);
    saveSystem->SetValue<bool>("LiteSamples_Boolean", true, Ombrix::Lite::Utils::SaveMode::Force);
    ASSERT_TRUE(engine::Preferences::SetInt("CurrentLayer", 4));
    std::string resources = engine::SaveStore::LoadText("ResourceDatabase").value_or("");
    // Both reads of this record turn a missing one into an empty text, so without this check the
    // comparison at the end could pass on nothing.
    ASSERT_FALSE(resources.empty());

    engine::LogCapture log;
    Press("RemoveAllSavedData");
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
    EXPECT_FALSE(saveSystem->HasKey("LiteSamples_HeroHealth"));
    EXPECT_FALSE(saveSystem->HasKey("LiteSamples_Boolean"));

    // The file keeps only its stamps, the counter back at "0", and its hash matches.
    nlohmann::json file = nlohmann::json::parse(testing_support::ReadFile(SaveFile("SaveData")));
    // Two keys in all, so once both stamps are found there is no room for a leftover value.
    EXPECT_EQ(file.size(), 2u);
    EXPECT_EQ(file["_v"], "0");
    EXPECT_TRUE(file.contains("_timestamp"));
    // A second save system with the same key and file name has to read from disk, so the file is
    // judged and not the first one's memory. The flag starts false, so only the load can make it
    // true.
    Ombrix::Lite::Utils::SaveSystemJson reread(HashKey, "SaveData");
    bool valid = false;
    reread.InitSaveData(valid);
    EXPECT_TRUE(valid);

    // The game's progress lives elsewhere and stays.
    EXPECT_EQ(engine::SaveStore::LoadText("ResourceDatabase").value_or(""), resources);
    EXPECT_EQ(engine::Preferences::GetInt("CurrentLayer"), 4);
}

TEST_F(DebugFixture, WithoutASaveSystemTheEraseEntryWarnsAndErasesNothing)
{
    Start(CheatScene(), /*saveSystem=*/false);
    testing_support::WriteFile(SaveFile("SaveData"), R"({"kept":"1","_timestamp":"01/31/2025 09:05:07","_v":"3"})");
    engine::LogCapture log;
    Press("RemoveAllSavedData");
    // The whole list is compared: the locator's warning first, then the entry's own, and no
    // others.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Service of type Ombrix.Lite.Utils.ISaveSystem not found!", "Save system not found"}));
    EXPECT_EQ(testing_support::ReadFile(SaveFile("SaveData")),
              R"({"kept":"1","_timestamp":"01/31/2025 09:05:07","_v":"3"})");

    // Each press asks again.
    log.Clear();
    Press("RemoveAllSavedData");
    EXPECT_EQ(log.Count("Save system not found"), 1);
}

TEST_F(DebugFixture, ASaveSystemFoundInTheServiceLocatorIsKeptForLaterPresses)
{
    Start(CheatScene(), /*saveSystem=*/false);
    Ombrix::Lite::Utils::SaveSystemJson saveSystem(HashKey, "SaveData");
    auto& locator = Ombrix::Lite::AntiPattern::ServiceLocator::Instance();
    // Registered under the interface, the type that the warning in the test above names as looked
    // up. The locator receives only a pointer; the object stays owned by this test.
    locator.RegisterService<Ombrix::Lite::Utils::ISaveSystem>(&saveSystem);
    saveSystem.SetValue<int>("a", 1, Ombrix::Lite::Utils::SaveMode::Force);

    engine::LogCapture log;
    Press("RemoveAllSavedData");
    EXPECT_FALSE(saveSystem.HasKey("a"));

    // Not asked again: the locator has forgotten it, and the press still reaches it.
    locator.Clear();
    // A new key, written after the locator was emptied, so its removal can only be the second
    // press's work.
    saveSystem.SetValue<int>("b", 2, Ombrix::Lite::Utils::SaveMode::Force);
    Press("RemoveAllSavedData");
    EXPECT_FALSE(saveSystem.HasKey("b"));
    // Covers both presses. Had the second one searched again, the empty locator would have left a
    // warning, as in the test before.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
}

} // namespace
