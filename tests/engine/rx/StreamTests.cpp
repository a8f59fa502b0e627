/*
 * Checks the streams from source to subscriber: subjects, timers, frame counts, callback events,
 * application notices and the message broker. Most tests subscribe lambdas that write into a local
 * journal, then push values or run frames, and compare the journal with the exact expected order.
 * Time comes from the fixture's frames, so a timer's due moment can be worked out by counting
 * them. The lifetime tests also look at the service's counters, to see that ended subscriptions
 * are really let go and not merely silent.
 */
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/rx/RxFixture.h"

using namespace engine;
using namespace rx_tests;

namespace {

using LoadStarted = std::pair<int, float>;   // stands in for (operation, wait before activation)

class RxStreams : public RxFixture
{
};

} // namespace

// Subjects ---------------------------------------------------------------------------------------------

TEST_F(RxStreams, SubjectDeliversInSubscriptionOrderAndNeverCompletesOnItsOwn)
{
    std::vector<std::string> heard;
    bool completed = false;
    // Declared outside the block so that it outlives the subject and can be disposed afterwards.
    StreamSubscription kept;
    {
        Subject<LoadStarted> started;
        Observable<LoadStarted> stream = started.AsObservable();
        // The returned token is thrown away, yet A still hears the second load: dropping a token
        // does not end its subscription, disposing it does.
        stream.Subscribe([&](const LoadStarted& load) { heard.push_back("A" + std::to_string(load.first)); },
                         [&] { completed = true; });
        kept = stream.Subscribe([&](const LoadStarted& load) { heard.push_back("B" + std::to_string(load.first)); });
        // One value reaches all subscribers before the next is sent, hence A1, B1, A2, B2 and not
        // A1, A2, B1, B2.
        started.OnNext({1, 1.0f});
        started.OnNext({2, 0.05f});
        EXPECT_EQ(heard, (std::vector<std::string>{"A1", "B1", "A2", "B2"}));
    }
    // The subject is gone: nobody was completed, and the token still disposes safely.
    EXPECT_FALSE(completed);
    kept.Dispose();
    EXPECT_TRUE(kept.IsDisposed());
}

TEST_F(RxStreams, ChangesDuringADeliveryApplyAsTheyShould)
{
    Subject<int> subject;
    std::vector<std::string> heard;
    // Declared ahead of the first subscriber because that lambda captures it by reference, and
    // assigned only after it. The first subscriber has to come first in order, so that it can cut
    // off the second during the same delivery.
    StreamSubscription second;
    subject.Subscribe([&](int value) {
        heard.push_back("first " + std::to_string(value));
        if (value == 1)
        {
            second.Dispose();   // takes effect at once: the second one hears nothing of 1
            // Joining during a delivery takes effect from the next value: the late one misses 1
            // and hears 2.
            subject.Subscribe([&](int late) { heard.push_back("late " + std::to_string(late)); });
        }
    });
    second = subject.Subscribe([&](int value) { heard.push_back("second " + std::to_string(value)); });
    // Value 1 reaches the first subscriber, which disposes the second before its turn. Value 2
    // then goes to the first and the late one, in that order.
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST_F(RxStreams, CompletedSubjectEndsItsSubscribersAndCompletesLateOnesAtOnce)
{
    Subject<int> subject;
    int values = 0;
    int completions = 0;
    StreamSubscription early = subject.Subscribe([&](int) { ++values; }, [&] { ++completions; });
    subject.OnNext(1);
    subject.OnCompleted();
    // Ignored, because the subject has completed; the value count stays at 1.
    subject.OnNext(2);
    EXPECT_TRUE(early.IsDisposed());
    // Subscribing to a completed subject calls the completion handler during Subscribe itself and
    // hands back a token that is already disposed. Together with the early subscriber that makes
    // two completions.
    StreamSubscription late = subject.Subscribe([&](int) { ++values; }, [&] { ++completions; });
    EXPECT_EQ(values, 1);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(late.IsDisposed());
}

TEST_F(RxStreams, WhereAndSelectShapeTheStream)
{
    Subject<int> subject;
    std::vector<std::string> heard;
    // The filter runs before the mapping. Of 1 to 5 only 2 and 4 pass, and they become #20 and
    // #40.
    StreamSubscription subscription = subject.AsObservable()
                                          .Where([](int value) { return value % 2 == 0; })
                                          .Select([](int value) { return "#" + std::to_string(value * 10); })
                                          .Subscribe([&](const std::string& text) { heard.push_back(text); });
    for (int i = 1; i <= 5; ++i)
        subject.OnNext(i);
    subscription.Dispose();
    subject.OnNext(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"#20", "#40"}));
    // Disposing the end of the chain must detach it from the subject at its source, not just
    // silence the last lambda.
    EXPECT_FALSE(subject.HasObservers());
}

