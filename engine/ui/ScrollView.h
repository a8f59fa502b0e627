#pragma once
// A scroll view: the content rectangle that moves behind the viewport that clips it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Only the two rectangles: code scrolls by moving `content` (its local position). There is no
// dragging, inertia or clipping yet; nothing in the game drags a list.
//
// Filled from a scene file:
//   "content"  : "@Path" of the moving rectangle (none)
//   "viewport" : "@Path" of the visible window (none)
class ScrollView final : public Component
{
public:
    Handle<UiRect> content;
    Handle<UiRect> viewport;

    static void Describe(TypeBuilder<ScrollView>& type)
    {
        type.Field("content", &ScrollView::content).Field("viewport", &ScrollView::viewport);
    }
};

} // namespace engine
