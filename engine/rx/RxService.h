#pragma once
// The engine service behind the reactive streams: it runs the per-frame stream, fires timers
// and intervals, hands worker results to the main thread and ends subscriptions whose bound
// owner was destroyed. All of it happens after routines and delayed calls (OnAfterUpdate).

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/rx/Observable.h"

namespace engine {

class MessageBroker;

class RxService final : public EngineService
{
public:
    explicit RxService(Engine& engine);
    ~RxService() override;
    RxService(const RxService&) = delete;
    RxService& operator=(const RxService&) = delete;

    // The service of the current engine; throws when that engine runs without one.
    static RxService& Current();
    // The same, or null.
    static RxService* Find();

    Engine& GetEngine() const { return engine; }
    // The thread the service was made on: the one thread that streams deliver on.
    std::thread::id MainThread() const { return mainThread; }
    // The broker that MessageBroker::Default() returns; lives as long as the service.
    MessageBroker& DefaultBroker() { return *defaultBroker; }

    // Used by Streams --------------------------------------------------------------------------
    // A timer fires `observer` once `seconds` later (never in the frame it was added); a
    // repeating one fires again every `period` seconds, at most once per frame. Returns how to
    // take it out.
    std::function<void()> AddTimer(Observer<int64_t> observer, float seconds, bool repeating, float period,
                                   TimeKind kind);
    // Calls `observer` once per frame with the number of earlier calls (0 first).
    std::function<void()> AddFrameObserver(Observer<int64_t> observer);
    // Runs `work` on a new worker thread and later calls `deliver` on the main thread with its
    // result (or the failure text). Never waits for the worker, also not when the service ends.
    void StartWorker(std::function<std::any()> work, std::function<void(std::any&, const std::string& failure)> deliver);
    // Disposes the subscription once its bound owner is gone.
    void WatchLifetime(const std::shared_ptr<detail::SubscriptionState>& state);

    // Counters for tests and benchmarks.
    size_t ActiveTimerCount() const;
    size_t FrameObserverCount() const;
    size_t PendingWorkerCount() const { return waitingTasks.size(); }
    size_t WatchedCount() const { return watched.size(); }

    void OnAfterUpdate() override;

private:
    struct TimerNode
    {
        Observer<int64_t> observer;
        double due = 0.0;
        double period = 0.0;        // seconds between repeats
        bool repeating = false;
        int64_t readyFrame = 0;     // never fires before this frame
        int64_t count = 0;
        uint64_t order = 0;         // subscription order, breaks ties of `due`
        TimeKind kind = TimeKind::Scaled;
        bool active = true;
    };
    struct FrameNode
    {
        Observer<int64_t> observer;
        int64_t count = 0;
        bool active = true;
    };
    // Worker threads post here; it outlives the service while a worker still runs.
    struct Mailbox
    {
        struct Result
        {
            uint64_t task = 0;
            std::any value;
            std::string failure;
        };
        std::mutex mutex;
        std::vector<Result> results;
        std::atomic<bool> hasResults{false};
    };

    void DeliverWorkerResults();
    void SweepLifetimes();
    void RunFrameObservers();
    void FireTimers();
    double Now(TimeKind kind) const;

    Engine& engine;
    std::thread::id mainThread;
    std::unique_ptr<MessageBroker> defaultBroker;

    // Lists walked by index; what is added during a walk waits in the pending lists.
    std::vector<std::shared_ptr<TimerNode>> timers;
    std::vector<std::shared_ptr<TimerNode>> pendingTimers;
    std::vector<size_t> dueScratch;
    std::vector<std::shared_ptr<FrameNode>> frameObservers;
    std::vector<std::shared_ptr<FrameNode>> pendingFrameObservers;
    bool walking = false;
    uint64_t lastTimerOrder = 0;

    std::shared_ptr<Mailbox> mailbox;
    std::unordered_map<uint64_t, std::function<void(std::any&, const std::string&)>> waitingTasks;
    uint64_t lastTask = 0;

    std::vector<std::weak_ptr<detail::SubscriptionState>> watched;
};

} // namespace engine