// Timers and frames -------------------------------------------------------------------------------------

TEST_F(RxStreams, OneShotTimerFiresOnceAfterItsTimeThenCompletes)
{
    std::vector<double> fired;
    bool completed = false;
    // Moves the clock off its starting point, so the timer is measured from the moment of
    // subscription and not from engine start.
    Frames(1);
    double start = Now();
    Streams::Timer(1.0f).Subscribe([&](int64_t) { fired.push_back(Now() - start); }, [&] { completed = true; });
    // Nine frames of 0.1 s bring the clock to 0.9 s, just short of the timer; the tenth reaches
    // 1.0 s and fires it.
    Frames(9);
    EXPECT_TRUE(fired.empty());
    Frames(1);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 1.0, 1e-6);
    EXPECT_TRUE(completed);
    Frames(20);
    EXPECT_EQ(fired.size(), 1u);
    // A fired one-shot must also leave the service's list, or finished timers would pile up there.
    EXPECT_EQ(service->ActiveTimerCount(), 0u);
}

TEST_F(RxStreams, ZeroSecondTimerWaitsForTheNextFrame)
{
    int64_t firedAt = -1;
    Frames(1);
    Streams::Timer(0.0f).Subscribe([&](int64_t) { firedAt = engine->GetClock().frameCount; });
    // No frame runs between subscribing and this read, so it is the frame count at subscription. A
    // zero delay never fires inside Subscribe; it waits for the next frame.
    int64_t subscribedAt = engine->GetClock().frameCount;
    Frames(1);
    EXPECT_EQ(firedAt, subscribedAt + 1);
}

TEST_F(RxStreams, ScaledTimersStandStillAtTimeScaleZeroUnscaledOnesDoNot)
{
    int scaled = 0;
    int unscaled = 0;
    Streams::Timer(0.5f, TimeKind::Scaled).Subscribe([&](int64_t) { ++scaled; });
    Streams::Timer(0.5f, TimeKind::Unscaled).Subscribe([&](int64_t) { ++unscaled; });
    // Set after both subscriptions but before any frame, so the scaled timer has made no progress
    // yet. Ten frames then give the unscaled clock 1.0 s, past its 0.5 s, and the scaled clock
    // nothing.
    engine->GetClock().timeScale = 0.0f;
    Frames(10);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    engine->GetClock().timeScale = 1.0f;
    // The scaled timer was held, not lost: five frames at normal scale supply its whole 0.5 s.
    Frames(5);
    EXPECT_EQ(scaled, 1);
}

TEST_F(RxStreams, IntervalCountsEveryPeriodUntilDisposed)
{
    std::vector<int64_t> counts;
    std::vector<double> times;
    double start = Now();
    StreamSubscription every = Streams::Interval(0.3f).Subscribe([&](int64_t count) {
        counts.push_back(count);
        times.push_back(Now() - start);
    });
    // The ticks fall due at 0.3, 0.6 and 0.9 s; the next would be at 1.2 s. The count passed to
    // the subscriber starts at 0.
    Frames(10);   // 1.0 s
    EXPECT_EQ(counts, (std::vector<int64_t>{0, 1, 2}));
    ASSERT_EQ(times.size(), 3u);
    // Ticks happen only within frames, so one may come up to a frame of 0.1 s after its due time.
    // The last tick is checked as well, to show that such delays don't add up over the periods.
    EXPECT_NEAR(times[0], 0.3, 0.1 + 1e-6);
    EXPECT_NEAR(times[2], 0.9, 0.1 + 1e-6);
    every.Dispose();
    Frames(10);
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_EQ(service->ActiveTimerCount(), 0u);
}

