/*
 * Gathers one frame as plain data. Clear empties the lists, the Add calls append to them, and a
 * reader walks them afterwards. Screen quads share one list whatever their fill, so call order is
 * painting order and a later quad covers an earlier one. A text quad holds only an index into the
 * separate text list, so both lists are emptied together.
 */
#include "engine/window/FrameDraw.h"

namespace engine {

void FrameDraw::Clear()
{
    hasCamera = false;
    // Only the instances go. The batches keep their shape, texture and blend flag, so BatchFor
    // finds them again next frame.
    for (ShapeBatch& batch : batches)
        batch.instances.clear();
    worldQuads.clear();
    screen.clear();
    texts.clear();
}

size_t FrameDraw::ShapeCount() const
{
    size_t count = 0;
    for (const ShapeBatch& batch : batches)
        count += batch.instances.size();
    return count;
}

// The reference points into a vector: a later call that adds a batch can move it, so use it before
// asking for another.
ShapeBatch& FrameDraw::BatchFor(PrimitiveShape shape, const std::string& texture, bool blended)
{
    for (ShapeBatch& batch : batches)
        if (batch.shape == shape && batch.blended == blended && batch.texture == texture)
            return batch;
    ShapeBatch& made = batches.emplace_back();
    made.shape = shape;
    made.texture = texture;
    made.blended = blended;
    return made;
}

void FrameDraw::AddRect(const ScreenTransform& transform, const Rect& rect, Color color)
{
    ScreenQuad& quad = screen.emplace_back();
    quad.transform = transform;
    quad.rect = rect;
    quad.color = color;
}

void FrameDraw::AddPicture(const ScreenTransform& transform, const Rect& rect, const std::string& file, Color color,
                           Vector2 uvMin, Vector2 uvMax)
{
    ScreenQuad& quad = screen.emplace_back();
    quad.fill = ScreenFill::Picture;
    quad.transform = transform;
    quad.rect = rect;
    quad.color = color;
    quad.picture = file;
    quad.uvMin = uvMin;
    quad.uvMax = uvMax;
}

void FrameDraw::AddText(const ScreenTransform& transform, const Rect& box, TextRequest request)
{
    if (request.text.empty())
        return;
    ScreenQuad& quad = screen.emplace_back();
    quad.fill = ScreenFill::Text;
    quad.transform = transform;
    quad.rect = box;
    // Taken before the push, so it is the new request's own index: with two texts stored, this one
    // gets 2.
    quad.text = static_cast<int>(texts.size());
    texts.push_back(std::move(request));
}

void FrameDraw::AddDisc(Vector2 centre, float radius, Color color)
{
    ScreenQuad& quad = screen.emplace_back();
    quad.fill = ScreenFill::Disc;
    quad.transform = ScreenTransform::Translation(centre);
    quad.rect = {-radius, -radius, 2 * radius, 2 * radius};
    quad.color = color;
}

void FrameDraw::AddRing(Vector2 centre, float radius, float thickness, Color color)
{
    ScreenQuad& quad = screen.emplace_back();
    quad.fill = ScreenFill::Ring;
    quad.transform = ScreenTransform::Translation(centre);
    quad.rect = {-radius, -radius, 2 * radius, 2 * radius};
    quad.color = color;
    // Radius 50 and thickness 10 give 0.8. A thickness beyond the radius clamps to 0, and a zero
    // radius never reaches the division.
    quad.ringInner = radius > 0.0f ? Scalar::ClampUnit(1.0f - thickness / radius) : 0.0f;
}

} // namespace engine
