#pragma once
// Submits a FrameDraw with OpenGL 3.3: one instanced draw per shape batch, lit by the scene's
// one light, then the screen's quads in order, in as few draws as their textures allow.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/window/DrawCollector.h"
#include "engine/window/FrameDraw.h"
#include "engine/window/Meshes.h"
#include "engine/window/Png.h"
#include "engine/window/TextRaster.h"

namespace engine {

// Where a picture named in data is: an absolute path as it is, else under the data folder's
// media/ folder, else under the data folder itself ("media/splash.png").
std::filesystem::path ResolveMediaFile(const std::string& name);

class Renderer final : public PictureLookup
{
public:
    // Precondition: an OpenGL 3.3 core context is current on this thread. Null, with `error`,
    // when the shaders can't be built. `text` may be null: texts are then not drawn.
    static std::unique_ptr<Renderer> Create(std::unique_ptr<TextRaster> text, std::string& error);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the frame into the current framebuffer of `drawableWidth` x `drawableHeight`
    // pixels (the frame's own size is its screen size; they differ on high-density screens).
    void Draw(const FrameDraw& frame, int drawableWidth, int drawableHeight);
    // The back buffer as drawn, rows from the top.
    PixelImage ReadPixels(int width, int height) const;

    std::optional<Vector2> PictureSize(const std::string& file) override;

    // Counters of the last Draw, for tests and the benchmark.
    int DrawCalls() const { return drawCalls; }
    size_t TextTextureCount() const { return texts.size(); }

private:
    struct Texture
    {
        unsigned id = 0;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;   // frame number
    };
    struct ShapeMesh
    {
        unsigned vertexArray = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        unsigned instances = 0;
        int indexCount = 0;
    };

    Renderer() = default;
    bool Build(std::string& error);
    void DrawShapes(const FrameDraw& frame);
    void DrawWorldQuads(const FrameDraw& frame);
    void DrawScreen(const FrameDraw& frame);
    // Null when the picture can't be loaded (reported once).
    const Texture* Picture(const std::string& file);
    const Texture* TextTexture(const TextRequest& request);
    void EvictUnusedTexts();

    unsigned shapeProgram = 0;
    unsigned quadProgram = 0;
    unsigned screenProgram = 0;
    ShapeMesh meshes[ShapeCount];
    unsigned worldVertexArray = 0, worldBuffer = 0;
    unsigned screenVertexArray = 0, screenBuffer = 0;
    unsigned white = 0;   // a 1x1 white texture for solid fills

    std::unique_ptr<TextRaster> textRaster;
    std::unordered_map<std::string, Texture> pictures;   // id 0: could not be loaded
    std::unordered_map<std::string, Texture> texts;      // by request (see TextKey)
    std::vector<float> screenVertices;                   // reused
    std::vector<float> worldVertices;
    int64_t frameNumber = 0;
    int drawCalls = 0;
};

} // namespace engine
