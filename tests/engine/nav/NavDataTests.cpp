// Navigation read from scene files: settings, floors, obstacles and walkers, the mesh built
// when the scene has loaded and before its first frame, and what later loads do to it.

#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavWalker.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/nav/NavFixture.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace engine;

namespace {

// Notes, before its first frame, what the navigation world had ready for it.
class FirstFrameProbe final : public Component
{
public:
    // Static, because the scene loader creates the probe and the test holds no pointer to it. The
    // values outlive a test, so SetUp clears them.
    static inline bool sawMesh = false;
    static inline bool walkerOnMesh = false;

    // Runs inside the scene's first frame, so both flags tell what was ready by then. Each lookup
    // may come back null, which leaves its flag false instead of crashing.
    void OnStart() override
    {
        NavWorld* world = NavWorld::Find();
        sawMesh = world && world->Mesh();
        NavWalker* walker = GetObject().FindComponent<NavWalker>();
        walkerOnMesh = walker && walker->IsOnMesh();
    }
};

// The stall is centred on z = -1 and 8 deep, so it covers z -5 to 3 of a hall that covers -5 to 5
// and leaves a gap at z 3 to 5. The agent radius of 0.5 narrows that to about 3.5 to 4.5. The
// floor's centre at y = -0.1 with a height of 0.2 puts its top at y = 0, where the customer
// stands.
const char* museumScene = R"({
  "name": "Museum",
  "objects": [
    { "name": "Navigation",
      "components": [ { "type": "engine.NavSettings", "agentRadius": 0.5, "agentHeight": 1.6,
                        "agentClimb": 0.3, "cellSize": 0.25 } ] },
    { "name": "Hall",
      "components": [ { "type": "engine.NavFloor", "size": [20, 0.2, 10], "center": [0, -0.1, 0] },
                      { "type": "engine.BoxCollider", "size": [20, 0.2, 10], "center": [0, -0.1, 0] } ],
      "children": [
        { "name": "Stall_A", "position": [0, 1, -1],
          "components": [ { "type": "engine.BoxCollider", "size": [1, 2, 8] } ] } ] },
    { "name": "Customer", "position": [-5, 0, -3],
      "components": [ { "type": "engine.NavWalker", "maxSpeed": 2.5, "acceleration": 6,
                        "stoppingDistance": 0.3 },
                      { "type": "Test.FirstFrameProbe" } ] }
  ]
})";

// One object without components, so this scene brings neither a floor nor a walker.
const char* quietScene = R"({ "name": "Quiet", "objects": [ { "name": "Nothing" } ] })";

class NavData : public scene_tests::SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The type names must be known before a scene is read, and the probe's name here must
        // match the one in museumScene.
        RegisterPhysicsTypes(TypeRegistry::Global());
        RegisterNavTypes(TypeRegistry::Global());
        TypeRegistry::Global().Component<FirstFrameProbe>("Test.FirstFrameProbe");
        engine.AddService<PhysicsWorld>();
        world = &engine.AddService<NavWorld>(engine);
        FirstFrameProbe::sawMesh = false;
        FirstFrameProbe::walkerOnMesh = false;
    }

    // Looks the walker up anew on each call, as a load replaces the objects. The museum must be
    // the active scene.
    NavWalker& Customer()
    {
        SceneObject* object = manager->ActiveScene()->FindObject("Customer");
        EXPECT_NE(object, nullptr);
        return *object->FindComponent<NavWalker>();
    }

    NavWorld* world = nullptr;
};

