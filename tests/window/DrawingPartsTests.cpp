// The window's pieces that need no display: matrices, meshes, colour tags, resampling, PNG
// files, particles and the routing of the window's pointer.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/window/Matrix.h"
#include "engine/window/Meshes.h"
#include "engine/window/Overlays.h"
#include "engine/window/Particles.h"
#include "engine/window/PointerRouter.h"
#include "engine/window/Png.h"
#include "engine/window/Resample.h"
#include "engine/window/RichText.h"
#include "tests/support/TempDir.h"

using engine::Color;
using engine::Matrix4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(DrawingMatrices, APoseMatrixTurnsScalesAndMovesAsTheTransformDoes)
{
    const Quaternion turns[] = {Quaternion::Identity(), Quaternion::Euler(0, 90, 0), Quaternion::Euler(30, -45, 10),
                                Quaternion::AboutAxis(170, Vector3(1, 2, 3).Normalized())};
    for (const Quaternion& turn : turns)
    {
        Matrix4 pose = Matrix4::FromPose({1, 2, 3}, turn, {2, 0.5f, 1});
        Vector3 local(0.3f, -1.0f, 2.0f);
        ExpectNear(pose.TransformPoint(local), Vector3(1, 2, 3) + turn * Vector3::Scale(local, {2, 0.5f, 1}));
    }
    // A child's matrix is its parent's times its own.
    Matrix4 parent = Matrix4::FromPose({0, 1, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    Matrix4 child = Matrix4::FromPose({1, 0, 0}, Quaternion::Identity(), Vector3::One());
    ExpectNear((parent * child).TransformPoint({}), Vector3(0, 1, -2));
}

TEST(DrawingMatrices, TheCameraSeesWhatIsAheadOfItAtTheMiddleOfTheScreen)
{
    engine::CameraPose camera;
    camera.position = {2, 5, -4};
    camera.rotation = Quaternion::Facing(Vector3(0, 0, 3) - camera.position);
    camera.viewAngle = 60;
    Matrix4 viewProjection = Matrix4::Perspective(60, 0.5f, 0.1f, 100.0f) * Matrix4::View(camera);
    float clip[4];
    viewProjection.TransformPoint4({0, 0, 3}, clip);
    EXPECT_GT(clip[3], 0.0f);
    EXPECT_NEAR(clip[0] / clip[3], 0.0f, 1e-5f);
    EXPECT_NEAR(clip[1] / clip[3], 0.0f, 1e-5f);
    // The camera's right is the screen's right, its up the screen's up.
    viewProjection.TransformPoint4(Vector3(0, 0, 3) + camera.rotation * Vector3::Right(), clip);
    EXPECT_GT(clip[0] / clip[3], 0.1f);
    viewProjection.TransformPoint4(Vector3(0, 0, 3) + camera.rotation * Vector3::Up(), clip);
    EXPECT_GT(clip[1] / clip[3], 0.1f);
    // Behind the camera: not in front (w < 0).
    viewProjection.TransformPoint4(camera.position - camera.rotation * Vector3::Forward(), clip);
    EXPECT_LT(clip[3], 0.0f);
    // The near and far planes land on the ends of the depth range.
    Matrix4 projection = Matrix4::Perspective(60, 1, 0.5f, 50);
    projection.TransformPoint4({0, 0, -0.5f}, clip);
    EXPECT_NEAR(clip[2] / clip[3], -1.0f, 1e-5f);
    projection.TransformPoint4({0, 0, -50}, clip);
    EXPECT_NEAR(clip[2] / clip[3], 1.0f, 1e-4f);
}

TEST(DrawingMatrices, NormalsStayAtRightAnglesToSurfacesUnderUnevenScaleAndMirroring)
{
    for (Vector3 scale : {Vector3(3, 1, 0.5f), Vector3(-1, 2, 1)})
    {
        Matrix4 model = Matrix4::FromPose({}, Quaternion::Euler(20, 40, 0), scale);
        float n[9];
        engine::NormalMatrix(model, n);
        // A slanted surface with normal (1, 1, 0) in local space holds the tangent (1, -1, 0).
        Vector3 normal(n[0] + n[3], n[1] + n[4], n[2] + n[5]);
        Vector3 tangent = model.TransformDirection({1, -1, 0});
        EXPECT_NEAR(Vector3::Dot(normal.Normalized(), tangent.Normalized()), 0.0f, 1e-5f);
        // And it still points out of the surface's side: the same side as the carried (1, 1, 0).
        EXPECT_GT(Vector3::Dot(normal, model.TransformDirection({1, 1, 0})), 0.0f);
    }
}

TEST(DrawingMeshes, EveryShapeSpansOneUnitWithOutwardUnitNormals)
{
    for (int s = 0; s < engine::ShapeCount; ++s)
    {
        auto shape = static_cast<engine::PrimitiveShape>(s);
        SCOPED_TRACE(s);
        engine::Mesh mesh = engine::MakeShapeMesh(shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        Vector3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
        for (const engine::MeshVertex& v : mesh.vertices)
        {
            Vector3 p(v.position[0], v.position[1], v.position[2]);
            Vector3 n(v.normal[0], v.normal[1], v.normal[2]);
            EXPECT_NEAR(n.Length(), 1.0f, 1e-4f);
            if (shape != engine::PrimitiveShape::Plane)
            {
                EXPECT_GE(Vector3::Dot(n, p), -1e-5f);   // no normal points inward
            }
            for (int axis = 0; axis < 3; ++axis)
            {
                low[axis] = std::min(low[axis], p[axis]);
                high[axis] = std::max(high[axis], p[axis]);
            }
        }
        for (uint32_t index : mesh.indices)
            EXPECT_LT(index, mesh.vertices.size());
        float heightExpected = shape == engine::PrimitiveShape::Plane ? 0.0f : 1.0f;
        EXPECT_NEAR(high.x - low.x, 1.0f, 1e-4f);
        EXPECT_NEAR(high.y - low.y, heightExpected, 1e-4f);
        EXPECT_NEAR(high.z - low.z, 1.0f, 1e-4f);
        ExpectNear((low + high) * 0.5f, Vector3());
    }
}

TEST(DrawingText, ColourTagsSplitTheTextIntoRuns)
{
    const Color base(1, 1, 1, 0.5f);
    const Color red(1, 0, 0, 0.5f);
    const Color tagged(1, 0, 48 / 255.0f, 0.5f);
    struct Case
    {
        const char* text;
        std::vector<engine::TextRun> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", base}}},
        {"<color=#FF0030>Sold</color> for 120", {{"Sold", tagged}, {" for 120", base}}},
        {"a<color=red>b<color=#0000FF>c</color>d</color>e",
         {{"a", base}, {"b", red}, {"c", {0, 0, 1, 0.5f}}, {"d", red}, {"e", base}}},
        {"<color=\"#f00\">x</color>", {{"x", red}}},
        {"<color=#FF000080>half</color>", {{"half", {1, 0, 0, 0.5f * 128 / 255.0f}}}},
        // Not tags of ours: kept as written.
        {"<b>bold</b> 3 < 4", {{"<b>bold</b> 3 < 4", base}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", base}}},
        {"stray </color> close", {{"stray </color> close", base}}},
        {"<color=red>never closed", {{"never closed", red}}},
        {"<color=red></color>", {}},
        {"<color=red", {{"<color=red", base}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::ParseRichText(c.text, base), c.runs);
    }
}

TEST(DrawingSound, ResamplingFollowsThePitchAndTheVolume)
{
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 100.0f;
    struct Case
    {
        float pitch;
        int clipRate;
        int outputRate;
        size_t frames;
    };
    // Twice the rate doubles the samples; a pitch of 2 halves them, of 0.5 doubles them.
    const Case cases[] = {{1, 100, 100, 100}, {1, 100, 200, 200}, {2, 100, 200, 100},
                          {0.5f, 100, 100, 200}, {-2, 100, 100, 50}, {NAN, 100, 100, 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pitch);
        std::vector<int16_t> out = engine::ResampleVoice(ramp, c.clipRate, c.pitch, 1.0f, c.outputRate, 2);
        ASSERT_EQ(out.size(), c.frames * 2);
        for (size_t i = 0; i < out.size(); i += 2)
            EXPECT_EQ(out[i], out[i + 1]);
    }
    // Between two samples, the line between them; the volume scales; levels beyond 1 clip.
    std::vector<int16_t> halfway = engine::ResampleVoice({0.0f, 0.5f}, 100, 1.0f, 1.0f, 200, 1);
    ASSERT_EQ(halfway.size(), 4u);
    EXPECT_EQ(halfway[1], static_cast<int16_t>(std::lround(0.25f * 32767)));
    EXPECT_EQ(engine::ResampleVoice({0.5f}, 100, 1, 0.5f, 100, 1).front(), static_cast<int16_t>(std::lround(0.25f * 32767)));
    EXPECT_EQ(engine::ResampleVoice({3.0f, -3.0f}, 100, 1, 1, 100, 1), (std::vector<int16_t>{32767, -32767}));
    // A pitch near 0 would last hours: held at the longest a voice may be.
    EXPECT_EQ(engine::ResampleVoice(ramp, 100, 0.0f, 1, 100, 1).size(),
              static_cast<size_t>(engine::MaxVoiceSeconds * 100));
    EXPECT_TRUE(engine::ResampleVoice({}, 100, 1, 1, 100, 1).empty());
}

TEST(DrawingPictures, APngWrittenIsReadBackAndBadFilesAreReportedByName)
{
    testing_support::TempDir folder;
    engine::PixelImage picture;
    picture.width = 3;
    picture.height = 2;
    picture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    std::string error;
    ASSERT_TRUE(engine::WritePng(folder / "small.png", picture, error)) << error;
    std::optional<engine::PixelImage> back = engine::ReadPng(folder / "small.png", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, picture.rgba);
    EXPECT_FALSE(std::filesystem::exists(folder / "small.png.part"));

    testing_support::WriteFile(folder / "text.png", "not a picture at all");
    for (const std::string name : {"text.png", "missing.png"})
    {
        error.clear();
        EXPECT_FALSE(engine::ReadPng(folder / name, error));
        EXPECT_NE(error.find((folder / name).string()), std::string::npos) << error;
    }
    error.clear();
    EXPECT_FALSE(engine::WritePng(folder / "no" / "such" / "folder.png", picture, error));
    EXPECT_NE(error.find("folder.png"), std::string::npos) << error;
    EXPECT_FALSE(engine::WritePng(folder / "empty.png", engine::PixelImage{}, error));
}

TEST(DrawingParticles, SystemsEmitAtTheirRateAndTheirParticlesFinishAfterTheyStop)
{
    engine::Engine engine;
    auto& system = engine.CreateObject("Sparks").AttachComponent<engine::ParticleSystem>();
    engine::ParticleField field;
    const auto& look = field.GetLook();
    // The game's random source is left alone: drawing never changes what the game draws.
    engine::Random::Seed(7);
    int expected = engine::Random::Range(0, 1000000);
    engine::Random::Seed(7);
    for (int frame = 0; frame < 60; ++frame)
    {
        field.Emit(system, {1, 2, 3}, false);
        field.Advance(1.0f / 60.0f);
    }
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
    // After a second at 30 a second and 0.7 s of life, about 21 are in the air.
    size_t alive = field.ParticleCount();
    EXPECT_NEAR(static_cast<double>(alive), look.rate * look.life, 2.0);
    const auto* particles = field.ParticlesOf(system);
    ASSERT_NE(particles, nullptr);
    for (const auto& particle : *particles)
        EXPECT_GT(particle.position.y + look.gravity * look.life * look.life, 2.0f);   // thrown upward

    // Stopped (not seen any more): no new ones, the last ones finish, then it is forgotten.
    field.Advance(look.life * 0.5f);
    EXPECT_LT(field.ParticleCount(), alive);
    EXPECT_GT(field.ParticleCount(), 0u);
    field.Advance(look.life);
    EXPECT_EQ(field.ParticleCount(), 0u);
    EXPECT_EQ(field.ParticlesOf(system), nullptr);

    // A long hitch emits a short burst, not a second's worth.
    field.Emit(system, {}, true);
    field.Advance(1.0f);
    EXPECT_LE(field.ParticleCount(), static_cast<size_t>(look.rate * 0.1f + 1.0f));
}

class PointerRouting : public ::testing::Test
{
protected:
    PointerRouting() : ads(engine.AddService<engine::AdService>(engine, 1)) { ads.SetSimulation(engine::AdSimulation{}); }

    std::vector<engine::PointerEvent> Route(std::initializer_list<engine::PointerEvent> events)
    {
        std::vector<engine::PointerEvent> game;
        for (const engine::PointerEvent& event : events)
            router.Route(event, &ads, Width, Height, game, panel);
        router.BeforeFrame(&ads, game);
        return game;
    }
    static engine::PointerEvent Press(Vector2 at) { return {engine::PointerEvent::Kind::Press, at}; }
    static engine::PointerEvent Move(Vector2 at) { return {engine::PointerEvent::Kind::Move, at}; }
    static engine::PointerEvent Release(Vector2 at) { return {engine::PointerEvent::Kind::Release, at}; }

    // Runs frames until the ad service has done what it was asked.
    void Settle(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            engine.Frame(1.0 / 60.0);
    }
    void ShowRewarded()
    {
        ads.Start();
        ads.RequestAd(engine::AdFormat::Rewarded, Unit);
        Settle(1.0);
        ads.PresentAd(engine::AdFormat::Rewarded, Unit);
        Settle(0.1);
        ASSERT_TRUE(ads.Overlay());
    }

    static constexpr int Width = 540;
    static constexpr int Height = 960;
    static inline const std::string Unit = "43d8fc3f86fcab84";   // shaped like an account's ad unit id
    engine::Engine engine;
    engine::AdService& ads;
    engine::PointerRouter router;
    std::vector<engine::PointerEvent> panel;   // every event routed to the debug panel so far
};

TEST_F(PointerRouting, WithNothingOverTheGameTheGameGetsThePressTheMovesAndTheRelease)
{
    auto game = Route({Move({1, 1}), Press({10, 10}), Move({20, 20}), Release({30, 30}), Move({40, 40}), Release({1, 1})});
    ASSERT_EQ(game.size(), 3u);
    EXPECT_EQ(game[0].kind, engine::PointerEvent::Kind::Press);
    EXPECT_EQ(game[1].position, Vector2(20, 20));
    EXPECT_EQ(game[2].kind, engine::PointerEvent::Kind::Release);
}

TEST_F(PointerRouting, AFullScreenAdTakesThePressesItsCloseButtonClosesItAndATapOnItClicks)
{
    int clicks = 0;
    engine::Subscription counting = ads.FullScreenEvents(engine::AdFormat::Rewarded)
                                        .Clicked.Subscribe([&](const std::string&, const engine::AdDetails&) { ++clicks; });
    // The game's finger is down when the ad comes up: the game sees it lifted.
    auto game = Route({Press({100, 100})});
    ASSERT_EQ(game.size(), 1u);
    ShowRewarded();
    game = Route({});
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0].kind, engine::PointerEvent::Kind::Release);
    EXPECT_EQ(game[0].position, Vector2(100, 100));
    // The real release of that finger, and every press now, are the ad's.
    engine::OverlayLayout layout = engine::OverlayLayout::For(Width, Height);
    Vector2 onAd = layout.panel.Center();
    Vector2 onClose = layout.closeButton.Center();
    EXPECT_TRUE(Route({Release({100, 100}), Press(onAd), Move(onClose), Release(onAd)}).empty());
    Settle(0.05);
    EXPECT_EQ(clicks, 1);
    // A press on the ad that ends on the close button does neither.
    EXPECT_TRUE(Route({Press(onAd), Release(onClose)}).empty());
    Settle(0.05);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ads.Overlay());
    EXPECT_TRUE(Route({Press(onClose), Release(onClose)}).empty());
    EXPECT_FALSE(ads.Overlay());
    // Gone: the game has the pointer again.
    EXPECT_EQ(Route({Press(onAd), Release(onAd)}).size(), 2u);
}

TEST_F(PointerRouting, AVisibleBannerTakesThePressesOnItAndOnlyThose)
{
    int clicks = 0;
    engine::Subscription counting = ads.ViewEvents(engine::AdFormat::Banner)
                                        .Clicked.Subscribe([&](const std::string&, const engine::AdDetails&) { ++clicks; });
    ads.Start();
    ads.CreateView(engine::AdFormat::Banner, Unit, engine::AdViewAnchor::Bottom);
    engine::Rect area = engine::AdViewArea(engine::AdFormat::Banner, engine::AdViewAnchor::Bottom, Width, Height);
    // Loaded but hidden: the game's.
    Settle(1.0);
    EXPECT_EQ(Route({Press(area.Center()), Release(area.Center())}).size(), 2u);
    ads.SetViewVisible(engine::AdFormat::Banner, Unit, true);
    EXPECT_TRUE(Route({Press(area.Center()), Move({10, 500}), Release(area.Center())}).empty());
    Settle(0.05);
    EXPECT_EQ(clicks, 1);
    // Released off the banner: no click. Above it: the game's.
    EXPECT_TRUE(Route({Press(area.Center()), Release({10, 500})}).empty());
    EXPECT_EQ(Route({Press({10, 500}), Release(area.Center())}).size(), 2u);
    Settle(0.05);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, TheDebugPanelTakesThePressesOnItUntilTheirReleaseOverAdsAndGameAlike)
{
    const engine::Rect area{10, 600, 300, 200};
    const Vector2 onPanel(100, 700), offPanel(400, 300);
    router.SetPanelArea(area);
    // A press on the panel is the panel's, and so is all that follows it until the release,
    // wherever it goes; the game sees none of it.
    EXPECT_TRUE(Route({Press(onPanel), Move(offPanel), Release(offPanel)}).empty());
    ASSERT_EQ(panel.size(), 3u);
    EXPECT_EQ(panel[0].kind, engine::PointerEvent::Kind::Press);
    EXPECT_EQ(panel[1].position, offPanel);
    EXPECT_EQ(panel[2].kind, engine::PointerEvent::Kind::Release);
    // Off the panel: the game's, even when it moves over the panel.
    panel.clear();
    EXPECT_EQ(Route({Press(offPanel), Move(onPanel), Release(onPanel)}).size(), 3u);
    EXPECT_TRUE(panel.empty());

    // Over a full-screen ad the panel still comes first; the rest of the screen is the ad's.
    ShowRewarded();
    EXPECT_TRUE(Route({Press(onPanel), Release(onPanel), Press(offPanel), Release(offPanel)}).empty());
    EXPECT_EQ(panel.size(), 2u);
    EXPECT_TRUE(ads.Overlay());

    // Closed (no area), the panel gets nothing; a press it held keeps going to it until its release.
    panel.clear();
    Route({Press(onPanel)});
    router.SetPanelArea(std::nullopt);
    Route({Release(onPanel), Press(onPanel)});
    ASSERT_EQ(panel.size(), 2u);
    EXPECT_EQ(panel[1].kind, engine::PointerEvent::Kind::Release);
}

} // namespace
