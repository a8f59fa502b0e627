// Destroying from inside hooks: DestroyImmediate under a running hook of the tree it would
// free, a start that frees a component waiting in the same batch, checks on empty handles.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Global because the assert handler is a plain function without a context argument.
int failedChecks = 0;

void CountingAssert(const char*, std::string_view, const char*, int)
{
    ++failedChecks;
}

// Counts failed checks instead of throwing, so debug and release builds take the same path
// past the check.
class CountChecks
{
public:
    // Zeroing here gives each test case its own count, whatever earlier cases left behind.
    CountChecks() : previous(SetAssertHandler(&CountingAssert)) { failedChecks = 0; }
    // Puts the earlier handler back, since the Handle test below expects a failed check to throw.
    ~CountChecks() { SetAssertHandler(previous); }
    CountChecks(const CountChecks&) = delete;
    CountChecks& operator=(const CountChecks&) = delete;

private:
    AssertHandler previous;
};

enum class From { Tick, Start, Routine, DelayedCall };

// Kept outside the Destroyer: the call may free the component, and the test still has to read the
// result.
struct Strike
{
    bool happened = false;
    bool targetAliveAfterCall = false;
};

// Calls DestroyImmediate on `target` from the hook named by `from`, then goes on using itself.
struct Destroyer : Component
{
    From from = From::Tick;
    SceneObject* target = nullptr;
    Strike* strike = nullptr;
    int strikes = 0;

    // Start strikes right here; the routine and the delayed call are only set up here and strike
    // later, outside OnStart. Tick is left to OnTick.
    void OnStart() override
    {
        if (from == From::Start)
            Hit();
        else if (from == From::Routine)
            StartRoutine(HitNextFrame());
        else if (from == From::DelayedCall)
            Invoke("hit", [this] { Hit(); }, 0.0f);
    }
    void OnTick() override
    {
        // Strikes once: after a call that went through, target points at a freed object.
        if (from == From::Tick && strikes == 0)
            Hit();
    }
    Routine HitNextFrame()
    {
        // The first step of a routine runs inside StartRoutine, so without this wait the hit would
        // still come from within OnStart.
        co_await NextFrame();
        Hit();
    }
    void Hit()
    {
        // Taken before the call, because the raw pointer cannot tell afterwards whether its object
        // is gone.
        Handle<SceneObject> watched(target);
        GetEngine().DestroyImmediate(*target);
        strike->happened = true;
        strike->targetAliveAfterCall = !watched.IsEmpty();
        ++strikes;   // our own memory: freed if the call tore us down
    }
};

// Starts before Victim and frees its object: both wait in the same batch of starts.
struct EarlyKiller : Component
{
    // The lower order starts first. The test creates the victim first, so creation order alone
    // would not put this start ahead.
    static constexpr int executionOrder = -10;
    SceneObject* victim = nullptr;
    void OnStart() override { GetEngine().DestroyImmediate(*victim); }
};

// Counts through a pointer to the test's own variable, which can still be read after the component
// is freed.
struct Victim : Component
{
    int* starts = nullptr;
    void OnStart() override { ++*starts; }
};

} // namespace

TEST(DestroyImmediate, FromInsideAHookOfTheTreeItIsRefusedAndQueuedElsewhereItIsAtOnce)
{
    enum class Target { Self, Parent, Sibling };
    struct Case
    {
        const char* name;
        From from;
        Target target;
        bool refused;
    };
    // The Destroyer always sits on Child. Destroying Child or Parent would free the component
    // whose hook is running, so both are refused; Sibling is a separate root and goes at once.
    const Case cases[] = {
        {"own tick", From::Tick, Target::Self, true},
        {"a child's tick", From::Tick, Target::Parent, true},
        {"own start", From::Start, Target::Self, true},
        {"own routine", From::Routine, Target::Self, true},
        {"a child's delayed call", From::DelayedCall, Target::Parent, true},
        {"another tree's tick", From::Tick, Target::Sibling, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The handler and the log capture are declared ahead of the engine, so they are still in
        // place while the engine is torn down.
        CountChecks checks;
        LogCapture log;
        Engine engine;
        Scene& scene = engine.CreateScene("Test");
        SceneObject& parent = scene.CreateObject("Parent");
        SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
        SceneObject& sibling = scene.CreateObject("Sibling");
        SceneObject* target = c.target == Target::Self ? &child : c.target == Target::Parent ? &parent : &sibling;
        Handle<SceneObject> watched(target);
        // Built now because the path must be read while the target is alive; by the time the log
        // is checked the object is gone.
        std::string refusal = "DestroyImmediate of '" + target->Path() +
                              "' from inside its own hooks; it is destroyed at the end of the frame instead";
        Strike strike;
        Destroyer& destroyer = child.AttachComponent<Destroyer>();
        destroyer.from = c.from;
        destroyer.target = target;
        destroyer.strike = &strike;

        // Own ticks and starts strike in an early frame, while a routine needs one more after its
        // start. The loop stops with the frame that struck, and that frame has run to its end, so
        // a queued destruction is already done below.
        for (int frame = 0; frame < 3 && !strike.happened; ++frame)
            engine.Frame(0.02);
        ASSERT_TRUE(strike.happened);
        // Read right after the call inside the hook: a refused target is still alive there, a
        // sibling is already freed.
        EXPECT_EQ(strike.targetAliveAfterCall, c.refused);
        EXPECT_TRUE(watched.IsEmpty());   // refused calls end at the frame's end
        if (c.refused)
        {
            EXPECT_TRUE(log.Contains(refusal)) << (log.Lines().empty() ? "" : log.Lines().back().text);
#ifndef NDEBUG
            EXPECT_EQ(failedChecks, 1);
#endif
        }
        else
        {
            EXPECT_TRUE(log.Lines().empty());
            EXPECT_EQ(failedChecks, 0);
        }
    }
}

TEST(DestroyImmediate, AStartThatFreesAComponentWaitingInTheSameBatchSkipsItsStart)
{
    Engine engine;
    Scene& scene = engine.CreateScene("Test");
    int victimStarts = 0;
    SceneObject& victimObject = scene.CreateObject("Victim");
    victimObject.AttachComponent<Victim>().starts = &victimStarts;
    scene.CreateObject("Early").AttachComponent<EarlyKiller>().victim = &victimObject;
    // Both starts are due in this frame. The second frame would reveal a victim start that was
    // merely put off instead of dropped.
    engine.Frame(0.02);
    engine.Frame(0.02);
    EXPECT_EQ(victimStarts, 0);
    EXPECT_EQ(scene.FindObject("Victim"), nullptr);
}

#ifndef NDEBUG
TEST(Handle, DereferencingAnEmptyHandleIsACheckedMistake)
{
    Engine engine;
    SceneObject& object = engine.CreateScene("Test").CreateObject("Gone");
    Handle<SceneObject> handle(&object);
    EXPECT_EQ(&*handle, &object);
    // No hook is running here, so the object is freed at once and the handle turns empty without
    // waiting for a frame.
    engine.DestroyImmediate(object);
    EXPECT_THROW(*handle, std::logic_error);
    // A handle that never had a target fails the same check as one whose target died.
    EXPECT_THROW(*Handle<SceneObject>(), std::logic_error);
}
#endif
