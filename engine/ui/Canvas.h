#pragma once
// The screen-space root of interface objects: what is under it is drawn and can be hit.

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Screen points have their origin at the lower-left corner of the screen, x to the right and
// y upward, in pixels. A canvas does not move its objects: leave it at the origin with scale 1
// and its objects' world x and y are screen pixels.
//
// Draw order: root canvases (no canvas above them) by `drawOrder`, ties in scene and
// hierarchy order; inside a canvas, hierarchy order depth-first, later on top. A canvas below
// another one draws in place as part of it (its own sorting order is not used), and disabling
// any canvas hides everything under it.
//
// Filled from a scene file:
//   "drawOrder" : higher draws on top of lower, and is hit first (0)
class Canvas final : public Component
{
public:
    int drawOrder = 0;

    // Layout is immediate here (no pass computes positions later), so there is nothing to
    // bring up to date and this does nothing; it is there for code that asks before reading
    // positions.
    static void RefreshAllLayouts() {}

    static void Describe(TypeBuilder<Canvas>& type) { type.Field("drawOrder", &Canvas::drawOrder); }
};

} // namespace engine
