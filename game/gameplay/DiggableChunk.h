#pragma once
// One breakable piece of a dig layer, and the marker for a group of them.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"

namespace Qelvo {
class XpManager;
}

namespace Velloran {

class DigResetter;
class Digger;
class PoolManager;

// A chunk is whole (shown, 1 hit point) or broken (hidden). Its object carries a shape
// renderer, which its layer repaints.
class DiggableChunk final : public engine::Component
{
public:
    // One roll in this many drops a fossil piece.
    static constexpr int DropOdds = 10;

    // Takes `damage` hit points; at 0 or below the chunk breaks: it may drop a piece of a kind
    // the experience level unlocks, counts towards its layer and hides itself.
    void TakeDamage(int damage, Digger& damagedBy);
    // Whole again: 1 hit point, shown.
    void Revive();

    int Health() const { return _health; }

    static void Describe(engine::TypeBuilder<DiggableChunk>& type);

private:
    // Takes a piece from the pool of a kind unlocked at the current level and lays it on the
    // dig floor where this chunk is. Nothing drops when the pool gives nothing.
    void DropPiece();

    int _health = 1;
    engine::Handle<PoolManager> _poolManager;     // injected
    engine::Handle<DigResetter> _digRessetter;    // injected
    engine::Handle<Qelvo::XpManager> _xpManager;  // injected
};

// Marks an object as a group of chunks; it has no behaviour.
class DiggableChunkGroup final : public engine::Component
{
public:
    static void Describe(engine::TypeBuilder<DiggableChunkGroup>&) {}
};

} // namespace Velloran
