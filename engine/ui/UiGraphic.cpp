/*
 * Looks up a graphic's rectangle and canvas afresh on each call, so the component holds no cached
 * pointers.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiRect* UiGraphic::GetUiRect() const
{
    return GetObject().FindComponent<UiRect>();
}

Canvas* UiGraphic::GetCanvas() const
{
    return GetObject().FindComponentUpward<Canvas>(true);
}

} // namespace engine
