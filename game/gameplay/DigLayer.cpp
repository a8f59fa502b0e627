/*
 * Applies one change to a whole layer by walking its handle lists, skipping entries that resolve
 * to nothing. DigResetter drives it: colliders go on when a layer becomes current, while
 * repainting and reviving rebuild the last layer.
 */
#include "game/gameplay/DigLayer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShapeRenderer.h"
#include "game/gameplay/DiggableChunk.h"

namespace Velloran {

void DigLayer::SetCollidersActive(bool value)
{
    for (const engine::Handle<engine::Collider>& handle : colliders)
        if (engine::Collider* collider = handle.Get())
            collider->SetEnabled(value);
}

void DigLayer::ReviveChunks()
{
    // Reviving resets each chunk's hit points and shows its object; the layer's collider list is
    // not touched here.
    for (const engine::Handle<DiggableChunk>& handle : chunks)
        if (DiggableChunk* chunk = handle.Get())
            chunk->Revive();
}

void DigLayer::SetMaterial(engine::Material* material)
{
    for (const engine::Handle<DiggableChunk>& handle : chunks)
    {
        DiggableChunk* chunk = handle.Get();
        if (!chunk)
            continue;
        // A chunk without a renderer is only logged, so the remaining chunks still get the
        // material.
        if (engine::ShapeRenderer* renderer = chunk->GetObject().FindComponent<engine::ShapeRenderer>())
            renderer->SetMaterial(material);
        else
            engine::Log::Warning("DigLayer on '" + GetObject().Path() + "': chunk '" + chunk->GetObject().Path() +
                                 "' has no ShapeRenderer to repaint");
    }
}

void DigLayer::Describe(engine::TypeBuilder<DigLayer>& type)
{
    type.Field("colliders", &DigLayer::colliders).Field("chunks", &DigLayer::chunks);
}

} // namespace Velloran