TEST_F(RxStreams, TimersDueInOneFrameFireEarliestFirstThenInSubscriptionOrder)
{
    std::vector<std::string> order;
    // Subscribed first but due last, so that order of subscription alone would give the wrong
    // result.
    Streams::Timer(0.25f).Subscribe([&](int64_t) { order.push_back("late"); });
    Streams::Timer(0.2f).Subscribe([&](int64_t) { order.push_back("early A"); });
    Streams::Timer(0.2f).Subscribe([&](int64_t) { order.push_back("early B"); });
    // A single frame of 0.3 s passes all three due times at once. The two 0.2 s timers come before
    // the 0.25 s one, and their tie is settled by who subscribed first.
    Frames(1, 0.3f);
    EXPECT_EQ(order, (std::vector<std::string>{"early A", "early B", "late"}));
}

TEST_F(RxStreams, EveryUpdateCountsFramesFromTheSubscription)
{
    // These frames pass before the subscription and must not be counted.
    Frames(3);
    std::vector<int64_t> tenth;
    Streams::EveryUpdate()
        .Where([](int64_t frame) { return frame % 10 == 0; })
        .Subscribe([&](int64_t frame) { tenth.push_back(frame); });
    // The subscriber sees frames 0 to 24, of which 0, 10 and 20 pass the filter.
    Frames(25);
    EXPECT_EQ(tenth, (std::vector<int64_t>{0, 10, 20}));
}

// Callback fields and the application ------------------------------------------------------------------

TEST_F(RxStreams, EventStreamAttachesOnSubscribeAndDetachesOnDispose)
{
    Event<> raised;
    Event<int, std::string> pair;
    int heard = 0;
    std::vector<std::string> pairs;
    StreamSubscription subscription = Streams::FromEvent(raised).Subscribe([&] { ++heard; });
    // An event with several arguments arrives as one tuple, while the event without arguments
    // above calls a handler that takes none.
    Streams::FromEvent(pair).Subscribe([&](const std::tuple<int, std::string>& value) {
        pairs.push_back(std::to_string(std::get<0>(value)) + std::get<1>(value));
    });
    // The event has one listener as soon as the stream is subscribed, and none after the dispose
    // below, so the second Invoke is not heard.
    EXPECT_EQ(raised.Count(), 1);
    raised.Invoke();
    pair.Invoke(1000, " asdfg");
    subscription.Dispose();
    EXPECT_EQ(raised.Count(), 0);
    raised.Invoke();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(pairs, (std::vector<std::string>{"1000 asdfg"}));
}

TEST_F(RxStreams, EventMayDieBeforeItsStream)
{
    StreamSubscription subscription;
    {
        Event<int> shortLived;
        subscription = Streams::FromEvent(shortLived).Subscribe([](int) {});
    }
    // The event this subscription was attached to no longer exists, so disposing must not reach
    // into it. Getting past this line is the whole check.
    subscription.Dispose();
    SUCCEED();
}

