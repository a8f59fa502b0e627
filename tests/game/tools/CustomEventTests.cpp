/*
 * Checks how events travel between components: through CustomAction assets that link invokers to
 * receivers, after a delay or a restartable wait, and from trigger colliders. Most scenes wire
 * their designer events to a Journal component, which appends each call and its scaled time to one
 * static list. A test loads a scene, sets off the event, runs frames where time or physics matter
 * and compares the list. SetUp empties the list, because it outlives the scenes and the fixture.
 */
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/tools/CustomAction.h"
#include "game/tools/DelayedEvents.h"
#include "tests/game/tools/ToolsFixture.h"


namespace {

// Writes down what designer events called on it, with the scaled clock time.
class Journal final : public engine::Component
{
public:
    struct Entry
    {
        std::string note;
        double time;
    };
    // One list for all Journal instances, kept in a function-local static so that entries can
    // still be read after their scene is unloaded.
    static std::vector<Entry>& Entries()
    {
        static std::vector<Entry> entries;
        return entries;
    }
    // Stores the time as a double, which lets the tests compare moments with EXPECT_DOUBLE_EQ.
    void Note(std::string note) { Entries().push_back({std::move(note), engine::Time::ScaledTimeExact()}); }

    // Registers the operation under the name that the scenes give as "call"; their "arg" arrives
    // as the note.
    static void Describe(engine::TypeBuilder<Journal>& type) { type.Operation("Note", &Journal::Note); }
};

std::vector<std::string> Notes()
{
    std::vector<std::string> notes;
    for (const auto& entry : Journal::Entries())
        notes.push_back(entry.note);
    return notes;
}

// Zed is listed before Alpha, so the expected order follows the scene and not the names. Alpha
// also listens to a second channel, whose "other" must not appear when Ping is raised.
const char* relayScene = R"({ "objects": [
  { "name": "Journal", "components": [ { "type": "ToolsTest.Journal" } ] },
  { "name": "Button", "components": [
      { "type": "CustomActionInvoker", "customAction": "asset:Qelvo/Ping" } ] },
  { "name": "Zed", "components": [ { "type": "CustomActionReceiver", "customEventsForActions": [
      { "customAction": "asset:Qelvo/Ping",
        "FiredCustomAction": [ { "target": "@Journal", "call": "Note", "arg": "first" } ] } ] } ] },
  { "name": "Alpha", "components": [ { "type": "CustomActionReceiver", "customEventsForActions": [
      { "customAction": "asset:Qelvo/Ping",
        "FiredCustomAction": [ { "target": "@Journal", "call": "Note", "arg": "second" },
                               { "target": "@Journal", "call": "Note", "arg": "third" } ] },
      { "customAction": "asset:Qelvo/Other",
        "FiredCustomAction": [ { "target": "@Journal", "call": "Note", "arg": "other" } ] } ] } ] }
] })";

class CustomEventTest : public tools_tests::ToolsFixture
{
protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        // The type has to be registered before a scene naming it is loaded.
        engine::TypeRegistry::Global().Component<Journal>("ToolsTest.Journal");
        Journal::Entries().clear();
        Write("assets/Qelvo/Ping.json", R"({ "type": "CustomAction" })");
        Write("assets/Qelvo/Other.json", R"({ "type": "CustomAction" })");
    }
    // Returns the same asset instance that the scene's components use, so their subscriptions can
    // be counted on it and handlers added here hear their invokers.
    CustomAction& Channel(const char* path)
    {
        return *engine::AssetDatabase::Global().Load<CustomAction>(path);
    }
};

} // namespace

TEST_F(CustomEventTest, OneRaiseReachesEveryReceiverInSubscriptionOrder)
{
    engine::Scene* scene = LoadScene("Relays", relayScene);
    ASSERT_NE(scene, nullptr);
    auto* invoker = scene->FindObject("Button")->FindComponent<CustomActionInvoker>();
    invoker->InvokeCustomAction();
    EXPECT_EQ(Notes(), (std::vector<std::string>{"first", "second", "third"}));
    // One subscription per entry, not per call: Zed has one entry for Ping and Alpha has one,
    // though Alpha's makes two calls.
    EXPECT_EQ(Channel("Qelvo/Ping").action.Count(), 2);
}

