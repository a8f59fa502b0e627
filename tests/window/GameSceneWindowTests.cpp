// The shipped game on its own data folder, in a window under the virtual display with a scripted
// finger: the dig site and the floor beside it where the game camera looks, the joystick, a shop
// row's panel and text, the rewarded ad of the sale popup's button, all checked by pixels; and
// the same dig-and-carry run ending in the same state headless and in a window.
//
// The player's loops run in this process, so a test can ask the live game where its camera and
// interface are at the frame the screenshot shows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include <sqlite3.h>

#include "app/HeadlessRun.h"
#include "app/InputScript.h"
#include "app/JoystickPainter.h"
#include "app/Runtime.h"
#include "app/WindowRun.h"
#include "engine/core/Log.h"
#include "engine/render/CameraRig.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneReader.h"
#include "engine/store/StoreDatabase.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/window/Matrix.h"
#include "engine/window/Overlays.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/XpManager.h"
#include "game/gameplay/DigResetter.h"
#include "game/gameplay/ObjectCarrier.h"
#include "game/tools/CarriableObject.h"
#include "tests/support/TempDir.h"
#include "tests/window/Screenshots.h"
#include "tests/window/VirtualDisplay.h"
#include "tests/window/RunRecords.h"

using namespace window_tests;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// The shipped data folder (the player's own; no fixture).
const std::filesystem::path GameData = SKARROW_DATA_DIR;

// A material's colour as the data folder writes it ("#RRGGBB" or [r, g, b, a]).
Color MaterialColor(const std::string& resource)
{
    std::filesystem::path file = GameData / "assets" / (resource + ".json");
    engine::Json json = engine::Json::parse(testing_support::ReadFile(file), nullptr, false);
    if (json.is_discarded() || !json.contains("color"))
    {
        ADD_FAILURE() << file << " has no colour";
        return {};
    }
    const engine::Json& color = json["color"];
    if (color.is_string())
    {
        unsigned long rgb = std::stoul(color.get<std::string>().substr(1, 6), nullptr, 16);
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
    }
    return {color[0].get<float>(), color[1].get<float>(), color[2].get<float>()};
}

// Where a world point shows on a `width` x `height` screenshot: column and row from the top,
// or nothing when it is behind the camera.
std::optional<Vector2> ProjectToPixel(const engine::CameraPose& camera, Vector3 world, int width, int height)
{
    engine::Matrix4 viewProjection =
        engine::Matrix4::Perspective(camera.viewAngle, static_cast<float>(width) / static_cast<float>(height),
                                     engine::SceneLook::NearPlane, engine::SceneLook::FarPlane) *
        engine::Matrix4::View(camera);
    float clip[4];
    viewProjection.TransformPoint4(world, clip);
    if (clip[3] <= 0.0f)
        return std::nullopt;
    float x = (clip[0] / clip[3] * 0.5f + 0.5f) * static_cast<float>(width);
    float y = (clip[1] / clip[3] * 0.5f + 0.5f) * static_cast<float>(height);
    return Vector2(x, static_cast<float>(height) - y);
}

