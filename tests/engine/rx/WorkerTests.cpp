/*
 * Checks that work started on another thread hands its result back through the engine's frames, on
 * the main thread. A gate holds each worker until the test opens it, so a test can first put
 * things in the state it wants, such as a destroyed owner or an ended engine. Frames must keep
 * running after that, because results are delivered from them. State a worker writes directly is
 * held by shared pointer, since the worker may outlast the test's other objects.
 */
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/rx/RxFixture.h"

using namespace engine;
using namespace rx_tests;

namespace {

// Work that waits until the test lets it finish, so nothing depends on timing.
struct Gate
{
    std::promise<void> open;
    // Shared, because several workers may wait on one gate and each captures its own copy. A plain
    // future can be neither copied nor waited on that way.
    std::shared_future<void> opened = open.get_future().share();
    // May be called once per gate; a second set_value throws.
    void Open() { open.set_value(); }
};

class Workers : public RxFixture
{
protected:
    // Runs frames until `done` holds (the worker may need a moment to post).
    template <class F>
    bool FramesUntil(F done)
    {
        // The limit turns a result that never arrives into a failed test instead of a hang. With 1
        // ms of sleep a round it allows at least five seconds.
        for (int i = 0; i < 5000 && !done(); ++i)
        {
            engine->Frame(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

} // namespace

TEST_F(Workers, TaskRunsOnAWorkerAndItsResultArrivesOnTheMainThread)
{
    std::thread::id mainThread = std::this_thread::get_id();
    EXPECT_EQ(service->MainThread(), mainThread);
    auto workerThread = std::make_shared<std::thread::id>();
    Gate gate;
    Observable<int> task = Streams::StartOnWorker<int>([opened = gate.opened, workerThread] {
        *workerThread = std::this_thread::get_id();
        opened.wait();
        return 10;
    });
    std::vector<int> results;
    std::thread::id deliveredOn;
    bool completed = false;
    Streams::WhenAll(std::vector<Observable<int>>{task})
        .Subscribe(
            [&](const std::vector<int>& values) {
                results = values;
                deliveredOn = std::this_thread::get_id();
            },
            [&] { completed = true; });
    Frames(3);
    EXPECT_TRUE(results.empty());   // not before the work is done
    // The worker noted its thread id before waiting, and the result reaches the test after that,
    // so the id can be read once completed is true.
    gate.Open();
    ASSERT_TRUE(FramesUntil([&] { return completed; }));
    EXPECT_EQ(results, (std::vector<int>{10}));
    EXPECT_EQ(deliveredOn, mainThread);
    EXPECT_NE(*workerThread, mainThread);

    // A late subscriber gets the result at once.
    int late = 0;
    task.Subscribe([&](int value) { late = value; });
    EXPECT_EQ(late, 10);
}

TEST_F(Workers, WhenAllKeepsTheOrderOfItsTasks)
{
    Gate gate;
    std::vector<Observable<int>> tasks;
    for (int i = 1; i <= 3; ++i)
        tasks.push_back(Streams::StartOnWorker<int>([opened = gate.opened, i] {
            opened.wait();
            // Task 1 sleeps 6 ms, task 2 sleeps 3 ms and task 3 not at all, so they tend to finish
            // in reverse while the results must stay 100, 200, 300.
            std::this_thread::sleep_for(std::chrono::milliseconds(3 * (3 - i)));   // later tasks finish first
            return i * 100;
        }));
    std::vector<int> results;
    Streams::WhenAll(tasks).Subscribe([&](const std::vector<int>& values) { results = values; });
    gate.Open();
    ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(service->PendingWorkerCount(), 0u);

    // Starts non-empty so that an empty list counts as a delivery. Waiting for no tasks gives that
    // list at once, without a frame.
    std::vector<int> none{-1};
    Streams::WhenAll(std::vector<Observable<int>>{}).Subscribe([&](const std::vector<int>& values) { none = values; });
    EXPECT_TRUE(none.empty());
}

TEST_F(Workers, ResultOfADestroyedSubscriberIsDropped)
{
    Gate gate;
    Observable<int> task = Streams::StartOnWorker<int>([opened = gate.opened] {
        opened.wait();
        return 7;
    });
    Owner& owner = MakeOwner();
    int bound = 0;
    int free = 0;
    task.Subscribe([&](int value) { bound = value; }).AddTo(owner);
    task.Subscribe([&](int value) { free = value; });
    // The owner goes while the worker is still held, so the result certainly arrives after the
    // destruction.
    Destroy(owner);
    Frames(1);
    gate.Open();
    // The unbound subscriber of the same task shows when the result has been delivered; only then
    // does an untouched bound mean anything.
    ASSERT_TRUE(FramesUntil([&] { return free != 0; }));
    EXPECT_EQ(free, 7);
    EXPECT_EQ(bound, 0);
}

TEST_F(Workers, FailingTaskIsLoggedAndCompletesWithoutAValue)
{
    LogCapture log;
    int values = 0;
    bool completed = false;
    // The exception is caught on the worker's side and must not end the program. The subscriber
    // still gets its completion, so nobody waits forever.
    Streams::StartOnWorker<int>([]() -> int { throw std::runtime_error("disk on fire"); })
        .Subscribe([&](int) { ++values; }, [&] { completed = true; });
    ASSERT_TRUE(FramesUntil([&] { return completed; }));
    EXPECT_EQ(values, 0);
    EXPECT_TRUE(log.Contains("A worker task failed: disk on fire"));
}

TEST_F(Workers, EndingTheEngineNeverWaitsForAWorker)
{
    Gate gate;
    // Shared with the worker, which may still be running when this test's locals are gone.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    bool delivered = false;
    Streams::StartOnWorker<int>([opened = gate.opened, finished] {
        opened.wait();   // blocks until after the engine is gone
        finished->store(true);
        return 1;
    }).Subscribe([&](int) { delivered = true; });
    Frames(2);
    engine->NotifyQuit();
    engine.reset();   // would hang here if ending waited for the worker
    // Opened only after the engine is gone, so the worker finishes with nobody left to deliver to.
    gate.Open();
    for (int i = 0; i < 5000 && !finished->load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(finished->load());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));   // let it post into the orphaned mailbox
    EXPECT_FALSE(delivered);
}
