// Injection through real scene loads: installers from data, fields before creation hooks,
// load errors, the project container, ends of containers, template copies and factories.

#include <string>
#include <vector>

#include "tests/engine/inject/InjectFixture.h"

using namespace engine;
using namespace inject_tests;

namespace inject_tests {

// A project-wide service, to see when the project container starts and ends.
class ProjectClock final : public Initializable, public Disposable
{
public:
    // No test resolves the clock, so a journal entry from here also shows that the container
    // creates and starts its bound services by itself.
    void Initialize() override { Journal().push_back("ProjectClock.Initialize"); }
    void Dispose() override { Journal().push_back("ProjectClock.Dispose"); }
};

// Reached through data: the fixture registers it under the type name that
// assets/Installers/ProjectInstaller.json holds, and project.json then lists that asset.
class ProjectInstaller final : public Installer
{
public:
    void InstallBindings(Container& container) override { container.BindNew<ProjectClock>(); }
};

// Puts a factory of monsters into the scene's container.
class SpawnInstaller final : public SceneInstaller
{
public:
    void InstallBindings(Container& container) override
    {
        // "Enemies" is the name of the scene object the created monsters are placed under; the
        // last test looks that object up by this name.
        container.BindComponentFactory<Monster, Monster>("Enemies");
    }
};

} // namespace inject_tests

namespace {

// Extends the shared fixture with a fixed set of scenes, which the tests load by their index in
// the build list. Tests that need project bindings write project.json themselves, so without that
// step the project container stays empty.
class SceneInjection : public InjectFixture
{
protected:
    void SetUp() override
    {
        InjectFixture::SetUp();
        // The JSON files refer to types by these strings, so both registrations must come before
        // the first load that reads them.
        TypeRegistry::Global().Asset<ProjectInstaller>("Test.ProjectInstaller");
        TypeRegistry::Global().Component<SpawnInstaller>("Test.SpawnInstaller");
        Write("assets/Installers/ProjectInstaller.json", R"({"type": "Test.ProjectInstaller"})");
        Write("scenes/Empty.json", R"({"objects": [{"name": "Nothing"}]})");
        // "User" comes before "Hidden/Deep" on purpose: its Test.Manager sits further down the
        // file and on an inactive branch, so injection works only if the whole hierarchy exists
        // before any field is filled. Two consumers allow a check that they share instances.
        Write("scenes/Main.json", R"({
            "installers": ["asset:Installers/TemplateInstaller"],
            "objects": [
                {"name": "Context", "components": [{"type": "Test.SceneSetup"}, {"type": "Test.SpawnInstaller"}]},
                {"name": "User", "components": [{"type": "Test.Consumer"}, {"type": "Test.LevelDemo"}]},
                {"name": "Hidden", "active": false,
                 "children": [{"name": "Deep", "components": [{"type": "Test.Manager"}]}]},
                {"name": "Other", "components": [{"type": "Test.Consumer"}]}
            ]})");
        // With no objects, no component hook can write to the journal, so it shows the services
        // alone.
        Write("scenes/Plain.json", R"({"installers": ["asset:Installers/TemplateInstaller"], "objects": []})");
        Write("templates/Enemy.json", R"({"name": "Enemy", "components": [{"type": "Test.Consumer"}]})");
        // The order gives the indices used below: 0 Empty, 1 Main, 2 Plain, 3 Broken. Broken.json
        // is not written here; a test must write it before loading index 3.
        Build({"scenes/Empty.json", "scenes/Main.json", "scenes/Plain.json", "scenes/Broken.json"});
    }
    void Build(std::vector<std::string> scenes) { manager->SetBuildList(std::move(scenes)); }
    // Call this before the first load, because that is when the project container is filled from
    // the file.
    void WriteProject(const std::string& text) { Write("project.json", text); }
};

} // namespace

TEST_F(SceneInjection, ComponentsAreInjectedFromSceneAndProjectBeforeTheirCreationHooks)
{
    WriteProject(R"({"installers": ["asset:Installers/GameInstaller", "asset:Installers/ProjectInstaller"]})");
    ASSERT_TRUE(manager->LoadNow(1));

    // Services first (the project's at the first load, then the scene's), then the hooks.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ProjectClock.Initialize", "Analytics.Initialize",
                                                   "Storage.Initialize", "Consumer.OnCreate User save manager logger",
                                                   "Consumer.OnCreate Other save manager logger"}));
    Consumer* user = Find<Consumer>("User");
    Consumer* other = Find<Consumer>("Other");
    ASSERT_TRUE(user && other);
    // The inactive manager was found once and is shared.
    Manager* deep = Find<Manager>("Hidden/Deep");
    // Comparing addresses shows that both handles lead to the one component in the hierarchy, not
    // to a copy per consumer.
    EXPECT_EQ(user->_manager.Get(), deep);
    EXPECT_EQ(other->_manager.Get(), deep);
    // The save system comes from the project container, one instance for everyone.
    Container& scene = injection->ContainerFor(*manager->ActiveScene());
    // The scene has a container of its own, so finding the save system below means the lookup went
    // on from there to the project container.
    EXPECT_NE(&scene, &injection->ProjectContainer());
    EXPECT_EQ(user->_saveSystem, injection->ProjectContainer().Resolve<ISaveSystem>());
    EXPECT_EQ(user->_saveSystem, other->_saveSystem);
    EXPECT_EQ(user->_saveSystem->FileName(), "SaveData");
    // The demo fired its signal at creation, after the storage had subscribed.
    EXPECT_EQ(scene.Resolve<Storage>()->CurrentScore, 0);
}