// An interface rectangle on the screen (pixels from the lower left): the canvas is drawn one
// unit to a pixel.
engine::Rect ScreenRect(const engine::UiRect& ui)
{
    engine::Rect local = ui.GetRect();
    Vector3 low = ui.GetTransform().LocalToWorldPoint({local.x, local.y, 0});
    Vector3 high = ui.GetTransform().LocalToWorldPoint({local.XMax(), local.YMax(), 0});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

engine::SceneObject* FindInScenes(engine::Engine& game, const std::string& path)
{
    for (const auto& scene : game.Scenes())
        if (engine::SceneObject* found = scene->FindObject(path))
            return found;
    return nullptr;
}

Color Over(Color paint, Color under)
{
    return {under.r + (paint.r - under.r) * paint.a, under.g + (paint.g - under.g) * paint.a,
            under.b + (paint.b - under.b) * paint.a};
}

// What a run leaves: the game's counts and its saves.
struct RunOutcome
{
    int status = -1;
    int money = -1;
    int xp = -1;
    int layer = -1;
    int chunksLeft = -1;
    int carried = -1;
    int bonesOut = 0;   // fossil pieces out in the world, carried ones included
    std::vector<std::string> objects;   // "scene:path on|off x y z", exact bits
    std::map<std::string, std::string> records;
    std::map<std::string, std::string> prefs;
    std::vector<std::string> log;
};

void DescribePlaces(const engine::SceneObject& object, std::vector<std::string>& out)
{
    engine::Vector3 p = object.GetTransform().Position();
    out.push_back(object.GetScene().GetName() + ":" + object.Path() + (object.IsSelfActive() ? " on " : " off ") +
                  Bits(p.x) + " " + Bits(p.y) + " " + Bits(p.z));
    for (const engine::Transform* child : object.GetTransform().Children())
        DescribePlaces(child->GetObject(), out);
}

class GameSceneWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(EnsureVirtualDisplay(error)) << error;
        setenv("SDL_AUDIODRIVER", "dummy", 1);   // no sound card here
        skarrow::RegisterAllTypes();
        previousRoot = engine::DataPaths::Root();
    }
    void TearDown() override { engine::DataPaths::SetRoot(previousRoot); }

    using Inspect = std::function<void(engine::Engine&)>;

    // One run of the shipped game for `frames` frames with the finger of `script` (a JSON list
    // of events), in a `width` x `height` window (0: headless) over fresh saves named `name`.
    // `inspect` sees the game as the last frame left it; a windowed run's last frame is `shot`.
    RunOutcome Run(const std::string& name, int width, int height, const std::string& script, int frames,
                   const Inspect& inspect = {})
    {
        RunOutcome outcome;
        std::filesystem::path saves = folder / name;
        testing_support::WriteFile(folder / (name + ".json"), R"({"events": )" + script + "}");
        {
            engine::LogCapture log;
            skarrow::RuntimeOptions options;
            options.persistentFolder = saves;
            std::unique_ptr<engine::Engine> runtime = skarrow::CreateRuntime(options);
            EXPECT_TRUE(runtime);
            if (!runtime)
                return outcome;
            std::string error;
            EXPECT_TRUE(skarrow::LoadInputScript(folder / (name + ".json"),
                                                 runtime->GetService<engine::InputService>()->Script(), error))
                << error;
            skarrow::RunLimits limits;
            limits.frames = frames;
            if (width > 0)
            {
                skarrow::WindowRunOptions window;
                window.width = width;
                window.height = height;
                window.simulatedClock = true;
                window.paced = false;
                window.screenshot = folder / (name + ".png");
                std::unique_ptr<engine::Window> opened = skarrow::OpenGameWindow(window, error);
                EXPECT_TRUE(opened) << error;
                if (!opened)
                    return outcome;
                outcome.status = skarrow::RunWindowed(*runtime, std::move(opened), limits, window);
                shot = LoadShot(window.screenshot);
                EXPECT_EQ(shot.width, width);
                EXPECT_EQ(shot.height, height);
                KeepShot(window.screenshot, name);
            }
            else
                outcome.status = skarrow::RunHeadless(*runtime, limits);

            if (inspect)
                inspect(*runtime);
            Count(*runtime, outcome);
            runtime.reset();   // teardown saves
            engine::AssetDatabase::Global().Clear();
            engine::Templates::ClearCache();
            engine::StoreDatabase::CloseCurrent();
            for (const engine::LogCapture::Line& line : log.Lines())
                if (line.text.rfind("skarrow: ", 0) != 0)
                    outcome.log.push_back(line.text);
        }
        ReadSaves(saves, outcome);
        return outcome;
    }

    bool Logged(const RunOutcome& outcome, const std::string& line) const
    {
        return std::find(outcome.log.begin(), outcome.log.end(), line) != outcome.log.end();
    }

    testing_support::TempDir folder;
    engine::PixelImage shot;
    std::filesystem::path previousRoot;

