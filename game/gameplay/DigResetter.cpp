#include "game/gameplay/DigResetter.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/store/Preferences.h"
#include "game/gameplay/DigLayer.h"

namespace Velloran {

DigLayer* DigResetter::LayerAt(int index) const
{
    if (index < 0 || index >= LayerCount())
        return nullptr;
    return layers[static_cast<size_t>(index)].Get();
}

void DigResetter::OnCreate()
{
    if (LayerCount() == 0)
    {
        engine::Log::Error("DigResetter on '" + GetObject().Path() + "' has no layers; the dig site stays as it is");
        _remainingChunks = startingChunksCount;
        return;
    }

    // A stored index this scene can't show (a save from a scene with more layers, or a broken
    // value) comes back on the nearest layer that exists.
    int stored = engine::Preferences::GetInt(CurrentLayerKey, 0);
    int start = std::clamp(stored, 0, LayerCount() - 1);
    if (start != stored)
        engine::Log::Warning("DigResetter on '" + GetObject().Path() + "': stored \"" + CurrentLayerKey + "\" " +
                             std::to_string(stored) + " is outside layers 0 to " + std::to_string(LayerCount() - 1) +
                             "; digging goes on at layer " + std::to_string(start));

    // The layers above the stored one are used up; the change below brings the stored one
    // back with its floor and under-floor look. A new game thus starts on layer 1.
    _currentLayer = start;
    if (start >= 1)
    {
        for (int i = 0; i < start; ++i)
            if (DigLayer* used = LayerAt(i))
                used->GetObject().SetSelfActive(false);
        _currentLayer = start - 1;
    }
    ResetGroups();
}

void DigResetter::OnEnabled()
{
    // Only the first enable starts the count afresh. Chunks broken while the site was off
    // still counted, so a later re-enable keeps the count: resetting it mid-layer would ask
    // for more breaks than the layer has whole chunks, and the layer would never change.
    if (!enabledOnce)
    {
        enabledOnce = true;
        _remainingChunks = startingChunksCount;
    }
    if (DigLayer* current = LayerAt(_currentLayer))
        current->SetCollidersActive(true);
}

void DigResetter::OnCompletedDig(Digger&)
{
    --_remainingChunks;
    if (_remainingChunks <= 0)
        ResetGroups();
}

void DigResetter::ResetGroups()
{
    _remainingChunks = startingChunksCount;
    if (LayerCount() == 0)
        return;

    if (_currentLayer < LayerCount() - 1)
    {
        // On to the next layer; the surfaces take the look of the layer just finished.
        if (DigLayer* used = LayerAt(_currentLayer))
            used->GetObject().SetSelfActive(false);
        ++_currentLayer;
        PaintUnderFloor(_currentLayer % 2 == 0 ? oddMaterial.Get() : evenMaterial.Get());
    }
    else
    {
        // The endless last layer: rebuilt with the other pairing. The chunk whose break got us
        // here is revived too; its TakeDamage hides it right after, so it counts already.
        engine::Material* layerLook = even ? evenMaterial.Get() : oddMaterial.Get();
        for (const engine::Handle<DigLayer>& handle : layers)
            if (DigLayer* layer = handle.Get())
                layer->SetMaterial(layerLook);
        PaintUnderFloor(even ? oddMaterial.Get() : evenMaterial.Get());
        if (DigLayer* last = LayerAt(_currentLayer))
            last->ReviveChunks();
        --_remainingChunks;
        even = !even;
    }

    engine::Preferences::SetInt(CurrentLayerKey, _currentLayer);
    if (DigLayer* current = LayerAt(_currentLayer))
        current->SetCollidersActive(true);
    if (engine::SceneObject* floorObject = floor.Get())
        floorObject->GetTransform().SetLocalPosition({0.0f, -static_cast<float>(_currentLayer) * moveDownAmount, 0.0f});
}

void DigResetter::PaintUnderFloor(engine::Material* material)
{
    for (const engine::Handle<engine::ShapeRenderer>& handle : digUnderFloor)
        if (engine::ShapeRenderer* renderer = handle.Get())
            renderer->SetMaterial(material);
}

void DigResetter::SetEvenOddMaterials()
{
    for (int i = 0; i < LayerCount(); ++i)
        if (DigLayer* layer = LayerAt(i))
            layer->SetMaterial(i % 2 == 1 ? oddMaterial.Get() : evenMaterial.Get());
}

void DigResetter::PositionLayers()
{
    for (int i = 0; i < LayerCount(); ++i)
        if (DigLayer* layer = LayerAt(i))
            layer->GetTransform().SetLocalPosition(engine::Vector3(0.0f, -1.0f, 0.0f) * static_cast<float>(i) *
                                                   moveDownAmount);
}

void DigResetter::Describe(engine::TypeBuilder<DigResetter>& type)
{
    type.Field("floor", &DigResetter::floor)
        .Field("digUnderFloor", &DigResetter::digUnderFloor)
        .Field("oddMaterial", &DigResetter::oddMaterial)
        .Field("evenMaterial", &DigResetter::evenMaterial)
        .Field("moveDownAmount", &DigResetter::moveDownAmount)
        .Field("startingChunksCount", &DigResetter::startingChunksCount)
        .Field("layers", &DigResetter::layers)
        .Operation("SetEvenOddMaterials", &DigResetter::SetEvenOddMaterials)
        .Operation("PositionLayers", &DigResetter::PositionLayers);
}

} // namespace Velloran
