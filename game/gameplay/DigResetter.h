#pragma once
// The dig site's layer state: counts the broken chunks of the current layer, and when the layer
// is used up moves on to the next one (the last one is rebuilt in place for ever), moving the
// floor down and repainting the pit.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
class ShapeRenderer;
}

namespace Velloran {

class DigLayer;
class Digger;

// State: (current layer, chunks still to break, which pairing the endless last layer uses
// next). Only the current layer survives a restart, as the player preference "CurrentLayer",
// read at creation and written at every layer change (the one at creation included).
//
// Filled from a scene file:
//   "floor"               : the floor under the current layer; dropped pieces are its children
//   "digUnderFloor"       : shape renderers of the pit surfaces, repainted at each change ([])
//   "oddMaterial"         : "asset:..." one of the two alternating looks (null)
//   "evenMaterial"        : "asset:..." the other one (null)
//   "moveDownAmount"      : vertical distance between two layers, world units (0.32)
//   "startingChunksCount" : chunks to break before a layer is used up (0)
//   "layers"              : the layers, top first ([])
class DigResetter final : public engine::Component
{
public:
    static constexpr const char* CurrentLayerKey = "CurrentLayer";
    static constexpr const char* EvenOddMaterialsLabel = "Even Odd Materials";
    static constexpr const char* PositionLayersLabel = "Position Layers";

    engine::Handle<engine::SceneObject> floor;
    std::vector<engine::Handle<engine::ShapeRenderer>> digUnderFloor;
    engine::Handle<engine::Material> oddMaterial;
    engine::Handle<engine::Material> evenMaterial;
    float moveDownAmount = 0.32f;
    int startingChunksCount = 0;
    std::vector<engine::Handle<DigLayer>> layers;

    void OnCreate() override;
    void OnEnabled() override;

    // Counts one broken chunk; the layer changes when none is left to break. Every chunk calls
    // this when it breaks.
    void OnCompletedDig(Digger& completedBy);

    // Design-time layout ("Even Odd Materials", "Position Layers"); the game never runs them.
    // Layer i gets oddMaterial when i is odd, evenMaterial when it is even.
    void SetEvenOddMaterials();
    // Layer i goes i x moveDownAmount down, in local space.
    void PositionLayers();

    // Reading for tests and tools.
    int CurrentLayer() const { return _currentLayer; }
    int RemainingChunks() const { return _remainingChunks; }
    bool IsEven() const { return even; }

    static void Describe(engine::TypeBuilder<DigResetter>& type);

private:
    // The layer change: on to the next layer, or the last one rebuilt with the other look.
    void ResetGroups();
    int LayerCount() const { return static_cast<int>(layers.size()); }
    // Null for an index outside the list or an empty entry.
    DigLayer* LayerAt(int index) const;
    void PaintUnderFloor(engine::Material* material);

    int _remainingChunks = 0;   // chunks still to break in the current layer
    int _currentLayer = 0;      // index into layers; kept inside the list
    bool even = true;           // the endless last layer's next pairing; not stored
    bool enabledOnce = false;   // the first enable starts the count; later ones keep it
};

} // namespace Velloran
