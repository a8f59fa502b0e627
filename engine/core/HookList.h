#pragma once
// The components that get one per-frame hook (tick, fixed tick or late tick), kept in run order.
//
// Contract:
// - Walk calls every listed component once, in run order (RunsBefore);
// - a component added during a walk waits in a pending queue and is first called on the next
//   walk; one removed during a walk is not called again, even later in the same walk;
// - each component knows its place in the list (Component::hookSlot), so Remove is constant
//   time: it leaves a hole that the next Settle closes.
//
// Design note: I keep a sorted vector with holes rather than a linked list or a set. Walks
// are the hot path (every frame, every component) and read a packed array; additions almost
// always append, because new components come last in their execution order; the rare sorted
// insert compacts first and renumbers the tail.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace engine::detail {

// The run order of hooks and first-frame steps: lower execution order first, then the older
// component.
bool RunsBefore(const Component& a, const Component& b);

class HookList
{
public:
    explicit HookList(HookListIndex slot) : slot(slot) {}
    void Add(Component& component);
    void Remove(Component& component);
    template <class F>
    void Walk(F&& call)
    {
        walking = true;
        // Index loop: items is not resized during the walk; additions wait in `pending`.
        for (size_t i = 0; i < items.size(); ++i)
            if (Component* component = items[i])
                call(*component);
        walking = false;
        Settle();
    }
    size_t Size() const { return items.size() + pending.size(); }

private:
    void Settle();
    void Insert(Component& component);
    void Renumber(size_t from);
    bool IsListedAt(const Component& component, int index) const;

    HookListIndex slot;
    bool walking = false;
    bool holes = false;                // some items are null (removed since the last Settle)
    std::vector<Component*> items;     // in run order; null where a component was removed
    std::vector<Component*> pending;   // added during a walk
};

} // namespace engine::detail
