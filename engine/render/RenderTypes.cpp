#include "engine/render/RenderTypes.h"

#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry)
{
    registry.Asset<Material>("engine.Material");
    registry.EnumNames<PrimitiveShape>({{"Box", 0}, {"Sphere", 1}, {"Cylinder", 2}, {"Capsule", 3}, {"Plane", 4}});
    registry.Component<ShapeRenderer>("engine.ShapeRenderer");
}

} // namespace engine
