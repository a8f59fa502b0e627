#pragma once
// Multicast callbacks with the semantics the game code expects of its notification fields:
// - handlers run in subscription order, on a snapshot taken when the event is raised
//   (handlers added or removed during a raise take effect from the next raise);
// - the same handler may be added twice and then runs twice;
// - removing a member handler takes out its last subscription;
// - HasListeners() tells whether a raise would reach anyone: the "is anyone listening" check
//   done before raising. It walks past handlers whose owner died, up to the first live one;
// - a handler bound to a component (or any trackable) is skipped once that owner is destroyed;
// - a handler that throws is logged, naming what it is bound to, and the raise goes on with
//   the next one: the raiser's own work (a save, a sound) never stops halfway for a listener.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/FailureLog.h"
#include "engine/core/Handle.h"

namespace engine {

class EventBase : public Trackable
{
public:
    virtual void RemoveById(uint64_t id) = 0;
};

// Removes its subscription when destroyed or reset. Safe if the event went first.
class Subscription
{
public:
    Subscription() = default;
    Subscription(EventBase* event, uint64_t id) : event(event), id(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            event = std::move(other.event);
            id = other.id;
            other.event = nullptr;
            other.id = 0;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (EventBase* target = event.Get())
            target->RemoveById(id);
        event = nullptr;
        id = 0;
    }
    // Leaves the subscription in place for good.
    void Release()
    {
        event = nullptr;
        id = 0;
    }
    bool IsActive() const { return !event.IsEmpty(); }

private:
    Handle<EventBase> event;
    uint64_t id = 0;
};

template <class... Args>
class Event final : public EventBase
{
public:
    using Function = std::function<void(Args...)>;

    Event() = default;

    // Adds a handler; the returned id removes exactly this subscription.
    uint64_t Add(Function function, const Trackable* owner = nullptr)
    {
        return Insert(std::move(function), owner, nullptr, nullptr);
    }

    // Adds a member handler, bound to the object's lifetime when it is trackable.
    template <auto Method, class C>
    uint64_t Add(C* object)
    {
        Function call = [object](Args... args) { (object->*Method)(std::forward<Args>(args)...); };
        const Trackable* owner = nullptr;
        if constexpr (std::is_base_of_v<Trackable, C>)
            owner = object;
        return Insert(std::move(call), owner, object, MethodKey<Method>());
    }

    // Removes the last subscription of that member handler on that object; none: nothing.
    template <auto Method, class C>
    void Remove(C* object)
    {
        const void* key = MethodKey<Method>();
        auto& list = Mutable();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
        {
            if (it->object == object && it->method == key)
            {
                list.erase(std::next(it).base());
                return;
            }
        }
    }

    void RemoveById(uint64_t id) override
    {
        if (id == 0)
            return;
        auto& list = Mutable();
        for (auto it = list.begin(); it != list.end(); ++it)
        {
            if (it->id == id)
            {
                list.erase(it);
                return;
            }
        }
    }

    // Like Add, but the subscription ends with the returned token.
    [[nodiscard]] Subscription Subscribe(Function function, const Trackable* owner = nullptr)
    {
        return Subscription(this, Add(std::move(function), owner));
    }

    void Clear() { entries.reset(); }

    bool HasListeners() const
    {
        if (!entries)
            return false;
        for (const Entry& entry : *entries)
            if (entry.IsLive())
                return true;
        return false;
    }

    int Count() const
    {
        int count = 0;
        if (entries)
            for (const Entry& entry : *entries)
                count += entry.IsLive() ? 1 : 0;
        return count;
    }

    // Calls every live handler of the snapshot, in subscription order.
    void Invoke(Args... args) const
    {
        std::shared_ptr<const List> snapshot = entries;
        if (!snapshot)
            return;
        for (const Entry& entry : *snapshot)
            if (entry.IsLive())
                Call(entry, args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry
    {
        uint64_t id = 0;
        Function function;
        bool bound = false;
        Handle<const Trackable> owner;
        const void* object = nullptr;
        const void* method = nullptr;

        bool IsLive() const { return !bound || !owner.IsEmpty(); }
    };
    using List = std::vector<Entry>;

    static void Call(const Entry& entry, Args&... args)
    {
        try
        {
            entry.function(args...);
        }
        catch (const std::exception& failure)
        {
            LogListenerFailure(entry.owner.Get(), entry.bound, failure.what());
        }
        catch (...)
        {
            LogListenerFailure(entry.owner.Get(), entry.bound, "unknown exception");
        }
    }

    template <auto Method>
    static const void* MethodKey()
    {
        static const char key = 0;
        return &key;
    }

    uint64_t Insert(Function function, const Trackable* owner, const void* object, const void* method)
    {
        auto& list = Mutable();
        Entry entry;
        entry.id = ++lastId;
        entry.function = std::move(function);
        entry.bound = owner != nullptr;
        entry.owner = Handle<const Trackable>(owner);
        entry.object = object;
        entry.method = method;
        list.push_back(std::move(entry));
        return lastId;
    }

    // Copy on write: a raise in progress keeps its snapshot. Dead entries are dropped here.
    List& Mutable()
    {
        if (!entries)
            entries = std::make_shared<List>();
        else if (entries.use_count() > 1)
            entries = std::make_shared<List>(*entries);
        auto& list = const_cast<List&>(*entries);
        std::erase_if(list, [](const Entry& entry) { return !entry.IsLive(); });
        return list;
    }

    std::shared_ptr<const List> entries;
    uint64_t lastId = 0;
};

} // namespace engine