TEST_F(RxStreams, ApplicationPauseFocusAndQuitStreams)
{
    std::vector<std::string> heard;
    Streams::ApplicationPaused().Subscribe([&](bool paused) { heard.push_back(paused ? "paused" : "resumed"); });
    Streams::ApplicationFocused().Subscribe([&](bool focused) { heard.push_back(focused ? "focus" : "blur"); });
    // Quitting is a stream with an end: it gives its one value and then completes, unlike pause,
    // which reports both changes.
    Streams::ApplicationQuitting().Subscribe([&] { heard.push_back("quit"); }, [&] { heard.push_back("quit ended"); });
    engine->NotifyPause(true);
    engine->NotifyPause(false);
    engine->NotifyFocus(false);
    engine->NotifyQuit();
    // The second notice adds nothing to the journal; quitting is reported once.
    engine->NotifyQuit();
    // Subscribing after the quit delivers at once, so code that comes late still learns of it.
    Streams::ApplicationQuitting().Subscribe([&] { heard.push_back("late quit"); });
    EXPECT_EQ(heard, (std::vector<std::string>{"paused", "resumed", "blur", "quit", "quit ended", "late quit"}));
}

// Lifetimes ---------------------------------------------------------------------------------------------

TEST_F(RxStreams, SubscriptionsBoundToAComponentOrObjectEndWithIt)
{
    Subject<int> subject;
    Owner& component = MakeOwner("Component");
    Owner& onObject = MakeOwner("Object");
    std::vector<std::string> heard;
    subject.Subscribe([&](int value) { heard.push_back("component " + std::to_string(value)); }).AddTo(component);
    subject.Subscribe([&](int value) { heard.push_back("object " + std::to_string(value)); }).AddTo(onObject.GetObject());
    StreamSubscription timer = Streams::Interval(0.1f).Subscribe([&](int64_t) { heard.push_back("tick"); });
    // A token can be bound after the fact, not only at the end of the subscribing chain.
    timer.AddTo(component);
    subject.OnNext(1);

    Destroy(component);
    Destroy(onObject.GetObject());
    Frames(1);   // destruction happens at the end of the frame; the tick of this frame still ran
    // Drops the entries from before the destruction, including that last tick, so anything found
    // later came from a subscription that should be dead.
    heard.clear();
    subject.OnNext(2);   // before the service's sweep: the guard alone keeps them silent
    // Gives the service time to sweep. After it the subject has no observers, and the timer and
    // watch lists are empty.
    Frames(5);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(timer.IsDisposed());
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_EQ(service->ActiveTimerCount(), 0u);
    EXPECT_EQ(service->WatchedCount(), 0u);
}

TEST_F(RxStreams, LoadStartedPublishesToTheInitializerInOrderAndItsTimerEndsWithIt)
{
    // Two subscribers of one "load started" stream: A for good, B tied to the initializer, and
    // B's activation timer tied to it as well.
    Subject<LoadStarted> loadStarted;
    Owner& initializer = MakeOwner("Initializer");
    std::vector<std::string> journal;
    bool allowed = false;
    loadStarted.Subscribe([&](const LoadStarted&) { journal.push_back("A: save data loaded"); });
    loadStarted
        .Subscribe([&](const LoadStarted& load) {
            journal.push_back("B: wait started");
            // This subscription is made inside a delivery, and the outer AddTo does not cover it.
            // Without its own binding the timer would outlive the initializer and set allowed
            // after the splash scene has gone.
            Streams::Timer(load.second).Subscribe([&](int64_t) { allowed = true; }).AddTo(initializer);
        })
        .AddTo(initializer);

    loadStarted.OnNext({1, 1.0f});
    EXPECT_EQ(journal, (std::vector<std::string>{"A: save data loaded", "B: wait started"}));
    // Half of the 1 s wait passes before the initializer goes. The ten frames after it bring the
    // total to 1.5 s, well beyond the due time, so a surviving timer would have fired.
    Frames(5);
    Destroy(initializer);   // the splash scene goes before the wait is over
    Frames(10);
    EXPECT_FALSE(allowed);

    // The counterpart: with an owner that stays alive the same 1 s timer does fire within 1.1 s,
    // so the silence above came from the destroyed owner.
    Owner& second = MakeOwner("Second");
    loadStarted.Subscribe([&](const LoadStarted& load) {
        Streams::Timer(load.second).Subscribe([&](int64_t) { allowed = true; }).AddTo(second);
    });
    loadStarted.OnNext({1, 1.0f});
    Frames(11);
    EXPECT_TRUE(allowed);
}

