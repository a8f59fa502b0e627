#pragma once
// Base of the interface's visible elements (images, text labels): colour and hit testing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Canvas;
class UiRect;

// A graphic covers the rectangle of the UiRect on its object; without one it has no
// area and is never hit.
class UiGraphic : public Component
{
public:
    Color color = Color::White();
    bool hittable = true;   // false: drawn, but interface raycasts pass through it

    // The rectangle on the same object, or null.
    UiRect* GetUiRect() const;
    // The nearest canvas on this object or above it, or null (then nothing draws it).
    Canvas* GetCanvas() const;

protected:
    // The fields every graphic shares, for the Describe of each kind.
    //   "color"         : tint ([1, 1, 1, 1])
    //   "hittable"      : interface raycasts can hit it (true)
    template <class T>
    static void DescribeUiGraphic(TypeBuilder<T>& type)
    {
        type.Field("color", &UiGraphic::color).Field("hittable", &UiGraphic::hittable);
    }
};

} // namespace engine
