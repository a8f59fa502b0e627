// Ending tweens: halting one or all of a target's, delayed calls, handles going empty, targets
// that go away, and callbacks that misbehave.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Image.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace tween_tests;

namespace {

// Starts tweens, series and delayed calls on a fresh engine in each test, steps it with Frames and
// checks where values land, which callbacks ran and whether handles read empty. A default frame is
// 0.05 s, so 20 frames make one second. HaltMode::Here freezes the value and skips the finish
// callback; HaltMode::AtEnd applies the end state and runs the outstanding callbacks inside the
// Halt call itself, with no further frame needed.
class StopTest : public TweenFixture
{
};

struct Host final : Component
{
};

} // namespace

TEST_F(StopTest, HaltingHereLeavesTheTargetAndHaltingAtTheEndLandsAndFinishes)
{
    struct Case
    {
        HaltMode mode;
        float x;
        int finished;
    };
    // Ten linear frames cover half of the one-second slide: Here leaves x at 0.5, AtEnd moves it
    // to 1 and calls back once.
    for (const Case& c : {Case{HaltMode::Here, 0.5f, 0}, Case{HaltMode::AtEnd, 1.0f, 1}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Transform& moved = MakeTransform("Moved");
        int finished = 0;
        // Starts true so that only the callback can clear it: the handle must already read empty
        // when WhenFinished runs. In the Here case it stays true, and the check passes because
        // finished is 0.
        bool runningInside = true;
        TweenHandle handle = tweens.SlideLocal(moved, {1, 0, 0}, 1.0f).WithEasing(Easing::Linear);
        handle.WhenFinished([&] {
            ++finished;
            runningInside = !handle.IsEmpty();
        });
        Frames(10);
        handle.Halt(c.mode);
        EXPECT_TRUE(handle.IsEmpty());
        Frames(20);
        EXPECT_NEAR(moved.LocalPosition().x, c.x, 1e-5f);
        EXPECT_EQ(finished, c.finished);
        EXPECT_FALSE(runningInside && finished > 0);
        handle.Halt(HaltMode::AtEnd);   // an empty handle does nothing
        EXPECT_EQ(finished, c.finished);
    }
}

TEST_F(StopTest, HaltingASeriesAtTheEndRunsItsRemainingStepsAndCalls)
{
    Transform& moved = MakeTransform("Moved");
    std::vector<std::string> calls;
    SeriesHandle series = tweens.Series();
    series.Next(tweens.SlideLocal(moved, {1, 0, 0}, 1.0f))
        .NextCall([&] { calls.push_back("between"); })
        .Next(tweens.Resize(moved, 3.0f, 1.0f))
        .NextCall([&] { calls.push_back("last"); });
    // Loop and WhenFinished apply to the whole series. The way back passes "between" again, while
    // "last" sits at the turning point and runs once.
    series.Loop(2, LoopStyle::BackAndForth).WhenFinished([&] { calls.push_back("finished"); });
    Frames(5);
    series.Halt(HaltMode::AtEnd);
    // Both passes run out: forward to the end, then back to the start.
    EXPECT_EQ(calls, (std::vector<std::string>{"between", "last", "between", "finished"}));
    EXPECT_EQ(moved.LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(moved.LocalScale(), Vector3(1, 1, 1));
}

TEST_F(StopTest, AHandleGoesEmptyWhenItsTweenEndsAndNeverReachesALaterOne)
{
    Transform& moved = MakeTransform("Moved");
    TweenHandle first = tweens.SlideLocal(moved, {1, 0, 0}, 0.1f);
    TweenHandle copy = first;
    EXPECT_FALSE(copy.IsEmpty());
    Frames(2);
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_TRUE(TweenHandle().IsEmpty());

    size_t pool = tweens.PoolSize();
    TweenHandle second = tweens.SlideLocal(moved, {5, 0, 0}, 1.0f).WithEasing(Easing::Linear);   // reuses the slot
    EXPECT_EQ(tweens.PoolSize(), pool);
    // The stale handle must not reach the new tween in the same slot: a halt would stop it short
    // of x = 5, and endless loops would keep the second handle from going empty.
    first.Halt();
    first.WithEasing(Easing::BounceOut).Loop(EndlessLoops);
    Frames(20);
    EXPECT_EQ(moved.LocalPosition(), Vector3(5, 0, 0));
    EXPECT_TRUE(second.IsEmpty());
}

TEST_F(StopTest, HaltAllOfStopsTheTargetsTweensAndTheSeriesThatMoveItOrBelongToIt)
{
    Transform& a = MakeTransform("A");
    Transform& b = MakeTransform("B");
    Transform& c = MakeTransform("C");
    TweenHandle move = tweens.SlideLocal(a, {1, 0, 0}, 1.0f);
    TweenHandle scale = tweens.Resize(a, 2.0f, 1.0f);
    SeriesHandle stepOnA = tweens.Series(&b.GetObject());
    // Owned by b and, 0.1 s in, still on the step that moves b. The step on a, though not yet
    // begun, is enough to make the series one of a's.
    stepOnA.Next(tweens.SlideLocal(b, {1, 0, 0}, 0.5f)).Next(tweens.TurnLocalToAngles(a, {0, 90, 0}, 0.5f));
    SeriesHandle ownedByA = tweens.Series(&a.GetObject());
    // The reverse case: the step moves c, and only the owner ties the series to a.
    ownedByA.Next(tweens.SlideLocal(c, {0, 1, 0}, 1.0f));
    TweenHandle other = tweens.SlideLocal(b, {0, 0, 1}, 1.0f);
    TweenHandle call = tweens.AfterDelay(0.5f, [] {}, &a.GetObject());
    Frames(2);

    // Two plain tweens, two series counted once each whatever their steps, and the delayed call
    // that a's object owns.
    EXPECT_EQ(tweens.HaltAllOf(a), 5);
    // The list needs a single element type, so the series handles are cast to the base pointer.
    for (const TweenHandle* stopped : {&move, &scale, static_cast<TweenHandle*>(&stepOnA),
                                       static_cast<TweenHandle*>(&ownedByA), &call})
        EXPECT_TRUE(stopped->IsEmpty());
    EXPECT_FALSE(other.IsEmpty());
    EXPECT_EQ(tweens.HaltAllOf(a), 0);

    // At the end: every tween of the target lands.
    tweens.Resize(a, 3.0f, 1.0f);
    tweens.SlideLocal(a, {4, 0, 0}, 1.0f);
    EXPECT_EQ(tweens.HaltAllOf(a.GetObject(), HaltMode::AtEnd), 2);
    EXPECT_EQ(a.LocalScale(), Vector3(3, 3, 3));
    EXPECT_EQ(a.LocalPosition(), Vector3(4, 0, 0));
}

TEST_F(StopTest, AHaltAtTheEndMayHaltOrStartOthersFromItsCallback)
{
    Transform& a = MakeTransform("A");
    Transform& b = MakeTransform("B");
    TweenHandle onB = tweens.SlideLocal(b, {1, 0, 0}, 1.0f);
    TweenHandle followUp;
    // Runs while HaltAllOf is still working through a's tweens, and changes the driver's tweens
    // under it: one of b's ends and a new one on a begins.
    tweens.SlideLocal(a, {1, 0, 0}, 1.0f).WhenFinished([&] {
        tweens.HaltAllOf(b);
        followUp = tweens.Resize(a, 2.0f, 0.1f);
    });
    tweens.Resize(a, 0.5f, 1.0f);
    // Counts only a's two original tweens. The one on b, halted from the callback, is left out,
    // and the follow-up is neither counted nor halted.
    EXPECT_EQ(tweens.HaltAllOf(a, HaltMode::AtEnd), 2);
    EXPECT_TRUE(onB.IsEmpty());
    EXPECT_FALSE(followUp.IsEmpty());
    Frames(3);
    EXPECT_EQ(a.LocalScale(), Vector3(2, 2, 2));
}

TEST_F(StopTest, DelayedCallsRunOnceInStepWithTheEnginesOwnAndCanBeCancelledOrHurried)
{
    SceneObject& object = Make("Host");
    Host& host = object.AttachComponent<Host>();
    std::vector<std::string> calls;
    auto stamp = [&](const char* what) { calls.push_back(std::string(what) + " " + std::to_string(Time::FrameCount())); };
    Frames(1);
    host.Invoke("engine", [&] { stamp("engine"); }, 0.3f);
    TweenHandle ours = tweens.AfterDelay(0.3f, [&] { stamp("tween"); });
    TweenHandle cancelled = tweens.AfterDelay(0.1f, [&] { stamp("never"); });
    TweenHandle hurried = tweens.AfterDelay(5.0f, [&] { stamp("hurried"); });
    cancelled.Halt();
    // Runs the call at once, still in frame 1. The two 0.3 s calls need three frames of 0.1 s and
    // so come in frame 4, the engine's first.
    hurried.Halt(HaltMode::AtEnd);
    Frames(10, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"hurried 1", "engine 4", "tween 4"}));
    EXPECT_TRUE(ours.IsEmpty());
}

