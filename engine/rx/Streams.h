#pragma once
// The ready-made streams: timers and intervals on the main loop, the per-frame stream, the
// application's pause, focus and quit, streams from callback fields, worker tasks and waiting
// for all of them. Timers, frames and worker results need the engine's RxService.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/rx/Observable.h"
#include "engine/rx/RxService.h"
#include "engine/rx/Subject.h"

namespace engine {

namespace detail {

template <class... A>
struct EventValue
{
    using Type = std::tuple<std::decay_t<A>...>;
};
template <>
struct EventValue<>
{
    using Type = Unit;
};
template <class A>
struct EventValue<A>
{
    using Type = std::decay_t<A>;
};

} // namespace detail

class Streams
{
public:
    // Timers -------------------------------------------------------------------------------------
    // Emits 0 once, `seconds` after subscribing (on a later frame, never the same one), then
    // completes. Scaled timers stand still while the time scale is 0.
    static Observable<int64_t> Timer(float seconds, TimeKind kind = TimeKind::Scaled);
    // Emits 0, 1, 2... every `period` seconds, the first one `period` after subscribing; at
    // most once per frame. Never completes.
    static Observable<int64_t> Interval(float period, TimeKind kind = TimeKind::Scaled);

    // Frames and the application ------------------------------------------------------------------
    // Emits once per frame the number of frames since subscribing (0 first).
    static Observable<int64_t> EveryUpdate();
    static Observable<bool> ApplicationPaused();    // true when paused, false when resumed
    static Observable<bool> ApplicationFocused();   // true when focus came back
    // Emits once when the application quits, then completes.
    static Observable<Unit> ApplicationQuitting();

    // Callback fields --------------------------------------------------------------------------------
    // Subscribing adds a handler to `event`, disposing removes it. The values: Unit for an
    // event without arguments, the argument for one, a tuple for more. The event may die first.
    template <class... A>
    static Observable<typename detail::EventValue<A...>::Type> FromEvent(Event<A...>& event)
    {
        using Value = typename detail::EventValue<A...>::Type;
        Handle<EventBase> target(&event);
        return Observable<Value>([target](Observer<Value> observer) -> std::function<void()> {
            auto* alive = static_cast<Event<A...>*>(target.Get());
            if (!alive)
                return {};
            uint64_t id = alive->Add([next = std::move(observer.next)](A... args) {
                if constexpr (sizeof...(A) == 0)
                    next(Unit{});
                else if constexpr (sizeof...(A) == 1)
                    next(args...);
                else
                    next(Value(args...));
            });
            return [target, id] {
                if (EventBase* owner = target.Get())
                    owner->RemoveById(id);
            };
        });
    }

    // Worker tasks ---------------------------------------------------------------------------------
    // Starts `work` on a worker thread now. The stream emits its result on the main thread (at
    // the first frame after it finished; at once to later subscribers), then completes. A task
    // that throws logs the failure and completes without a value. `work` must touch nothing
    // that the main thread uses.
    template <class T>
    static Observable<T> StartOnWorker(std::function<T()> work)
    {
        static_assert(std::is_copy_constructible_v<T>, "worker results are handed over by copy");
        auto task = std::make_shared<TaskState<T>>();
        RxService::Current().StartWorker(
            [work = std::move(work)]() -> std::any { return std::any(work()); },
            [task](std::any& value, const std::string& failure) {
                if (failure.empty())
                    task->result = std::any_cast<T>(value);
                else
                    Log::Error("A worker task failed: " + failure);
                task->done = true;
                if (task->result)
                    task->subject.OnNext(*task->result);
                task->subject.OnCompleted();
            });
        return Observable<T>([task](Observer<T> observer) -> std::function<void()> {
            if (task->done)
            {
                if (task->result)
                    observer.next(*task->result);
                if (observer.completed)
                    observer.completed();
                return {};
            }
            // Subscribing to a live subject: the returned subscription detaches it.
            auto inner = std::make_shared<StreamSubscription>(
                task->subject.Subscribe(std::move(observer.next), std::move(observer.completed)));
            return [inner] { inner->Dispose(); };
        });
    }

    // Waits for every stream of `all`: once each has completed, emits the last value of each,
    // in the order of `all`, then completes. Completes without a value when one of them ended
    // without any; emits an empty list at once when `all` is empty.
    template <class T>
    static Observable<std::vector<T>> WhenAll(std::vector<Observable<T>> all)
    {
        return Observable<std::vector<T>>([all](Observer<std::vector<T>> observer) -> std::function<void()> {
            struct Gather
            {
                std::vector<std::optional<T>> values;
                std::vector<StreamSubscription> inner;
                size_t remaining = 0;
                bool finished = false;
            };
            auto gather = std::make_shared<Gather>();
            gather->values.resize(all.size());
            gather->remaining = all.size();
            auto shared = std::make_shared<Observer<std::vector<T>>>(std::move(observer));
            auto finish = [gather, shared] {
                if (gather->finished || gather->remaining > 0)
                    return;
                gather->finished = true;
                std::vector<T> out;
                out.reserve(gather->values.size());
                bool complete = true;
                for (auto& value : gather->values)
                {
                    if (!value)
                        complete = false;
                    else
                        out.push_back(*value);
                }
                if (complete)
                    shared->next(out);
                if (shared->completed)
                    shared->completed();
            };
            for (size_t i = 0; i < all.size(); ++i)
                gather->inner.push_back(all[i].Subscribe(
                    [weak = std::weak_ptr<Gather>(gather), i](const T& value) {
                        if (auto alive = weak.lock())
                            alive->values[i] = value;
                    },
                    [weak = std::weak_ptr<Gather>(gather), finish] {
                        if (auto alive = weak.lock())
                        {
                            --alive->remaining;
                            finish();
                        }
                    }));
            finish();   // nothing to wait for, or everything was done already
            std::weak_ptr<Gather> weak = gather;
            return [weak] {
                if (auto alive = weak.lock())
                {
                    alive->finished = true;
                    for (const StreamSubscription& inner : alive->inner)
                        inner.Dispose();
                }
            };
        });
    }

private:
    template <class T>
    struct TaskState
    {
        Subject<T> subject;
        std::optional<T> result;
        bool done = false;
    };
};

} // namespace engine
