#pragma once
// An interface picture: a sprite (or a plain rectangle) tinted, optionally filled part-way.

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Filled from a scene file:
//   "sprite"        : "asset:Path/To/Sprite", or null for a plain rectangle of `color` (null)
//   "fill"    : how much of the picture shows, 0..1, clamped (1)
//   "color", "hittable" : see UiGraphic
class Image final : public UiGraphic
{
public:
    Sprite* sprite = nullptr;   // may be null; sprites live for the whole run

    float Fill() const;
    void SetFill(float value);

    static void Describe(TypeBuilder<Image>& type)
    {
        DescribeUiGraphic(type);
        type.Field("sprite", &Image::sprite).Field("fill", &Image::fill);
    }

private:
    float fill = 1.0f;   // as set or read from data; Fill() clamps
};

} // namespace engine
