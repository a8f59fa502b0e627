// What a frame draws, gathered from the engine's state without a display: shapes batched by
// mesh and texture, canvases in their order with groups, fills and pressed buttons, the
// joystick, particles, a playing video's picture and the ads over the game.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/JoystickPainter.h"
#include "engine/ads/AdService.h"
#include "engine/core/SceneObject.h"
#include "engine/device/VideoPlayer.h"
#include "engine/input/PointerInput.h"
#include "engine/render/CameraRig.h"
#include "engine/render/CameraView.h"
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
#include "engine/window/DrawCollector.h"
#include "engine/window/Overlays.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "app/Runtime.h"
#include "game/gameplay/Joystick.h"
#include "tests/support/TempDir.h"

using engine::Color;
using engine::FrameDraw;
using engine::PrimitiveShape;
using engine::ScreenFill;
using engine::ScreenQuad;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Gives each test a fresh engine with one scene and the services that drawing and input need, but
// no window. A test builds objects, runs Frames when engine time or queued input has to take
// effect, then calls Collect and checks what is in frame. Frames alone leaves frame as it was, so
// a check without a new Collect sees the old picture.
class FrameGathering : public ::testing::Test
{
protected:
    FrameGathering()
    {
        input = &engine.AddService<engine::InputService>();
        engine.AddService<engine::PointerClicks>(engine);
        ads = &engine.AddService<engine::AdService>(engine, 1);
        ads->SetSimulation(engine::AdSimulation{});
        engine.AddService<engine::CameraRig>();
        // The same size that Collect passes on, so that pointer positions and gathered quads are
        // in the same pixels.
        input->SetScreenSize(Width, Height);
    }

    void Collect()
    {
        // The time step moves the particles on: each gather counts as a sixtieth of a second for
        // them, without any engine frame being run. Gathering twice is therefore not the same as
        // gathering once when particles are playing.
        collector.Collect(engine, Width, Height, 1.0f / 60.0f, frame);
    }
    void Frames(int count)
    {
        // Sixty frames make one second of engine time, the scale by which the tests below choose
        // their counts.
        for (int i = 0; i < count; ++i)
            engine.Frame(1.0 / 60.0);
    }

    engine::ShapeRenderer& Shape(const std::string& name, PrimitiveShape shape, engine::Material* material,
                                 engine::Transform* parent = nullptr)
    {
        SceneObject& object = engine.ActiveScene()->CreateObject(name, parent);
        auto& renderer = object.AttachComponent<engine::ShapeRenderer>();
        renderer.shape = shape;
        renderer.SetMaterial(material);
        return renderer;
    }
    // An interface object with a rectangle under `parent`, at `at` in its parent's space.
    SceneObject& UiObject(const std::string& name, engine::Transform* parent, Vector2 at, Vector2 size)
    {
        SceneObject& object = engine.ActiveScene()->CreateObject(name, parent);
        // The position is the rectangle's centre, not its corner: an object at (200, 300) with
        // size 100 x 20 has its lower left corner at (150, 290).
        object.GetTransform().SetLocalPosition({at.x, at.y, 0});
        object.AttachComponent<engine::UiRect>().size = size;
        return object;
    }
    engine::Image& ImageOn(SceneObject& object, Color color)
    {
        auto& image = object.AttachComponent<engine::Image>();
        image.color = color;
        return image;
    }
    std::vector<const engine::ShapeBatch*> Batches() const
    {
        // A batch with no instances draws nothing and is left out, so the count covers only
        // batches that put something on the screen. The pointers lead into frame.batches and own
        // nothing.
        std::vector<const engine::ShapeBatch*> used;
        for (const engine::ShapeBatch& batch : frame.batches)
            if (!batch.instances.empty())
                used.push_back(&batch);
        return used;
    }
    const ScreenQuad* QuadColoured(Color color) const
    {
        for (const ScreenQuad& quad : frame.screen)
            if (quad.color == color)
                return &quad;
        return nullptr;
    }

