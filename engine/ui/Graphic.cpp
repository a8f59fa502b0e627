/*
 * Finds a graphic's rectangle on its own object and its canvas by searching upward, afresh on each
 * call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const
{
    return GetObject().GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const
{
    return GetObject().GetComponentInParent<Canvas>(true);
}

} // namespace engine
