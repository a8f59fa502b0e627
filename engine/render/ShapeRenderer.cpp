/*
 * Chooses between a shared material and a private copy made on the first OwnMaterial call.
 */
#include "engine/render/ShapeRenderer.h"

namespace engine {

void ShapeRenderer::SetMaterial(Material* material)
{
    assigned = Handle<Material>(material);
    // Destroys the copy, so references returned earlier by OwnMaterial end here.
    own.reset();
}

Material& ShapeRenderer::OwnMaterial()
{
    if (!own)
    {
        // Copied once: later changes to the shared material don't reach the copy.
        if (const Material* shared = assigned.Get())
            own = shared->MakeCopy();
        else
            own = std::make_unique<Material>();
    }
    return *own;
}

const Material* ShapeRenderer::ShownMaterial() const
{
    return own ? own.get() : assigned.Get();
}

Color ShapeRenderer::ShownColor() const
{
    const Material* shown = ShownMaterial();
    return shown ? shown->color : Color::White();
}

} // namespace engine
