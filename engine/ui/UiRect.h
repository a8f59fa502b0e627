#pragma once
// The rectangle of an interface object: its size and pivot around the object's transform.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// An axis-aligned rectangle; x and y are its lower-left corner.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Lower and left edges are inside, upper and right edges are not.
    bool Contains(Vector2 point) const
    {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Design note: I keep the object's own transform as the rectangle's place instead of anchors and
// an anchored position. Under a screen-space canvas left at the origin with scale 1 (the set-up
// the game's screens use), world x and y are screen pixels, so code places interface objects in
// pixels with the ordinary transform, and tweens move them like anything else. Anchors that
// stretch with the screen would need a layout pass that nothing in the game asks for.
//
// Filled from a scene file:
//   "size"  : width and height in pixels ([100, 100])
//   "pivot" : the point of the rectangle at the transform's position, as fractions of the size
//             ([0.5, 0.5]: the centre; [0, 0]: the lower-left corner)
class UiRect final : public Component
{
public:
    Vector2 size{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // The rectangle in its own local space (before the transform's scale and rotation).
    Rect GetRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

    // Where a screen point falls in the rectangle's local space, seen straight along the depth
    // axis (no camera). False when the rectangle is edge-on or scaled flat, so no point maps
    // onto it; `local` is then left alone.
    bool ScreenToLocal(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    static void Describe(TypeBuilder<UiRect>& type)
    {
        type.Field("size", &UiRect::size).Field("pivot", &UiRect::pivot);
    }
};

} // namespace engine
