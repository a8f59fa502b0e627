#pragma once
// A stream that code pushes into: every OnNext goes to the current subscribers, in
// subscription order. A subject that is never completed never completes its subscribers, also
// when it is destroyed (its subscriptions just stop hearing from it).

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/rx/Observable.h"

namespace engine {

template <class T>
class Subject
{
public:
    Subject() : core(std::make_shared<Core>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // Calls every live subscriber with `value`. Subscribers added meanwhile hear from the next
    // value on; subscribers disposed meanwhile hear nothing more.
    void OnNext(const T& value) const
    {
        if (core->completed)
            return;
        // The snapshot keeps every node alive while it is called, even if it unsubscribes.
        std::shared_ptr<const List> snapshot = core->nodes;
        if (!snapshot)
            return;
        for (const std::shared_ptr<Node>& node : *snapshot)
            if (node->active)
                node->observer.next(value);
    }

    // Ends the stream: subscribers are completed and later subscribers complete at once.
    void OnCompleted() const
    {
        if (core->completed)
            return;
        core->completed = true;
        std::shared_ptr<const List> snapshot = std::move(core->nodes);
        core->nodes.reset();
        if (!snapshot)
            return;
        for (const std::shared_ptr<Node>& node : *snapshot)
            if (node->active)
            {
                node->active = false;
                if (node->observer.completed)
                    node->observer.completed();
            }
    }

    bool HasObservers() const
    {
        if (core->nodes)
            for (const std::shared_ptr<Node>& node : *core->nodes)
                if (node->active)
                    return true;
        return false;
    }
    bool IsCompleted() const { return core->completed; }

    // The read-only side of the subject.
    Observable<T> AsObservable() const
    {
        std::weak_ptr<Core> weak = core;
        return Observable<T>([weak](Observer<T> observer) -> std::function<void()> {
            std::shared_ptr<Core> alive = weak.lock();
            if (!alive)
                return {};
            if (alive->completed)
            {
                if (observer.completed)
                    observer.completed();
                return {};
            }
            auto node = std::make_shared<Node>();
            node->observer = std::move(observer);
            Mutable(*alive).push_back(node);
            std::weak_ptr<Node> weakNode = node;
            return [weak, weakNode] {
                std::shared_ptr<Node> gone = weakNode.lock();
                if (!gone)
                    return;
                gone->active = false;
                if (std::shared_ptr<Core> owner = weak.lock())
                    std::erase(Mutable(*owner), gone);
            };
        });
    }

    StreamSubscription Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const
    {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }
    StreamSubscription Subscribe(std::function<void()> onNext, std::function<void()> onCompleted = {}) const
    {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }

private:
    struct Node
    {
        Observer<T> observer;
        bool active = true;
    };
    using List = std::vector<std::shared_ptr<Node>>;
    struct Core
    {
        std::shared_ptr<const List> nodes;
        bool completed = false;
    };

    // Copy on write: a delivery in progress keeps its snapshot.
    static List& Mutable(Core& at)
    {
        if (!at.nodes)
            at.nodes = std::make_shared<List>();
        else if (at.nodes.use_count() > 1)
            at.nodes = std::make_shared<List>(*at.nodes);
        return const_cast<List&>(*at.nodes);
    }

    std::shared_ptr<Core> core;
};

} // namespace engine