private:
    static void Count(engine::Engine& runtime, RunOutcome& outcome)
    {
        if (auto* economy = runtime.FindFirstComponent<Qelvo::ResourceManager>())
            outcome.money = economy->GetRemainingResource(0);
        if (auto* xp = runtime.FindFirstComponent<Qelvo::XpManager>())
            outcome.xp = xp->GetCurrentXp();
        if (auto* site = runtime.FindFirstComponent<Velloran::DigResetter>())
        {
            outcome.layer = site->CurrentLayer();
            outcome.chunksLeft = site->RemainingChunks();
        }
        if (auto* carrier = runtime.FindFirstComponent<Velloran::ObjectCarrier>())
            outcome.carried = carrier->GetCurrentCarryCount();
        for (const auto& scene : runtime.Scenes())
            for (const engine::SceneObject* root : scene->RootObjects())
                DescribePlaces(*root, outcome.objects);
        for (const auto& scene : runtime.Scenes())
            for (Velloran::CarriableObject* piece : scene->FindComponents<Velloran::CarriableObject>())
                outcome.bonesOut += piece->GetObject().IsActiveInTree();
    }

    static void ReadSaves(const std::filesystem::path& saves, RunOutcome& outcome)
    {
        sqlite3* db = nullptr;
        std::filesystem::path file = saves / engine::StoreDatabase::FileName;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << file;
        ReadTable(db, "records", outcome.records);
        ReadTable(db, "prefs", outcome.prefs);
        sqlite3_close(db);
    }

    // SKARROW_TEST_SHOTS=DIR keeps every screenshot, to look at.
    static void KeepShot(const std::filesystem::path& file, const std::string& name)
    {
        const char* keep = std::getenv("SKARROW_TEST_SHOTS");
        if (!keep)
            return;
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::error_code ignored;
        std::filesystem::copy_file(file, std::filesystem::path(keep) / ("Game-" + test + "-" + name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
};

// The finger's walk east from the start into the dig site, in pixels of a 1080x1920 screen
// (halved for a 540x960 one): the joystick saturates either way.
std::string WalkEast(float scale, double releaseAt)
{
    auto at = [scale](float x, float y) {
        return "[" + std::to_string(x * scale) + ", " + std::to_string(y * scale) + "]";
    };
    return R"([{"at": 5.0, "press": )" + at(540, 500) + R"(}, {"at": 5.05, "drag": {"to": )" + at(640, 500) +
           R"(, "duration": 0.2, "steps": 5}}, {"at": )" + std::to_string(releaseAt) + R"(, "release": )" + at(640, 500) +
           "}]";
}

// The dig-site view follows the player from 14 m up and aims at it, so it looks down onto the
// site; a view that kept a level gaze would show only sky here.
TEST_F(GameSceneWindow, TheGameCameraShowsTheDigSitesChunksAndTheFloorBesideIt)
{
    // A second's walk east onto the dig site, then standing there: the dig-site view is shown.
    const int width = 540, height = 960;
    const Color chunk = LitFromAbove(MaterialColor("Dig/Chunk"));
    const Color floor = LitFromAbove(MaterialColor("World/Museum"));
    int onScreen = 0, matching = 0;
    std::string seen;
    std::vector<std::pair<std::optional<Vector2>, Color>> floorSeen;
    engine::CameraPose camera;
    RunOutcome run = Run("dig", width, height, WalkEast(0.5f, 6.0), 540, [&](engine::Engine& game) {
        engine::CameraRig* rig = game.GetService<engine::CameraRig>();
        ASSERT_TRUE(rig && rig->HasActivePose());
        camera = rig->ActivePose();
        // The top face of the highest chunk still standing in each column of the site.
        auto* site = game.FindFirstComponent<Velloran::DigResetter>();
        ASSERT_TRUE(site);
        std::vector<engine::ShapeRenderer*> renderers;
        site->GetObject().FindComponentsInTree(renderers);
        std::map<std::pair<long, long>, std::pair<Vector3, std::string>> tops;   // by x and z in centimetres
        for (engine::ShapeRenderer* renderer : renderers)
        {
            engine::SceneObject& object = renderer->GetObject();
            if (!object.HasTag("Chunk") || !object.IsActiveInTree())
                continue;
            Vector3 top = object.GetTransform().LocalToWorldPoint({0, renderer->size.y * 0.5f, 0});
            auto& highest = tops[{std::lround(top.x * 100), std::lround(top.z * 100)}];
            if (highest.second.empty() || top.y > highest.first.y)
                highest = {top, object.Path()};
        }
        for (const auto& [column, top] : tops)
        {
            std::optional<Vector2> pixel = ProjectToPixel(camera, top.first, width, height);
            if (!pixel || pixel->x < 0 || pixel->y < 0 || pixel->x >= width || pixel->y >= height)
                continue;
            ++onScreen;
            Color color = ColorAt(shot, static_cast<int>(pixel->x), static_cast<int>(pixel->y));
            if (Difference(color, chunk) <= 6)
                ++matching;
            else
                seen += " " + top.second + "=" + Describe(color);
        }

        // The museum's floor just east of the site, a metre in from its west edge, level with
        // the player and a metre to either side.
        engine::SceneObject* hall = FindInScenes(game, "Museum/Floor");
        ASSERT_TRUE(hall) << "no Museum/Floor";
        const float west = -hall->FindComponent<engine::ShapeRenderer>()->size.x * 0.5f + 1.0f;
        for (float z : {-1.0f, 0.0f, 1.0f})
        {
            Vector3 point = hall->GetTransform().LocalToWorldPoint({west, 0, 0});
            point.z = site->GetTransform().Position().z + z;
            std::optional<Vector2> pixel = ProjectToPixel(camera, point, width, height);
            bool inside = pixel && pixel->x >= 0 && pixel->y >= 0 && pixel->x < width && pixel->y < height;
            floorSeen.push_back({inside ? pixel : std::nullopt,
                                 inside ? ColorAt(shot, static_cast<int>(pixel->x), static_cast<int>(pixel->y)) : Color()});
        }
    });
    ASSERT_EQ(run.status, 0);
    SCOPED_TRACE("camera at " + std::to_string(camera.position.x) + ", " + std::to_string(camera.position.y) + ", " +
                 std::to_string(camera.position.z));
    // Most of the site is in view; the player's capsule and the interface may hide a few tops.
    EXPECT_GE(onScreen, 12) << "chunk tops on screen";
    EXPECT_GE(matching * 10, onScreen * 8) << "not in the chunk colour " << Describe(chunk) << ":" << seen;
    for (const auto& [pixel, color] : floorSeen)
    {
        ASSERT_TRUE(pixel) << "the museum floor beside the site is out of view";
        EXPECT_COLOR_NEAR(color, floor, 4) << " at column " << pixel->x << ", row " << pixel->y;
    }
}

TEST_F(GameSceneWindow, TheJoystickRingAndKnobShowWhereTheFingerWentDown)
{
    // Held still from 4.5 s: the frame at 4.75 s shows the stick around the press.
    const int width = 540, height = 960;
    // Pressed over open ground west of the player, so the scene around the stick is one colour.
    const Vector2 press(120, 350);
    RunOutcome run = Run("stick", width, height, R"([{"at": 4.5, "press": [120, 350]}])", 285);
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(shot.IsEmpty());
    const float travel = 0.04f * height;
    const float ring = skarrow::RingRadiusInTravels * travel;
    const float knob = skarrow::KnobRadiusInTravels * travel;
    for (Vector2 direction : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, -1)})
    {
        SCOPED_TRACE("toward " + std::to_string(direction.x) + ", " + std::to_string(direction.y));
        // What the scene shows there without the stick: just outside the ring.
        const Color scene = ColorAtScreen(shot, press + direction * (ring + 12));
        EXPECT_COLOR_NEAR(ColorAtScreen(shot, press + direction * (ring * 0.92f)), Over(skarrow::RingColor, scene), 4);
        EXPECT_COLOR_NEAR(ColorAtScreen(shot, press + direction * ((knob + ring * 0.84f) * 0.5f)), scene, 3);
        EXPECT_COLOR_NEAR(ColorAtScreen(shot, press + direction * (knob * 0.5f)), Over(skarrow::KnobColor, scene), 4);
    }
}