    static constexpr int Width = 540;
    static constexpr int Height = 960;
    engine::Engine engine;
    // Its initialiser calls engine, so it must be declared after it. The scene exists before the
    // constructor body runs, and the helpers reach it through ActiveScene().
    engine::Scene& scene = engine.CreateScene("Test");
    engine::InputService* input = nullptr;
    engine::AdService* ads = nullptr;
    engine::DrawCollector collector;
    FrameDraw frame;
};

TEST_F(FrameGathering, ShapesAreBatchedByMeshAndTextureWhateverTheirColours)
{
    // A batch is told apart by shape, texture and whether it is blended, while colour travels with
    // each instance. Red and green boxes therefore share a batch, and the four expected are plain
    // boxes, spheres, the textured crate and the see-through window.
    engine::Material red, green, crate, glass;
    red.color = {1, 0, 0};
    green.color = {0, 1, 0};
    crate.texture = "crate.png";
    // The alpha of 0.4 is what sends the window to a blended batch; it has the same shape and the
    // same lack of texture as the plain boxes.
    glass.color = {0.5f, 0.5f, 1, 0.4f};
    // Even numbers are green and odd ones red, so neighbouring instances differ in colour and the
    // checks below can also tell that they keep the order of creation.
    for (int i = 0; i < 10; ++i)
        Shape("Box" + std::to_string(i), PrimitiveShape::Box, i % 2 ? &red : &green);
    for (int i = 0; i < 3; ++i)
        Shape("Ball" + std::to_string(i), PrimitiveShape::Sphere, &red);
    Shape("Crate", PrimitiveShape::Box, &crate);
    Shape("Window", PrimitiveShape::Box, &glass);
    // Three ways of being out of sight: the object itself is inactive, only its renderer is
    // disabled, or a parent is inactive. None of them may add an instance.
    Shape("Hidden", PrimitiveShape::Box, &red).GetObject().SetSelfActive(false);
    Shape("Off", PrimitiveShape::Box, &red).SetEnabled(false);
    SceneObject& parent = engine.ActiveScene()->CreateObject("Parent");
    parent.SetSelfActive(false);
    Shape("UnderHidden", PrimitiveShape::Box, &red, &parent.GetTransform());
    Collect();

    std::vector<const engine::ShapeBatch*> batches = Batches();
    ASSERT_EQ(batches.size(), 4u);
    auto find = [&](PrimitiveShape shape, const std::string& texture, bool blended) -> const engine::ShapeBatch* {
        for (const engine::ShapeBatch* batch : batches)
            if (batch->shape == shape && batch->texture == texture && batch->blended == blended)
                return batch;
        return nullptr;
    };
    const engine::ShapeBatch* boxes = find(PrimitiveShape::Box, "", false);
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->instances.size(), 10u);
    EXPECT_EQ(boxes->instances[0].color[1], 1.0f);   // the first is green, the second red
    EXPECT_EQ(boxes->instances[1].color[0], 1.0f);
    ASSERT_NE(find(PrimitiveShape::Sphere, "", false), nullptr);
    EXPECT_EQ(find(PrimitiveShape::Sphere, "", false)->instances.size(), 3u);
    ASSERT_NE(find(PrimitiveShape::Box, "crate.png", false), nullptr);
    ASSERT_NE(find(PrimitiveShape::Box, "", true), nullptr);
    // 10 boxes, 3 balls, the crate and the window; had the three hidden shapes been gathered it
    // would be 18.
    EXPECT_EQ(frame.ShapeCount(), 15u);

    // Ten times the boxes: the same batches, ten times the instances.
    for (int i = 10; i < 100; ++i)
        Shape("Box" + std::to_string(i), PrimitiveShape::Box, &red);
    Collect();
    EXPECT_EQ(Batches().size(), 4u);
    EXPECT_EQ(find(PrimitiveShape::Box, "", false)->instances.size(), 100u);
}

