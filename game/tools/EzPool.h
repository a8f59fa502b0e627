#pragma once
// Object pools: inactive copies of one template handed out oldest first, growing by one copy
// whenever the queue is empty, with an optional limit on the copies out at once.

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

class EzPool;

// The handle on every copy, by which it goes back to its pool.
class EzPoolObject final : public engine::Component
{
public:
    engine::Handle<EzPool> pool;   // set each time the copy enters a pool; empty before that

    // Hands the copy back to its pool (AddToPool(this, deactivate)); without a pool, nothing.
    void ReturnToPool(bool deactivate);

    // True while the copy waits in a pool's queue.
    bool IsQueued() const { return !queuedIn.IsEmpty(); }

    static void Describe(engine::TypeBuilder<EzPoolObject>&) {}

private:
    friend class EzPool;
    engine::Handle<EzPool> queuedIn;   // the pool whose queue holds this copy; empty while out
};

// A copy is either queued (in the queue, under the pool's object, as a rule inactive) or out
// (no parent, owned by the caller until it returns). Copies are never destroyed by the pool.
class EzPool final : public engine::Component
{
public:
    // Live-object limit; 0 means no limit. With a limit of n at most n - 1 copies are out at once.
    int maxObjectCount = 0;
    int startingPoolSize = 0;         // copies made before the first frame
    engine::TemplateRef poolObject;   // copied; its root must carry an EzPoolObject

    void OnStart() override;

    // The copy that waited longest, unparented and (unless it was returned with deactivate false)
    // inactive; the caller places and activates it. Null at the live limit, or when the template
    // can't be copied.
    EzPoolObject* GetPoolObject();

    // Queues a copy at the end; null makes a new copy of the template (the live count is not
    // changed then). A return lowers the live count by one while the limit is on, without
    // checking that the copy was out. A copy that is already queued keeps its one place in the
    // queue, so a double return never hands one copy to two callers.
    void AddToPool(EzPoolObject* newPoolObject, bool deactivate);

    // Counters for tests and tools.
    int AliveCount() const { return _currentAliveObjectCount; }
    size_t QueuedCount() const { return pool.size(); }

    static void Describe(engine::TypeBuilder<EzPool>& type)
    {
        // Tooltip of maxObjectCount: "0 means no limit".
        type.Field("maxObjectCount", &EzPool::maxObjectCount)
            .Field("startingPoolSize", &EzPool::startingPoolSize)
            .Field("poolObject", &EzPool::poolObject);
    }

private:
    bool IsLimited() const { return maxObjectCount >= 1; }
    EzPoolObject* MakeCopy();
    void RemoveFromQueue(EzPoolObject& copy);

    int _currentAliveObjectCount = 0;
    std::deque<engine::Handle<EzPoolObject>> pool;   // free copies; the front is handed out next
};