// Message broker ------------------------------------------------------------------------------------------

namespace {

struct SampleEvent2
{
    int arg1 = 0;
    std::string arg2;
};
// An enum type is a message type of its own: a receiver hears all its values and must filter for
// the one it wants.
enum class SampleEvents { Test1, Test2, Test3 };

} // namespace

TEST_F(RxStreams, BrokerDeliversAtOnceByTypeInSubscriptionOrder)
{
    MessageBroker& broker = MessageBroker::Default();
    std::vector<std::string> heard;
    // Receivers are found by the C++ type of the message, so this one hears nothing of the enum
    // messages below.
    broker.Receive<SampleEvent2>().Subscribe([&](const SampleEvent2& message) {
        heard.push_back("received: " + std::to_string(message.arg1) + message.arg2);
    });
    broker.Receive<SampleEvents>().Subscribe([&](SampleEvents event) { heard.push_back("all " + std::to_string(int(event))); });
    broker.Receive<SampleEvents>()
        .Where([](SampleEvents event) { return event == SampleEvents::Test2; })
        .Subscribe([&](SampleEvents) { heard.push_back("only Test2"); });
    broker.Publish(SampleEvent2{1000, " asdfg"});
    broker.Publish(SampleEvents::Test1);
    // Test2 reaches both enum receivers, first the unfiltered one as \"all 1\" and then the
    // filtered one. No frames run in this test; delivery happens inside Publish.
    broker.Publish(SampleEvents::Test2);
    broker.Publish(3.5f);   // nobody receives floats
    EXPECT_EQ(heard, (std::vector<std::string>{"received: 1000 asdfg", "all 0", "all 1", "only Test2"}));

    // Another broker is separate; the default one belongs to this engine's service.
    MessageBroker other;
    // The receivers above are registered with the default broker, so the journal stays at four
    // entries.
    other.Publish(SampleEvents::Test1);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(&MessageBroker::Default(), &service->DefaultBroker());
}

TEST_F(RxStreams, StreamsThatNeedTheServiceSayWhenItIsMissing)
{
    Engine bare;   // the current engine now has no RxService
    // A missing service is reported where the stream is used, instead of giving a timer that
    // silently never fires.
    EXPECT_THROW(Streams::Timer(1.0f).Subscribe([](int64_t) {}), std::logic_error);
    EXPECT_THROW(MessageBroker::Default(), std::logic_error);
}

namespace {

// Starts a one-shot timer from its per-frame hook, in the frame given, as game code always does,
// and notes the frame it fires in.
struct TimerStartedInFrame final : Component
{
    int64_t startInFrame = 0;
    float seconds = 0.0f;
    int64_t firedIn = -1;
    bool started = false;
    void OnTick() override
    {
        // Lets the timer start once only, in exactly the chosen frame.
        if (started || Time::FrameCount() != startInFrame)
            return;
        started = true;
        // The lambda writes through this, so the subscription is bound to the component and cannot
        // fire after it is gone.
        Streams::Timer(seconds).Subscribe([this](int64_t) { firedIn = Time::FrameCount(); }).AddTo(*this);
    }
};

} // namespace

TEST_F(RxStreams, ADueTimerStartedFromAFrameHookFiresInTheNextFrame)
{
    // A negative delay must behave like zero: due immediately, yet held to the next frame.
    for (float seconds : {0.0f, -1.0f})
    {
        SCOPED_TRACE(seconds);
        auto& starter = scene->CreateObject("Starter").AttachComponent<TimerStartedInFrame>();
        starter.seconds = seconds;
        // With the frame count at 10 the timer starts in frame 12, the second of the two frames
        // run next, and fires in frame 13.
        starter.startInFrame = Time::FrameCount() + 2;
        Frames(2);
        ASSERT_TRUE(starter.started);
        EXPECT_EQ(starter.firedIn, -1);   // due at once, yet not in the frame that started it
        Frames(1);
        EXPECT_EQ(starter.firedIn, starter.startInFrame + 1);
    }
}
