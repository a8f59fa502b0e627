/*
 * Draws a FrameDraw with OpenGL: the sky, then instanced shapes, then world quads, then the flat
 * screen quads over them. Create compiles the programs and sets up the buffers once, and Draw
 * refills the instance and quad buffers from the frame's lists. Pictures and texts become textures
 * on first use and are kept in two maps; pictures stay until the renderer is destroyed, while
 * texts that fall out of use are evicted. The OpenGL context must be current for creation, drawing
 * and destruction alike. ReadPixels reads the back buffer, so it belongs after Draw and before the
 * buffers are swapped.
 */
#include "engine/window/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/scene/DataPaths.h"
#include "engine/window/Matrix.h"

namespace engine {

namespace {

constexpr int TextKeepFrames = 120;   // a text texture unused this long is freed

// The locations are repeated as plain numbers in Build and must change together with it. A mat4
// takes four of them, so iModel covers 3 to 6 and the normal's columns start at 7.
const char* ShapeVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main()
{
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv;
    vColor = iColor;
}
)";

// Interpolation shortens the normal, hence the normalize; uTowardLight must arrive at unit length.
// A face turned away from the light is left with the ambient part alone, and alpha is not affected
// by light.
const char* ShapeFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uTowardLight;
uniform float uAmbient;
uniform float uDiffuse;
uniform sampler2D uTexture;
out vec4 outColor;
void main()
{
    float lit = uAmbient + uDiffuse * max(dot(normalize(vNormal), uTowardLight), 0.0);
    vec4 base = vColor * texture(uTexture, vUv);
    outColor = vec4(base.rgb * lit, base.a);
}
)";

// The corners are already in world space, so there is no model matrix here.
const char* QuadVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main()
{
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
}
)";

const char* QuadFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// Maps frame pixels to clip space, 0 to -1 and uScreen to 1: on a 360 wide frame, x = 90 becomes
// 90 / 360 * 2 - 1 = -0.5. The y axis needs no flip because both count upward.
const char* ScreenVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec2 vShape;
void main()
{
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
}
)";

// vShape.x: 0 a textured quad, 1 a disc, 2 a ring whose inner radius is vShape.y (of 1).
const char* ScreenFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec2 vShape;
uniform sampler2D uTexture;
out vec4 outColor;
void main()
{
    if (vShape.x < 0.5)
    {
        outColor = vColor * texture(uTexture, vUv);
        return;
    }
    float r = length(vUv);
    float edge = max(fwidth(r), 1e-4);
    float cover = 1.0 - smoothstep(1.0 - edge, 1.0, r);
    if (vShape.x > 1.5)
        cover *= smoothstep(vShape.y - edge, vShape.y, r);
    outColor = vec4(vColor.rgb, vColor.a * cover);
}
)";

