#pragma once
// A trigger area that swallows carried items of one kind and, for every so many taken, throws
// out one item of another kind for the player to pick up again.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace Velloran {

class CarriableObject;
class PoolManager;

// Sits on the object of the converter's trigger collider. The count of inputs still needed
// restarts at every scene load; nothing is stored.
class CarriableObjectConverter final : public engine::Component
{
public:
    // Designer fields --------------------------------------------------------------------------
    int InputId = 0;                               // the item kind taken in

    // Taking -------------------------------------------------------------------------------------
    // Takes `carriableObject` over from a carrier when it is of kind InputId: ends its flights,
    // switches its collider off, clears IsBeingCarried and jumps it into inputPosition, from
    // where it goes back to its pool. Every outputPerInputCount-th input throws one output out
    // at once. False (nothing changed) for another kind, or when the converter's designer data
    // can't give an output (see the warnings at creation).
    bool TakeInput(CarriableObject& carriableObject);

    // Inputs still needed for the next output.
    int InputRemaining() const { return inputRemaining; }

    void OnCreate() override;

    static void Describe(engine::TypeBuilder<CarriableObjectConverter>& type);

private:
    // True when the positions and the output's pool are wired; warnings name what is missing.
    bool IsWired(bool warn) const;
    void ResetInputRemaining() { inputRemaining = outputPerInputCount; }
    void SpawnOutput();

    // Designer fields --------------------------------------------------------------------------
    int outputId = 0;                                  // kind thrown out: index into digTreasurePool
    int outputPerInputCount = 0;                       // inputs per output; 1 or more
    engine::Handle<engine::SceneObject> inputPosition;   // inputs jump in here; outputs start here
    engine::Handle<engine::SceneObject> outputPosition;  // parent and centre of the landing area
    engine::Vector3 outputPosScatter;                  // half-extents of the landing area, per axis

    int inputRemaining = 0;                            // not stored
    engine::Handle<PoolManager> _poolManager;          // injected
};

} // namespace Velloran
