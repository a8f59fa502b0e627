#pragma once
// The game's cheats for the debug panel: money and fossil pieces, through the scene's managers.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"

namespace Velloran {
class PoolManager;
}

namespace Qelvo {

class ResourceManager;
class XpManager;

class DebugMan final : public engine::Component
{
public:
    // The component the static cheats act through: the last one created, or null once it is
    // torn down (a cheat pressed after the game scene went does nothing).
    static DebugMan* Instance() { return instance.Get(); }

    // Adds `amount` to money (resource 0) through the resource store: counters update, the
    // amounts are stored and the cash sound plays. Without an Instance, nothing.
    static void AddMoney(int amount);
    // Puts one fossil piece of a kind the saved experience level has unlocked at the player,
    // turned by a random whole number of degrees about the vertical axis, pickable. Nothing is
    // spawned without an Instance or a player, for a kind without a pool, or when the pool is at
    // its limit.
    static void AddBone();

    // Where a spawned piece is placed: the player's controller (its object's position is used).
    // Any component on the player's object will do; may be empty.
    engine::Handle<engine::Component> player;

    void OnCreate() override;
    void OnTeardown() override;

    static void Describe(engine::TypeBuilder<DebugMan>& type);

private:
    void SpawnBone();

    static inline engine::Handle<DebugMan> instance;

    engine::Handle<ResourceManager> _resourceManager;     // injected
    engine::Handle<XpManager> _xpManager;                 // injected
    engine::Handle<Velloran::PoolManager> _poolManager;   // injected
};

} // namespace Qelvo
