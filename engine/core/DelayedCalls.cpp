// Delayed calls by name.
//
// Contract:
// - a call fires once, on the first frame after the one it was scheduled in at which its
//   delay (scaled or unscaled seconds) has passed, after the routines;
// - the calls due in one frame fire earliest due first, then in the order they were scheduled;
//   a call scheduled by a firing call waits for a later frame, one cancelled by it never fires;
// - several calls may be pending under one name; cancelling by name ends all of them;
// - a component's calls keep running while its object is inactive and end with the component.

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void Engine::AddDelayedCall(Component* owner, std::string name, std::function<void()> call, float delay, TimeKind kind)
{
    DelayedCall entry;
    entry.owner = owner;
    entry.name = std::move(name);
    entry.call = std::move(call);
    entry.kind = kind;
    entry.due = (kind == TimeKind::Scaled ? clock.scaledTime : clock.unscaledTime) + delay;
    entry.readyFrame = clock.frameCount + 1;
    entry.order = ++lastDelayedOrder;
    delayedCalls.push_back(std::move(entry));
    if (owner)
        ++owner->invokeCount;
}

void Engine::CancelDelayedCalls(Component& owner, std::string_view name, bool all)
{
    if (owner.invokeCount == 0)
        return;
    for (auto& call : delayedCalls)
    {
        if (call.owner != &owner || call.cancelled)
            continue;
        if (all || call.name == name)
        {
            call.cancelled = true;
            call.call = nullptr;
            --owner.invokeCount;
        }
    }
}

void Engine::CollectDueCalls()
{
    dueScratch.clear();
    for (size_t i = 0; i < delayedCalls.size(); ++i)
    {
        const DelayedCall& call = delayedCalls[i];
        double now = call.kind == TimeKind::Scaled ? clock.scaledTime : clock.unscaledTime;
        if (!call.cancelled && call.readyFrame <= clock.frameCount && now >= call.due - Clock::Slack)
            dueScratch.push_back(i);
    }
    // Earliest due first, then in the order they were scheduled.
    std::sort(dueScratch.begin(), dueScratch.end(), [this](size_t a, size_t b) {
        const DelayedCall& x = delayedCalls[a];
        const DelayedCall& y = delayedCalls[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    // Calls may schedule more (appended) or cancel others, so the due ones are kept by order
    // id, not by index. A member, so a frame with pending calls allocates nothing once the
    // vector has grown.
    dueOrders.clear();
    for (size_t index : dueScratch)
        dueOrders.push_back(delayedCalls[index].order);
}

void Engine::FireDelayedCalls()
{
    if (delayedCalls.empty())
        return;
    CollectDueCalls();
    for (uint64_t order : dueOrders)
    {
        auto it = std::find_if(delayedCalls.begin(), delayedCalls.end(),
                               [order](const DelayedCall& call) { return call.order == order; });
        if (it == delayedCalls.end() || it->cancelled)
            continue;
        std::function<void()> call = std::move(it->call);
        it->cancelled = true;
        Component* owner = it->owner;
        if (owner)
            --owner->invokeCount;
        if (!call)
            continue;
        if (owner)
            CallHook(*owner, [&](Component&) { call(); });
        else
            call();
    }
    std::erase_if(delayedCalls, [](const DelayedCall& call) { return call.cancelled; });
}

} // namespace engine
