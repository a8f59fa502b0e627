/*
 * Runs timers, per-frame observers, worker results and owner-bound subscriptions from one
 * main-thread step, OnAfterUpdate. Detaching a timer or frame observer only marks its node
 * inactive; the node leaves its list after a walk. While a walk runs, the shared `walking` flag
 * sends new nodes to the pending lists, so the indexes in use stay valid. Workers touch only the
 * mailbox: they post results under its mutex, and the main thread collects them and finds the
 * matching callback by task number.
 */
#include "engine/rx/RxService.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/rx/MessageBroker.h"

namespace engine {

// StreamSubscription ------------------------------------------------------------------------------

StreamSubscription StreamSubscription::AddTo(const Trackable& owner) const
{
    // A default token has no state and a disposed one has nothing left to end, so neither is
    // bound. A second call on a live subscription replaces the earlier owner.
    if (!state || state->disposed)
        return *this;
    // IsLive ignores an empty `lifetime` until this is set, because an unbound subscription has an
    // empty handle too.
    state->bound = true;
    state->lifetime = Handle<const Trackable>(&owner);
    // The delivery guard already stops at the owner's end; the service also detaches it then.
    if (RxService* service = RxService::Find())
        service->WatchLifetime(state);
    return *this;
}

MessageBroker& MessageBroker::Default()
{
    return RxService::Current().DefaultBroker();
}

// RxService ----------------------------------------------------------------------------------------

RxService::RxService(Engine& engine)
    : engine(engine),
      mainThread(std::this_thread::get_id()),
      defaultBroker(std::make_unique<MessageBroker>()),
      mailbox(std::make_shared<Mailbox>())
{
}

// Workers still running keep the mailbox alive and post into it; nobody reads it any more.
RxService::~RxService() = default;

RxService* RxService::Find()
{
    Engine* current = Engine::Current();
    return current ? current->GetService<RxService>() : nullptr;
}

RxService& RxService::Current()
{
    RxService* service = Find();
    if (!service)
        throw std::logic_error("no RxService: timers, frames and worker tasks need the engine to run one");
    return *service;
}

double RxService::Now(TimeKind kind) const
{
    // AddTimer and FireTimers both read the time here with the node's kind, so a deadline is
    // tested on the clock it was set from.
    const Clock& clock = engine.GetClock();
    return kind == TimeKind::Scaled ? clock.scaledTime : clock.unscaledTime;
}

std::function<void()> RxService::AddTimer(Observer<int64_t> observer, float seconds, bool repeating, float period,
                                          TimeKind kind)
{
    auto node = std::make_shared<TimerNode>();
    node->observer = std::move(observer);
    // Negative delays count as 0: with the clock at 10.0, both -3 and 0 give a due time of 10.0.
    node->due = Now(kind) + std::max(0.0f, seconds);
    node->period = std::max(0.0f, period);
    node->repeating = repeating;
    // Without this, a zero-delay timer added by a worker callback would already fire when
    // FireTimers runs later in the same frame.
    node->readyFrame = engine.GetClock().frameCount + 1;
    node->order = ++lastTimerOrder;
    node->kind = kind;
    (walking ? pendingTimers : timers).push_back(node);
    // Weak, because the observer's guard holds the subscription state and that state keeps this
    // function; a strong pointer would close a cycle.
    std::weak_ptr<TimerNode> weak = node;
    return [weak] {
        if (auto alive = weak.lock())
            alive->active = false;   // dropped at the next walk
    };
}

std::function<void()> RxService::AddFrameObserver(Observer<int64_t> observer)
{
    auto node = std::make_shared<FrameNode>();
    node->observer = std::move(observer);
    (walking ? pendingFrameObservers : frameObservers).push_back(node);
    std::weak_ptr<FrameNode> weak = node;
    return [weak] {
        if (auto alive = weak.lock())
            alive->active = false;
    };
}

void RxService::StartWorker(std::function<std::any()> work,
                            std::function<void(std::any&, const std::string& failure)> deliver)
{
    uint64_t task = ++lastTask;
    // `deliver` stays in this map, which only the main thread uses; the worker gets just the task
    // number.
    waitingTasks.emplace(task, std::move(deliver));
    std::shared_ptr<Mailbox> box = mailbox;
    try
    {
        // The worker holds only the mailbox and its own work: nothing the main thread touches.
        std::thread([box, task, work = std::move(work)]() mutable {
            Mailbox::Result result;
            result.task = task;
            try
            {
                result.value = work();
            }
            catch (const std::exception& failure)
            {
                result.failure = failure.what();
            }
            catch (...)
            {
                result.failure = "unknown exception";
            }
            // Frees what `work` captured while still on the worker, before the main thread can see
            // the result.
            work = nullptr;
            std::lock_guard<std::mutex> lock(box->mutex);
            box->results.push_back(std::move(result));
            box->hasResults.store(true, std::memory_order_release);
        }).detach();
    }
    catch (const std::system_error& failure)
    {
        // A thread that cannot start is reported like a failed task, so `deliver` still runs from
        // OnAfterUpdate and never inside StartWorker.
        std::lock_guard<std::mutex> lock(box->mutex);
        box->results.push_back({task, {}, std::string("no worker thread: ") + failure.what()});
        box->hasResults.store(true, std::memory_order_release);
    }
}

void RxService::WatchLifetime(const std::shared_ptr<detail::SubscriptionState>& state)
{
    // Held weakly, so watching does not prolong a subscription that ended otherwise.
    watched.push_back(state);
}

size_t RxService::ActiveTimerCount() const
{
    size_t count = 0;
    for (const auto& node : timers)
        count += node->active ? 1 : 0;
    for (const auto& node : pendingTimers)
        count += node->active ? 1 : 0;
    return count;
}

size_t RxService::FrameObserverCount() const
{
    size_t count = 0;
    for (const auto& node : frameObservers)
        count += node->active ? 1 : 0;
    for (const auto& node : pendingFrameObservers)
        count += node->active ? 1 : 0;
    return count;
}

void RxService::OnAfterUpdate()
{
    // Dead owners first, so nothing of theirs runs in this frame.
    SweepLifetimes();
    // `walking` is false here, so a frame observer added by a worker callback joins the list
    // directly and gets its 0 in this same frame.
    DeliverWorkerResults();
    RunFrameObservers();
    FireTimers();
}

void RxService::SweepLifetimes()
{
    if (watched.empty())
        return;
    // Disposing runs detach steps only (no game code), so the list is stable while we walk it.
    for (const auto& weak : watched)
        if (auto state = weak.lock())
            if (!state->disposed && state->lifetime.IsEmpty())
                state->Dispose();
    // Also drops entries whose subscription was disposed by hand or ended with its stream.
    std::erase_if(watched, [](const std::weak_ptr<detail::SubscriptionState>& weak) {
        auto state = weak.lock();
        return !state || state->disposed;
    });
}

void RxService::DeliverWorkerResults()
{
    // Skips the lock in frames without new results.
    if (!mailbox->hasResults.load(std::memory_order_acquire))
        return;
    std::vector<Mailbox::Result> arrived;
    {
        std::lock_guard<std::mutex> lock(mailbox->mutex);
        arrived.swap(mailbox->results);
        // Cleared under the same lock as the swap: a worker that posts afterwards sets it again,
        // so no result is left behind unnoticed.
        mailbox->hasResults.store(false, std::memory_order_relaxed);
    }
    for (Mailbox::Result& result : arrived)
    {
        auto it = waitingTasks.find(result.task);
        if (it == waitingTasks.end())
            continue;
        auto deliver = std::move(it->second);
        // Erased before the call, because `deliver` may start another worker; that inserts into
        // the map and can invalidate `it`.
        waitingTasks.erase(it);
        deliver(result.value, result.failure);
    }
}

void RxService::RunFrameObservers()
{
    if (frameObservers.empty() && pendingFrameObservers.empty())
        return;
    walking = true;
    // Index loop: observers added meanwhile wait in the pending list until the next frame.
    for (size_t i = 0; i < frameObservers.size(); ++i)
    {
        // The reference stays valid during the call: nothing is added to or erased from this list
        // until the walk is over.
        FrameNode& node = *frameObservers[i];
        if (node.active)
            node.observer.next(node.count++);
    }
    walking = false;
    std::erase_if(frameObservers, [](const std::shared_ptr<FrameNode>& node) { return !node->active; });
    for (auto& node : pendingFrameObservers)
        if (node->active)
            frameObservers.push_back(std::move(node));
    pendingFrameObservers.clear();
}

void RxService::FireTimers()
{
    // Pending timers count too: one added by a frame observer would otherwise stay pending for as
    // long as `timers` is empty.
    if (timers.empty() && pendingTimers.empty())
        return;
    int64_t frame = engine.GetClock().frameCount;
    dueScratch.clear();
    // The due set is fixed before anything fires, so a repeating timer that is rearmed below
    // cannot fire twice in one frame.
    for (size_t i = 0; i < timers.size(); ++i)
    {
        const TimerNode& node = *timers[i];
        if (node.active && node.readyFrame <= frame && Now(node.kind) >= node.due - Clock::Slack)
            dueScratch.push_back(i);
    }
    // Earliest due first, then in subscription order.
    std::sort(dueScratch.begin(), dueScratch.end(), [this](size_t a, size_t b) {
        const TimerNode& x = *timers[a];
        const TimerNode& y = *timers[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    walking = true;
    for (size_t index : dueScratch)
    {
        // Keeps the node alive while its observer runs, even if that disposes it.
        std::shared_ptr<TimerNode> node = timers[index];
        // An observer that ran earlier in this loop may have disposed this timer.
        if (!node->active)
            continue;
        int64_t count = node->count++;
        if (!node->repeating)
        {
            node->active = false;
            node->observer.next(count);
            if (node->observer.completed)
                node->observer.completed();
        }
        else
        {
            double now = Now(node->kind);
            // Steps from the old deadline, not from now, so late frames add no drift: due 10.0,
            // period 1 and now 10.2 give 11.0. At now 15.3, 11.0 is already past, so the next
            // deadline becomes 16.3. A period of 0 yields a timer that fires every frame.
            node->due += node->period;
            // After a long pause, start over from now rather than firing a backlog.
            if (node->due <= now)
                node->due = now + node->period;
            node->observer.next(count);
        }
    }
    walking = false;
    std::erase_if(timers, [](const std::shared_ptr<TimerNode>& node) { return !node->active; });
    for (auto& node : pendingTimers)
        if (node->active)
            timers.push_back(std::move(node));
    pendingTimers.clear();
}

} // namespace engine