TEST_F(StopTest, ATweenWhoseTargetIsDestroyedEndsSilently)
{
    struct Case
    {
        const char* what;
        // Starts tweens on a new object; returns the handle to watch.
        std::function<TweenHandle(SceneObject&)> start;
        // Destroys what the tween depends on.
        std::function<void(SceneObject&)> destroy;
    };
    auto destroyObject = [this](SceneObject& object) { engine.Destroy(object); };
    const Case cases[] = {
        {"move of a destroyed object", [this](SceneObject& o) { return tweens.Slide(o.GetTransform(), {1, 1, 1}, 1.0f); },
         destroyObject},
        {"colour of a destroyed image",
         [this](SceneObject& o) { return tweens.Tint(o.AttachComponent<Image>(), Color::Black(), 1.0f); },
         [this](SceneObject& o) { engine.Destroy(*o.FindComponent<Image>()); }},
        {"renderer's own material", [this](SceneObject& o) {
             // The target is a material rather than an object or component, yet the tween must end
             // with the object whose renderer owns it.
             return tweens.Fade(o.AttachComponent<ShapeRenderer>().OwnMaterial(), 0.0f, 1.0f);
         },
         destroyObject},
        {"series owned by a destroyed object", [this](SceneObject& o) {
             // Only the owner links this series to the object; neither step targets it.
             SeriesHandle series = tweens.Series(&o);
             series.NextWait(0.5f).NextCall([] { FAIL() << "a call of a dead owner ran"; });
             return series;
         },
         destroyObject},
        {"series with a step on a destroyed object", [this](SceneObject& o) {
             // This one has no owner: losing a step's target must end the whole series, not skip
             // ahead to the call.
             SeriesHandle series = tweens.Series();
             series.Next(tweens.Resize(o.GetTransform(), 2.0f, 1.0f)).NextCall([] { FAIL() << "the series went on"; });
             return series;
         },
         destroyObject},
        {"delayed call of a destroyed owner",
         [this](SceneObject& o) { return tweens.AfterDelay(0.5f, [] { FAIL() << "a call of a dead owner ran"; }, &o); },
         destroyObject},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SceneObject& object = Make("Doomed");
        int finished = 0;
        TweenHandle handle = c.start(object);
        handle.WhenFinished([&] { ++finished; });
        // 0.15 s is less than the shortest case, 0.5 s, so the tween is still running when its
        // object goes. The 1.5 s afterwards outlast every case, so a survivor would have called
        // back.
        Frames(3);
        EXPECT_FALSE(handle.IsEmpty());
        c.destroy(object);
        Frames(30);
        EXPECT_TRUE(handle.IsEmpty());
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(tweens.RunningCount(), 0u);
    }
}

TEST_F(StopTest, AFailingCallbackIsLoggedAndTheFrameGoesOn)
{
    Transform& a = MakeTransform("A");
    Transform& b = MakeTransform("B");
    LogCapture log;
    // Throws in the second frame. The slide on b needs four, so its landing shows that later
    // frames still advance it.
    tweens.SlideLocal(a, {1, 0, 0}, 0.1f).WhenFinished([] { throw std::runtime_error("boom"); });
    tweens.SlideLocal(b, {1, 0, 0}, 0.2f);
    Frames(5);
    EXPECT_TRUE(log.Contains("Exception in a tween callback: boom"));
    EXPECT_EQ(b.LocalPosition(), Vector3(1, 0, 0));
}