// Follows one load from file to arrival: the mesh exists once the loading frame ends, the probe
// sees it in the next frame, and then the settings, the path and the walk are checked.
TEST_F(NavData, TheMeshIsBuiltFromTheSceneFileBeforeItsFirstFrame)
{
    Write("scenes/Museum.json", museumScene);
    Build({"scenes/Museum.json"});
    // Load takes effect at the end of a frame, unlike the LoadNow of the tests below, so a frame
    // has to pass before the mesh is there.
    manager->Load(0);
    engine.Frame(nav_tests::FrameSeconds);   // the load happens at the end of this frame
    ASSERT_NE(world->Mesh(), nullptr);
    engine.Frame(nav_tests::FrameSeconds);   // the scene's first frame
    EXPECT_TRUE(FirstFrameProbe::sawMesh);
    EXPECT_TRUE(FirstFrameProbe::walkerOnMesh);

    const NavBuildSettings& settings = world->Settings();
    EXPECT_EQ(settings.agentRadius, 0.5f);
    EXPECT_EQ(settings.agentHeight, 1.6f);
    EXPECT_EQ(settings.agentClimb, 0.3f);
    EXPECT_EQ(settings.cellSize, 0.25f);
    NavWalker& customer = Customer();
    EXPECT_EQ(customer.MaxSpeed(), 2.5f);
    EXPECT_EQ(customer.Acceleration(), 6.0f);
    EXPECT_EQ(customer.StoppingDistance(), 0.3f);

    // The stall blocks the hall but for a gap at its far end; the hall's own collider blocks
    // nothing.
    std::vector<Vector3> path = world->Mesh()->FindPath({-5, 0, -3}, {5, 0, -3});
    // A straight way would need just its two ends. A third point means that the path bends round
    // the stall.
    ASSERT_GE(path.size(), 3u);
    bool throughGap = false;
    for (Vector3 corner : path)
        throughGap = throughGap || corner.z > 3.0f;
    EXPECT_TRUE(throughGap);

    customer.SetDestination({5, 0, -3});
    // At most 900 frames, 15 seconds. The way round is about 17 units, some 7 seconds at the 2.5
    // units a second from the file.
    for (int i = 0; i < 60 * 15 && !customer.HasArrived(); ++i)
        engine.Frame(nav_tests::FrameSeconds);
    EXPECT_TRUE(customer.HasArrived());
    // The limit is the stoppingDistance in the scene file.
    EXPECT_LE(nav_tests::FlatDistance(customer.GetTransform().Position(), {5, 0, -3}), 0.3f);
}

TEST_F(NavData, BadValuesAreReportedByObjectAndKeyAndTheDefaultsUsed)
{
    std::string scene = museumScene;
    // The count must be the length of the text searched for: 18 characters here and 15 in the next
    // line. The comma after the value stays, so the JSON remains valid.
    scene.replace(scene.find("\"agentRadius\": 0.5"), 18, "\"agentRadius\": -1");
    scene.replace(scene.find("\"maxSpeed\": 2.5"), 15, "\"maxSpeed\": -2");
    Write("scenes/Museum.json", scene);
    Build({"scenes/Museum.json"});
    // The capture starts before the load, since the messages are written while it runs.
    LogCapture log;
    ASSERT_TRUE(manager->LoadNow(0));
    EXPECT_EQ(log.Count("NavSettings on 'Navigation' in scenes/Museum.json: agentRadius must be above 0 (is -1); "
                        "using the default"),
              1);
    EXPECT_EQ(log.Count("NavWalker on 'Customer' in scenes/Museum.json: maxSpeed must be 0 or more (is -2); using 0"),
              1);
    ASSERT_NE(world->Mesh(), nullptr);
    // Compared with a default-constructed NavBuildSettings, so the test still holds when the
    // default changes. A bad walker speed becomes 0 instead, as checked below.
    EXPECT_EQ(world->Settings().agentRadius, NavBuildSettings{}.agentRadius);
    EXPECT_EQ(world->Settings().agentHeight, 1.6f) << "the good values stay";
    EXPECT_EQ(Customer().MaxSpeed(), 0.0f);
}

// Loads by index, in the order given to Build: 0 is the museum and 1 the quiet scene.
TEST_F(NavData, AnAdditiveSceneWithoutFloorsKeepsTheMeshAndASingleOneEndsIt)
{
    Write("scenes/Museum.json", museumScene);
    Write("scenes/Quiet.json", quietScene);
    Build({"scenes/Museum.json", "scenes/Quiet.json"});
    ASSERT_TRUE(manager->LoadNow(0));
    // Kept to compare addresses: the same pointer after the additive load shows that the mesh was
    // left alone. It must not be followed after the single load, which ends that mesh.
    const NavMesh* museum = world->Mesh();
    ASSERT_NE(museum, nullptr);

    ASSERT_TRUE(manager->LoadNow(1, LoadMode::Additive));
    EXPECT_EQ(world->Mesh(), museum) << "not rebuilt";
    EXPECT_EQ(world->CrowdAgentCount(), 1);

    // Started this late so that the empty log speaks for the single load alone.
    LogCapture log;
    ASSERT_TRUE(manager->LoadNow(1, LoadMode::Single));
    EXPECT_EQ(world->Mesh(), nullptr);
    EXPECT_EQ(world->WalkerCount(), 0u);
    EXPECT_TRUE(log.Lines().empty()) << "a scene without floors is no problem";
}

} // namespace
