#pragma once
// Typed signals between services and components: a signal type must be declared (by an
// installer) before anyone subscribes to it or fires it. Firing calls every subscriber of that
// type at once, in subscription order, on a snapshot; a signal without subscribers is dropped.
//
//   container.BindSignalBus();
//   container.DeclareSignal<StartedLevel>();
//   bus.Subscribe<StartedLevel, &AnalyticsManager::OnLevelStart>(this);
//   bus.Fire(StartedLevel{3});
//   bus.Unsubscribe<StartedLevel, &AnalyticsManager::OnLevelStart>(this);

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {

class SignalBus
{
public:
    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Declaring ------------------------------------------------------------------------------------
    // Declaring twice is harmless.
    template <class T>
    void Declare()
    {
        std::unique_ptr<ChannelBase>& slot = channels[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_unique<Channel<T>>();
    }
    template <class T>
    bool IsDeclared() const
    {
        return channels.contains(std::type_index(typeid(T)));
    }

    // Subscribing -----------------------------------------------------------------------------------
    // A member handler, taking the signal (by value or reference) or nothing. A handler on a
    // component or other trackable is skipped once that object is destroyed.
    template <class T, auto Method, class C>
    void Subscribe(C* object)
    {
        Channel<T>& channel = Get<T>("Subscribe");
        std::function<void(const T&)> call = [object](const T& signal) {
            if constexpr (std::is_invocable_v<decltype(Method), C*, const T&>)
                (object->*Method)(signal);
            else
                (object->*Method)();
        };
        const Trackable* owner = nullptr;
        if constexpr (std::is_base_of_v<Trackable, C>)
            owner = object;
        uint64_t id = channel.raised.Add(std::move(call), owner);
        std::erase_if(channel.members, [](const Member& member) { return member.bound && member.owner.IsEmpty(); });
        channel.members.push_back({object, MethodKey<Method>(), id, Handle<const Trackable>(owner), owner != nullptr});
    }

    // Removes the last subscription of that member handler on that object; none: nothing.
    template <class T, auto Method, class C>
    void Unsubscribe(C* object)
    {
        Channel<T>& channel = Get<T>("Unsubscribe");
        const void* key = MethodKey<Method>();
        for (auto it = channel.members.rbegin(); it != channel.members.rend(); ++it)
        {
            if (it->object == object && it->method == key)
            {
                channel.raised.RemoveById(it->id);
                channel.members.erase(std::next(it).base());
                return;
            }
        }
    }

    // Any handler; the subscription ends with the returned token.
    template <class T>
    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> handler, const Trackable* owner = nullptr)
    {
        return Get<T>("Subscribe").raised.Subscribe(std::move(handler), owner);
    }

    // Firing -----------------------------------------------------------------------------------------
    // Throws std::logic_error naming the signal when T was never declared.
    template <class T>
    void Fire(const T& signal)
    {
        Channel<T>& channel = Get<T>("Fire");
        if (channel.raised.HasListeners())
            channel.raised.Invoke(signal);
    }
    // Fires a fresh T.
    template <class T>
    void Fire()
    {
        Fire(T{});
    }

    template <class T>
    int SubscriberCount() const
    {
        auto it = channels.find(std::type_index(typeid(T)));
        return it == channels.end() ? 0 : static_cast<const Channel<T>&>(*it->second).raised.Count();
    }

private:
    struct ChannelBase
    {
        virtual ~ChannelBase() = default;
    };
    struct Member
    {
        const void* object = nullptr;
        const void* method = nullptr;
        uint64_t id = 0;
        Handle<const Trackable> owner;
        bool bound = false;
    };
    template <class T>
    struct Channel final : ChannelBase
    {
        Event<const T&> raised;
        std::vector<Member> members;   // member handlers, for Unsubscribe
    };

    template <auto Method>
    static const void* MethodKey()
    {
        static const char key = 0;
        return &key;
    }

    template <class T>
    Channel<T>& Get(const char* operation)
    {
        auto it = channels.find(std::type_index(typeid(T)));
        if (it == channels.end())
            throw std::logic_error(UndeclaredMessage(operation, std::type_index(typeid(T))));
        return static_cast<Channel<T>&>(*it->second);
    }
    static std::string UndeclaredMessage(const char* operation, std::type_index type);

    std::unordered_map<std::type_index, std::unique_ptr<ChannelBase>> channels;
};

} // namespace engine
