/*
 * Builds a game data folder on disk for tests that run the game, and gives them the camera maths
 * to find world points in a screenshot of it. The shipped data is copied in first and the
 * fixture's scene, assets, templates and splash picture are written after it, so the fixture's
 * version wins wherever both have a file. The scene is one JSON text joined from literals, helper
 * output and the constants in Fixture. Its parts refer to each other by strings beginning "@",
 * "asset:" and "template:", so a renamed object or file has to be renamed in each string that
 * points at it.
 */
#include "tests/window/FixtureGame.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/window/Matrix.h"
#include "engine/window/Png.h"
#include "tests/support/GameSceneJson.h"
#include "tests/support/TempDir.h"

namespace window_tests {

namespace {

// Makes the folders above the file first, so callers can name a path such as
// templates/Fossil0.json without knowing whether the copied data already has that folder.
void Write(const std::filesystem::path& root, const std::string& relative, const std::string& text)
{
    std::filesystem::create_directories((root / relative).parent_path());
    testing_support::WriteFile(root / relative, text);
}

std::string Number(float value)
{
    // Gives plain decimal notation with six places and no exponent, which JSON accepts: 1.4f
    // becomes 1.400000 and -7 becomes -7.000000. The decimal mark follows the C locale, which
    // therefore has to be one that uses a point.
    std::string text = std::to_string(value);
    return text;
}

// The dig site's chunks. Walking into one pays: money, experience and a white bone dropped at
// the pools (the chunks of the game proper need the dig site's installer, which is not here).
std::string Chunks()
{
    std::string chunks;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // Taking 1 from the column and the row centres the grid: Chunk0 lies at x = -1.4, z =
            // 0.6 and Chunk7 (row 2, column 1) at x = 0, z = 3.4. The boxes are 1 wide, so a
            // spacing of 1.4 leaves 0.4 between neighbours.
            float x = (column - 1) * Fixture::ChunkSpacing;
            float z = Fixture::ChunkRowZ + (row - 1) * Fixture::ChunkSpacing;
            // The chunk's path in the scene, by which its trigger calls its own components. It has
            // to agree with the name written below and with the DigSite parent that GameScene puts
            // around the chunks.
            std::string path = "@DigSite/Chunk" + std::to_string(row * 3 + column);
            // The comma goes before each chunk but the first, since JSON allows none after the
            // last. The centre height of 0.25 and the box height of 0.5 put the top face at 0.5,
            // which is Fixture::ChunkTop.
            chunks += std::string(chunks.empty() ? "" : ",") + R"({"name": "Chunk)" + std::to_string(row * 3 + column) +
                      R"(", "tag": "Chunk", "position": [)" + Number(x) + ", 0.25, " + Number(z) + R"(], "components": [
                {"type": "engine.BoxCollider", "isTrigger": true, "size": [1, 0.5, 1]},
                {"type": "engine.ShapeRenderer", "size": [1, 0.5, 1], "material": "asset:Fixture/Chunk"},
                {"type": "Qelvo.ResourceAdder", "resourceToAdd": "asset:Economy/Money"},
                {"type": "Qelvo.XpAdder"},
                {"type": "TriggerEnterCustomEvents", "compareTag": "Player", "EnteredTrigger": [
                   {"target": ")" + path + R"(:Qelvo.ResourceAdder", "call": "AddToResource", "arg": 10},
                   {"target": ")" + path + R"(:Qelvo.XpAdder", "call": "AddXp", "arg": 5},
                   {"target": "@Pools:Velloran.PoolManager", "call": "DropWhiteBone"}]}]})";
        }
    return chunks;
}

std::string PoolObjects()
{
    // The four pool paths must match the children's names below, and the four templates must match
    // the files that WriteFixtureGame writes in its loop over the kinds.
    return R"({"name": "Pools", "components": [{"type": "Velloran.PoolManager",
                 "digTreasurePool": ["@Pools/Kind0", "@Pools/Kind1", "@Pools/Kind2", "@Pools/Kind3"]}],
       "children": [
         {"name": "Kind0", "components": [{"type": "EzPool", "poolObject": "template:Fossil0"}]},
         {"name": "Kind1", "components": [{"type": "EzPool", "poolObject": "template:Fossil1"}]},
         {"name": "Kind2", "components": [{"type": "EzPool", "poolObject": "template:Fossil2"}]},
         {"name": "Kind3", "components": [{"type": "EzPool", "poolObject": "template:Fossil3"}]}]})";
}