TEST_F(CustomEventTest, PayloadChannelsReachOnlyHandlersThatCodeAdds)
{
    engine::Scene* scene = LoadScene("Relays", relayScene);
    ASSERT_NE(scene, nullptr);
    auto* invoker = scene->FindObject("Button")->FindComponent<CustomActionInvoker>();
    // The int, float and string variants each have a list of their own, apart from the plain
    // action that receivers subscribe to, so the journal stays empty.
    invoker->InvokeCustomActionInt(5);
    invoker->InvokeCustomActionFloat(2.5f);
    invoker->InvokeCustomActionString("x");
    EXPECT_TRUE(Notes().empty());

    std::vector<std::string> heard;
    CustomAction& ping = Channel("Qelvo/Ping");
    ping.actionInt.Add([&](int value) { heard.push_back(std::to_string(value)); });
    ping.actionString.Add([&](std::string value) { heard.push_back(value); });
    // Handlers are now present on the int and string lists, and the same calls reach them with
    // their values.
    invoker->InvokeCustomActionInt(5);
    invoker->InvokeCustomActionString("x");
    EXPECT_EQ(heard, (std::vector<std::string>{"5", "x"}));
    EXPECT_TRUE(Notes().empty());
}

TEST_F(CustomEventTest, ReceiversLeaveTheChannelAtTeardown)
{
    engine::Scene* scene = LoadScene("Relays", relayScene);
    ASSERT_NE(scene, nullptr);
    // The channel belongs to the asset database, so this reference stays valid while the scene is
    // unloaded and loaded again.
    CustomAction& ping = Channel("Qelvo/Ping");
    engine.UnloadScene(*scene);
    EXPECT_FALSE(ping.action.HasListeners());
    EXPECT_FALSE(Channel("Qelvo/Other").action.HasListeners());

    // A reloaded scene subscribes afresh, once per entry.
    scene = LoadScene("Relays", relayScene);
    ASSERT_NE(scene, nullptr);
    // Had the first scene's receivers stayed subscribed, the count would be 4.
    EXPECT_EQ(ping.action.Count(), 2);
    scene->FindObject("Button")->FindComponent<CustomActionInvoker>()->InvokeCustomAction();
    EXPECT_EQ(Notes(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(CustomEventTest, AnInvokerWithoutAChannelDoesNothing)
{
    engine::Scene& scene = engine.CreateScene("Bare");
    // Attached in code with no customAction set, so both the plain and the payload call have to
    // cope with a null channel.
    auto& invoker = scene.CreateObject("Button").AttachComponent<CustomActionInvoker>();
    invoker.InvokeCustomAction();
    invoker.InvokeCustomActionInt(1);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(CustomEventTest, EveryDelayedCallRaisesOnceAfterItsDelay)
{
    engine::Scene* scene = LoadScene("Delayed", R"({ "objects": [
      { "name": "Journal", "components": [ { "type": "ToolsTest.Journal" } ] },
      { "name": "Delay", "components": [ { "type": "DelayedCustomEvent",
          "customEvent": [ { "target": "@Journal", "call": "Note", "arg": "raised" } ] } ] } ] })");
    ASSERT_NE(scene, nullptr);
    auto* delayed = scene->FindObject("Delay")->FindComponent<DelayedCustomEvent>();
    Frame();
    double start = Now();
    // Calls are independent: the second neither replaces nor restarts the first, and two with the
    // same delay both raise.
    delayed->InvokeCustomEvent(0.5f);
    delayed->InvokeCustomEvent(0.5f);
    delayed->InvokeCustomEvent(1.0f);
    // 12 frames of 0.125 s are 1.5 s, past the longest delay. Both delays are whole numbers of
    // frames, 4 and 8, so the recorded times can match exactly.
    Frames(12);
    ASSERT_EQ(Journal::Entries().size(), 3u);
    EXPECT_DOUBLE_EQ(Journal::Entries()[0].time, start + 0.5);
    EXPECT_DOUBLE_EQ(Journal::Entries()[1].time, start + 0.5);
    EXPECT_DOUBLE_EQ(Journal::Entries()[2].time, start + 1.0);
}

TEST_F(CustomEventTest, DoAfterTimerStoppedFollowsTheLastStartByItsWait)
{
    engine::Scene* scene = LoadScene("Wait", R"({ "objects": [
      { "name": "Journal", "components": [ { "type": "ToolsTest.Journal" } ] },
      { "name": "Wait", "components": [ { "type": "DoAfterTimerStopped", "waitTime": 2,
          "OnTimerFinished": [ { "target": "@Journal", "call": "Note", "arg": "done" } ] } ] } ] })");
    ASSERT_NE(scene, nullptr);
    auto* wait = scene->FindObject("Wait")->FindComponent<DoAfterTimerStopped>();
    Frame();
    double start = Now();
    wait->StartTimer();
    Frames(12);   // 1.5 s
    // Restarts the wait before its 2 s are up. The first start would have raised at 2 s; now the
    // event is due at 1.5 + 2 = 3.5 s, and the 40 frames after it, 5 s, would also reveal a second
    // raise.
    wait->StartTimer();
    Frames(40);
    ASSERT_EQ(Journal::Entries().size(), 1u);
    EXPECT_DOUBLE_EQ(Journal::Entries()[0].time, start + 3.5);
}