TEST_F(SceneInjection, SceneServicesEndWithTheirSceneAndProjectServicesWithTheEngine)
{
    WriteProject(R"({"installers": ["asset:Installers/GameInstaller", "asset:Installers/ProjectInstaller"]})");
    ASSERT_TRUE(manager->LoadNow(2));
    ISaveSystem* saveSystem = injection->ProjectContainer().Resolve<ISaveSystem>();
    // Drops the entries of the first load, so the next comparison sees the change of scenes and
    // nothing else.
    Journal().clear();

    // The next scene's container is filled before the old scene goes.
    manager->Load(2);
    // Load, unlike LoadNow, is followed by a frame here before its effects are checked.
    Frames(1);
    // Services end in the reverse of their starting order: Analytics starts before Storage, so
    // Storage is disposed first. ProjectClock is absent because a change of scene leaves the
    // project container alone.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Analytics.Initialize", "Storage.Initialize", "Storage.Dispose",
                                                   "Analytics.Dispose"}));
    // The same address as before the reload proves that the save system was kept and not made
    // again.
    EXPECT_EQ(injection->ProjectContainer().Resolve<ISaveSystem>(), saveSystem);

    // The new scene's services listen on its own bus.
    Container& current = injection->ContainerFor(*manager->ActiveScene());
    // The 2 is the level number that returns in the journal text "Analytics level 2". The old
    // scene's Analytics is already disposed, so the entry comes from the new one.
    current.Resolve<SignalBus>()->Fire(StartedLevel{2});
    EXPECT_EQ(Journal().back(), "Analytics level 2");

    Journal().clear();
    runtime.reset();   // scene containers end before the project's
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Storage.Dispose", "Analytics.Dispose", "ProjectClock.Dispose"}));
}

TEST_F(SceneInjection, NoProjectFileMeansNoProjectBindings)
{
    // No project.json was written, which counts as having no project bindings and not as an error;
    // the scene's own installers still run.
    ASSERT_TRUE(manager->LoadNow(2));
    EXPECT_EQ(injection->ProjectContainer().BindingCount(), 0u);
    EXPECT_NE(injection->ContainerFor(*manager->ActiveScene()).Resolve<Analytics>(), nullptr);
}

