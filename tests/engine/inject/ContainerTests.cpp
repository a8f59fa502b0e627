/*
 * Tests the injection container directly, without loading a scene through the scene manager. A
 * test binds services on `project`, has them made by MakeInstances or simply by resolving them,
 * and checks which objects come back. Where lifecycle matters, InitializeServices and End follow,
 * and the services write their calls to the shared journal, which is then compared as a list. The
 * last tests send signals through the bus that the container binds; a signal has to be declared
 * after the bus is bound and before it is fired or subscribed to.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/inject/InjectFixture.h"

using namespace engine;
using namespace inject_tests;

namespace {

// Adds a container with no parent and no scene to the engine of the base fixture. `owned` holds
// it, and `project` is a plain pointer to the same object, valid until TearDown.
class ContainerTest : public InjectFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first: it makes the engine that the container refers to.
        InjectFixture::SetUp();
        owned = std::make_unique<Container>(*runtime, nullptr, nullptr, "project");
        project = owned.get();
    }
    void TearDown() override
    {
        // The reverse of SetUp. The container goes while the engine it refers to is still alive;
        // the base then frees the engine.
        owned.reset();
        InjectFixture::TearDown();
    }
    std::unique_ptr<Container> owned;
    Container* project = nullptr;
};

// Lifecycle calls of four services, to check their order.
struct First final : Initializable, Disposable
{
    void Initialize() override { Journal().push_back("First.Initialize"); }
    void Dispose() override { Journal().push_back("First.Dispose"); }
};
// Has just one of the two lifecycle interfaces, as OnlyEnds has just the other, so the container
// must look for each on its own and not expect them in pairs.
struct OnlyStarts final : Initializable
{
    void Initialize() override { Journal().push_back("OnlyStarts.Initialize"); }
};
struct OnlyEnds final : Disposable
{
    void Dispose() override { Journal().push_back("OnlyEnds.Dispose"); }
};
struct Last final : Initializable, Disposable
{
    void Initialize() override { Journal().push_back("Last.Initialize"); }
    void Dispose() override { Journal().push_back("Last.Dispose"); }
};

// Made by a factory from a parameter and what the container holds.
class Hero
{
public:
    // Has no Describe: what it needs comes in through the constructor, from the function given to
    // BindFactory.
    Hero(float speed, ILogger* logger, ISaveSystem* saveSystem) : speed(speed), logger(logger), saveSystem(saveSystem) {}
    float speed;
    ILogger* logger;
    ISaveSystem* saveSystem;
};

// Needs itself through another service.
struct Loop;
struct Knot
{
    Loop* _loop = nullptr;
    // Together with Loop this closes a ring: making a Knot needs a Loop, whose own field needs a
    // Knot.
    static void Describe(TypeBuilder<Knot>& type) { type.Inject("_loop", &Knot::_loop); }
};
struct Loop
{
    Knot* _knot = nullptr;
    static void Describe(TypeBuilder<Loop>& type) { type.Inject("_knot", &Loop::_knot); }
};

} // namespace

TEST_F(ContainerTest, EachBindingKindGivesItsObject)
{
    SaveSystemJson external("External");
    // Read from the fixture's Settings.json, which says 7 while the class default is 3, so the
    // check below proves that the bound object is the loaded one.
    Settings* settings = AssetDatabase::Global().Load<Settings>("Settings");
    ASSERT_NE(settings, nullptr);
    // An instance made elsewhere is handed out as it is; the container does not own it, so a local
    // object can be bound.
    project->Bind<ISaveSystem>().FromInstance(&external);
    project->BindInstance(settings);
    project->BindNew<Haptics>();
    // AsInterfaces adds a second contract to the binding. The class itself stays resolvable, and
    // both lead to one object.
    project->BindNew<Analytics>().AsInterfaces<IAnalytics>();
    // Bound after Analytics, which needs it. This works because fields are filled when the
    // instances are made, after all the bindings are known.
    project->BindSignalBus();
    LoadReport report;
    ASSERT_TRUE(project->MakeInstances(report, "test")) << report.ToString();

    EXPECT_EQ(project->Resolve<ISaveSystem>(), &external);
    EXPECT_EQ(project->Resolve<Settings>()->volume, 7);
    ASSERT_NE(project->Resolve<Haptics>(), nullptr);
    EXPECT_TRUE(project->Resolve<Haptics>()->enabled);   // constructor defaults
    Analytics* analytics = project->Resolve<Analytics>();
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(project->Resolve<IAnalytics>(), static_cast<IAnalytics*>(analytics));
    // Its own injected fields came from the container, including a service bound after it.
    EXPECT_EQ(analytics->_signalBus, project->Resolve<SignalBus>());
    EXPECT_EQ(analytics->_haptics, project->Resolve<Haptics>());
    // Asking for something unbound gives null and does not throw, so a caller of Resolve has to
    // check the result.
    EXPECT_EQ(project->Resolve<ILogger>(), nullptr);   // never bound
}

TEST_F(ContainerTest, SceneContainerSeesTheProjectOneAndMayShadowIt)
{
    project->Bind<ISaveSystem>().FromNew<SaveSystemJson>("SaveData");
    project->BindNew<Haptics>();
    // Has the project container as its parent and is a local of this test, so it is gone before
    // TearDown frees that parent.
    Container scene(*runtime, project, &runtime->CreateScene("Level"), "Level");
    // The argument goes to the Haptics constructor. With false here and the default true in the
    // project, the checks can tell which binding answered.
    scene.Bind<Haptics>().FromNew<Haptics>(false);

    // The scene container binds no save system, so the request goes up to the parent, which makes
    // the one object that both then return.
    ISaveSystem* fromScene = scene.Resolve<ISaveSystem>();
    ASSERT_NE(fromScene, nullptr);
    EXPECT_EQ(fromScene, project->Resolve<ISaveSystem>());   // one shared instance
    EXPECT_EQ(fromScene->FileName(), "SaveData");
    EXPECT_FALSE(scene.Resolve<Haptics>()->enabled);
    EXPECT_TRUE(project->Resolve<Haptics>()->enabled);
}

TEST_F(ContainerTest, ServicesInitialiseInBindingOrderAndDisposeInReverse)
{
    First external;   // not made by the container: neither initialised nor disposed by it
    project->BindNew<First>();
    project->BindNew<OnlyStarts>();
    // Bound under a lifecycle interface, so this is the service the container could most easily
    // call by mistake. Its missing lines in both lists show that it was left alone.
    project->Bind<Initializable>().FromInstance(static_cast<Initializable*>(&external));
    project->BindNew<OnlyEnds>();
    project->BindNew<Last>();
    LoadReport report;
    ASSERT_TRUE(project->MakeInstances(report, "test"));
    project->InitializeServices();
    // A repeated start must do nothing: the list below holds each line once.
    project->InitializeServices();
    // Binding order with the gaps closed: OnlyEnds is bound between OnlyStarts and Last but has
    // nothing to initialise.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"First.Initialize", "OnlyStarts.Initialize", "Last.Initialize"}));
    Journal().clear();
    project->End();
    // Ending twice must not dispose twice, which also matters because destroying a started
    // container ends it once more.
    project->End();
    // Binding order backwards, so a service can still use one bound before it while it is being
    // disposed. OnlyEnds is disposed although it has no Initialize: it is the container's start
    // that counts.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Last.Dispose", "OnlyEnds.Dispose", "First.Dispose"}));
}

TEST_F(ContainerTest, ContainerThatNeverStartedDisposesNothing)
{
    {
        Container unused(*runtime, nullptr, nullptr, "unused");
        unused.BindNew<First>();
        LoadReport report;
        // The service does exist at this point. What is missing is InitializeServices, so
        // destroying the container at the end of the block must not call Dispose.
        unused.MakeInstances(report, "test");
    }
    EXPECT_TRUE(Journal().empty());
    {
        Container started(*runtime, nullptr, nullptr, "started");
        started.BindNew<First>();
        LoadReport report;
        started.MakeInstances(report, "test");
        started.InitializeServices();
    }
    // Destroying a started container ends it.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"First.Initialize", "First.Dispose"}));
}

TEST_F(ContainerTest, HandlesToWhatTheContainerMadeGoEmptyWithIt)
{
    // Declared outside the block so that it outlives the container and can be asked afterwards.
    Handle<Haptics> kept;
    {
        Container scoped(*runtime, nullptr, nullptr, "scoped");
        scoped.BindNew<Haptics>();
        // This form takes the type at run time and returns an untyped pointer together with an
        // owner. The owner is what lets the handle notice that the object is gone.
        Resolved resolved = scoped.Resolve(typeid(Haptics));
        // The cast must name the same type as the typeid asked for, since the pointer itself
        // carries no type.
        kept = Handle<Haptics>(static_cast<Haptics*>(resolved.pointer), resolved.owner);
        EXPECT_FALSE(kept.IsEmpty());
    }
    EXPECT_TRUE(kept.IsEmpty());
}

TEST_F(ContainerTest, BindingMistakesThrowNamingTheType)
{
    // Sets the name that later bindings are recorded under. The error below lists both names, the
    // first binding's and the second's.
    project->SetInstalling("Installers/GameInstaller");
    project->Bind<ISaveSystem>().FromNew<SaveSystemJson>();
    project->SetInstalling("Installers/Other");
    try
    {
        project->Bind<ISaveSystem>().FromNew<SaveSystemJson>("Other");
        // FAIL records the failure and returns from the test; by default it throws nothing, so the
        // handler below does not swallow it.
        FAIL() << "a second binding of one contract must throw";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "inject_tests.ISaveSystem is bound twice in the project container "
                                   "(by Installers/GameInstaller and by Installers/Other)");
    }
    // A null instance is refused when it is bound, not when it is first resolved. The cast gives
    // the null a concrete service type.
    EXPECT_THROW(project->Bind<ILogger>().FromInstance(static_cast<JournalLog*>(nullptr)), std::logic_error);
    try
    {
        project->DeclareSignal<StartedLevel>();
        FAIL() << "declaring without a bus must throw";
    }
    catch (const std::logic_error& error)
    {
        // Looks for part of the message only, and prints all of it if that part is missing.
        EXPECT_NE(std::string(error.what()).find("DeclareSignal<inject_tests.StartedLevel>: no signal bus"), std::string::npos)
            << error.what();
    }
}

TEST_F(ContainerTest, ServiceThatNeedsItselfIsReported)
{
    project->BindNew<Knot>();
    project->BindNew<Loop>();
    LoadReport report;
    // The ring must end in a report and the result false, not in endless recursion. Knot is bound
    // first, so it is begun first; its field asks for a Loop, and the Loop's field asks for the
    // Knot that is still unfinished. That is why the message names Loop._knot.
    EXPECT_FALSE(project->MakeInstances(report, "test"));
    EXPECT_NE(report.ToString().find("Loop._knot needs a (anonymous namespace).Knot: (anonymous namespace).Knot needs itself"), std::string::npos) << report.ToString();
}

TEST_F(ContainerTest, FactoryMakesValuesWithWhatTheContainerHolds)
{
    project->Bind<ILogger>().FromNew<JournalLog>();
    project->Bind<ISaveSystem>().FromNew<SaveSystemJson>();
    // Runs at each Create, not when it is bound, and resolves the services then through the
    // container passed in.
    project->BindFactory<float, Hero>([](Container& container, float speed) {
        return std::make_unique<Hero>(speed, container.Resolve<ILogger>(), container.Resolve<ISaveSystem>());
    });
    // The factory is itself a bound service, found under its full type: parameter first, then
    // product.
    auto* factory = project->Resolve<Factory<float, Hero>>();
    ASSERT_NE(factory, nullptr);
    // The caller owns what Create returns, and each call gives a new object. The services inside
    // are shared, as the last check shows.
    std::unique_ptr<Hero> hero = factory->Create(5.0f);
    std::unique_ptr<Hero> other = factory->Create(2.5f);
    EXPECT_EQ(hero->speed, 5.0f);
    EXPECT_EQ(other->speed, 2.5f);
    EXPECT_EQ(hero->logger, project->Resolve<ILogger>());
    EXPECT_EQ(hero->saveSystem, other->saveSystem);
}

// Signals -----------------------------------------------------------------------------------------------

TEST_F(ContainerTest, SignalsReachTheirSubscribersInOrderUntilUnsubscribed)
{
    // The bus is usable at once, before any MakeInstances, and must be bound ahead of the two
    // declarations below.
    SignalBus& bus = project->BindSignalBus();
    project->DeclareSignal<StartedLevel>();
    project->DeclareSignal<LoadedLevel>();
    EXPECT_EQ(project->Resolve<SignalBus>(), &bus);

    struct Listener
    {
        std::vector<std::string>* heard;
        void OnStarted(const StartedLevel& signal) { heard->push_back("started " + std::to_string(signal.Level)); }
        // Takes no argument, while OnStarted takes the signal: the bus accepts both shapes of
        // handler.
        void OnLoaded() { heard->push_back("loaded"); }
    };
    std::vector<std::string> heard;
    Listener listener{&heard};
    // A subscription of this form is known by signal, method and object, and the same three are
    // needed to undo it.
    bus.Subscribe<StartedLevel, &Listener::OnStarted>(&listener);
    bus.Subscribe<LoadedLevel, &Listener::OnLoaded>(&listener);
    // A plain function has no such identity, so it is undone through the returned token, which
    // must be kept for as long as the handler should hear.
    Subscription token = bus.Subscribe<StartedLevel>([&](const StartedLevel& signal) {
        heard.push_back("token " + std::to_string(signal.Level));
    });
    bus.Fire(StartedLevel{3});
    bus.Fire<LoadedLevel>();
    bus.Unsubscribe<StartedLevel, &Listener::OnStarted>(&listener);
    token.Reset();
    // Sent after both subscribers of this signal are gone, so no line with 4 may turn up in the
    // list.
    bus.Fire(StartedLevel{4});
    // "started" comes before "token" because the method was subscribed first; subscribers are
    // called in that order.
    EXPECT_EQ(heard, (std::vector<std::string>{"started 3", "token 3", "loaded"}));
    EXPECT_EQ(bus.SubscriberCount<StartedLevel>(), 0);
}

TEST_F(ContainerTest, UndeclaredSignalIsAnErrorNamingIt)
{
    SignalBus& bus = project->BindSignalBus();
    project->DeclareSignal<LoadedLevel>();
    bus.Fire<LoadedLevel>();   // declared, nobody listens: dropped
    try
    {
        bus.Fire(StartedLevel{1});
        FAIL() << "firing an undeclared signal must throw";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "SignalBus.Fire: the signal inject_tests.StartedLevel was never declared; an "
                                   "installer must call DeclareSignal<inject_tests.StartedLevel>() first");
    }
    // Subscribing is as strict as firing, so a forgotten declaration shows up even if the signal
    // is never sent.
    EXPECT_THROW(bus.Subscribe<StartedLevel>([](const StartedLevel&) {}), std::logic_error);
}

TEST_F(ContainerTest, SignalHandlerOfADestroyedComponentIsSkipped)
{
    SignalBus& bus = project->BindSignalBus();
    project->DeclareSignal<LoadedLevel>();
    // Derives from Component, and that is the difference from the plain listener further up: the
    // bus can find out that such a subscriber has been destroyed.
    struct Listener : Component
    {
        int heard = 0;
        void OnLoaded() { ++heard; }
    };
    Scene& scene = runtime->CreateScene("Test");
    Listener& listener = scene.CreateObject("Listener").AttachComponent<Listener>();
    bus.Subscribe<LoadedLevel, &Listener::OnLoaded>(&listener);
    bus.Fire<LoadedLevel>();
    EXPECT_EQ(listener.heard, 1);
    // Frees the listener without unsubscribing it first, so it is up to the bus to drop the entry.
    runtime->DestroyImmediate(listener.GetObject());
    bus.Fire<LoadedLevel>();   // must not reach the freed listener
    // The dead listener is no longer counted; reading its own counter here would touch freed
    // memory.
    EXPECT_EQ(bus.SubscriberCount<LoadedLevel>(), 0);
}