TEST_F(GameSceneWindow, AShopRowShowsItsPanelAndItsLevelTextInsideTheLabel)
{
    const int width = 540, height = 960;
    engine::Rect panel, label, buy;
    Color panelColor;
    RunOutcome run = Run("shop", width, height, "[]", 300, [&](engine::Engine& game) {
        engine::SceneObject* row = FindInScenes(game, "Canvas/Shop/Shovel");
        ASSERT_TRUE(row) << "no Canvas/Shop/Shovel";
        ASSERT_TRUE(row->IsActiveInTree());
        panel = ScreenRect(*row->FindComponent<engine::UiRect>());
        panelColor = row->FindComponent<engine::Image>()->color;
        label = ScreenRect(*row->GetTransform().Find("Level")->GetObject().FindComponent<engine::UiRect>());
        buy = ScreenRect(*row->GetTransform().Find("Buy")->GetObject().FindComponent<engine::UiRect>());
    });
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(shot.IsEmpty());
    // The banner ad covers the bottom of the screen: look above it.
    const float visibleFrom = engine::AdViewArea(engine::AdFormat::Banner, engine::AdViewAnchor::Bottom, width, height).YMax();
    ASSERT_GT(label.y, visibleFrom) << "the level text is under the banner";

    // The panel's own colour between the label and the buy button, and above both.
    EXPECT_COLOR_NEAR(ColorAtScreen(shot, {label.XMax() + 3, label.Center().y}), panelColor, 1);
    EXPECT_COLOR_NEAR(ColorAtScreen(shot, {panel.x + 3, panel.YMax() - 3}), panelColor, 1);
    EXPECT_EQ(PixelsUnlike(shot, {label.XMax(), label.y, buy.x - label.XMax(), panel.YMax() - label.y}, panelColor, 4), 0);
    // Letters inside the label's rectangle, and not all of it.
    int lettered = PixelsUnlike(shot, label, panelColor, 40);
    EXPECT_GT(lettered, 60) << "pixels of letters";
    EXPECT_LT(lettered, static_cast<int>(label.width * label.height / 2));
}

