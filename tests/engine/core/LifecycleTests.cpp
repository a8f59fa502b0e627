/*
 * Checks when component hooks run, how objects and components are found, and the arithmetic of
 * transforms, rotations and the clock. In the hook tests Recorders append to one shared journal
 * while the test drives the frames by hand; comparing the whole journal catches missing, extra and
 * misplaced hooks alike. Create and enable run inside the call that makes a component active,
 * start and update wait for a frame, and a queued destruction waits for that frame's end. The
 * later tests need neither the fixture nor the journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Lives outside the components, so entries written during teardown can still be read after their
// component is freed.
std::vector<std::string> journal;

// Writes every hook it gets into the journal as "<label>.<Hook>".
struct Recorder : Component
{
    std::string label;
    explicit Recorder(std::string label) : label(std::move(label)) {}
    void Note(const char* hook) { journal.push_back(label + "." + hook); }
    void OnCreate() override { Note("Create"); }
    void OnEnabled() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    // The tick hook is journaled as "Update", the word the expected lists use.
    void OnTick() override { Note("Update"); }
    void OnDisabled() override { Note("Disable"); }
    void OnTeardown() override { Note("Destroy"); }
};

// Inherits the label constructor, so it can be attached like a Recorder and differs only in its
// execution order.
struct Early : Recorder
{
    static constexpr int executionOrder = -100;
    using Recorder::Recorder;
};

class LifecycleTest : public ::testing::Test
{
protected:
    // The journal outlasts each fixture, so entries of the test before, and any written while its
    // engine was torn down, have to go first.
    void SetUp() override { journal.clear(); }
    Engine engine;
    // Must stay below engine: members are initialized in declaration order, and this one calls
    // into it.
    Scene& scene = engine.CreateScene("Test");
};

} // namespace

TEST_F(LifecycleTest, ActiveObjectRunsCreateAndEnableAtOnceThenStartBeforeFirstUpdate)
{
    SceneObject& object = scene.CreateObject("A");
    object.AttachComponent<Recorder>("a");
    // No frame has run yet, so both hooks came from within AttachComponent. Start belongs to the
    // first frame and is not repeated in the second.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Create", "a.Enable"}));
    engine.Frame(0.01f);
    engine.Frame(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Create", "a.Enable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForFirstActivation)
{
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
    // The child's own flag stays on; it is inactive through its parent. A frame passes without
    // even a create hook for it.
    parent.SetSelfActive(false);
    child.AttachComponent<Recorder>("c");
    engine.Frame(0.01f);
    EXPECT_TRUE(journal.empty());

    parent.SetSelfActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Create", "c.Enable"}));
    // Off and on again gives disable and enable but no second create. No start appears, because no
    // frame runs while the child is active.
    parent.SetSelfActive(false);
    parent.SetSelfActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Create", "c.Enable", "c.Disable", "c.Enable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButStartsOnlyWhenEnabled)
{
    SceneObject& object = scene.CreateObject("A");
    object.SetSelfActive(false);
    Recorder& recorder = object.AttachComponent<Recorder>("a");
    // Switched off before the first activation, so activating the object creates the component but
    // does not enable it. Enabling it later brings the enable at once and the start with the next
    // frame.
    recorder.SetEnabled(false);
    object.SetSelfActive(true);
    engine.Frame(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Create"}));
    recorder.SetEnabled(true);
    engine.Frame(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Create", "a.Enable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndTearsChildrenDownFirst)
{
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
    parent.AttachComponent<Recorder>("p");
    child.AttachComponent<Recorder>("c");
    engine.Frame(0.01f);
    // Drops the create, enable, start and first update entries, so that the list below holds the
    // last frame alone.
    journal.clear();

    // Handles, because the references parent and child dangle once the frame has carried out the
    // destruction.
    Handle<SceneObject> parentHandle(&parent);
    Handle<SceneObject> childHandle(&child);
    engine.Destroy(parent);
    EXPECT_FALSE(parentHandle.IsEmpty());   // still there until the frame ends
    engine.Frame(0.01f);
    EXPECT_TRUE(parentHandle.IsEmpty());
    EXPECT_TRUE(childHandle.IsEmpty());
    // Destroyed before this frame's update? No: queued during the previous call, so this frame
    // still updated both before tearing down (parents disabled first, children destroyed first).
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Update", "c.Update", "p.Disable", "c.Disable", "c.Destroy",
                                                 "p.Destroy"}));
}

TEST_F(LifecycleTest, NeverActivatedComponentGetsNoDestroyHook)
{
    SceneObject& object = scene.CreateObject("A");
    object.SetSelfActive(false);
    object.AttachComponent<Recorder>("a");
    // The create hook never ran, since the object was never active, so there is nothing for a
    // destroy hook to undo.
    engine.Destroy(object);
    engine.Frame(0.01f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, ExecutionOrderRulesStartsAndUpdatesNotCreationOrder)
{
    // Created first on purpose: in creation order "late" would lead. The expected list also shows
    // that both starts come before the first update.
    scene.CreateObject("Late").AttachComponent<Recorder>("late");
    scene.CreateObject("Early").AttachComponent<Early>("early");
    journal.clear();
    engine.Frame(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update"}));
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame)
{
    struct Spawner : Component
    {
        bool spawned = false;
        void OnTick() override
        {
            if (!spawned)
            {
                // Without this flag every tick would attach another Recorder.
                spawned = true;
                // The object is active, so create and enable run inside this call, in the middle
                // of the tick. Start has to wait for the next frame, where the first update
                // follows it directly.
                GetObject().AttachComponent<Recorder>("spawned");
            }
        }
    };
    scene.CreateObject("S").AttachComponent<Spawner>();
    engine.Frame(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"spawned.Create", "spawned.Enable"}));
    engine.Frame(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"spawned.Create", "spawned.Enable", "spawned.Start", "spawned.Update"}));
}

TEST_F(LifecycleTest, StagedTreeRunsNoHooksUntilUnstaged)
{
    // The last argument creates the object staged. The child is created without it and is staged
    // through its parent.
    SceneObject& root = scene.CreateObject("Root", nullptr, true);
    SceneObject& child = scene.CreateObject("Child", &root.GetTransform());
    root.AttachComponent<Recorder>("r");
    child.AttachComponent<Recorder>("c");
    EXPECT_TRUE(child.IsStaged());
    engine.Frame(0.01f);
    EXPECT_TRUE(journal.empty());
    // Unstaging takes the tree parent first, with create and enable together for one object before
    // the next object has its turn.
    engine.Unstage(root);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Create", "r.Enable", "c.Create", "c.Enable"}));
}

TEST_F(LifecycleTest, FindsComponentsInHierarchyIncludingInactive)
{
    SceneObject& first = scene.CreateObject("First");
    SceneObject& hidden = scene.CreateObject("Hidden", &first.GetTransform());
    hidden.SetSelfActive(false);
    Recorder& inHidden = hidden.AttachComponent<Recorder>("h");
    SceneObject& second = scene.CreateObject("Second");
    Recorder& inSecond = second.AttachComponent<Recorder>("s");

    // Inactive objects are passed over by default, so the hidden Recorder is skipped even though
    // its object comes earlier in the hierarchy. With true it is found first, because the search
    // goes below First before it reaches Second.
    EXPECT_EQ(scene.FindFirstComponent<Recorder>(), &inSecond);
    EXPECT_EQ(scene.FindFirstComponent<Recorder>(true), &inHidden);
    EXPECT_EQ(engine.FindFirstComponent<Recorder>(true), &inHidden);
    // The upward search begins with the object itself, not with its parent.
    EXPECT_EQ(hidden.FindComponentUpward<Recorder>(true), &inHidden);
    EXPECT_EQ(first.FindComponentInTree<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindObject("First/Hidden"), &hidden);
}

TEST(Transform, ReparentingKeepsTheWorldPose)
{
    Engine engine;
    Scene& scene = engine.CreateScene("Test");
    SceneObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& child = scene.CreateObject("Child");
    child.GetTransform().SetPosition({1, 2, 3});
    child.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));

    // The world pose stays, so the local one is recomputed: against the parent's 90 degree turn
    // and scale 2, the child's yaw becomes 45 - 90 = -45 and its scale 1 / 2 = 0.5.
    child.GetTransform().SetParent(&parent.GetTransform());
    Vector3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 1, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    EXPECT_NEAR(world.z, 3, 1e-4);
    EXPECT_NEAR(child.GetTransform().Angles().y, 45, 1e-3);
    EXPECT_NEAR(child.GetTransform().WorldScale().x, 1, 1e-5);

    // Moving the parent carries the child; detaching keeps where it ended up.
    parent.GetTransform().SetPosition({20, 0, 0});
    Vector3 carried = child.GetTransform().Position();
    child.GetTransform().SetParent(nullptr);
    EXPECT_NEAR(child.GetTransform().Position().x, carried.x, 1e-4);
    EXPECT_NEAR(child.GetTransform().Position().z, carried.z, 1e-4);
    EXPECT_NEAR(carried.x, 11, 1e-4);   // the parent moved by +10 in x
}

TEST(Transform, EulerAnglesReadBackInZeroTo360)
{
    struct Case
    {
        Vector3 set;
        Vector3 expected;
    };
    // Angles read back with whole turns added or taken off: -10 + 360 = 350 and 370 - 360 = 10.
    // The row with three different angles also checks that reading undoes the axis order used for
    // setting.
    const Case cases[] = {
        {{0, -10, 0}, {0, 350, 0}},
        {{0, 370, 0}, {0, 10, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, 0, -90}, {0, 0, 270}},
    };
    for (const Case& c : cases)
    {
        Vector3 read = Quaternion::Euler(c.set).Angles();
        EXPECT_NEAR(read.x, c.expected.x, 1e-3) << c.set.x << "," << c.set.y << "," << c.set.z;
        EXPECT_NEAR(read.y, c.expected.y, 1e-3) << c.set.x << "," << c.set.y << "," << c.set.z;
        EXPECT_NEAR(read.z, c.expected.z, 1e-3) << c.set.x << "," << c.set.y << "," << c.set.z;
    }
}

TEST(Quaternion, SlerpClampsTheFractionAndTakesTheShortArc)
{
    Quaternion a = Quaternion::Euler(0, 0, 0);
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).Angles().y, 45, 1e-3);
    // A fraction of 2 counts as 1 and stops at 90 instead of running on to 180; below, -1 counts
    // as 0.
    EXPECT_NEAR(Quaternion::Slerp(a, b, 2.0f).Angles().y, 90, 1e-3);
    EXPECT_NEAR(Quaternion::Slerp(a, b, -1.0f).Angles().y, 0, 1e-3);
    Quaternion c = Quaternion::Euler(0, 350, 0);
    Quaternion d = Quaternion::Euler(0, 10, 0);
    // From 350 to 10 the short way is 20 degrees through 0, so the middle is 0. The long way round
    // would give 180.
    EXPECT_NEAR(Quaternion::Slerp(c, d, 0.5f).Angles().y, 0, 1e-2);
}

// Long runs: the clock's sums must not drift by a frame. 100 simulated hours at 60 frames a
// second are exactly 21 600 000 frames.
TEST(Clock, OneHundredHoursAtSixtyFramesASecondAreExactlyTheirFrames)
{
    Engine engine;
    // 100 * 3600 = 360000 seconds, times 60 is 21 600 000 frames. 1/60 has no exact binary form,
    // so a rounding error repeated in each step could add up to a frame too many or too few.
    engine.RunFor(360000.0, 1.0 / 60.0);
    const Clock& clock = engine.GetClock();
    EXPECT_EQ(clock.frameCount, 21600000);
    EXPECT_NEAR(clock.unscaledTime, 360000.0, 1e-6);
    EXPECT_NEAR(clock.scaledTime, 360000.0, 1e-6);
    EXPECT_NEAR(clock.realtime, 360000.0, 1e-6);
    EXPECT_FLOAT_EQ(clock.frameSeconds, 1.0f / 60.0f);
}