TEST_F(FrameGathering, AShapesInstanceCarriesItsWorldPoseItsSizeAndTheColourItShows)
{
    engine::Material shared;
    shared.color = {0.2f, 0.4f, 0.6f};
    // A parent that is both moved and scaled makes the order of the steps matter: the child's
    // offset of 1 is doubled before the parent's 10 is added.
    SceneObject& parent = engine.ActiveScene()->CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    engine::ShapeRenderer& renderer = Shape("Child", PrimitiveShape::Box, &shared, &parent.GetTransform());
    renderer.GetTransform().SetLocalPosition({1, 0, 0});
    renderer.GetTransform().SetLocalAngles({0, 90, 0});
    renderer.size = {1, 0.5f, 3};
    // Changes a material that belongs to this renderer only. The last check of the test makes sure
    // that the shared one kept its colour.
    renderer.OwnMaterial().color = {1, 1, 0};   // this renderer alone turns yellow
    Collect();
    ASSERT_EQ(frame.ShapeCount(), 1u);
    const engine::ShapeInstance& instance = Batches().front()->instances.front();
    engine::Matrix4 model;
    // The instance holds bare floats, so they are copied into a matrix in order to use its
    // TransformPoint.
    std::copy(std::begin(instance.model), std::end(instance.model), model.m);
    // The box's corner (0.5, 0.5, 0.5) of the unit shape: sized, turned a quarter about y, scaled, moved.
    Vector3 corner = model.TransformPoint({0.5f, 0.5f, 0.5f});
    // Reaches the same corner by another road, with a quaternion and the parent's transform in
    // place of the instance's matrix, so a wrong order of size, turn and scale would show. The
    // corner's own part is half the size, (0.5, 0.25, 1.5); its height in the world is 0.25 * 2 =
    // 0.5.
    Vector3 expected = parent.GetTransform().LocalToWorldPoint(
        Vector3(1, 0, 0) + engine::Quaternion::Euler(0, 90, 0) * Vector3(0.5f, 0.25f, 1.5f));
    EXPECT_NEAR(corner.x, expected.x, 1e-4f);
    EXPECT_NEAR(corner.y, expected.y, 1e-4f);
    EXPECT_NEAR(corner.z, expected.z, 1e-4f);
    EXPECT_EQ(Color(instance.color[0], instance.color[1], instance.color[2], instance.color[3]), Color(1, 1, 0));
    EXPECT_EQ(shared.color, Color(0.2f, 0.4f, 0.6f));
}

