#pragma once
// An interface picture: a sprite (or a plain rectangle) tinted, optionally filled part-way.

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Filled from a scene file:
//   "sprite"        : "asset:Path/To/Sprite", or null for a plain rectangle of `color` (null)
//   "fillAmount"    : how much of the picture shows, 0..1, clamped (1)
//   "color", "raycastTarget" : see Graphic
class Image final : public Graphic
{
public:
    Sprite* sprite = nullptr;   // may be null; sprites live for the whole run

    float FillAmount() const;
    void SetFillAmount(float value);

    static void Describe(TypeBuilder<Image>& type)
    {
        DescribeGraphic(type);
        type.Field("sprite", &Image::sprite).Field("fillAmount", &Image::fillAmount);
    }

private:
    float fillAmount = 1.0f;   // as set or read from data; FillAmount() clamps
};

} // namespace engine
