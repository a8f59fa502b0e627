/*
 * Registers the render types under the names that scene and asset files use for them.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/CameraPose.h"
#include "engine/render/CameraStateSet.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry)
{
    registry.Asset<Material>("engine.Material");
    // The numbers repeat the enum's own values, so a change there must be made here too.
    registry.EnumNames<PrimitiveShape>({{"Box", 0}, {"Sphere", 1}, {"Cylinder", 2}, {"Capsule", 3}, {"Plane", 4}});
    registry.Component<ShapeRenderer>("engine.ShapeRenderer");

    // The camera rig's designer data.
    registry.EnumNames<CameraEase>({{"Linear", 0}, {"In", 1}, {"Out", 2}, {"InOut", 3}});
    registry.Component<CameraView>("engine.CameraView");
    // The element type of the set's "states" list; its hash is not a described field.
    registry.Record<CameraStateEntry>("engine.CameraStateEntry");
    registry.Component<CameraStateSet>("engine.CameraStateSet");
}

} // namespace engine