TEST_F(GameSceneWindow, TheSalePopupsRewardedButtonShowsTheFullScreenAd)
{
    // Dig until the carrier is full, fill the first pedestal, walk onto its stall's sale spot:
    // the customer's offer brings up the sale popup, and the finger taps its rewarded button,
    // 550 px up in the middle of the 540 x 960 screen the interface is laid out for. The walk is
    // the 1080 x 1920 one halved: the stick's travel is a share of the height, so it is the same.
    const int width = 540, height = 960;
    const Vector2 tap(270, 550);
    const std::string finger = R"([
        {"at": 7.0, "press": [270, 250]}, {"at": 7.05, "drag": {"to": [320, 250], "duration": 0.2, "steps": 5}},
        {"at": 13.0, "release": [320, 250]},
        {"at": 13.5, "press": [270, 250]}, {"at": 13.55, "drag": {"to": [270, 300], "duration": 0.2, "steps": 5}},
        {"at": 14.6, "release": [270, 300]},
        {"at": 17.5, "press": [270, 550]}, {"at": 17.55, "release": [270, 550]}])";
    engine::Rect button;
    RunOutcome run = Run("rewarded", width, height, finger, 1116, [&](engine::Engine& game) {
        engine::SceneObject* rv = FindInScenes(game, "Canvas/SalePopup1/Root/Rv");
        ASSERT_TRUE(rv) << "no Canvas/SalePopup1/Root/Rv";
        button = ScreenRect(*rv->FindComponent<engine::UiRect>());
    });
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(shot.IsEmpty());
    ASSERT_TRUE(Logged(run, "sale offered: Stall1")) << ::testing::PrintToString(run.log);
    EXPECT_TRUE(button.Contains(tap)) << "the finger missed the button";
    ASSERT_TRUE(Logged(run, "Rewarded ad displayed. Ad ID: RewardedAdUnitId")) << ::testing::PrintToString(run.log);
    EXPECT_FALSE(Logged(run, "skeleton sold: Pedestal1"));

    const engine::OverlayLayout layout = engine::OverlayLayout::For(width, height);
    EXPECT_COLOR_NEAR(ColorAtScreen(shot, {width / 2.0f, 40}), engine::OverlayLook::Backdrop, 1);
    EXPECT_COLOR_NEAR(ColorAtScreen(shot, {layout.panel.x + 4, layout.panel.y + 4}), engine::OverlayLook::Panel, 1);
    EXPECT_COLOR_NEAR(ColorAtScreen(shot, {layout.closeButton.x + 3, layout.closeButton.y + 3}),
                      engine::OverlayLook::CloseButton, 1);
    EXPECT_GT(PixelsUnlike(shot, layout.title, engine::OverlayLook::Backdrop, 60), 300);
    // Nothing of the game shows through below the ad's panel: not the sale popup, not the banner.
    EXPECT_EQ(PixelsUnlike(shot, {0, 0, static_cast<float>(width), layout.panel.y}, engine::OverlayLook::Backdrop, 2), 0);
}

