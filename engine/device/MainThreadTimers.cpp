/*
 * Keeps armed timers in one list and, in OnAfterUpdate, moves the due ones to a second list that
 * it calls in order of due time. With separate lists, a call can arm new timers without disturbing
 * the walk.
 */
#include "engine/device/MainThreadTimers.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

MainThreadTimers* MainThreadTimers::Find()
{
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<MainThreadTimers>() : nullptr;
}

MainThreadTimers::TimerId MainThreadTimers::After(double seconds, std::function<void()> call)
{
    timers.push_back({++lastId, Time::UnscaledTimeExact() + std::max(0.0, seconds), std::move(call)});
    return lastId;
}

void MainThreadTimers::Cancel(TimerId id)
{
    std::erase_if(timers, [id](const Timer& timer) { return timer.id == id; });
    // Entries being fired are emptied, not erased, because OnAfterUpdate is walking them by index.
    for (Timer& timer : firing)
        if (timer.id == id)
            timer.call = nullptr;
}

void MainThreadTimers::OnAfterUpdate()
{
    if (timers.empty())
        return;
    double now = Time::UnscaledTimeExact();
    // Take the due ones out first: a call may arm or cancel timers.
    std::vector<Timer> waiting;
    // The margin absorbs rounding: with now at 5.0, a timer due at 5.0000000005 fires in this
    // frame.
    for (Timer& timer : timers)
        (timer.due > now + 1e-9 ? waiting : firing).push_back(std::move(timer));
    timers.swap(waiting);
    // Stable, so timers with equal due times fire in the order they were armed.
    std::stable_sort(firing.begin(), firing.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (size_t i = 0; i < firing.size(); ++i)
    {
        // Moved to a local so the function survives a Cancel of its own id from inside the call.
        std::function<void()> call = std::move(firing[i].call);
        firing[i].call = nullptr;
        if (!call)
            continue;
        try
        {
            call();
        }
        catch (const std::exception& failure)
        {
            Log::Error(std::string("Exception in a main-thread timer: ") + failure.what());
        }
    }
    firing.clear();
}

} // namespace engine
