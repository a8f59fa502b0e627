#pragma once
// One layer of the dig pit: its chunks, and the colliders switched on while it is current.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Collider;
class Material;
}

namespace Velloran {

class DiggableChunk;

// Filled from a scene file:
//   "colliders" : colliders switched on when the layer becomes current ([])
//   "chunks"    : the chunks of the layer ([])
class DigLayer final : public engine::Component
{
public:
    std::vector<engine::Handle<engine::Collider>> colliders;
    std::vector<engine::Handle<DiggableChunk>> chunks;

    // Enables or disables every collider of `colliders`.
    void SetCollidersActive(bool value);
    // Every chunk whole again and shown.
    void ReviveChunks();
    // Gives the shape renderer of every chunk this shared material.
    void SetMaterial(engine::Material* material);

    static void Describe(engine::TypeBuilder<DigLayer>& type);
};

} // namespace Velloran
