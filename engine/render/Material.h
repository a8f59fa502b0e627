#pragma once
// The look of a shape: a base colour, and a texture for the drawing backend to come.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Filled from an asset file ({"type": "engine.Material", ...}):
//   "color"   : base colour ([1, 1, 1, 1])
//   "texture" : image file under data/media; nothing reads it until shapes are drawn ("")
class Material final : public Asset
{
public:
    Color color = Color::White();
    std::string texture;

    // A new material with the same look, owned by the caller and known to no asset database
    // (its resource path is empty). CopiedFrom() names this one while it lives.
    std::unique_ptr<Material> MakeCopy() const;
    // The material this one was copied from; null for a loaded asset or once that one is gone.
    const Material* CopiedFrom() const { return source.Get(); }

    static void Describe(TypeBuilder<Material>& type)
    {
        type.Field("color", &Material::color).Field("texture", &Material::texture);
    }

private:
    Handle<const Material> source;
};

} // namespace engine
