#pragma once
// A scroll view: the content rectangle that moves behind the viewport that clips it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Only the two rectangles: code scrolls by moving `content` (its local position). There is no
// dragging, inertia or clipping yet; nothing in the game drags a list.
//
// Filled from a scene file:
//   "content"  : "@Path" of the moving rectangle (none)
//   "viewport" : "@Path" of the visible window (none)
class ScrollRect final : public Component
{
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;

    static void Describe(TypeBuilder<ScrollRect>& type)
    {
        type.Field("content", &ScrollRect::content).Field("viewport", &ScrollRect::viewport);
    }
};

} // namespace engine
