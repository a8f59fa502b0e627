/*
 * Turns the live scenes into one frame's draw data, refilled at each Collect. A first walk adds
 * the world's shapes and sets root canvases and playing videos aside; a second goes through those
 * canvases in draw order and adds images and texts. Both walks emit particles and note components
 * for the registered painters. Particle quads, painters, videos and ads then follow in that order.
 * The steps share lists of component pointers that are meant for the current frame only.
 */
#include "engine/window/DrawCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdService.h"
#include "engine/core/SceneObject.h"
#include "engine/device/VideoPlayer.h"
#include "engine/input/PointerInput.h"
#include "engine/render/CameraRig.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/PointerClicks.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/window/Overlays.h"

namespace engine {

float SceneLook::Shade(Vector3 normal)
{
    // A face turned away from the light has a negative dot product, which is held at 0, so it gets
    // Ambient alone; one square to the light gets Ambient + Diffuse. The normal must have length
    // 1, or the shade grows and shrinks with it.
    Vector3 light = Vector3(TowardLight.x, TowardLight.y, TowardLight.z).Normalized();
    return Ambient + Diffuse * std::max(0.0f, Vector3::Dot(normal, light));
}

namespace {

// The types the walks look for are final, so their type descriptions identify them without a
// cast (a cast per component per frame costs more than the rest of the walk).
template <class T>
bool Is(const Component& component)
{
    return &component.TypeInfo() == &TypeInfoOf<T>();
}

bool IsLive(const Component& component)
{
    return !component.IsDestroyed() && component.IsEnabledInTree();
}

Matrix4 LocalMatrix(const Transform& transform)
{
    return Matrix4::FromPose(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
}

// The object's world matrix, from its parents' local poses.
Matrix4 WorldMatrix(const SceneObject& object)
{
    // Each parent multiplies from the left, nearest first, so a grandchild ends as root * parent *
    // local.
    Matrix4 world = LocalMatrix(object.GetTransform());
    for (const Transform* at = object.GetTransform().Parent(); at; at = at->Parent())
        world = LocalMatrix(*at) * world;
    return world;
}

ScreenTransform ToScreen(const Matrix4& world)
{
    // Keeps the x and y parts of the world x axis, y axis and position. Depth is dropped, so
    // moving an interface object along z changes nothing in its placing.
    return {world.m[0], world.m[1], world.m[4], world.m[5], world.m[12], world.m[13]};
}

Color Tinted(Color color, Color tint, float alpha)
{
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

// The button a held finger is pressing now: the one it went down on, while it is still over it.
const Button* HeldButton(Engine& engine)
{
    // Without either service no button shows as pressed. ButtonAt is asked anew in each frame, so
    // the pressed look goes as soon as the finger slides off the button.
    const PointerClicks* clicks = engine.GetService<PointerClicks>();
    const InputService* input = engine.GetService<InputService>();
    const Button* button = clicks ? clicks->PressedButton() : nullptr;
    if (!button || !input || !input->PointerHeld())
        return nullptr;
    const EventSystem* events = EventSystem::Current();
    return events && events->ButtonAt(input->PointerPosition()) == button ? button : nullptr;
}

} // namespace

void DrawCollector::AddPainter(const ComponentTypeInfo& type, ScreenPainter paint)
{
    // The type is kept by address and compared by address, so the description must outlive the
    // collector.
    painters.push_back({&type, std::move(paint), {}});
}

void DrawCollector::NotePainted(const Component& component)
{
    // The loop goes on after a match, so two painters added for one type both get the component.
    for (Painter& painter : painters)
        if (&component.TypeInfo() == painter.type)
            painter.found.push_back(&component);
}

void DrawCollector::Collect(Engine& engine, int width, int height, float frameSeconds, FrameDraw& out)
{
    out.Clear();
    out.width = width;
    out.height = height;
    // Pointers from the last frame are dropped before the walks, since their components may have
    // been destroyed in the meantime.
    canvases.clear();
    videos.clear();
    for (Painter& painter : painters)
        painter.found.clear();
    pressed = HeldButton(engine);

    if (const CameraRig* rig = engine.GetService<CameraRig>(); rig && rig->HasActivePose())
    {
        out.hasCamera = true;
        out.camera = rig->ActivePose();
    }

    // The world: shapes, world particles; canvases and videos are noted on the way.
    const Matrix4 identity;
    for (const auto& scene : engine.Scenes())
        for (SceneObject* root : scene->RootObjects())
            if (!root->IsDestroyed())
                VisitWorld(*root, identity, out);

    // Screen particles are found in the canvas walk; both kinds move once, before drawing.
    std::stable_sort(canvases.begin(), canvases.end(), [](const RootCanvas& a, const RootCanvas& b) {
        // The sort is stable, so canvases with equal drawOrder keep the order in which the walk
        // found them. Only root canvases are sorted; a nested one is drawn at its place in its
        // parent's branch.
        return a.canvas->drawOrder < b.canvas->drawOrder;
    });
    for (const RootCanvas& root : canvases)
    {
        SceneObject& object = root.canvas->GetObject();
        SceneObject* parent = object.Parent();
        // Starts from the groups above the canvas only. VisitScreen multiplies in a group on the
        // canvas object itself, which would count twice if the walk up began there.
        float alpha = parent ? UiGroup::EffectiveAlpha(*parent) : 1.0f;
        Matrix4 parentWorld = parent ? WorldMatrix(*parent) : Matrix4();
        VisitScreen(object, parentWorld, alpha, true, out);
    }
    // Runs once, after both walks have emitted, so that particles don't age twice in a frame that
    // has both kinds.
    particles.Advance(frameSeconds);
    AddParticleQuads(out, false);
    AddParticleQuads(out, true);

    // Painters run in the order they were added, each over its finds in walk order, so their
    // output doesn't interleave with the images and texts of the canvases.
    for (const Painter& painter : painters)
        for (const Component* component : painter.found)
            painter.paint(*component, out);

    // What the platform puts over the game: the video being played, then the ad views and a
    // full-screen ad.
    AddVideoPictures(out);
    if (const AdService* ads = engine.GetService<AdService>())
    {
        AddAdViews(*ads, out);
        if (std::optional<AdOverlay> overlay = ads->Overlay())
            AddAdOverlay(*overlay, out);
    }
}

void DrawCollector::VisitWorld(SceneObject& object, const Matrix4& parent, FrameDraw& out)
{
    if (!object.IsSelfActive() || object.IsDestroyed())
        return;   // the walk only comes down through active parents
    const Matrix4 world = parent * LocalMatrix(object.GetTransform());
    // The canvas is looked for in a pass of its own, because it may stand after other components
    // in the list. An object with a canvas adds nothing in this walk, and its children are left to
    // VisitScreen.
    for (const auto& component : object.Components())
    {
        if (component->IsDestroyed())
            continue;
        if (Is<Canvas>(*component))
        {
            // The first canvas of a branch is a root canvas; a disabled one hides the branch.
            if (component->IsEnabledInTree())
                canvases.push_back({static_cast<Canvas*>(component.get()), world});
            return;
        }
    }
    for (const auto& component : object.Components())
    {
        if (!IsLive(*component))
            continue;
        if (!painters.empty())
            NotePainted(*component);
        if (Is<ShapeRenderer>(*component))
            AddShape(*component, world, out);
        else if (Is<ParticleSystem>(*component))
        {
            // The transformed origin is the object's world position, where new particles start.
            const auto& system = static_cast<const ParticleSystem&>(*component);
            if (system.IsPlaying())
                particles.Emit(system, world.TransformPoint({}), false);
        }
        else if (Is<VideoPlayer>(*component))
        {
            if (static_cast<const VideoPlayer&>(*component).IsPlaying())
                videos.push_back(component.get());
        }
    }
    for (Transform* child : object.GetTransform().Children())
        VisitWorld(child->GetObject(), world, out);
}

void DrawCollector::AddShape(const Component& component, const Matrix4& world, FrameDraw& out)
{
    const auto& renderer = static_cast<const ShapeRenderer&>(component);
    const Material* material = renderer.ShownMaterial();
    // A shape without a material is drawn white, opaque and untextured. One with an alpha of 0 is
    // left out altogether, and an alpha below 1 asks for a separate batch from the opaque shapes.
    Color color = material ? material->color : Color::White();
    if (color.a <= 0.0f)
        return;
    static const std::string noTexture;
    ShapeBatch& batch = out.BatchFor(renderer.shape, material ? material->texture : noTexture, color.a < 1.0f);
    ShapeInstance& instance = batch.instances.emplace_back();
    // The size goes into the model matrix only, not into the `world` handed to the children, so a
    // stretched shape doesn't stretch what hangs below it. The normals are derived from the model
    // so that they allow for an uneven size.
    const Matrix4 model = world * Matrix4::Scale(renderer.size);
    std::copy(std::begin(model.m), std::end(model.m), instance.model);
    NormalMatrix(model, instance.normal);
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
}

void DrawCollector::VisitScreen(SceneObject& object, const Matrix4& parent, float alpha, bool isRoot, FrameDraw& out)
{
    if (!object.IsSelfActive() || object.IsDestroyed())
        return;
    const Matrix4 world = parent * LocalMatrix(object.GetTransform());
    const UiRect* rect = nullptr;
    bool isPressed = false;
    // Groups, the rectangle and the pressed state are gathered before anything is drawn, so a
    // group listed after an image on the same object still fades it. `alpha` is this call's own
    // copy: groups of 0.5 on parent and child give the child 0.25, and siblings are not affected.
    for (const auto& component : object.Components())
    {
        if (component->IsDestroyed())
            continue;
        if (Is<Canvas>(*component) && !isRoot && !component->IsEnabled())
            return;   // a disabled canvas hides its whole branch
        if (Is<UiGroup>(*component) && component->IsEnabled())
            alpha *= static_cast<const UiGroup&>(*component).Alpha();
        else if (Is<UiRect>(*component) && !rect)
            rect = static_cast<const UiRect*>(component.get());
        else if (Is<Button>(*component) && component.get() == pressed)
            isPressed = true;
    }
    const ScreenTransform place = ToScreen(world);
    // Only graphics on the button's own object are tinted; those on its children keep their
    // colour.
    const Color tint = isPressed ? PressedTint : Color::White();
    for (const auto& component : object.Components())
    {
        if (!IsLive(*component))
            continue;
        if (!painters.empty())
            NotePainted(*component);
        if (Is<Image>(*component) && rect)
        {
            const auto& image = static_cast<const Image&>(*component);
            Rect area = rect->GetRect();
            // The fill cuts the picture instead of squeezing it: at 0.25 a 200 pixel wide image is
            // drawn 50 wide and shows the first quarter of its texture. The left edge stays put,
            // because GetRect placed it from the full width.
            float fill = image.Fill();
            area.width *= fill;   // filled from the left
            if (area.width <= 0.0f)
                continue;
            // The group alpha goes in here once; the sprite's tint below is applied with 1 so that
            // the fade isn't squared.
            Color color = Tinted(image.color, tint, alpha);
            if (image.sprite)
                color = Tinted(color, image.sprite->color, 1.0f);
            if (image.sprite && !image.sprite->IsSolidColor())
                out.AddPicture(place, area, image.sprite->image, color, {0, 1}, {fill, 0});
            else
                out.AddRect(place, area, color);
        }
        else if (Is<TextLabel>(*component))
        {
            const auto& label = static_cast<const TextLabel&>(*component);
            // A label needs no UiRect: without one its box has no size and lies at the transform's
            // position.
            Rect box = rect ? rect->GetRect() : Rect{};
            TextRequest request{label.text, label.fontSize, label.alignment, Tinted(label.color, tint, alpha),
                                box.width};
            out.AddText(place, box, std::move(request));
        }
        else if (Is<ParticleSystem>(*component))
        {
            const auto& system = static_cast<const ParticleSystem&>(*component);
            if (system.IsPlaying())
                particles.Emit(system, world.TransformPoint({}), true);
        }
    }
    for (Transform* child : object.GetTransform().Children())
        VisitScreen(child->GetObject(), world, alpha, false, out);
}

void DrawCollector::AddParticleQuads(FrameDraw& out, bool onScreen)
{
    const ParticleField::Look& look = particles.GetLook();
    if (onScreen)
    {
        // The quad is centred on the particle: a side of 20 reaches from -10 to 10. An age of 0.25
        // leaves three quarters of the look's alpha.
        float side = look.size * look.screenScale;
        particles.ForEachParticle(true, [&](const ParticleField::Particle& particle, float age) {
            Color color = look.color;
            color.a *= 1.0f - age;
            out.AddRect(ScreenTransform::Translation({particle.position.x, particle.position.y}),
                        {-side * 0.5f, -side * 0.5f, side, side}, color);
        });
        return;
    }
    // World quads need a camera to turn towards, so without one none are added; the particles have
    // still been advanced.
    if (!out.hasCamera)
        return;
    // Turned to face the camera: its right and up axes span each quad.
    Vector3 right = out.camera.rotation * Vector3::Right() * (look.size * 0.5f);
    Vector3 up = out.camera.rotation * Vector3::Up() * (look.size * 0.5f);
    particles.ForEachParticle(false, [&](const ParticleField::Particle& particle, float age) {
        WorldQuad& quad = out.worldQuads.emplace_back();
        const Vector3 p = particle.position;
        // Corners go round from the lower left, counter-clockwise as the camera sees them. `right`
        // and `up` are half a side long, so the quad is look.size across.
        quad.corners[0] = p - right - up;
        quad.corners[1] = p + right - up;
        quad.corners[2] = p + right + up;
        quad.corners[3] = p - right + up;
        quad.color = look.color;
        quad.color.a *= 1.0f - age;
    });
}

void DrawCollector::AddVideoPictures(FrameDraw& out)
{
    for (const Component* component : videos)
    {
        const VideoClip* clip = static_cast<const VideoPlayer&>(*component).clip.Get();
        if (!clip)
            continue;
        // The size stays empty when there is no picture source or the clip names no picture; the
        // video is passed on all the same.
        std::optional<Vector2> size = pictures && !clip->picture.empty() ? pictures->PictureSize(clip->picture)
                                                                          : std::nullopt;
        AddVideoPicture(clip->picture, size, out);
    }
}

} // namespace engine
