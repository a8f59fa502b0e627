/*
 * Exercises Event through subscribing, removing and raising, including subscribers that go away or
 * throw. Handlers are kept in subscription order, and a raise works on a snapshot, so changes made
 * by a handler wait for the next raise. A subscription can be tied to a token, a component or an
 * object; the token ends it, a destroyed component drops it, and the owner is named in the log
 * when a handler throws. The tests note calls in vectors and counters and compare them after
 * Invoke.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Listener
{
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void Heard() { calls->push_back(name); }
};

} // namespace

TEST(Event, HandlersRunInSubscriptionOrderAndDuplicatesRunTwice)
{
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    Event<> event;
    EXPECT_FALSE(event.HasListeners());
    event.Add<&Listener::Heard>(&a);
    event.Add<&Listener::Heard>(&b);
    // The same object and method a second time is a separate subscription, not merged with the
    // first.
    event.Add<&Listener::Heard>(&a);
    EXPECT_TRUE(event.HasListeners());
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

TEST(Event, RemovingAMemberHandlerTakesOutItsLastSubscription)
{
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    Event<> event;
    event.Add<&Listener::Heard>(&a);
    event.Add<&Listener::Heard>(&b);
    event.Add<&Listener::Heard>(&a);
    event.Add([&] { calls.push_back("lambda"); });
    // The list is a, b, a, lambda. Taking out the last a leaves a, b, lambda; taking out the first
    // would have given b, a, lambda.
    event.Remove<&Listener::Heard>(&a);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "lambda"}));

    calls.clear();
    event.Remove<&Listener::Heard>(&b);
    event.Remove<&Listener::Heard>(&b);   // nothing left to remove: no effect
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "lambda"}));
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise)
{
    Event<int> event;
    std::vector<std::string> calls;
    // Captured by reference, because the handler below is written before the id it removes exists.
    // It holds the real id by the time of the first raise.
    uint64_t second = 0;
    event.Add([&](int value) {
        calls.push_back("first " + std::to_string(value));
        event.RemoveById(second);
        // Runs on each raise, so the second raise subscribes another copy. That copy is not in the
        // running snapshot, which is why "added 2" shows up once; the repeated removal of the same
        // id changes nothing.
        event.Add([&](int v) { calls.push_back("added " + std::to_string(v)); });
    });
    second = event.Add([&](int value) { calls.push_back("second " + std::to_string(value)); });

    event.Invoke(1);   // the snapshot still holds "second" and not the added handler
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(Event, ScopedSubscriptionEndsWithItsTokenAndOutlivesTheEventSafely)
{
    int calls = 0;
    // Held by pointer so that the event can be destroyed while a token for it still exists.
    auto event = std::make_unique<Event<>>();
    {
        // Leaving the block destroys the token and with it the subscription, so the raise after
        // the block leaves calls at 1.
        Subscription token = event->Subscribe([&] { ++calls; });
        event->Invoke();
    }
    event->Invoke();
    EXPECT_EQ(calls, 1);

    Subscription outliving = event->Subscribe([&] { ++calls; });
    event.reset();
    outliving.Reset();   // the event is gone: nothing to do, nothing dangling
    EXPECT_FALSE(outliving.IsActive());
}

namespace {

struct Counter : Component
{
    int heard = 0;
    void Heard() { ++heard; }
};

} // namespace

TEST(Event, HandlerBoundToAComponentStopsWhenItIsDestroyed)
{
    Engine engine;
    Scene& scene = engine.CreateScene("Test");
    SceneObject& object = scene.CreateObject("Listener");
    Counter& counter = object.AttachComponent<Counter>();
    Event<> event;
    int unbound = 0;
    event.Add<&Counter::Heard>(&counter);
    event.Add([&] { ++unbound; });
    event.Invoke();
    EXPECT_EQ(counter.heard, 1);

    // Destroy only queues the object; the frame carries it out. From then on counter refers to
    // freed memory and must not be read.
    engine.Destroy(object);
    engine.Frame(0.016f);
    // The dead component's handler is already out of the count before the next raise. The unbound
    // one stays and is called by both raises, hence 2 below.
    EXPECT_EQ(event.Count(), 1);
    event.Invoke();
    EXPECT_EQ(unbound, 2);
}

namespace {

// Throws the same text as the fail lambda in the test, so member and lambda handlers can expect
// the same log line.
struct ShopRow : Component
{
    void Refresh(int) { throw std::runtime_error("no cost curve"); }
};

} // namespace

// One listener's failure must not undo the raiser's operation: the others run, the raise
// returns, and the log says whose listener failed.
TEST(Event, AThrowingListenerIsLoggedWithItsOwnerAndTheOthersStillRun)
{
    Engine engine;
    SceneObject& shop = engine.CreateScene("Test").CreateObject("Shop");
    SceneObject& rowObject = shop.GetScene().CreateObject("Row", &shop.GetTransform());
    ShopRow& row = rowObject.AttachComponent<ShopRow>();
    // The expected log lines quote this name, so it is set before any listener fails.
    TypeInfoOf<ShopRow>().name = "Test.ShopRow";

    struct Case
    {
        const char* name;
        std::function<void(Event<int>&)> subscribe;
        std::string logged;
    };
    auto fail = [](int) { throw std::runtime_error("no cost curve"); };
    // The log names what the handler is tied to: a component gives type and object path, an object
    // gives the path alone, and no owner gives "unbound". The thrown 42 is no std::exception and
    // has no what() text, so the message is "unknown exception".
    const Case cases[] = {
        {"member handler of a component", [&](Event<int>& e) { e.Add<&ShopRow::Refresh>(&row); },
         "Exception in a listener bound to Test.ShopRow on 'Shop/Row': no cost curve"},
        {"handler bound to a component", [&](Event<int>& e) { e.Add(fail, &row); },
         "Exception in a listener bound to Test.ShopRow on 'Shop/Row': no cost curve"},
        {"handler bound to an object", [&](Event<int>& e) { e.Add(fail, &rowObject); },
         "Exception in a listener bound to 'Shop/Row': no cost curve"},
        {"unbound handler", [&](Event<int>& e) { e.Add(fail); }, "Exception in an unbound listener: no cost curve"},
        {"unbound handler throwing no std::exception", [](Event<int>& e) { e.Add([](int) { throw 42; }); },
         "Exception in an unbound listener: unknown exception"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Event<int> event;
        std::vector<int> heard;
        // The failing handler goes between two good ones. Hearing 7 and then 70 shows that the
        // handler after the failure ran too, and not just the one before it.
        event.Add([&](int value) { heard.push_back(value); });
        c.subscribe(event);
        event.Add([&](int value) { heard.push_back(value * 10); });
        EXPECT_NO_THROW(event.Invoke(7));
        EXPECT_EQ(heard, (std::vector<int>{7, 70}));
        // Compares the whole list of errors, so a failure logged twice would also be caught.
        EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{c.logged}));
    }
}