// Returns 0 on failure with the shader already deleted and the driver's log in `error`, cut to fit
// the buffer.
unsigned Compile(GLenum kind, const char* source, std::string& error)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("a shader did not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned Link(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    // Skipped when the vertex shader failed, so `error` keeps the first message. Deleting shader 0
    // in the branch below is ignored by OpenGL.
    GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!fragment)
    {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; they go away together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("a shader program did not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Leaves the new texture bound, so a caller in the middle of drawing has to bind the one it wants
// afterwards. The first row in memory ends up at v = 0, which puts the top of a PixelImage there.
unsigned MakeTexture(const uint8_t* rgba, int width, int height)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering from blending in the opposite edge along the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

std::string TextKey(const TextRequest& request)
{
    std::string key = request.text;
    key += '\x1f';
    // The raw bytes of these seven floats end the key, so requests share a texture only when the
    // numbers match bit for bit. A new request field that changes the raster has to be added here,
    // or texts differing in it would share one picture.
    const float numbers[] = {request.fontSize, request.color.r, request.color.g, request.color.b, request.color.a,
                             request.wrapWidth, static_cast<float>(request.alignment)};
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    return key;
}

// Where a text raster of `size` sits in `box` for its alignment: the lower-left corner.
Vector2 PlaceInBox(const Rect& box, Vector2 size, TextAlignment alignment)
{
    // Relies on the alignments being numbered row by row from the top left. The value 5 gives
    // column 2 and row 1, which is right and middle.
    int column = static_cast<int>(alignment) % 3;   // 0 left, 1 centre, 2 right
    int row = static_cast<int>(alignment) / 3;      // 0 top, 1 middle, 2 bottom
    // A raster larger than its box is not shrunk. Centred, it sticks out evenly: 120 pixels in a
    // 100 pixel box start 10 to the left of it.
    float x = column == 0 ? box.x : (column == 1 ? box.x + (box.width - size.x) * 0.5f : box.XMax() - size.x);
    float y = row == 0 ? box.YMax() - size.y : (row == 1 ? box.y + (box.height - size.y) * 0.5f : box.y);
    return {x, y};
}

} // namespace

std::filesystem::path ResolveMediaFile(const std::string& name)
{
    std::filesystem::path path(name);
    if (path.is_absolute())
        return path;
    // With an error code, exists answers false on a file system error instead of throwing.
    std::error_code code;
    std::filesystem::path underMedia = DataPaths::Root() / "media" / path;
    if (std::filesystem::exists(underMedia, code))
        return underMedia;
    // Returned without checking that it exists; the caller finds out when it opens the file.
    return DataPaths::Root() / path;
}

// `text` may be null, in which case TextTexture finds nothing and texts are left out. A failed
// Build destroys the partly built renderer and leaves the reason in `error`.
std::unique_ptr<Renderer> Renderer::Create(std::unique_ptr<TextRaster> text, std::string& error)
{
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->textRaster = std::move(text);
    if (!renderer->Build(error))
        return nullptr;
    return renderer;
}

bool Renderer::Build(std::string& error)
{
    // Each link waits for the one before it, so a nonzero screenProgram means that all three
    // succeeded and `error` holds the first failure otherwise.
    shapeProgram = Link(ShapeVertexShader, ShapeFragmentShader, error);
    quadProgram = shapeProgram ? Link(QuadVertexShader, QuadFragmentShader, error) : 0;
    screenProgram = quadProgram ? Link(ScreenVertexShader, ScreenFragmentShader, error) : 0;
    if (!screenProgram)
        return false;

    for (int shape = 0; shape < ShapeCount; ++shape)
    {
        Mesh mesh = MakeShapeMesh(static_cast<PrimitiveShape>(shape));
        ShapeMesh& gpu = meshes[shape];
        gpu.indexCount = static_cast<int>(mesh.indices.size());
        glGenVertexArrays(1, &gpu.vertexArray);
        // The vertex array records the attribute setup that follows, so DrawShapes needs to bind
        // only this one object per shape.
        glBindVertexArray(gpu.vertexArray);
        glGenBuffers(1, &gpu.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glGenBuffers(1, &gpu.indices);
        // This binding is stored in the bound vertex array. Unbinding it while that array is still
        // bound would leave the shape without indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // Per instance: the model matrix (four columns), the normals' matrix, the colour.
        glGenBuffers(1, &gpu.instances);
        // An attribute pointer remembers the buffer bound when it is set. Rebinding here leaves
        // attributes 0 to 2 on the shape's vertices and puts 3 to 10 on the instance buffer, which
        // DrawShapes fills later.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.instances);
        const GLsizei stride = sizeof(ShapeInstance);
        // A matrix attribute is set one column at a time. Column 2 of the model goes to location 5
        // and starts 2 * 4 * 4 = 32 bytes into it.
        for (int column = 0; column < 4; ++column)
        {
            glEnableVertexAttribArray(3 + column);
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(ShapeInstance, model) + column * 4 * sizeof(float)));
            // A divisor of 1 advances the attribute once per instance rather than once per vertex.
            glVertexAttribDivisor(3 + column, 1);
        }
        for (int column = 0; column < 3; ++column)
        {
            glEnableVertexAttribArray(7 + column);
            glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(ShapeInstance, normal) + column * 3 * sizeof(float)));
            glVertexAttribDivisor(7 + column, 1);
        }
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ShapeInstance, color)));
        glVertexAttribDivisor(10, 1);
    }

    // World quads: position and colour. Screen quads: position, uv, colour, shape.
    glGenVertexArrays(1, &worldVertexArray);
    glBindVertexArray(worldVertexArray);
    glGenBuffers(1, &worldBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, worldBuffer);
    glEnableVertexAttribArray(0);
    // A vertex is 7 floats, three of position and four of colour, in the order DrawWorldQuads
    // appends them.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));

    glGenVertexArrays(1, &screenVertexArray);
    glBindVertexArray(screenVertexArray);
    glGenBuffers(1, &screenBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, screenBuffer);
    // Ten floats to a vertex: position 2, uv 2, colour 4, shape 2. The emit function in DrawScreen
    // writes this order, and its vertex counts divide by the same 10.
    const GLsizei screenStride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, screenStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, screenStride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, screenStride, reinterpret_cast<void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, screenStride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindVertexArray(0);

    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    // Stands in where there is no picture: sampling it multiplies the colour by 1, so plain and
    // textured quads share a shader.
    white = MakeTexture(whitePixel, 1, 1);
    // OpenGL keeps an error until it is asked for, so one check at the end covers the setup calls
    // above.
    GLenum failure = glGetError();
    if (failure != GL_NO_ERROR)
    {
        error = "setting up the drawing failed (OpenGL error " + std::to_string(failure) + ")";
        return false;
    }
    return true;
}

