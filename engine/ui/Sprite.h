#pragma once
// A picture for interface images: an image file under data/media, or a solid colour.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Filled from an asset file ({"type": "engine.Sprite", ...}):
//   "image" : file under data/media ("ui/coin.png"); empty for a solid colour ("")
//   "color" : tint of the image, or the solid colour (white)
class Sprite final : public Asset
{
public:
    std::string image;
    Color color = Color::White();

    bool IsSolidColor() const { return image.empty(); }

    static void Describe(TypeBuilder<Sprite>& type)
    {
        type.Field("image", &Sprite::image).Field("color", &Sprite::color);
    }
};

} // namespace engine