TEST_F(CustomEventTest, DoAfterTimerStoppedWithNoWaitRaisesInsideTheCall)
{
    engine::Scene& scene = engine.CreateScene("Code");
    // No waitTime is given here, so the component keeps its default, which means no wait.
    auto& wait = scene.CreateObject("Wait").AttachComponent<DoAfterTimerStopped>();
    int raised = 0;
    wait.Event().AddCall([&] { ++raised; });
    Frame();
    wait.StartTimer();
    // No frame runs between the start and this check, so the event must have been raised within
    // StartTimer itself.
    EXPECT_EQ(raised, 1);
    wait.StartTimer();
    EXPECT_EQ(raised, 2);
}

TEST_F(CustomEventTest, TriggerEventsAreRaisedForCollidersOfTheComparedTagOnly)
{
    // The physics service is added before the scene with the colliders is loaded and before any
    // frame moves them.
    engine.AddService<engine::PhysicsWorld>();
    engine::Scene* scene = LoadScene("Gate", R"({ "objects": [
      { "name": "Journal", "components": [ { "type": "ToolsTest.Journal" } ] },
      { "name": "Gate", "components": [
          { "type": "engine.BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
          { "type": "TriggerEnterCustomEvents", "compareTag": "Player",
            "EnteredTrigger": [ { "target": "@Journal", "call": "Note", "arg": "entered" } ],
            "ExitedTrigger": [ { "target": "@Journal", "call": "Note", "arg": "exited" } ] } ] },
      { "name": "Hero", "tag": "Player", "position": [10, 0, 0],
        "components": [ { "type": "engine.SphereCollider", "radius": 0.5 } ] },
      { "name": "Dog", "position": [-10, 0, 0], "components": [ { "type": "engine.SphereCollider", "radius": 0.5 } ] }
    ] })");
    ASSERT_NE(scene, nullptr);
    Frame();
    engine::SceneObject& hero = *scene->FindObject("Hero");
    engine::SceneObject& dog = *scene->FindObject("Dog");

    // The gate reaches 1 unit from the origin on each axis, so the dog is well inside it, but
    // without the compared tag it raises nothing.
    dog.GetTransform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_TRUE(Notes().empty());
    hero.GetTransform().SetPosition({0.5f, 0, 0});
    Frame();
    EXPECT_EQ(Notes(), (std::vector<std::string>{"entered"}));
    // Both leave in the same frame, yet only one "exited" is added, so the tag is compared on the
    // way out as well.
    dog.GetTransform().SetPosition({-10, 0, 0});
    hero.GetTransform().SetPosition({10, 0, 0});
    Frame();
    EXPECT_EQ(Notes(), (std::vector<std::string>{"entered", "exited"}));
}