Renderer::~Renderer()
{
    for (ShapeMesh& mesh : meshes)
    {
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
        glDeleteBuffers(1, &mesh.instances);
        glDeleteVertexArrays(1, &mesh.vertexArray);
    }
    glDeleteBuffers(1, &worldBuffer);
    glDeleteVertexArrays(1, &worldVertexArray);
    glDeleteBuffers(1, &screenBuffer);
    glDeleteVertexArrays(1, &screenVertexArray);
    // Entries for unreadable files hold texture 0, which glDeleteTextures ignores.
    for (auto& [file, texture] : pictures)
        glDeleteTextures(1, &texture.id);
    for (auto& [key, texture] : texts)
        glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &white);
    glDeleteProgram(shapeProgram);
    glDeleteProgram(quadProgram);
    glDeleteProgram(screenProgram);
}

void Renderer::Draw(const FrameDraw& frame, int drawableWidth, int drawableHeight)
{
    // Raised before drawing, so that texts used now are stamped with this frame's number.
    ++frameNumber;
    drawCalls = 0;
    // The viewport is in drawable pixels while the shaders work from the frame's own size, so the
    // two may differ and the picture is stretched to fit.
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(SceneLook::Sky.r, SceneLook::Sky.g, SceneLook::Sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The size check protects the aspect ratio from a division by zero. Without a camera the frame
    // is just the sky and the screen quads.
    if (frame.hasCamera && frame.width > 0 && frame.height > 0)
    {
        DrawShapes(frame);
        DrawWorldQuads(frame);
    }
    DrawScreen(frame);
    glBindVertexArray(0);
    // Runs after drawing, once in 60 frames. With the limit of 120, an unused text is therefore
    // freed 121 to 180 frames after its last use.
    if (frameNumber % 60 == 0)
        EvictUnusedTexts();
}

void Renderer::DrawShapes(const FrameDraw& frame)
{
    const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    // The view is applied first and the projection second, as the shader multiplies the vector
    // from the right.
    const Matrix4 viewProjection =
        Matrix4::Perspective(frame.camera.viewAngle, aspect, SceneLook::NearPlane, SceneLook::FarPlane) *
        Matrix4::View(frame.camera);
    const Vector3 light = Vector3(SceneLook::TowardLight.x, SceneLook::TowardLight.y, SceneLook::TowardLight.z).Normalized();

    // Set again in each frame because DrawScreen turns the depth test off at the end of the one
    // before.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);   // planes are seen from both sides
    glUseProgram(shapeProgram);
    glUniformMatrix4fv(glGetUniformLocation(shapeProgram, "uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform3f(glGetUniformLocation(shapeProgram, "uTowardLight"), light.x, light.y, light.z);
    glUniform1f(glGetUniformLocation(shapeProgram, "uAmbient"), SceneLook::Ambient);
    glUniform1f(glGetUniformLocation(shapeProgram, "uDiffuse"), SceneLook::Diffuse);
    glUniform1i(glGetUniformLocation(shapeProgram, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    // Solid shapes first, with depth writes; see-through ones after, over them.
    for (bool blended : {false, true})
    {
        if (blended)
        {
            glEnable(GL_BLEND);
            // Colour mixes by the source's alpha, while alpha itself adds up as coverage: 0.5
            // drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // See-through shapes are still hidden by solid ones in front of them, but without
            // depth writes they do not cut away what is drawn behind them later. Among themselves
            // they keep the order of the batches.
            glDepthMask(GL_FALSE);
        }
        else
            glDisable(GL_BLEND);
        for (const ShapeBatch& batch : frame.batches)
        {
            if (batch.blended != blended || batch.instances.empty())
                continue;
            // May load the file on the spot, which binds the new texture, so it has to come before
            // the bind below. A picture that can't be read falls back to white, leaving the
            // instance colour.
            const Texture* texture = batch.texture.empty() ? nullptr : Picture(batch.texture);
            glBindTexture(GL_TEXTURE_2D, texture ? texture->id : white);
            ShapeMesh& mesh = meshes[static_cast<int>(batch.shape)];
            glBindVertexArray(mesh.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
            // Replaces the buffer's whole contents, so batches of the same shape can use it in
            // turn with different instance counts.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(ShapeInstance)),
                         batch.instances.data(), GL_STREAM_DRAW);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.instances.size()));
            ++drawCalls;
        }
    }
    // Must be restored, since glClear skips the depth buffer while depth writes are off and the
    // next frame would keep this one's depths.
    glDepthMask(GL_TRUE);
}

// Expects DrawShapes to have run just before: the depth test it enabled is still on and hides
// quads behind solid shapes.
void Renderer::DrawWorldQuads(const FrameDraw& frame)
{
    if (frame.worldQuads.empty())
        return;
    worldVertices.clear();
    // Two triangles share the diagonal from corner 0 to corner 2, so the four corners must go
    // round the outline in order. A quad adds 6 vertices of 7 floats.
    for (const WorldQuad& quad : frame.worldQuads)
        for (int corner : {0, 1, 2, 0, 2, 3})
        {
            const Vector3& p = quad.corners[corner];
            worldVertices.insert(worldVertices.end(), {p.x, p.y, p.z, quad.color.r, quad.color.g, quad.color.b, quad.color.a});
        }
    const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    // Has to match the matrix in DrawShapes, or the quads' depths could not be compared with the
    // shapes'.
    const Matrix4 viewProjection =
        Matrix4::Perspective(frame.camera.viewAngle, aspect, SceneLook::NearPlane, SceneLook::FarPlane) *
        Matrix4::View(frame.camera);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(quadProgram);
    glUniformMatrix4fv(glGetUniformLocation(quadProgram, "uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glBindVertexArray(worldVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, worldBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(worldVertices.size() * sizeof(float)), worldVertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(worldVertices.size() / 7));
    ++drawCalls;
    glDepthMask(GL_TRUE);
}

void Renderer::DrawScreen(const FrameDraw& frame)
{
    if (frame.screen.empty() || frame.width <= 0 || frame.height <= 0)
        return;
    // One run of vertices per stretch of quads with the same texture.
    struct Run
    {
        unsigned texture;
        int first;
        int count;
    };
    std::vector<Run> runs;
    screenVertices.clear();
    // Appends one quad as two triangles, with uv0 at the lower-left corner and uv1 at the
    // upper-right one. The transform is applied here on the CPU, so quads with different
    // transforms can still share a draw call.
    auto emit = [&](unsigned texture, const ScreenQuad& quad, const Rect& rect, Vector2 uv0, Vector2 uv1, float shape) {
        const Vector2 corners[4] = {{rect.x, rect.y}, {rect.XMax(), rect.y}, {rect.XMax(), rect.YMax()}, {rect.x, rect.YMax()}};
        const Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
        // Counted in vertices, as glDrawArrays expects: after two quads the list holds 120 floats,
        // so the third starts at 12.
        int first = static_cast<int>(screenVertices.size() / 10);
        for (int corner : {0, 1, 2, 0, 2, 3})
        {
            Vector2 p = quad.transform.Apply(corners[corner]);
            screenVertices.insert(screenVertices.end(), {p.x, p.y, uvs[corner].x, uvs[corner].y, quad.color.r, quad.color.g,
                                                         quad.color.b, quad.color.a, shape, quad.ringInner});
        }
        // Only the latest run is extended, because grouping textures across the list would change
        // what covers what. Two solid quads, a text and another solid one make three runs.
        if (!runs.empty() && runs.back().texture == texture)
            runs.back().count += 6;
        else
            runs.push_back({texture, first, 6});
    };
    for (const ScreenQuad& quad : frame.screen)
    {
        switch (quad.fill)
        {
        case ScreenFill::Solid: emit(white, quad, quad.rect, {0, 0}, {1, 1}, 0.0f); break;
        // The uv range from -1 to 1 turns the length of vUv in the shader into a distance from the
        // centre, with 1 at the rim. A rectangle that is not square gives an ellipse.
        case ScreenFill::Disc: emit(white, quad, quad.rect, {-1, -1}, {1, 1}, 1.0f); break;
        case ScreenFill::Ring: emit(white, quad, quad.rect, {-1, -1}, {1, 1}, 2.0f); break;
        case ScreenFill::Picture:
            if (const Texture* texture = Picture(quad.picture))
                emit(texture->id, quad, quad.rect, quad.uvMin, quad.uvMax, 0.0f);
            else
                emit(white, quad, quad.rect, {0, 0}, {1, 1}, 0.0f);   // the tint alone marks its place
            break;
        case ScreenFill::Text:
        {
            // A quad whose index points at no text is skipped.
            if (quad.text < 0 || static_cast<size_t>(quad.text) >= frame.texts.size())
                break;
            const TextRequest& request = frame.texts[static_cast<size_t>(quad.text)];
            const Texture* texture = TextTexture(request);
            if (!texture)
                break;
            Vector2 size(static_cast<float>(texture->width), static_cast<float>(texture->height));
            Vector2 at = PlaceInBox(quad.rect, size, request.alignment);
            // On whole pixels when nothing turns or scales it, so the glyphs stay sharp.
            const ScreenTransform& t = quad.transform;
            if (t.a == 1.0f && t.d == 1.0f && t.b == 0.0f && t.c == 0.0f)
            {
                // The final position is rounded and the offset taken off again, since emit adds it
                // back. With at.x = 10.3 and tx = 0.5 the sum 10.8 rounds to 11, at.x becomes
                // 10.5, and the text lands on 11.
                at.x = std::round(at.x + t.tx) - t.tx;
                at.y = std::round(at.y + t.ty) - t.ty;
            }
            ScreenQuad plain = quad;
            plain.color = Color::White();   // the raster carries the text's colours
            // Drawn at the raster's own size, with v reversed because its top row is at v = 0.
            emit(texture->id, plain, {at.x, at.y, size.x, size.y}, {0, 1}, {1, 0}, 0.0f);
            break;
        }
        }
    }
    // Possible with a list that isn't empty, when it holds nothing but texts that gave no texture.
    if (screenVertices.empty())
        return;
    // Order alone decides what lies on top here, so the depths left by the scene must not
    // interfere.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(screenProgram);
    glUniform2f(glGetUniformLocation(screenProgram, "uScreen"), static_cast<float>(frame.width), static_cast<float>(frame.height));
    glUniform1i(glGetUniformLocation(screenProgram, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(screenVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, screenBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(screenVertices.size() * sizeof(float)), screenVertices.data(),
                 GL_STREAM_DRAW);
    for (const Run& run : runs)
    {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++drawCalls;
    }
}

// Loads the picture if it is not yet in the map, so it needs the context just as drawing does.
// Gives nothing for a file that can't be read.
std::optional<Vector2> Renderer::PictureSize(const std::string& file)
{
    const Texture* texture = Picture(file);
    if (!texture)
        return std::nullopt;
    return Vector2(static_cast<float>(texture->width), static_cast<float>(texture->height));
}

// The map is keyed by the name as given, not by the resolved path. Failures are stored too, with
// texture 0, so the file is tried once and one that appears or changes later is not noticed. The
// result points into the map, which keeps ownership of the texture.
const Renderer::Texture* Renderer::Picture(const std::string& file)
{
    auto found = pictures.find(file);
    if (found == pictures.end())
    {
        Texture texture;
        std::string error;
        std::filesystem::path path = ResolveMediaFile(file);
        if (std::optional<PixelImage> image = ReadPng(path, error))
        {
            texture.id = MakeTexture(image->rgba.data(), image->width, image->height);
            texture.width = image->width;
            texture.height = image->height;
        }
        else
            Log::Warning("skarrow: " + error + " (drawn as its colour alone)");   // once: the failure is kept
        found = pictures.emplace(file, texture).first;
    }
    return found->second.id ? &found->second : nullptr;
}

const Renderer::Texture* Renderer::TextTexture(const TextRequest& request)
{
    if (!textRaster)
        return nullptr;
    std::string key = TextKey(request);
    auto found = texts.find(key);
    if (found == texts.end())
    {
        Texture texture;
        PixelImage raster = textRaster->Render(request);
        // An empty raster is stored as texture 0, so a text with nothing to show is not rendered
        // again in each frame.
        if (!raster.IsEmpty())
        {
            texture.id = MakeTexture(raster.rgba.data(), raster.width, raster.height);
            texture.width = raster.width;
            texture.height = raster.height;
        }
        found = texts.emplace(std::move(key), texture).first;
    }
    // Stamped on hits as well as new entries, so eviction counts from the last use and not from
    // creation.
    found->second.lastUsed = frameNumber;
    return found->second.id ? &found->second : nullptr;
}

void Renderer::EvictUnusedTexts()
{
    // A counter or a timer label makes a new text most frames; the old ones go here.
    std::erase_if(texts, [&](auto& entry) {
        if (frameNumber - entry.second.lastUsed <= TextKeepFrames)
            return false;
        // The map entry holds the only copy of this id, so the texture has to be deleted before
        // the entry goes.
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

// Width and height are in drawable pixels, counted from the lower-left corner. A size of zero or
// less gives an empty image without touching OpenGL.
PixelImage Renderer::ReadPixels(int width, int height) const
{
    PixelImage image;
    if (width <= 0 || height <= 0)
        return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    std::vector<uint8_t> bottomUp(image.rgba.size());
    // Rows are packed without padding, which is what the buffer size and the row arithmetic below
    // assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // OpenGL delivers the bottom row first and PixelImage wants the top one first, so the rows are
    // copied in reverse: with a height of 3, row 0 comes from row 2.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;   // a screenshot is opaque, whatever the blending left in alpha
    return image;
}

} // namespace engine
