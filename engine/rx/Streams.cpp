/*
 * Builds streams that do nothing until subscribed: timers and frames then register with the
 * RxService, application streams with an engine event. Each subscription gets its own
 * registration, and with it its own count.
 */
#include "engine/rx/Streams.h"

#include <stdexcept>

namespace engine {

namespace {

Engine& CurrentEngine()
{
    Engine* engine = Engine::Current();
    if (!engine)
        throw std::logic_error("application streams need a running engine");
    return *engine;
}

} // namespace

Observable<int64_t> Streams::Timer(float seconds, TimeKind kind)
{
    // The service is looked up on subscribing, so a stream may be made before an engine runs.
    return Observable<int64_t>([seconds, kind](Observer<int64_t> observer) {
        return RxService::Current().AddTimer(std::move(observer), seconds, false, 0.0f, kind);
    });
}

Observable<int64_t> Streams::Interval(float period, TimeKind kind)
{
    return Observable<int64_t>([period, kind](Observer<int64_t> observer) {
        // The period is also the first delay: subscribed at 10.0 with period 2, it is due at 12.0,
        // then 14.0.
        return RxService::Current().AddTimer(std::move(observer), period, true, period, kind);
    });
}

Observable<int64_t> Streams::EveryUpdate()
{
    return Observable<int64_t>(
        [](Observer<int64_t> observer) { return RxService::Current().AddFrameObserver(std::move(observer)); });
}

Observable<bool> Streams::ApplicationPaused()
{
    return FromEvent(CurrentEngine().ApplicationPaused);
}

Observable<bool> Streams::ApplicationFocused()
{
    return FromEvent(CurrentEngine().ApplicationFocused);
}

Observable<Unit> Streams::ApplicationQuitting()
{
    // Needs a running engine already when the stream is made, unlike the timers.
    Engine& engine = CurrentEngine();
    Handle<EventBase> target(&engine.ApplicationQuitting);
    Engine* owner = &engine;
    return Observable<Unit>([target, owner](Observer<Unit> observer) -> std::function<void()> {
        // This check also guards `owner`, a plain pointer that is read only while the event is
        // known to exist.
        auto* event = static_cast<Event<>*>(target.Get());
        if (!event)
            return {};
        // The engine quits once; a late subscriber hears of it at once.
        if (owner->HasQuit())
        {
            observer.next(Unit{});
            if (observer.completed)
                observer.completed();
            return {};
        }
        uint64_t id = event->Add([observer = std::move(observer)] {
            observer.next(Unit{});
            if (observer.completed)
                observer.completed();
        });
        // Looks the event up again, since it may be gone by the time of disposal.
        return [target, id] {
            if (EventBase* alive = target.Get())
                alive->RemoveById(id);
        };
    });
}

} // namespace engine
