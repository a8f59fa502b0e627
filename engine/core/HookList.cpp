// Hook lists: ordered insert, constant-time removal and compaction after a walk (see HookList.h).

#include "engine/core/HookList.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace engine::detail {

bool RunsBefore(const Component& a, const Component& b)
{
    int orderA = a.TypeInfo().executionOrder;
    int orderB = b.TypeInfo().executionOrder;
    return orderA != orderB ? orderA < orderB : a.sequence < b.sequence;
}

bool HookList::IsListedAt(const Component& component, int index) const
{
    if (index == WaitingForHookList)
        return std::find(pending.begin(), pending.end(), &component) != pending.end();
    return index >= 0 && static_cast<size_t>(index) < items.size() && items[static_cast<size_t>(index)] == &component;
}

void HookList::Add(Component& component)
{
    if (component.hookSlot[slot] != NotInHookList)
        return;
    if (walking)
    {
        component.hookSlot[slot] = WaitingForHookList;
        pending.push_back(&component);
        return;
    }
    Insert(component);
}

void HookList::Insert(Component& component)
{
    // The common case appends: new components come last in their execution order.
    Component* last = nullptr;
    for (auto it = items.rbegin(); it != items.rend() && !last; ++it)
        last = *it;
    if (!last || RunsBefore(*last, component))
    {
        component.hookSlot[slot] = static_cast<int>(items.size());
        items.push_back(&component);
        return;
    }
    // Out of order (a lower execution order, or an older component re-enabled): sorted insert
    // into the compacted list.
    Settle();
    auto at = std::upper_bound(items.begin(), items.end(), &component,
                               [](const Component* a, const Component* b) { return RunsBefore(*a, *b); });
    at = items.insert(at, &component);
    Renumber(static_cast<size_t>(at - items.begin()));
}

void HookList::Remove(Component& component)
{
    int index = component.hookSlot[slot];
    if (index == NotInHookList)
        return;
    // A slot that does not point back at the component would null another one's entry.
    CORE_ASSERT(IsListedAt(component, index), "a component's hook slot is out of step with its hook list");
    if (index == WaitingForHookList)
        std::erase(pending, &component);
    else
    {
        // Release builds skip the check: find the entry rather than null a stranger's.
        auto at = IsListedAt(component, index) ? items.begin() + index
                                               : std::find(items.begin(), items.end(), &component);
        if (at != items.end())
        {
            *at = nullptr;
            holes = true;
        }
    }
    component.hookSlot[slot] = NotInHookList;
}

void HookList::Renumber(size_t from)
{
    for (size_t i = from; i < items.size(); ++i)
        items[i]->hookSlot[slot] = static_cast<int>(i);
}

void HookList::Settle()
{
    if (holes)
    {
        std::erase(items, nullptr);
        Renumber(0);
        holes = false;
    }
    if (!pending.empty())
    {
        std::vector<Component*> waiting;
        waiting.swap(pending);
        for (Component* component : waiting)
        {
            component->hookSlot[slot] = NotInHookList;
            Insert(*component);
        }
    }
}

} // namespace engine::detail
