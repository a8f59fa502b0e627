/*
 * Copies colour and texture into a new material that keeps a handle to its source.
 */
#include "engine/render/Material.h"

namespace engine {

std::unique_ptr<Material> Material::MakeCopy() const
{
    auto copy = std::make_unique<Material>();
    copy->color = color;
    copy->texture = texture;
    copy->source = Handle<const Material>(this);
    return copy;
}

} // namespace engine