TEST_F(FrameGathering, CanvasesDrawInTheirOrderWithGroupAlphaFillsAndTexts)
{
    // Created first but given the higher draw order, so the test passes only if canvases are
    // sorted by drawOrder and not by creation.
    SceneObject& front = engine.ActiveScene()->CreateObject("Front");
    front.AttachComponent<engine::Canvas>().drawOrder = 1;
    // The group sits above the canvas, not inside it, which checks that its alpha carries down
    // through the canvas to the bar and the label.
    SceneObject& faded = engine.ActiveScene()->CreateObject("Faded");
    faded.AttachComponent<engine::UiGroup>().SetAlpha(0.5f);
    SceneObject& back = engine.ActiveScene()->CreateObject("Back", &faded.GetTransform());
    back.AttachComponent<engine::Canvas>().drawOrder = 0;

    ImageOn(UiObject("Red", &front.GetTransform(), {100, 100}, {50, 50}), {1, 0, 0});
    engine::Image& bar = ImageOn(UiObject("Bar", &back.GetTransform(), {200, 300}, {100, 20}), {0, 0, 1});
    engine::Sprite stripes;
    stripes.image = "ui/bar.png";
    stripes.color = {1, 1, 1, 0.8f};
    bar.sprite = &stripes;
    bar.SetFill(0.25f);
    SceneObject& label = UiObject("Label", &back.GetTransform(), {270, 500}, {300, 60});
    auto& text = label.AttachComponent<engine::TextLabel>();
    text.text = "<color=#FF0000>Hi</color> there";
    text.fontSize = 30;
    text.alignment = engine::TextAlignment::Center;
    // A canvas below another that is switched off hides its branch, and an image without a
    // rectangle has no area.
    SceneObject& nested = UiObject("Nested", &front.GetTransform(), {0, 0}, {10, 10});
    nested.AttachComponent<engine::Canvas>().SetEnabled(false);
    ImageOn(UiObject("UnderNested", &nested.GetTransform(), {0, 0}, {10, 10}), {0, 1, 0});
    ImageOn(engine.ActiveScene()->CreateObject("NoRect", &front.GetTransform()), {1, 1, 1});
    Collect();

    // The bar and the label of the back canvas, then the red image. The switched-off canvas and
    // the image without a rectangle leave nothing.
    ASSERT_EQ(frame.screen.size(), 3u);
    // The back canvas first, half faded by the group above it.
    const ScreenQuad& blue = frame.screen[0];
    EXPECT_EQ(blue.fill, ScreenFill::Picture);
    EXPECT_EQ(blue.picture, "ui/bar.png");
    // Each channel is image times sprite, and alpha is then multiplied by the group: 1 * 0.8 * 0.5
    // = 0.4.
    EXPECT_EQ(blue.color, Color(0, 0, 1, 0.4f));   // tinted by the sprite, faded by the group
    // A quarter of the picture, from its left, over a quarter of the rectangle.
    EXPECT_EQ(blue.rect.width, 25.0f);
    EXPECT_EQ(blue.uvMin.x, 0.0f);
    EXPECT_EQ(blue.uvMax.x, 0.25f);
    // The quad's rectangle is in the object's own space, and its transform takes it to the screen.
    // The left edge stays that of the full rectangle, 200 - 50 = 150, however little is filled.
    EXPECT_EQ(blue.transform.Apply({blue.rect.x, blue.rect.y}), Vector2(150, 290));
    const ScreenQuad& words = frame.screen[1];
    // Has to stop the test on failure, because the next line uses the quad's text as an index into
    // frame.texts.
    ASSERT_EQ(words.fill, ScreenFill::Text);
    const engine::TextRequest& request = frame.texts.at(static_cast<size_t>(words.text));
    // The request carries the label's text with its colour tags still in it; its wrap width is the
    // rectangle's, and the group's alpha is in the request's colour.
    EXPECT_EQ(request.text, text.text);
    EXPECT_EQ(request.wrapWidth, 300.0f);
    EXPECT_EQ(request.color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(frame.screen[2].color, Color(1, 0, 0));
}

TEST_F(FrameGathering, AButtonLooksPressedWhileTheFingerHoldsItDown)
{
    engine.ActiveScene()->CreateObject("Events").AttachComponent<engine::EventSystem>();
    SceneObject& canvas = engine.ActiveScene()->CreateObject("Canvas");
    canvas.AttachComponent<engine::Canvas>();
    SceneObject& object = UiObject("Button", &canvas.GetTransform(), {100, 100}, {80, 40});
    ImageOn(object, {0.5f, 1, 0.5f});
    object.AttachComponent<engine::Button>();
    const Color plain(0.5f, 1, 0.5f);
    // The tint multiplies the image's colour channel by channel. The green is 1, so there the
    // tint's own value remains.
    const Color pressed(0.5f * engine::DrawCollector::PressedTint.r, engine::DrawCollector::PressedTint.g,
                        0.5f * engine::DrawCollector::PressedTint.b);
    struct Step
    {
        engine::PointerEvent::Kind kind;
        Vector2 at;
        Color look;
    };
    // The button covers x from 60 to 140 and y from 80 to 120, so (110, 105) is on it and (300,
    // 300) is not. Each step carries on from the one before, so their order matters: the last move
    // ends on the button but stays plain, because that press began elsewhere.
    const Step steps[] = {
        {engine::PointerEvent::Kind::Press, {100, 100}, pressed},
        {engine::PointerEvent::Kind::Move, {300, 300}, plain},     // slid off: not pressed while away
        {engine::PointerEvent::Kind::Move, {110, 105}, pressed},   // back on it
        {engine::PointerEvent::Kind::Release, {110, 105}, plain},
        {engine::PointerEvent::Kind::Press, {300, 300}, plain},    // a press elsewhere, slid onto it
        {engine::PointerEvent::Kind::Move, {100, 100}, plain},
    };
    for (const Step& step : steps)
    {
        if (step.kind == engine::PointerEvent::Kind::Press)
            input->QueuePress(step.at);
        else if (step.kind == engine::PointerEvent::Kind::Move)
            input->QueueMove(step.at);
        else
            input->QueueRelease(step.at);
        // Queued input is taken up by an engine frame, so one has to run between queueing the
        // event and gathering the look.
        Frames(1);
        Collect();
        ASSERT_EQ(frame.screen.size(), 1u);
        EXPECT_EQ(frame.screen[0].color, step.look) << step.at.x << ", " << step.at.y;
    }
}

TEST_F(FrameGathering, TheJoystickShowsItsRingAndKnobOnlyWhileTheFingerIsDown)
{
    // The stick's knob and ring are designer fields, so the stick comes from data.
    testing_support::TempDir folder;
    // The data root is shared by the whole process, so the old one is kept and put back at the end
    // for the tests that follow.
    std::filesystem::path previousRoot = engine::DataPaths::Root();
    engine::DataPaths::SetRoot(folder.Path());
    // Comes before the scene is loaded, since the scene's JSON names its components by their
    // registered types, such as "Joystick".
    skarrow::RegisterAllTypes();
    auto& scenes = engine.AddService<engine::SceneManager>(engine);
    std::filesystem::create_directories(folder / "scenes");
    testing_support::WriteFile(folder / "scenes/Stick.json", R"({"name": "Stick", "objects": [
        {"name": "Stick", "components": [{"type": "Joystick", "_innerCircle": "@Stick/Knob", "_outerCircle": "@Stick/Ring"}],
         "children": [{"name": "Ring", "active": false}, {"name": "Knob", "active": false}]},
        {"name": "Framed", "components": [{"type": "Joystick", "_innerCircle": "@Framed/Knob", "_outerCircle": "@Framed/Ring"}],
         "children": [{"name": "Ring", "active": false, "components": [{"type": "engine.UiRect", "size": [300, 300]}]},
                      {"name": "Knob", "active": false, "components": [{"type": "engine.UiRect", "size": [80, 80]},
                                                                        {"type": "engine.Image"}]}]}]})");
    scenes.SetBuildList({"scenes/Stick.json"});
    ASSERT_TRUE(scenes.LoadNow(0));
    // The sticks are drawn by the game's painter, which is added to the engine's collector here
    // and takes part in each Collect from now on.
    skarrow::AddJoystickPainter(collector);
    Collect();
    EXPECT_TRUE(frame.screen.empty());

    input->QueuePress({300, 400});
    Frames(1);
    Collect();
    // Four hundredths of the screen height, 0.04 * 960 = 38.4 pixels. The ring and knob radii are
    // given as multiples of it, and the quads' widths are twice the radius.
    const float travel = 0.04f * Height;
    std::vector<const ScreenQuad*> rings, discs;
    // Whatever is not a ring counts as a disc. One disc is expected for two sticks because the
    // framed knob has an Image and so gets no painted disc, and the scene has no Canvas on which
    // that image would be drawn.
    for (const ScreenQuad& quad : frame.screen)
        (quad.fill == ScreenFill::Ring ? rings : discs).push_back(&quad);
    // Both sticks follow the one finger. The plain one gets a ring and a knob of its own sizes;
    // the framed one's ring is its rectangle's size and its knob is its image.
    ASSERT_EQ(rings.size(), 2u);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_EQ(rings[0]->transform.Apply({}), Vector2(300, 400));
    EXPECT_FLOAT_EQ(rings[0]->rect.width, 2 * skarrow::RingRadiusInTravels * travel);
    EXPECT_EQ(rings[0]->color, skarrow::RingColor);
    EXPECT_EQ(discs[0]->transform.Apply({}), Vector2(300, 400));
    EXPECT_FLOAT_EQ(discs[0]->rect.width, 2 * skarrow::KnobRadiusInTravels * travel);
    EXPECT_EQ(discs[0]->color, skarrow::KnobColor);
    EXPECT_FLOAT_EQ(rings[1]->rect.width, 300.0f);

    input->QueueRelease({300, 400});
    Frames(1);
    Collect();
    EXPECT_TRUE(frame.screen.empty());
    engine::DataPaths::SetRoot(previousRoot);
}

