/*
 * Takes in items of one kind, counts them down and, when the count runs out, throws out an item
 * from the output pool. TakeInput is the way in and asks IsWired first; SpawnOutput relies on that
 * check and uses the positions and the pool without testing them again. Both flights are tween
 * series on the flying item's own object, and their last step reaches the item through a handle,
 * since it may be gone by then.
 */
#include "game/gameplay/CarriableObjectConverter.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"
#include "game/gameplay/ObjectCarrier.h"
#include "game/tools/CarriableObject.h"
#include "game/tools/EZMath.h"
#include "game/tools/EzPool.h"
#include "game/tools/PoolManager.h"

namespace Velloran {

void CarriableObjectConverter::OnCreate()
{
    ResetInputRemaining();
    if (outputPerInputCount <= 0)
        engine::Log::Warning("CarriableObjectConverter on '" + GetObject().Path() + "': outputPerInputCount is " +
                             std::to_string(outputPerInputCount) + ", not a count; every input gives an output");
    // Called for its warnings alone; the result isn't needed because TakeInput asks again for each
    // item.
    IsWired(true);
}

bool CarriableObjectConverter::IsWired(bool warn) const
{
    // The checks stop at the first failure, so one call names one missing thing even if several
    // are.
    auto missing = [&](const std::string& what) {
        if (warn)
            engine::Log::Warning("CarriableObjectConverter on '" + GetObject().Path() + "' " + what +
                                 "; it takes no items");
        return false;
    };
    if (inputPosition.IsEmpty())
        return missing("has no inputPosition");
    if (outputPosition.IsEmpty())
        return missing("has no outputPosition");
    PoolManager* pools = _poolManager.Get();
    if (!pools)
        return missing("has no pool manager");
    // Both ends of the range are tested before the index is used: with 5 pools, 0 to 4 pass, and
    // the entry must also be filled.
    if (outputId < 0 || outputId >= static_cast<int>(pools->digTreasurePool.size()) ||
        pools->digTreasurePool[static_cast<size_t>(outputId)].IsEmpty())
        return missing("has no pool for outputId " + std::to_string(outputId) + " in digTreasurePool");
    return true;
}

bool CarriableObjectConverter::TakeInput(CarriableObject& carriableObject)
{
    // Asked without warnings, which OnCreate has already given. Both tests come before the first
    // change, so a refused item stays as the carrier had it.
    if (carriableObject.Id != InputId || !IsWired(false))
        return false;

    // The item's pickup flight may still run; it must not pull the item back to the stack.
    ObjectCarrier::EndRunningFlights(carriableObject);
    carriableObject.IsBeingCarried = false;
    carriableObject.SetColliderActive(false);

    engine::Transform& item = carriableObject.GetTransform();
    // Parented before the hop is made, because the hop's goal is local: zero then means the
    // inputPosition itself.
    item.SetParent(&inputPosition.Get()->GetTransform(), true);
    engine::TweenDriver& tweens = engine::TweenDriver::Current();
    engine::Handle<CarriableObject> swallowed(&carriableObject);
    tweens.Series(&carriableObject.GetObject())
        .Next(tweens.HopLocal(item, engine::Vector3::Zero(), 2.0f, 1, 0.5f))
        .NextCall([swallowed] {
            if (CarriableObject* alive = swallowed.Get())
                alive->DisableObject(0.0f);
        });

    // The output comes out at once, while the input is still in the air.
    --inputRemaining;
    // With outputPerInputCount 3 the count goes 3, 2, 1, 0 and the third input throws the output.
    // With 0 the first input makes it -1, so every input does.
    if (inputRemaining <= 0)
    {
        // Reset before spawning, so a new round starts even when SpawnOutput returns without an
        // output.
        ResetInputRemaining();
        SpawnOutput();
    }
    return true;
}

void CarriableObjectConverter::SpawnOutput()
{
    EzPool* pool = _poolManager.Get()->digTreasurePool[static_cast<size_t>(outputId)].Get();
    EzPoolObject* copy = pool->GetPoolObject();
    if (!copy)
        return;   // the pool is at its limit: this count's output is not produced
    CarriableObject* output = copy->GetObject().FindComponent<CarriableObject>();
    if (!output)
    {
        engine::Log::Warning("CarriableObjectConverter on '" + GetObject().Path() + "': the pool for outputId " +
                             std::to_string(outputId) + " hands out objects without a CarriableObject");
        // The copy has already been taken from the pool; without this it would stay out with
        // nothing to bring it back.
        copy->ReturnToPool(true);
        return;
    }
    copy->GetObject().SetSelfActive(true);
    // Off from the start, so the output can't be picked up in mid-throw; the last step of the
    // series turns it on again.
    output->SetColliderActive(false);

    engine::Transform& item = output->GetTransform();
    // Starts where the inputs go in, but is parented to outputPosition, which the local landing
    // point below is measured from.
    item.SetPosition(inputPosition.Get()->GetTransform().Position());
    item.SetParent(&outputPosition.Get()->GetTransform(), true);

    // A throw, a small bounce, then it can be picked up (0.65 s after the input).
    const engine::Vector3 landing = EZMath::ScatteredVector3(outputPosScatter, engine::Vector3::Zero());
    engine::TweenDriver& tweens = engine::TweenDriver::Current();
    engine::Handle<CarriableObject> thrown(output);
    tweens.Series(&output->GetObject())
        .Next(tweens.HopLocal(item, landing, 2.0f, 1, 0.5f))
        .Next(tweens.HopLocal(item, landing, 0.5f, 1, 0.15f))
        .NextCall([thrown] {
            if (CarriableObject* alive = thrown.Get())
                alive->SetColliderActive(true);
        });
}

void CarriableObjectConverter::Describe(engine::TypeBuilder<CarriableObjectConverter>& type)
{
    type.Field("InputId", &CarriableObjectConverter::InputId)
        .Field("outputId", &CarriableObjectConverter::outputId)
        .Field("outputPerInputCount", &CarriableObjectConverter::outputPerInputCount)
        .Field("inputPosition", &CarriableObjectConverter::inputPosition)
        .Field("outputPosition", &CarriableObjectConverter::outputPosition)
        .Field("outputPosScatter", &CarriableObjectConverter::outputPosScatter)
        .Inject("_poolManager", &CarriableObjectConverter::_poolManager);
}

} // namespace Velloran
