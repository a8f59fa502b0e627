#include "game/tools/EzPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneReader.h"

// EzPoolObject -------------------------------------------------------------------------------------

void EzPoolObject::ReturnToPool(bool deactivate)
{
    if (EzPool* owner = pool.Get())
        owner->AddToPool(this, deactivate);
}

// EzPool -------------------------------------------------------------------------------------------

void EzPool::OnStart()
{
    for (int i = 0; i < startingPoolSize; ++i)
        AddToPool(nullptr, true);
}

EzPoolObject* EzPool::MakeCopy()
{
    engine::SceneObject* copy = engine::Templates::Spawn(poolObject, GetObject().GetScene());
    if (!copy)
        return nullptr;   // the reader logged why
    EzPoolObject* handle = copy->FindComponent<EzPoolObject>();
    if (!handle)
    {
        engine::Log::Error("Pool '" + GetObject().Path() + "': template '" + poolObject.path +
                           "' has no EzPoolObject component");
        engine::Destroy(*copy);
        return nullptr;
    }
    return handle;
}

void EzPool::RemoveFromQueue(EzPoolObject& copy)
{
    std::erase_if(pool, [&](const engine::Handle<EzPoolObject>& queued) { return queued.Get() == &copy; });
    copy.queuedIn.Reset();
}

void EzPool::AddToPool(EzPoolObject* newPoolObject, bool deactivate)
{
    // 1. A new copy, or one coming back.
    if (!newPoolObject)
    {
        newPoolObject = MakeCopy();
        if (!newPoolObject)
            return;
    }
    else if (IsLimited())
        --_currentAliveObjectCount;

    // 2 to 4. Its pool, its active flag, its place under the pool.
    newPoolObject->pool = this;
    newPoolObject->GetObject().SetSelfActive(!deactivate);
    newPoolObject->GetTransform().SetParent(&GetTransform(), true);

    // 5. At the end of the queue, unless it already waits in this queue; a copy still queued in
    // another pool leaves that queue first.
    if (newPoolObject->queuedIn.Get() == this)
        return;
    if (EzPool* other = newPoolObject->queuedIn.Get())
        other->RemoveFromQueue(*newPoolObject);
    newPoolObject->queuedIn = this;
    pool.emplace_back(newPoolObject);
}

EzPoolObject* EzPool::GetPoolObject()
{
    if (IsLimited())
    {
        if (_currentAliveObjectCount + 1 >= maxObjectCount)
            return nullptr;
        ++_currentAliveObjectCount;
    }
    // Copies destroyed by someone else while queued are skipped.
    while (!pool.empty() && pool.front().IsEmpty())
        pool.pop_front();
    if (pool.empty())
        AddToPool(nullptr, true);
    if (pool.empty())
    {
        if (IsLimited())
            --_currentAliveObjectCount;
        return nullptr;
    }
    EzPoolObject* copy = pool.front().Get();
    pool.pop_front();
    copy->queuedIn.Reset();
    copy->GetTransform().SetParent(nullptr, true);
    return copy;
}