TEST_F(FrameGathering, PlayingParticleSystemsMakeQuadsInTheWorldAndOnTheScreen)
{
    SceneObject& world = engine.ActiveScene()->CreateObject("Fire");
    // This system has no canvas above it, so its particles go to worldQuads; the coin below hangs
    // under a canvas, so its particles go to screen.
    auto& fire = world.AttachComponent<engine::ParticleSystem>();
    SceneObject& canvas = engine.ActiveScene()->CreateObject("Canvas");
    canvas.AttachComponent<engine::Canvas>();
    SceneObject& coin = engine.ActiveScene()->CreateObject("Coin", &canvas.GetTransform());
    coin.GetTransform().SetLocalPosition({200, 300, 0});
    auto& sparkle = coin.AttachComponent<engine::ParticleSystem>();
    // Particle systems stay empty until Play is called, however often a frame is gathered.
    for (int i = 0; i < 10; ++i)
        Collect();
    EXPECT_TRUE(frame.worldQuads.empty());
    EXPECT_TRUE(frame.screen.empty());

    fire.Play();
    sparkle.Play();
    // Twenty gathers are a third of a second of particle time, enough for more than five particles
    // to be alive.
    for (int i = 0; i < 20; ++i)
        Collect();
    // No camera yet: the world's particles move, but nothing shows them.
    EXPECT_TRUE(frame.worldQuads.empty());
    size_t onScreen = frame.screen.size();
    EXPECT_GT(onScreen, 5u);
    // Checks that the screen particles come out around the coin at (200, 300) and not around the
    // screen's corner.
    for (const ScreenQuad& quad : frame.screen)
        EXPECT_LT((quad.transform.Apply({}) - Vector2(200, 300)).Length(), 300.0f);

    engine.ActiveScene()->CreateObject("Camera").AttachComponent<engine::CameraView>();
    // Lets the engine take up the new camera view before the next gather.
    Frames(1);
    Collect();
    // More than five quads after a single gather show that the fire kept making particles while
    // there was no camera.
    EXPECT_GT(frame.worldQuads.size(), 5u);

    fire.Stop();
    sparkle.Stop();
    // One second of particle time, in which the particles already in the air die out; after Stop
    // no new ones replace them.
    for (int i = 0; i < 60; ++i)
        Collect();
    EXPECT_TRUE(frame.worldQuads.empty());
    EXPECT_TRUE(frame.screen.empty());
}

