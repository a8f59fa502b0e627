// A headless run of the game runtime: a scripted finger drag makes the character run across
// a floor into a wall, where it stops.

#include <gtest/gtest.h>

#include "app/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/JoystickControlledCharacter.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* RunScene = R"({
  "name": "Run",
  "objects": [
    {"name": "Canvas", "children": [
      {"name": "Joystick", "components": [{"type": "Joystick", "_innerCircle": "@Canvas/Joystick/Knob",
                                           "_outerCircle": "@Canvas/Joystick/Ring"}],
       "children": [{"name": "Ring", "active": false}, {"name": "Knob", "active": false}]}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "engine.BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Wall", "position": [6, 1, 0], "components": [{"type": "engine.BoxCollider", "size": [0.5, 2, 10]}]},
    {"name": "Player", "tag": "Player", "position": [0, 0.5, 0],
     "components": [{"type": "engine.RigidBody"}, {"type": "engine.SphereCollider", "radius": 0.5},
                    {"type": "JoystickControlledCharacter", "_joystick": "@Canvas/Joystick", "_meshRoot": "@Player/Mesh"}],
     "children": [{"name": "Mesh"}]}
  ]
})";

TEST(RunIntoWallScene, TheCharacterRunsAcrossTheFloorAndStopsAtTheWall)
{
    // The data root and the asset database are global to the process, so the old root is kept for
    // the end of the test and assets cached by earlier tests are dropped before this folder is
    // used.
    testing_support::TempDir folder;
    std::filesystem::path previousRoot = engine::DataPaths::Root();
    engine::AssetDatabase::Global().Clear();
    std::filesystem::create_directories(folder / "data/scenes");
    // The position in this list is the scene's build index: LoadNow(0) below loads Run.json.
    testing_support::WriteFile(folder / "data/build.json", R"({"scenes": ["scenes/Run.json"]})");
    testing_support::WriteFile(folder / "data/scenes/Run.json", RunScene);

    skarrow::RuntimeOptions options;
    options.dataFolder = folder / "data";
    options.persistentFolder = folder / "saves";
    std::unique_ptr<engine::Engine> runtime = skarrow::CreateRuntime(options);
    ASSERT_NE(runtime, nullptr);
    ASSERT_TRUE(engine::SceneManager::Current().LoadNow(0));

    // The finger goes down, drags 100 pixels to the right and stays there for three seconds.
    engine::ScriptedPointer& finger = runtime->GetService<engine::InputService>()->Script();
    finger.PressAt(0.1, {540, 500});
    finger.DragAt(0.1, {540, 500}, {640, 500}, 0.2, 5);
    // The release comes after the loop's end at 3.2 s, so the finger is still held throughout the
    // checks inside it.
    finger.ReleaseAt(3.3, {640, 500});

    engine::SceneObject* player = runtime->ActiveScene()->FindObject("Player");
    ASSERT_NE(player, nullptr);
    engine::RigidBody* body = player->FindComponent<engine::RigidBody>();
    auto* character = player->FindComponent<JoystickControlledCharacter>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(character, nullptr);

    // 6 - 0.25 - 0.5 = 5.25, the x of the sphere's centre when it touches the wall.
    const float stop = 6.0f - 0.25f - 0.5f;   // the wall's face less the radius
    float fastest = 0.0f;
    // Checking after each frame catches a body that passes into the wall or leaves the floor for a
    // moment and is back in place by the end.
    while (runtime->GetClock().unscaledTime < 3.2)
    {
        runtime->Frame(1.0f / 60.0f);
        ASSERT_LE(body->Position().x, stop + 1e-3f) << "through the wall at " << runtime->GetClock().unscaledTime;
        ASSERT_NEAR(body->Position().y, 0.5f, 0.01f) << "off the floor";
        fastest = std::max(fastest, body->velocity.x);
    }
    // Covering 5.25 units in three seconds needs less than 2 units a second, so the final position
    // alone would not tell a run from a slow walk.
    EXPECT_GT(fastest, 9.0f);   // it really ran
    EXPECT_NEAR(body->Position().x, stop, 1e-3f);
    EXPECT_NEAR(body->velocity.x, 0.0f, 1e-3f);   // pushing into the wall, not moving
    // The state follows the held stick, not the speed: the body is at rest here and still counts
    // as running.
    EXPECT_EQ(character->CurrentMovementState(), CharacterMovmementState::Running);

    // One more second carries the clock past the release at 3.3 s. The character then stands, and
    // must stay at the wall without sliding back.
    runtime->RunFor(1.0f);
    EXPECT_EQ(character->CurrentMovementState(), CharacterMovmementState::Standing);
    EXPECT_NEAR(body->Position().x, stop, 1e-3f);

    // The runtime ends first, while its assets and data root are still in place; only then is the
    // global state put back.
    runtime.reset();
    engine::AssetDatabase::Global().Clear();
    engine::DataPaths::SetRoot(previousRoot);
}

} // namespace