TEST_F(GameSceneWindow, TheSameDigAndCarryRunEndsInTheSameStateHeadlessAndInAWindow)
{
    // On the simulated clock, at the headless screen's size: the finger means the same there.
    const int frames = 480;   // 8 s: two seconds of walking east over the dig site
    const std::string walk = WalkEast(1.0f, 7.0);
    RunOutcome headless = Run("headless", 0, 0, walk, frames);
    RunOutcome windowed = Run("windowed", engine::InputService::DefaultScreenWidth,
                              engine::InputService::DefaultScreenHeight, walk, frames);
    ASSERT_EQ(headless.status, 0);
    ASSERT_EQ(windowed.status, 0);

    // The run did something worth comparing: chunks broken, pieces dug up and carried off.
    SCOPED_TRACE("headless: money " + std::to_string(headless.money) + ", xp " + std::to_string(headless.xp) + ", layer " +
                 std::to_string(headless.layer) + ", chunks left " + std::to_string(headless.chunksLeft) + ", carried " +
                 std::to_string(headless.carried) + ", pieces out " + std::to_string(headless.bonesOut));
    EXPECT_LT(headless.chunksLeft, 25);
    EXPECT_GT(headless.bonesOut, 0);
    EXPECT_GT(headless.carried, 0);

    EXPECT_EQ(windowed.money, headless.money);
    EXPECT_EQ(windowed.xp, headless.xp);
    EXPECT_EQ(windowed.layer, headless.layer);
    EXPECT_EQ(windowed.chunksLeft, headless.chunksLeft);
    EXPECT_EQ(windowed.carried, headless.carried);
    EXPECT_EQ(windowed.bonesOut, headless.bonesOut);
    EXPECT_EQ(windowed.objects, headless.objects);
    EXPECT_EQ(windowed.records, headless.records);
    EXPECT_EQ(windowed.prefs, headless.prefs);
    EXPECT_EQ(windowed.log, headless.log);
}

} // namespace