std::string GameScene()
{
    // Start and offset come from Fixture, as they do in FixtureCamera, so the scene's camera and
    // the pose that tests compute from share one set of numbers.
    const engine::Vector3 p = Fixture::PlayerStart;
    const engine::Vector3 o = Fixture::CameraOffset;
    // The raw string closes before each inserted value and reopens after it; PoolObjects and
    // Chunks bring no outer comma, so the commas around them stand in the literal. The interface
    // numbers are typed by hand and must be kept in step with Fixture: the popup centred at 270,
    // 250 with size 400 x 200 has its lower left corner at 270 - 200 = 70 and 250 - 100 = 150, as
    // in PopupPanel, and the bar at 270, 100 starts at 70, 85, as in FillBar.
    return R"({
  "name": "Game",
  "installers": ["asset:Installers/GameDataManagerInstaller", "asset:Installers/AudioManagerInstaller",
                 "asset:Installers/XpSystemInstaller", "asset:Installers/PoolSystemInstaller",
                 "asset:Installers/EconomySystemInstaller"],
  "objects": [
    {"name": "GameData", "components": [{"type": "GameDataManager"}, {"type": "LevelCounter"}]},
    )" + testing_support::AudioManagerObject() +
           R"(,
    {"name": "Xp", "components": [{"type": "Qelvo.XpManager", "levelValueMapper": "asset:Economy/XpLevels"}]},
    {"name": "Economy", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Database"}]},
    )" + PoolObjects() +
           R"(,
    {"name": "Ground", "components": [{"type": "engine.ShapeRenderer", "shape": "Plane", "size": [60, 1, 60],
                                        "material": "asset:Fixture/Ground"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "engine.BoxCollider", "size": [200, 1, 200]}]},
    {"name": "DigSite", "children": [)" +
           Chunks() + R"(]},
    {"name": "Player", "tag": "Player", "position": [)" +
           Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + R"(],
     "components": [{"type": "engine.RigidBody"}, {"type": "engine.SphereCollider", "radius": 0.5},
                    {"type": "JoystickControlledCharacter", "_joystick": "@Canvas/Stick", "_meshRoot": "@Player/Mesh",
                     "_runningSpeed": 4}],
     "children": [
       {"name": "Mesh", "components": [{"type": "engine.ShapeRenderer", "shape": "Capsule", "size": [0.8, 1, 0.8],
                                         "material": "asset:Fixture/Player"}],
        "children": [
          {"name": "Shovel", "position": [0, 0, 0.7], "components": [
             {"type": "engine.RigidBody", "kinematic": true, "gravity": false},
             {"type": "engine.BoxCollider", "isTrigger": true, "size": [0.6, 0.4, 0.4]},
             {"type": "Velloran.Digger"},
             {"type": "engine.ShapeRenderer", "size": [0.6, 0.1, 0.4], "material": "asset:Fixture/Bone"}]}]}]},
    {"name": "MainCamera", "components": [{"type": "engine.CameraView", "followTarget": "@Player",
        "followOffset": [)" +
           Number(o.x) + ", " + Number(o.y) + ", " + Number(o.z) + R"(], "aimTarget": "@Player", "viewAngle": )" +
           Number(Fixture::ViewAngle) + R"(, "blendSeconds": 0}]},
    {"name": "Events", "components": [{"type": "engine.EventSystem"}]},
    {"name": "Debug", "components": [{"type": "Qelvo.DebugMan", "player": "@Player:JoystickControlledCharacter"}]},
    {"name": "Ads", "components": [{"type": "Velloran.AdsManager", "settings": "asset:Ads/AdsManagerSettings",
                                     "showBannerWhenReady": true}]},
    {"name": "Canvas", "components": [{"type": "engine.Canvas"}], "children": [
      {"name": "Popup", "position": [270, 250, 0], "components": [
         {"type": "engine.UiRect", "size": [400, 200]}, {"type": "engine.Image", "color": "#2D3E63"}],
       "children": [
         {"name": "Text", "components": [{"type": "engine.UiRect", "size": [380, 80]},
            {"type": "engine.TextLabel", "text": "<color=#FFD040>Sold</color> for 120", "fontSize": 40,
             "alignment": "Center", "color": "#FFFFFF"}]}]},
      {"name": "Bar", "position": [270, 100, 0], "components": [
         {"type": "engine.UiRect", "size": [400, 30]}, {"type": "engine.Image", "color": "#D03030", "fill": 0.5}]},
      {"name": "AdButton", "position": [100, 880, 0], "components": [
         {"type": "engine.UiRect", "size": [160, 80]}, {"type": "engine.Image", "color": "#3CB371"},
         {"type": "engine.Button", "onClick": [{"target": "@Ads:Velloran.AdsManager", "call": "ShowRewardedAd",
                                                 "arg": "fixture"}]}],
       "children": [{"name": "Label", "components": [{"type": "engine.UiRect", "size": [160, 80]},
            {"type": "engine.TextLabel", "text": "Watch", "fontSize": 28, "alignment": "Center"}]}]},
      {"name": "Stick", "components": [{"type": "Joystick", "_innerCircle": "@Canvas/Stick/Knob",
                                         "_outerCircle": "@Canvas/Stick/Ring"}],
       "children": [{"name": "Ring", "active": false}, {"name": "Knob", "active": false}]}]}
  ]
})";
}

// 270 x 480, a quarter of the default window: fitted, it fills the screen exactly.
void WriteSplashPicture(const std::filesystem::path& file)
{
    engine::PixelImage picture;
    picture.width = 270;
    picture.height = 480;
    // Four bytes a pixel, 270 * 480 * 4 = 518400 in all; the cast makes the whole product a
    // size_t.
    picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            // Row 0 is the top of the picture, so rows 0 to 239 take the top colour and rows 240
            // to 479 the bottom one.
            const engine::Color& c = y < picture.height / 2 ? Fixture::SplashTop : Fixture::SplashBottom;
            // Rows follow one another without padding: pixel x = 5, y = 2 starts at byte (2 * 270
            // + 5) * 4 = 2180.
            uint8_t* pixel = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            // Rounds instead of truncating, because 0xC8 / 255 * 255 in floats may land just under
            // 200 and a plain cast would then store 199.
            pixel[0] = static_cast<uint8_t>(std::lround(c.r * 255));
            pixel[1] = static_cast<uint8_t>(std::lround(c.g * 255));
            pixel[2] = static_cast<uint8_t>(std::lround(c.b * 255));
            pixel[3] = 255;
        }
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    // Throws, so a picture that can't be written stops the set-up here and not later in a
    // comparison of colours.
    if (!engine::WritePng(file, picture, error))
        throw std::runtime_error(error);
}

} // namespace

