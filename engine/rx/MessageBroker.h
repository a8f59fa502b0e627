#pragma once
// Typed messages between parts of the game that don't know each other: Publish delivers a
// message at once to every receiver of its exact type, in subscription order.
//
//   broker.Receive<CoinCollected>().Subscribe([](const CoinCollected& coin) { ... });
//   broker.Publish(CoinCollected{5});

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace engine {

class MessageBroker
{
public:
    MessageBroker() = default;
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    // The shared broker of the current engine (kept by its RxService); throws without one.
    static MessageBroker& Default();

    // A message nobody receives is dropped.
    template <class T>
    void Publish(const T& message) const
    {
        auto it = channels.find(std::type_index(typeid(T)));
        if (it != channels.end())
            static_cast<const Channel<T>&>(*it->second).subject.OnNext(message);
    }

    // The messages of type T published from now on. The stream ends its deliveries with the
    // broker, without completing.
    template <class T>
    Observable<T> Receive()
    {
        std::unique_ptr<ChannelBase>& slot = channels[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_unique<Channel<T>>();
        return static_cast<Channel<T>&>(*slot).subject.AsObservable();
    }

private:
    struct ChannelBase
    {
        virtual ~ChannelBase() = default;
    };
    template <class T>
    struct Channel final : ChannelBase
    {
        Subject<T> subject;
    };

    std::unordered_map<std::type_index, std::unique_ptr<ChannelBase>> channels;
};

} // namespace engine