TEST_F(SceneInjection, MissingBindingsFailTheLoadNamingConsumerAndWantedType)
{
    struct Case
    {
        const char* scene;
        // In the order they are logged; the whole list is compared, so an additional or reordered
        // message fails the test.
        std::vector<std::string> errors;
    };
    // The first scene binds nothing, and all three unmet needs of the consumer are reported in one
    // load, two fields and then the injected method. In the second, GameInstaller covers the save
    // system and the logger, leaving the manager: it is bound, but from a hierarchy that has none,
    // so the message names the binding component too.
    const std::vector<Case> cases = {
        {R"({"objects": [{"name": "Menu", "children": [{"name": "User", "components": [{"type": "Test.Consumer"}]}]}]})",
         {"scenes/Broken.json: object 'Menu/User': field '_saveSystem': Test.Consumer._saveSystem needs a inject_tests.ISaveSystem, "
          "and none is bound",
          "scenes/Broken.json: object 'Menu/User': field '_manager': Test.Consumer._manager needs a Test.Manager, and none is bound",
          "scenes/Broken.json: object 'Menu/User': Test.Consumer (injected method) needs a inject_tests.ILogger, and none is bound"}},
        {R"({"installers": ["asset:Installers/GameInstaller"],
             "objects": [{"name": "Context", "components": [{"type": "Test.SceneSetup"}]},
                         {"name": "User", "components": [{"type": "Test.Consumer"}]}]})",
         {"scenes/Broken.json: object 'User': field '_manager': Test.Consumer._manager needs a Test.Manager: Test.Manager is bound "
          "from the hierarchy by Test.SceneSetup on 'Context', but scene 'Broken' holds no such component (inactive "
          "objects included)"}},
    };
    // Gives the failed loads an active scene to leave in place, which is checked after each of
    // them.
    ASSERT_TRUE(manager->LoadNow(0));
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.scene);
        // The file is replaced under the same build index, so this relies on a scene being read
        // again at each load.
        Write("scenes/Broken.json", test.scene);
        Journal().clear();
        LogCapture log;
        EXPECT_FALSE(manager->LoadNow(3));
        EXPECT_EQ(log.Texts(LogLevel::Error), test.errors);
        EXPECT_TRUE(Journal().empty());   // no hook of the broken scene ran
        EXPECT_EQ(manager->ActiveScene()->GetName(), "Empty");
        EXPECT_EQ(manager->FindSceneByName("Broken"), nullptr);
    }
    Frames(1);   // the broken scenes' containers are freed; nothing of theirs is left to end
    // Shutting down adds nothing to the journal either: Empty has no installers and no project
    // file exists, so no journaling service was started.
    runtime.reset();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(SceneInjection, InstallerProblemsFailTheLoad)
{
    struct Case
    {
        // Raw JSON for the value of "installers", not just a path, so that a case can also supply
        // the wrong kind of value, as the fourth one does with a bare string.
        const char* installers;
        std::string error;
    };
    // The cases go from finding the asset to running it: no such file, an asset of another type,
    // no "asset:" prefix, not a list, then two installers that fail while binding. Installers run
    // in list order, so the duplicate is blamed on the second and the message names the first as
    // well.
    const std::vector<Case> cases = {
        {R"(["asset:Installers/Missing"])",
         "scenes/Broken.json: field 'installers': no installer asset 'Installers/Missing' (assets/Installers/Missing.json)"},
        {R"(["asset:Settings"])", "scenes/Broken.json: field 'installers': asset 'Settings' is a Test.Settings, not an installer"},
        {R"(["Installers/GameInstaller"])",
         "scenes/Broken.json: field 'installers': expected an installer asset reference \"asset:Path\", found 'Installers/GameInstaller'"},
        {R"("asset:Installers/GameInstaller")",
         "scenes/Broken.json: field 'installers': \"installers\" must be a list of installer assets (\"asset:Path\")"},
        {R"(["asset:Installers/GameInstaller", "asset:Installers/DuplicateInstaller"])",
         "scenes/Broken.json: field 'installers': Installers/DuplicateInstaller: inject_tests.ISaveSystem is bound twice in the "
         "Broken container (by Installers/GameInstaller and by Installers/DuplicateInstaller)"},
        {R"(["asset:Installers/SignalWithoutBus"])",
         "scenes/Broken.json: field 'installers': Installers/SignalWithoutBus: DeclareSignal<inject_tests.StartedLevel>: no signal "
         "bus is bound in this container or its parents; call BindSignalBus() first"},
    };
    ASSERT_TRUE(manager->LoadNow(0));
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.installers);
        // For the first case this gives {"installers": ["asset:Installers/Missing"]}. Leaving out
        // "objects" adds no error of its own.
        Write("scenes/Broken.json", std::string(R"({"installers": )") + test.installers + "}");
        LogCapture log;
        EXPECT_FALSE(manager->LoadNow(3));
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{test.error});
    }
}

TEST_F(SceneInjection, BrokenProjectFileFailsEveryLoad)
{
    // Two separate mistakes, to show that reading goes on after the first; the unknown key is
    // reported first although it stands last in the text.
    WriteProject(R"({"installers": ["asset:Installers/Missing"], "extra": 1})");
    {
        // The inner block ends this capture before the second load, so the two sets of messages
        // stay apart.
        LogCapture log;
        EXPECT_FALSE(manager->LoadNow(0));
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  (std::vector<std::string>{
                      "project.json: field 'extra': unknown project key 'extra'",
                      "project.json: field 'installers': no installer asset 'Installers/Missing' "
                      "(assets/Installers/Missing.json)"}));
    }
    LogCapture log;
    // The filling is not tried again: a later load fails with one summary line instead of
    // repeating the detailed errors.
    EXPECT_FALSE(manager->LoadNow(0));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "project.json: the project container could not be filled (see the errors logged before)"}));
}

TEST_F(SceneInjection, TemplateCopiesAndFactoryMadeComponentsAreInjectedFromTheirScene)
{
    // ProjectInstaller is left out, since this test needs only the save system from the project.
    WriteProject(R"({"installers": ["asset:Installers/GameInstaller"]})");
    ASSERT_TRUE(manager->LoadNow(1));
    Scene& scene = *manager->ActiveScene();
    Journal().clear();

    // The scene passed in decides which container fills the copy. The creation hook has run by the
    // time Spawn returns, so the journal can be read at once.
    SceneObject* enemy = Templates::Spawn("Enemy", scene);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Consumer.OnCreate Enemy save manager logger"}));

    // The factory comes from SpawnInstaller, which sits on the "Context" object of Main.
    auto* factory = injection->ContainerFor(scene).Resolve<ComponentFactory<Monster>>();
    ASSERT_NE(factory, nullptr);
    Journal().clear();
    Handle<Monster> first = factory->Create();
    Handle<Monster> second = factory->Create();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    // One entry per Create call, and both name the same parent.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"log: Monster created under Enemies",
                                                   "log: Monster created under Enemies"}));
    SceneObject* group = scene.FindObject("Enemies");
    ASSERT_NE(group, nullptr);
    // Both monsters share one "Enemies" object; a new group for each call would leave a single
    // child here.
    EXPECT_EQ(group->GetTransform().Children().size(), 2u);
    // Factory-made objects belong to the scene whose container supplied the factory.
    EXPECT_EQ(&first->GetObject().GetScene(), &scene);
}