// Answers every picture with one size, as the renderer would for a loaded file.
class FixedPictures final : public engine::PictureLookup
{
public:
    std::optional<Vector2> PictureSize(const std::string& file) override
    {
        // An empty result stands for a picture that can't be had, which is what makes the splash
        // fall back to text in the test below.
        return file == "media/splash.png" ? std::optional<Vector2>(Vector2(270, 480)) : std::nullopt;
    }
};

TEST_F(FrameGathering, APlayingVideoShowsItsPictureAndTheAdsGoOverEverything)
{
    FixedPictures pictures;
    // The collector is given a pointer, so the lookup must stay alive until the test's last
    // Collect.
    collector.SetPictureLookup(&pictures);
    engine::VideoClip clip;
    clip.length = 2.0f;
    clip.picture = "media/splash.png";
    auto& player = engine.ActiveScene()->CreateObject("Splash").AttachComponent<engine::VideoPlayer>();
    player.clip = &clip;
    // Having a clip is not enough: nothing is drawn before Play.
    Collect();
    EXPECT_TRUE(frame.screen.empty());
    player.Play();
    Collect();
    ASSERT_EQ(frame.screen.size(), 2u);
    EXPECT_EQ(frame.screen[0].color, engine::OverlayLook::SplashCard);
    EXPECT_EQ(frame.screen[1].fill, ScreenFill::Picture);
    EXPECT_EQ(frame.screen[1].picture, "media/splash.png");
    // The 270 x 480 picture doubles to 540 x 960 in both directions, so the fitted rectangle is
    // the whole screen.
    EXPECT_EQ(frame.screen[1].rect, engine::Rect(0, 0, 540, 960));
    // A picture that can't be had: the card and the game's name.
    clip.picture = "media/missing.png";
    // The player points at the clip, so the changed picture name shows in the next gather without
    // a new Play.
    Collect();
    ASSERT_EQ(frame.screen.size(), 2u);
    EXPECT_EQ(frame.screen[1].fill, ScreenFill::Text);
    EXPECT_EQ(frame.texts.at(0).text, "Skarrow");
    // 150 frames are 2.5 seconds against a clip of 2, and once it is over both the card and the
    // text go away.
    Frames(150);   // past its length
    Collect();
    EXPECT_TRUE(frame.screen.empty());

    // A banner at the bottom, then a rewarded ad over everything with its countdown.
    const std::string unit = "9555a4e1fc3c177b";
    ads->Start();
    ads->CreateView(engine::AdFormat::Banner, unit, engine::AdViewAnchor::Bottom);
    ads->SetViewVisible(engine::AdFormat::Banner, unit, true);
    ads->RequestAd(engine::AdFormat::Rewarded, unit);
    // A second of engine time for the simulated ads to arrive. The rewarded ad has been requested
    // but not presented, so the two quads are the banner's alone.
    Frames(60);
    Collect();
    ASSERT_EQ(frame.screen.size(), 2u);
    EXPECT_EQ(frame.screen[0].rect, engine::AdViewArea(engine::AdFormat::Banner, engine::AdViewAnchor::Bottom, Width, Height));
    ads->PresentAd(engine::AdFormat::Rewarded, unit);
    Frames(31);   // half a second into its five
    Collect();
    ASSERT_GT(frame.screen.size(), 2u);
    // The banner keeps the first two places and the rewarded ad starts after them. Later quads
    // cover earlier ones, so its full-screen backdrop lies over the banner as well.
    EXPECT_EQ(frame.screen[2].color, engine::OverlayLook::Backdrop);
    EXPECT_EQ(frame.screen[2].rect, engine::Rect(0, 0, 540, 960));
    auto has = [&](const std::string& text) {
        return std::any_of(frame.texts.begin(), frame.texts.end(), [&](const engine::TextRequest& r) { return r.text == text; });
    };
    EXPECT_TRUE(has("Rewarded ad"));
    // The countdown rounds up: 31 frames are about 0.52 seconds, which leaves 4.48 and shows 5.
    // After 60 more, 3.48 are left and it shows 4.
    EXPECT_TRUE(has("5"));
    Frames(60);
    Collect();
    EXPECT_TRUE(has("4"));
}

} // namespace
