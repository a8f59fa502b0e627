// A transform's watcher hears of every change to its local pose or parent, once until it
// acknowledges it, and of a move to another parent before the move's activation hooks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Shared by the watcher and the activation component, so one list shows the order between the two
// kinds of call. It outlives each test, which is why the fixture clears it.
std::vector<std::string> journal;

// A null transform stands for having no parent, so a move from the top level reads "from (root)".
std::string NameOf(const Transform* transform)
{
    return transform ? transform->GetObject().GetName() : "(root)";
}

// Turns each watcher call into one line of text, so a test can compare a whole sequence at once,
// including calls that should not have come.
struct Recorder final : TransformWatcher
{
    void OnWatchedChanged(Transform& transform) override { journal.push_back("changed " + NameOf(&transform)); }
    void OnWatchedReparented(Transform& transform, Transform* oldParent) override
    {
        // The new parent is read from the transform during the call, while the old one is passed
        // in. A line ending "to Anchor" therefore also proves that the parent link is already
        // switched when the watcher is told.
        journal.push_back("reparented " + NameOf(&transform) + " from " + NameOf(oldParent) + " to " +
                          NameOf(transform.Parent()));
    }
    void OnWatchedFreed(Transform& transform) override { journal.push_back("gone " + NameOf(&transform)); }
};

// Puts the activation hooks into the same journal as the watcher calls, which makes their relative
// order testable.
struct ActivationNote final : Component
{
    void OnEnabled() override { journal.push_back("enabled " + GetObject().GetName()); }
    void OnDisabled() override { journal.push_back("disabled " + GetObject().GetName()); }
};

class TransformWatch : public ::testing::Test
{
protected:
    // An engine torn down with a watcher still set can write lines after the last check of a test.
    // Clearing here keeps them out of the next one.
    void SetUp() override { journal.clear(); }

    Recorder recorder;   // first, so it outlives the objects it watches
    // The members below are initialised from this engine in declaration order: the scene needs the
    // engine, and both objects need the scene.
    Engine engine;
    Scene& scene = engine.CreateScene("Watch");
    SceneObject& anchor = scene.CreateObject("Anchor");
    SceneObject& mover = scene.CreateObject("Mover");
};

struct SetterCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* name;
    // Changes `moved` differently for each `round`; `other` is a possible parent.
    std::function<void(Transform& moved, Transform& other, int round)> change;
};

class EveryPoseSetter : public TransformWatch, public ::testing::WithParamInterface<SetterCase>
{
};

TEST_P(EveryPoseSetter, TellsOnceUntilAcknowledged)
{
    // Offset and scale make local and world values differ under the anchor. A mover at the world
    // origin that keeps its place there gets the local position (0 - 4) / 2 = -2 on x, so keeping
    // the world pose really changes the local one.
    anchor.GetTransform().SetPosition({4, 0, 0});
    anchor.GetTransform().SetLocalScale({2, 2, 2});
    Transform& t = mover.GetTransform();
    // The slot is a number of the watcher's choosing, which the transform keeps and hands back
    // through WatchSlot.
    t.SetWatcher(&recorder, 7);
    EXPECT_EQ(t.WatchSlot(), 7u);
    const auto& change = GetParam().change;

    // Counts just the "changed" lines, because the two SetParent cases also write "reparented"
    // lines.
    auto changes = [] { return std::count(journal.begin(), journal.end(), "changed Mover"); };
    // Round 0 can set a value the mover may already have, such as the position (0, 0, 0). Counting
    // after round 1 gives one line whether or not setting an equal value is told.
    change(t, anchor.GetTransform(), 0);
    change(t, anchor.GetTransform(), 1);
    EXPECT_EQ(changes(), 1) << "told once for both";

    // Arms the notice again: without this call round 2 would stay silent and the count would
    // remain 1.
    t.AcknowledgeChange();
    change(t, anchor.GetTransform(), 2);
    EXPECT_EQ(changes(), 2);

    // A new watcher hears of the next change even though the old one never acknowledged.
    Recorder second;
    // Round 2 was told and left unacknowledged, so this checks that setting a watcher also drops
    // the pending state kept for the previous one.
    t.SetWatcher(&second, 1);
    journal.clear();
    change(t, anchor.GetTransform(), 3);
    EXPECT_EQ(changes(), 1);
    // The mover lives on in the fixture's engine after the locals of this body are gone, so a
    // watcher left set would be called through a dangling pointer.
    t.SetWatcher(nullptr);   // before `second` goes
}

