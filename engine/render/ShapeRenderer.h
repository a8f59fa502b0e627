#pragma once
// Makes an object visible as a primitive shape in a material. Nothing draws it yet; the window
// backend will read the shape, its size and the material shown.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Named apart from the colliders' ShapeKind, so renderers and colliders can meet in one file.
enum class PrimitiveShape
{
    Box = 0,
    Sphere = 1,
    Cylinder = 2,
    Capsule = 3,
    Plane = 4,
};

// A renderer shows either the shared material it was given (an asset that many renderers use)
// or, once OwnMaterial() was asked for, a copy of it that belongs to this renderer alone, so a
// colour change on one bone does not repaint every bone that shares the asset.
//
// Filled from a scene file:
//   "shape"    : a PrimitiveShape name or number ("Box")
//   "size"     : extent along local x, y and z in local units; a plane uses x and z ([1, 1, 1])
//   "material" : "asset:Path/To/Material", or null for none (null)
class ShapeRenderer final : public Component
{
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 size = Vector3::One();

    // Materials ------------------------------------------------------------------------------
    // The shared material given by data or SetMaterial; null when none was given (or it was
    // unloaded).
    Material* AssignedMaterial() const { return assigned.Get(); }
    // Gives the renderer a shared material (null for none) and drops its own copy, so the new
    // material shows at once; the next OwnMaterial() copies the new one.
    void SetMaterial(Material* material);
    // This renderer's own copy of its material, made on first use from the assigned one (a
    // white material when there is none). Changing it changes only this renderer; it lives as
    // long as the renderer or until SetMaterial.
    Material& OwnMaterial();
    bool HasOwnMaterial() const { return own != nullptr; }
    // What a drawing backend shows: the own copy when there is one, else the assigned material
    // (may be null).
    const Material* ShownMaterial() const;
    // The colour shown: the shown material's colour, white without a material.
    Color ShownColor() const;

    static void Describe(TypeBuilder<ShapeRenderer>& type)
    {
        type.Field("shape", &ShapeRenderer::shape)
            .Field("size", &ShapeRenderer::size)
            .Field("material", &ShapeRenderer::assigned);
    }

private:
    Handle<Material> assigned;
    std::unique_ptr<Material> own;   // null until OwnMaterial(); never shared
};

} // namespace engine