void WriteFixtureGame(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root);
    // Copies what is inside the data folder into the root, subfolders included. Files already
    // there are replaced, so a second run over the same root succeeds, though files that only the
    // root has are left in place.
    std::filesystem::copy(SKARROW_DATA_DIR, root,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // This and the writes below must come after the copy, which would otherwise overwrite them.
    Write(root, "scenes/Game.json", GameScene());
    Write(root, "assets/Installers/PoolSystemInstaller.json", R"({"type": "PoolSystemInstaller"})");
    Write(root, "assets/Economy/XpLevels.json",
          R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [[1, 10], [2, 30], [3, 60]]}})");
    Write(root, "assets/Economy/Money.json", R"({"type": "Qelvo.ResourceData", "Name": "Money", "startingAmount": 100})");
    Write(root, "assets/Economy/Database.json",
          R"({"type": "Qelvo.ResourceDatabase", "idWiseResource": ["asset:Economy/Money"]})");
    // Ground and Chunk repeat Fixture::Ground and Fixture::Chunk as hex; change both places
    // together, or tests that compare with the constants will look for the wrong colour.
    Write(root, "assets/Fixture/Ground.json", R"({"type": "engine.Material", "color": "#5A9E4B"})");
    Write(root, "assets/Fixture/Chunk.json", R"({"type": "engine.Material", "color": "#8B5A2B"})");
    Write(root, "assets/Fixture/Player.json", R"({"type": "engine.Material", "color": "#3A6FD8"})");
    Write(root, "assets/Fixture/Bone.json", R"({"type": "engine.Material", "color": "#F2EEDC"})");
    // One number ties a kind together: kind 2 is the file Fossil2.json, the object Fossil2 and the
    // Id 2, and the scene's pool Kind2 asks for template:Fossil2.
    for (int kind = 0; kind < 4; ++kind)
        Write(root, "templates/Fossil" + std::to_string(kind) + ".json",
              R"({"name": "Fossil)" + std::to_string(kind) + R"(", "components": [
                  {"type": "EzPoolObject"},
                  {"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.2},
                  {"type": "engine.ShapeRenderer", "shape": "Sphere", "size": [0.35, 0.2, 0.35], "material": "asset:Fixture/Bone"},
                  {"type": "Velloran.CarriableObject", "Id": )" +
                  std::to_string(kind) + R"(, "col": "@:engine.SphereCollider"}]})");
    WriteSplashPicture(root / "media" / "splash.png");
}

engine::CameraPose FixtureCamera(engine::Vector3 player)
{
    engine::CameraPose pose;
    pose.position = player + Fixture::CameraOffset;
    // The direction is the offset reversed, (0, -7, 7), so the camera looks 45 degrees down
    // wherever the player stands. For PlayerStart the camera is at (0, 7.5, -10).
    pose.rotation = engine::Quaternion::Facing(player - pose.position);
    pose.viewAngle = Fixture::ViewAngle;
    return pose;
}

engine::Vector2 ProjectToPixel(const engine::CameraPose& camera, engine::Vector3 world, int width, int height)
{
    // The view is applied to the point first and the perspective second, hence the order of the
    // product. The casts keep the aspect ratio from being an integer division, which would make
    // 540 / 960 zero.
    engine::Matrix4 viewProjection =
        engine::Matrix4::Perspective(camera.viewAngle, static_cast<float>(width) / static_cast<float>(height), 0.1f, 500.0f) *
        engine::Matrix4::View(camera);
    float clip[4];
    viewProjection.TransformPoint4(world, clip);
    // Dividing by clip[3] gives -1 to 1 across the screen, which is then stretched to pixels: 0
    // becomes column 270 of 540. The point has to lie in front of the camera for this to be a
    // place on the screen.
    float x = (clip[0] / clip[3] * 0.5f + 0.5f) * static_cast<float>(width);
    float y = (clip[1] / clip[3] * 0.5f + 0.5f) * static_cast<float>(height);
    // Clip space counts upwards but screenshot rows count down from the top, so y is turned over.
    return {x, static_cast<float>(height) - y};
}

} // namespace window_tests
