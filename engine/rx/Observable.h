#pragma once
// Reactive streams: an Observable<T> pushes values, and maybe an end, to whoever subscribes.
// Everything is delivered on the main thread, to subscribers in subscription order.
//
//   StreamSubscription tick = Streams::Interval(1.0f)
//       .Where([](int64_t n) { return n % 2 == 0; })
//       .Subscribe([](int64_t n) { Log::Info("even second"); });
//   tick.AddTo(*this);   // ends when this component is destroyed
//
// Design note: a subscription lives until it is disposed, its stream ends, or the owner it was
// bound to (AddTo) is destroyed; dropping the token does not end it, since game code often
// subscribes for good and keeps nothing. So the source owns each subscriber, and the token only
// holds the shared state. I rejected tokens that end their subscription when destroyed (our
// Event Subscription does that) because "subscribe and forget" would then silently do nothing.
// To keep that ownership free of cycles, the detach step of a subscription holds only weak
// references to its source, and a source keeps a subscriber alive while it delivers to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"

namespace engine {

// The value of streams that only say "it happened".
struct Unit
{
    friend bool operator==(Unit, Unit) = default;
};

// What a source calls: `next` for each value, `completed` (may be empty) once at its end.
template <class T>
struct Observer
{
    std::function<void(const T&)> next;
    std::function<void()> completed;
};

namespace detail {

// Shared by a subscription's token and its delivery guard.
struct SubscriptionState
{
    bool disposed = false;
    bool bound = false;                 // AddTo was called: delivery stops once `lifetime` is gone
    Handle<const Trackable> lifetime;
    std::function<void()> detach;       // removes the subscriber from its source; weak references only

    bool IsLive() const { return !disposed && (!bound || !lifetime.IsEmpty()); }
    void Dispose()
    {
        if (disposed)
            return;
        disposed = true;
        std::function<void()> step = std::move(detach);
        detach = nullptr;
        if (step)
            step();
    }
};

} // namespace detail

// Refers to one subscription. Copies refer to the same one; dropping them all ends nothing.
class StreamSubscription
{
public:
    StreamSubscription() = default;
    explicit StreamSubscription(std::shared_ptr<detail::SubscriptionState> state) : state(std::move(state)) {}

    // Stops delivery at once and detaches from the source. Safe to call twice, or after the
    // source is gone.
    void Dispose() const
    {
        if (state)
            state->Dispose();
    }
    // True once disposed, ended with its stream, or its bound owner was destroyed.
    bool IsDisposed() const { return !state || !state->IsLive(); }

    // Binds the subscription to the lifetime of `owner` (a scene object, a component, an
    // asset): it is disposed when the owner is destroyed, and delivers nothing after that.
    // Returns the same subscription.
    StreamSubscription AddTo(const Trackable& owner) const;

private:
    std::shared_ptr<detail::SubscriptionState> state;
};

template <class T>
class Observable
{
public:
    using ValueType = T;
    using Detach = std::function<void()>;
    // Attaches an observer and returns how to detach it (empty when there is nothing to undo).
    using Source = std::function<Detach(Observer<T>)>;

    // A stream that never emits.
    Observable() = default;
    explicit Observable(Source source) : source(std::make_shared<const Source>(std::move(source))) {}

    // Subscribing -----------------------------------------------------------------------------
    StreamSubscription Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const
    {
        auto state = std::make_shared<detail::SubscriptionState>();
        if (!source)
            return StreamSubscription(state);
        Observer<T> guarded;
        guarded.next = [state, onNext = std::move(onNext)](const T& value) {
            if (state->IsLive() && onNext)
                onNext(value);
        };
        guarded.completed = [state, onCompleted = std::move(onCompleted)] {
            if (!state->IsLive())
                return;
            if (onCompleted)
                onCompleted();
            state->Dispose();
        };
        Detach detach = (*source)(std::move(guarded));
        // The source may have ended within the call; then there is nothing left to keep.
        if (state->disposed)
        {
            if (detach)
                detach();
        }
        else
            state->detach = std::move(detach);
        return StreamSubscription(state);
    }
    // For subscribers that only care that a value came.
    StreamSubscription Subscribe(std::function<void()> onNext, std::function<void()> onCompleted = {}) const
    {
        return Subscribe(std::function<void(const T&)>([onNext = std::move(onNext)](const T&) { onNext(); }),
                         std::move(onCompleted));
    }

    // Operators -------------------------------------------------------------------------------
    // Only the values for which `predicate` holds.
    Observable<T> Where(std::function<bool(const T&)> predicate) const
    {
        auto up = source;
        if (!up)
            return {};
        return Observable<T>([up, predicate = std::move(predicate)](Observer<T> down) {
            Observer<T> filter;
            filter.next = [predicate, next = std::move(down.next)](const T& value) {
                if (predicate(value))
                    next(value);
            };
            filter.completed = std::move(down.completed);
            return (*up)(std::move(filter));
        });
    }

    // Each value mapped through `map`.
    template <class F, class R = std::decay_t<std::invoke_result_t<F&, const T&>>>
    Observable<R> Select(F map) const
    {
        auto up = source;
        if (!up)
            return {};
        return Observable<R>([up, map = std::move(map)](Observer<R> down) mutable {
            Observer<T> mapper;
            mapper.next = [map, next = std::move(down.next)](const T& value) mutable { next(map(value)); };
            mapper.completed = std::move(down.completed);
            return (*up)(std::move(mapper));
        });
    }

private:
    std::shared_ptr<const Source> source;
};

} // namespace engine
