/*
 * Tests four helpers that live for the whole process: the service registry, the singleton base,
 * the guard against a second object of one name, and the build number asset. What they hold can
 * outlast a test, so the fixtures empty the registry and the guard's saved instances first, and
 * the asset test clears the asset database around its use. Tests that destroy something follow one
 * path: keep a Handle or a non-null pointer, cause the loss, run a frame, then look again, because
 * plain references to the object are dead by then.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "game/boot/BootTypes.h"
#include "game/boot/BuildNumberContainer.h"
#include "game/boot/ISaveSystem.h"
#include "game/boot/OnlyOneInstanceOfThisObject.h"
#include "game/boot/ServiceLocator.h"
#include "game/boot/SingletonComponent.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace Ombrix::Lite::AntiPattern;

using Ombrix::Lite::Utils::ISaveSystem;
using Ombrix::Lite::Utils::SavedCallback;
using Ombrix::Lite::Utils::SaveMode;

namespace {

// Keeps nothing; stands in where only the interface type matters.
class NullSaveSystem : public ISaveSystem
{
public:
    // The answer goes out through the reference, so an implementation that left it alone would
    // hand back whatever the caller had there before.
    void InitSaveData(bool& saveDataValid) override { saveDataValid = true; }
    std::optional<std::string> GetValueText(const std::string&) override { return std::nullopt; }
    void SetValueText(const std::string&, std::string, SaveMode, SavedCallback) override {}
    void RemoveKey(const std::string&, SaveMode, SavedCallback) override {}
    void RemoveKeys(const std::vector<std::string>&, SaveMode, SavedCallback) override {}
    void RemoveAllData(SavedCallback) override {}
    bool HasKey(const std::string&) override { return false; }
    void SaveData(SaveMode, SavedCallback) override {}
};

struct Service : Component
{
};

class LocatorTest : public ::testing::Test
{
protected:
    // The registry is one shared instance, so it is emptied before a test, against entries of
    // earlier ones, and again after it, while `engine` still exists: TearDown runs before the
    // fixture's members are destroyed.
    void SetUp() override { ServiceLocator::Instance().Clear(); }
    void TearDown() override { ServiceLocator::Instance().Clear(); }
    Engine engine;
    Scene& scene = engine.CreateScene("Test");
};

} // namespace

TEST_F(LocatorTest, MissesAndDoubleRegistrationsAreWarnings)
{
    LogCapture log;
    NullSaveSystem placeholder;
    // Points at something on purpose. Had it started as nullptr, the check below could not tell a
    // lookup that writes nullptr on a miss from one that leaves the argument alone.
    ISaveSystem* found = &placeholder;
    EXPECT_FALSE(ServiceLocator::Instance().TryGetService(found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Service of type Ombrix.Lite.Utils.ISaveSystem not found!"}));

    NullSaveSystem first;
    NullSaveSystem second;
    ServiceLocator::Instance().RegisterService<ISaveSystem>(&first);
    // A second registration under a taken type is refused, not swapped in: the lookup still gives
    // `first`, and the refusal shows as a warning.
    ServiceLocator::Instance().RegisterService<ISaveSystem>(&second);
    EXPECT_TRUE(ServiceLocator::Instance().TryGetService(found));
    EXPECT_EQ(found, &first);
    EXPECT_EQ(log.Texts(LogLevel::Warning).back(),
              "Service of type Ombrix.Lite.Utils.ISaveSystem already registered!");
}

TEST_F(LocatorTest, ReferencesDoNotOutliveTheirObjects)
{
    SceneObject& object = scene.CreateObject("Holder");
    Service& service = object.AttachComponent<Service>();
    ServiceLocator::Instance().RegisterService(&service);
    ServiceLocator::Instance().AddToIndestructible(object);
    ServiceLocator::Instance().AddToIndestructible(object);   // no duplicates
    EXPECT_EQ(ServiceLocator::Instance().IndestructibleCount(), 1u);

    engine.Destroy(object);
    // The frame lets the destruction take effect. From here on `object` and `service` refer to
    // something destroyed and must not be used.
    engine.Frame(0.02f);
    LogCapture log;
    Service* found = nullptr;
    EXPECT_FALSE(ServiceLocator::Instance().TryGetService(found));
    EXPECT_EQ(found, nullptr);
    // The count falls from 1 to 0 though the test removed no entry: the list follows the lifetime
    // of its objects.
    EXPECT_EQ(ServiceLocator::Instance().IndestructibleCount(), 0u);

    // The type is free again for a new service.
    Service& replacement = scene.CreateObject("Other").AttachComponent<Service>();
    ServiceLocator::Instance().RegisterService(&replacement);
    EXPECT_TRUE(ServiceLocator::Instance().TryGetService(found));
    EXPECT_EQ(found, &replacement);
}

namespace {

// A component that is also a save system, as a debug tool might register itself.
struct SaveComponent : Component, NullSaveSystem
{
};

} // namespace

TEST_F(LocatorTest, AComponentRegisteredUnderAnInterfaceIsDroppedWithIt)
{
    SceneObject& object = scene.CreateObject("Saver");
    // The entry is filed under the interface, while the object behind it is a Component. The
    // registry therefore has to notice the component's end although the service type it was given
    // says nothing about lifetime.
    ServiceLocator::Instance().RegisterService<ISaveSystem>(&object.AttachComponent<SaveComponent>());
    ISaveSystem* found = nullptr;
    EXPECT_TRUE(ServiceLocator::Instance().TryGetService(found));

    engine.Destroy(object);
    engine.Frame(0.02f);
    LogCapture log;
    NullSaveSystem placeholder;
    found = &placeholder;   // a miss must overwrite it
    EXPECT_FALSE(ServiceLocator::Instance().TryGetService(found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(log.Contains("Service of type Ombrix.Lite.Utils.ISaveSystem not found!"));

    // An object outside the engine has no lifetime to follow: it stays until the registry is cleared.
    NullSaveSystem plain;
    ServiceLocator::Instance().RegisterService<ISaveSystem>(&plain);
    engine.Frame(0.02f);
    EXPECT_TRUE(ServiceLocator::Instance().TryGetService(found));
    EXPECT_EQ(found, &plain);
}

namespace {

// Takes the base's defaults: the instance lives in the persistent scene, and a surplus one loses
// its component while its object stays.
struct Music : SingletonComponent<Music>
{
};

// Turns both defaults round: the instance stays in the scene it was attached in, and a surplus one
// takes its whole object with it.
struct Board : SingletonComponent<Board>
{
protected:
    bool IsPersistent() const override { return false; }
    DestroyStrategy MultipleInstanceDestroyStrategy() const override { return DestroyStrategy::WholeObject; }
};

} // namespace

TEST(SingletonComponent, FirstInstanceWinsAndInstanceMakesOneOnDemand)
{
    Engine engine;
    Scene& scene = engine.CreateScene("Test");
    // No Music has been attached yet, so this call builds an object for it, named after the type
    // with dots between the scopes, and puts it in the persistent scene.
    Music* made = Music::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObject().GetName(), "<(anonymous namespace).Music>");
    EXPECT_EQ(&made->GetObject().GetScene(), &engine.PersistentScene());
    EXPECT_EQ(Music::Instance(), made);

    SceneObject& extra = scene.CreateObject("Extra");
    Music& second = extra.AttachComponent<Music>();
    // Handles are taken before the frame because `second` is destroyed in it. A Handle can be
    // asked whether its target is gone; a reference cannot.
    Handle<Music> secondHandle(&second);
    Handle<SceneObject> extraHandle(&extra);
    engine.Frame(0.02f);
    EXPECT_TRUE(secondHandle.IsEmpty());     // only the extra component goes
    EXPECT_FALSE(extraHandle.IsEmpty());

    SceneObject& firstBoard = scene.CreateObject("BoardA");
    firstBoard.AttachComponent<Board>();
    SceneObject& secondBoard = scene.CreateObject("BoardB");
    secondBoard.AttachComponent<Board>();
    Handle<SceneObject> secondBoardHandle(&secondBoard);
    engine.Frame(0.02f);
    EXPECT_TRUE(secondBoardHandle.IsEmpty());   // whole object
    EXPECT_EQ(&Board::Instance()->GetObject(), &firstBoard);
    EXPECT_EQ(&firstBoard.GetScene(), &scene);   // not persistent

    // The quit notice has to come before the destruction. Without it the last Instance() call
    // would find no Music and make another, as the first call of this test did.
    engine.NotifyQuit();
    engine.Destroy(made->GetObject());
    engine.Frame(0.02f);
    EXPECT_EQ(Music::Instance(), nullptr);   // nothing is made after the app quit
}

namespace {

// Sets up a game of one scene in a temporary folder. The scene's file holds an object named Music
// with the guard component, so a load of build index 0 brings in one more Music. `folder` is
// declared before `engine` and so is removed after the engine is gone.
class GuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list is static and would carry entries from one test into the next.
        OnlyOneInstanceOfThisObject::SavedInstances().clear();
        Ombrix::Lite::RegisterBootTypes(TypeRegistry::Global());
        previous = DataPaths::Root();
        DataPaths::SetRoot(folder.Path());
        std::filesystem::create_directories(folder / "scenes");
        testing_support::WriteFile(folder / "scenes/Level.json",
                                   R"({"objects":[{"name":"Music","components":[
                                       {"type":"Ombrix.Lite.AntiPattern.OnlyOneInstanceOfThisObject"}]}]})");
        manager = &engine.AddService<SceneManager>(engine);
        manager->SetBuildList({"scenes/Level.json"});
    }
    void TearDown() override { DataPaths::SetRoot(previous); }

    testing_support::TempDir folder;
    std::filesystem::path previous;
    Engine engine;
    SceneManager* manager = nullptr;
};

} // namespace

TEST_F(GuardTest, SecondObjectOfANameIsDestroyedAlsoAfterAReload)
{
    ASSERT_TRUE(manager->LoadNow(0));
    SceneObject* first = manager->ActiveScene()->FindObject("Music");
    ASSERT_NE(first, nullptr);
    // Frees the object from the fate of its scene. Otherwise the reload below would destroy it and
    // the reloaded Music would be allowed to stay, as in the next test.
    engine.KeepAcrossLoads(*first);
    Handle<SceneObject> kept(first);

    SceneObject& copy = manager->ActiveScene()->CreateObject("Music");
    copy.AttachComponent<OnlyOneInstanceOfThisObject>();
    Handle<SceneObject> copyHandle(&copy);
    engine.Frame(0.02f);
    EXPECT_TRUE(copyHandle.IsEmpty());

    ASSERT_TRUE(manager->LoadNow(0));   // reload: its "Music" is a duplicate of the kept one
    engine.Frame(0.02f);
    EXPECT_EQ(manager->ActiveScene()->FindObject("Music"), nullptr);
    EXPECT_FALSE(kept.IsEmpty());
}

TEST_F(GuardTest, AGoneFirstObjectNoLongerDestroysTheNextOne)
{
    ASSERT_TRUE(manager->LoadNow(0));
    ASSERT_TRUE(manager->LoadNow(0));   // the first "Music" went with its scene
    engine.Frame(0.02f);
    EXPECT_NE(manager->ActiveScene()->FindObject("Music"), nullptr);
}

TEST(BuildNumberContainer, MissingAssetGivesZeroAndLogsTheCreationOnce)
{
    testing_support::TempDir folder;
    std::filesystem::path previous = DataPaths::Root();
    DataPaths::SetRoot(folder.Path());
    Ombrix::Lite::RegisterBootTypes(TypeRegistry::Global());
    // The database is shared by the whole process; an asset cached by an earlier test would hide
    // that this folder has none.
    AssetDatabase::Global().Clear();
    {
        LogCapture log;
        EXPECT_EQ(Ombrix::Lite::Utils::BuildNumberContainer::Instance().BuildNumber(), 0);
        // The second read must reuse the asset made by the first, hence two reads but one log
        // line.
        EXPECT_EQ(Ombrix::Lite::Utils::BuildNumberContainer::Instance().BuildNumber(), 0);
        EXPECT_EQ(log.Count("OMBRIX LITE: There's no build number container. Creating a new one."), 1);
    }
    AssetDatabase::Global().Clear();   // the made asset is gone: the next use looks again
    std::filesystem::create_directories(folder / "assets/Ombrix");
    testing_support::WriteFile(folder / "assets/Ombrix/BuildNumber.json",
                               R"({"type":"Ombrix.Lite.Utils.BuildNumberContainer","_buildNumber":412})");
    EXPECT_EQ(Ombrix::Lite::Utils::BuildNumberContainer::Instance().BuildNumber(), 412);
    // Cleared before the root goes back, so that the asset with 412 is not served to a later test.
    // The checks above are EXPECTs, which do not end the test, so this cleanup is reached after a
    // failed one too.
    AssetDatabase::Global().Clear();
    DataPaths::SetRoot(previous);
}