// Each case must really change the mover from one round to the next. Most use the round as a
// value, Translate adds a step each time, and the SetParent cases alternate: rounds 0 and 2 go
// under the anchor, rounds 1 and 3 back to the top level.
INSTANTIATE_TEST_SUITE_P(
    Transform, EveryPoseSetter,
    ::testing::Values(
        SetterCase{"SetLocalPosition", [](Transform& moved, Transform&, int r) { moved.SetLocalPosition({1.0f * r, 0, 0}); }},
        SetterCase{"SetLocalRotation",
                   [](Transform& moved, Transform&, int r) { moved.SetLocalRotation(Quaternion::Euler(0, 10.0f * r, 0)); }},
        SetterCase{"SetLocalAngles", [](Transform& moved, Transform&, int r) { moved.SetLocalAngles({0, 10.0f * r, 0}); }},
        SetterCase{"SetLocalScale", [](Transform& moved, Transform&, int r) { moved.SetLocalScale({1.0f + r, 1, 1}); }},
        SetterCase{"SetPosition", [](Transform& moved, Transform&, int r) { moved.SetPosition({1.0f * r, 0, 0}); }},
        SetterCase{"SetRotation", [](Transform& moved, Transform&, int r) { moved.SetRotation(Quaternion::Euler(10.0f * r, 0, 0)); }},
        SetterCase{"SetAngles", [](Transform& moved, Transform&, int r) { moved.SetAngles({0, 0, 10.0f * r}); }},
        SetterCase{"SetPose",
                   [](Transform& moved, Transform&, int r) {
                       moved.SetPose({1.0f * r, 0, 0}, Quaternion::Euler(0, 5.0f * r, 0));
                   }},
        SetterCase{"Translate", [](Transform& moved, Transform&, int) { moved.Translate({0, 1, 0}); }},
        SetterCase{"LookAt", [](Transform& moved, Transform&, int r) { moved.LookAt({1, 0, 1.0f + r}); }},
        SetterCase{"SetParentKeepingWorldPose",
                   [](Transform& moved, Transform& other, int r) { moved.SetParent(r % 2 == 0 ? &other : nullptr, true); }},
        SetterCase{"SetParentKeepingLocalPose",
                   [](Transform& moved, Transform& other, int r) { moved.SetParent(r % 2 == 0 ? &other : nullptr, false); }}),
    [](const ::testing::TestParamInfo<SetterCase>& param) { return std::string(param.param.name); });

TEST_F(TransformWatch, ReadsOrderAndOtherTransformsTellNothing)
{
    // The children are there before the watcher is set, so the sibling order calls below have
    // something to reorder and the journal covers just what follows.
    SceneObject& child = scene.CreateObject("Child", &mover.GetTransform());
    scene.CreateObject("Sibling", &mover.GetTransform());
    Transform& t = mover.GetTransform();
    t.SetWatcher(&recorder, 0);

    (void)t.Position();
    (void)t.LocalToWorldPoint({1, 2, 3});
    // Order among siblings is part of neither the local pose nor the parent link, so changing it
    // for a child or for the watched transform itself is not told.
    child.GetTransform().SetSiblingOrder(1);
    t.SetSiblingOrder(0);
    t.SetParent(nullptr);   // already a root
    // A change below or beside a watched transform is the child's own business: a watcher
    // that cares about a chain watches each member of it.
    child.GetTransform().SetLocalPosition({1, 0, 0});
    anchor.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(journal.empty());
}

TEST_F(TransformWatch, AMoveToAnotherParentIsToldBeforeItsActivationHooks)
{
    SceneObject& asleep = scene.CreateObject("Asleep");
    asleep.SetSelfActive(false);
    // Parent and component are set up before the watcher, so neither leaves a line. The mover is
    // inactive under Asleep when the component is attached, so its enabled hook is still to come
    // and the move below sets it off.
    mover.GetTransform().SetParent(&asleep.GetTransform());
    mover.AttachComponent<ActivationNote>();
    mover.GetTransform().SetWatcher(&recorder, 0);

    // The local values stay as they are, yet "changed" is told as well, since the same local pose
    // under another parent is another world pose.
    mover.GetTransform().SetParent(&anchor.GetTransform(), false);
    EXPECT_EQ(journal, (std::vector<std::string>{"reparented Mover from Asleep to Anchor", "changed Mover",
                                                 "enabled Mover"}));

    journal.clear();
    // The first move left a change pending; unless it is acknowledged, the second "changed Mover"
    // would be held back and the list below would be one line short.
    mover.GetTransform().AcknowledgeChange();
    mover.GetTransform().SetParent(&asleep.GetTransform(), true);
    // Keeping the world pose sets the local pose first, which is told as the change.
    EXPECT_EQ(journal, (std::vector<std::string>{"changed Mover", "reparented Mover from Anchor to Asleep",
                                                 "disabled Mover"}));
}

TEST_F(TransformWatch, AWatchedTransformFreedUnderItsWatcherTellsIt)
{
    mover.GetTransform().SetWatcher(&recorder, 0);
    anchor.GetTransform().SetWatcher(&recorder, 1);
    anchor.GetTransform().SetWatcher(nullptr);   // let go: hears nothing
    // Both objects are destroyed, but one line is expected: the anchor's watcher was taken away,
    // the mover's was not. The list also shows that freeing is not told as a change or a move.
    engine.DestroyImmediate(anchor);
    engine.DestroyImmediate(mover);
    EXPECT_EQ(journal, (std::vector<std::string>{"gone Mover"}));
}

} // namespace
