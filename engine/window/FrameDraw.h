#pragma once
// What one frame draws, gathered from the engine's state without touching the graphics card:
// the shapes batched by mesh and texture, world particles, and the screen's quads in the order
// they are painted. The window's renderer submits it; benchmarks and tests read it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CameraPose.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace engine {

// One shape as the instanced draw reads it: 32 floats, uploaded as they are.
struct ShapeInstance
{
    float model[16];    // local unit shape -> world, column-major
    float normal[9];    // the normals' matrix (see NormalMatrix)
    float color[4];     // the material's colour
    float padding[3];   // keeps each instance 16-byte aligned
};

// Every shape of one mesh and one texture: one draw call.
//
// Design note: I batch by mesh and texture and give each instance its material's colour, rather
// than batching by material. The game paints with many materials that differ only in colour
// (the pit's layers, the bones' own copies), and those then share a draw, so the number of draws
// stays with the shapes and textures in use, not with the materials or the objects. A see-through
// colour gets a batch of its own, drawn after the solid ones.
struct ShapeBatch
{
    PrimitiveShape shape = PrimitiveShape::Box;
    std::string texture;   // file under the media folder; empty: no texture
    bool blended = false;  // the colours are see-through: drawn after the solid shapes
    std::vector<ShapeInstance> instances;
};

// A particle in the world, already turned toward the camera.
struct WorldQuad
{
    Vector3 corners[4];
    Color color;
};

// How a screen quad is filled.
enum class ScreenFill
{
    Solid,     // its colour
    Picture,   // a picture file, tinted by its colour
    Text,      // a text raster (texts[text]) placed in the quad's rectangle by its alignment
    Disc,      // a filled circle inscribed in the rectangle
    Ring,      // a circle outline, `ringInner` of the radius inside
};

// A 2D affine map from an object's local plane to screen pixels (origin lower left):
// screen = (a x + c y + tx, b x + d y + ty).
struct ScreenTransform
{
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    static ScreenTransform Translation(Vector2 at) { return {1, 0, 0, 1, at.x, at.y}; }
};

struct ScreenQuad
{
    ScreenFill fill = ScreenFill::Solid;
    ScreenTransform transform;
    Rect rect;                    // in the local plane
    Vector2 uvMin{0, 0};          // picture coordinates at the rectangle's lower-left corner
    Vector2 uvMax{1, 1};          // and at its upper-right corner (v counts downward from the top row)
    Color color = Color::White();
    float ringInner = 0.0f;       // Ring: inner radius as a fraction of the outer one
    std::string picture;          // Picture: the file (full path)
    int text = -1;                // Text: index into FrameDraw::texts
};

// A text to be rasterised: the label's string with its tags, in its colour.
struct TextRequest
{
    std::string text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::TopLeft;
    Color color = Color::White();
    float wrapWidth = 0.0f;   // pixels; 0 or less: no wrapping
};

class FrameDraw
{
public:
    int width = 0;    // screen pixels
    int height = 0;
    bool hasCamera = false;
    CameraPose camera;
    // Kept from frame to frame, so their storage is reused; a batch of no instances draws nothing.
    std::vector<ShapeBatch> batches;
    std::vector<WorldQuad> worldQuads;
    std::vector<ScreenQuad> screen;    // back to front
    std::vector<TextRequest> texts;

    // Empties everything, keeping the storage for the next frame.
    void Clear();
    size_t ShapeCount() const;
    // The batch for a shape and a texture, made when missing.
    ShapeBatch& BatchFor(PrimitiveShape shape, const std::string& texture, bool blended);

    // Screen painting (interface, overlays, painters) -----------------------------------------
    void AddRect(const ScreenTransform& transform, const Rect& rect, Color color);
    void AddPicture(const ScreenTransform& transform, const Rect& rect, const std::string& file, Color color,
                    Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
    void AddText(const ScreenTransform& transform, const Rect& box, TextRequest request);
    void AddDisc(Vector2 centre, float radius, Color color);
    void AddRing(Vector2 centre, float radius, float thickness, Color color);
};

} // namespace engine
