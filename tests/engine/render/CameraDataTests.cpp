// Camera views and state sets read from scene files, and broken camera data named with its place.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/CameraRig.h"
#include "engine/render/CameraStateSet.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderTypes.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace engine;
using namespace scene_tests;

namespace {

// A player, and a rig of three views switched by an animator, as the game scene holds them.
const char* camerasScene = R"({
  "name": "Cameras",
  "objects": [
    { "name": "Player", "position": [4, 0, 2] },
    { "name": "CameraStates",
      "components": [
        { "type": "engine.Animator", "states": [ { "name": "Museum" }, { "name": "DigSite" }, { "name": "Peek" } ] },
        { "type": "engine.CameraStateSet", "animator": "@CameraStates", "layer": 0, "rank": 10,
          "states": [ { "state": "Museum", "view": "@CameraStates/Museum" },
                      { "state": "DigSite", "view": "@CameraStates/DigSite:engine.CameraView" },
                      { "state": "Peek", "view": "@CameraStates/Peek" } ] } ],
      "children": [
        { "name": "Museum",
          "components": [ { "type": "engine.CameraView", "followTarget": "@Player", "followOffset": [0, 12, -9],
                            "aimTarget": "@Player", "aimOffset": [0, 1, 0], "viewAngle": 45, "rank": 2,
                            "blendSeconds": 0.8, "blendEase": "Out" } ] },
        { "name": "DigSite",
          "components": [ { "type": "engine.CameraView", "followTarget": "@Player", "followOffset": [0, 20, -4],
                            "blendEase": 0 } ] },
        { "name": "Peek", "components": [ { "type": "engine.CameraView" } ] }
      ] }
  ]
})";

// Runs each test on top of the scene fixture, whose manager, engine, Write and Build are used here
// unchanged. A test writes scene files, builds the scene list from them, loads by index, and then
// looks at the components, the rig or the captured log.
class CameraDataTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // Both sets of types are needed, since the scene places an engine.Animator beside the
        // camera components and names each by its type text.
        RegisterAnimTypes(TypeRegistry::Global());
        RegisterRenderTypes(TypeRegistry::Global());
        // The rig is added before a test loads its scene, so that views coming from the file have
        // a rig to join. The fixture keeps only a pointer to the service, taken from the reference
        // the engine returns.
        rig = &engine.AddService<CameraRig>();
    }

    // Finds a component by its object's path from the scene root, such as "CameraStates/Museum".
    // It searches the scene active at the time of the call, so a load must have succeeded first.
    template <class T>
    T& Get(const char* path)
    {
        SceneObject* object = manager->ActiveScene()->FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->FindComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    CameraRig* rig = nullptr;
};

} // namespace

TEST_F(CameraDataTest, ViewsAndStateSetsComeFromSceneFiles)
{
    Write("scenes/Cameras.json", camerasScene);
    Build({"scenes/Cameras.json"});
    // An ASSERT, because every check after it reads the active scene.
    ASSERT_TRUE(manager->LoadNow(0));

    // Museum gives each field a value unlike the default that Peek shows below (rank 2 against 0,
    // angle 45 against 60), so a field that was skipped in reading would be noticed.
    CameraView& museum = Get<CameraView>("CameraStates/Museum");
    EXPECT_EQ(museum.followTarget.Get(), manager->ActiveScene()->FindObject("Player"));
    EXPECT_EQ(museum.aimTarget.Get(), manager->ActiveScene()->FindObject("Player"));
    EXPECT_EQ(museum.followOffset, Vector3(0, 12, -9));
    EXPECT_EQ(museum.aimOffset, Vector3(0, 1, 0));
    EXPECT_EQ(museum.viewAngle, 45.0f);
    EXPECT_EQ(museum.rank, 2);
    EXPECT_EQ(museum.blendSeconds, 0.8f);
    EXPECT_EQ(museum.blendEase, CameraEase::Out);
    CameraView& peek = Get<CameraView>("CameraStates/Peek");
    EXPECT_TRUE(peek.followTarget.IsEmpty());   // the defaults
    EXPECT_EQ(peek.viewAngle, 60.0f);
    EXPECT_EQ(peek.rank, 0);
    EXPECT_EQ(peek.blendSeconds, 1.0f);
    EXPECT_EQ(peek.blendEase, CameraEase::InOut);
    // The file gives this ease as the number 0 rather than a name. Linear differs from the InOut
    // default, which shows that the 0 was read and not taken for a missing value.
    EXPECT_EQ(Get<CameraView>("CameraStates/DigSite").blendEase, CameraEase::Linear);

    CameraStateSet& set = Get<CameraStateSet>("CameraStates");
    // The reference "@CameraStates" names only an object, here the set's own. The field's type
    // decides which of its components is meant.
    EXPECT_EQ(set.animator.Get(), &Get<Animator>("CameraStates"));
    EXPECT_EQ(set.rank, 10);
    ASSERT_EQ(set.States().size(), 3u);
    EXPECT_EQ(set.States()[1].state, "DigSite");
    // This line's view is written with the component type after a colon, the others with the bare
    // path. Both forms are accepted, and they point to children that stand further down in the
    // file.
    EXPECT_EQ(set.States()[1].view.Get(), &Get<CameraView>("CameraStates/DigSite"));
    // The file holds only the state's name. The hash is derived during the load and must equal the
    // one the animator uses, or playing a state would not find its line.
    EXPECT_EQ(set.States()[2].stateHash, Animator::StateHash("Peek"));

    // The first frame shows the animator's first state from above the player.
    engine.Frame(0.02);
    EXPECT_EQ(rig->LiveView(), &museum);
    // The player at (4, 0, 2) plus the offset (0, 12, -9) gives (4, 12, -7). The pose is already
    // exact in the first frame despite the view's 0.8 second blend, as there is no earlier view to
    // blend from.
    EXPECT_EQ(rig->ActivePose().position, Vector3(4, 12, -7));
    EXPECT_EQ(rig->ActivePose().viewAngle, 45.0f);
    Get<Animator>("CameraStates").Play(Animator::StateHash("DigSite"));
    engine.Frame(0.02);
    // The live view changes in the frame of the switch, while the pose has yet to travel: DigSite
    // keeps the default blend of 1 second. That is why no position is checked here.
    EXPECT_EQ(rig->LiveView(), &Get<CameraView>("CameraStates/DigSite"));
}

TEST_F(CameraDataTest, BrokenCameraDataIsRefusedWithItsPlace)
{
    // `components` is the JSON list given to object 'A', and `expected` is the complete log text,
    // so a change of wording in a message has to be made here too.
    struct Case
    {
        const char* what;
        const char* components;
        const char* expected;
    };
    // Places inside a list carry the index, as in states[0].view. In the second case 'A' does have
    // a CameraView, yet followTarget takes an object, so the form with a component type is
    // refused. In the fifth, 'A' exists but holds just the state set, so the object is found and
    // the component is not.
    const Case cases[] = {
        {"unknown ease", R"([{"type":"engine.CameraView","blendEase":"Bouncy"}])",
         "scenes/Bad.json: object 'A': field 'engine.CameraView.blendEase': 'Bouncy' is not a value of engine.CameraEase"},
        {"follow target that is a component reference", R"([{"type":"engine.CameraView","followTarget":"@A:engine.CameraView"}])",
         "scenes/Bad.json: object 'A': field 'engine.CameraView.followTarget': expected an object reference \"@Path\", found a text"},
        {"offset of two numbers", R"([{"type":"engine.CameraView","followOffset":[1, 2]}])",
         "scenes/Bad.json: object 'A': field 'engine.CameraView.followOffset': expected a list of 3 numbers, found a list"},
        {"missing aim target", R"([{"type":"engine.CameraView","aimTarget":"@Nowhere"}])",
         "scenes/Bad.json: object 'A': field 'engine.CameraView.aimTarget': no object at '@Nowhere'"},
        {"state line on an object without a view",
         R"([{"type":"engine.CameraStateSet","states":[{"state":"Museum","view":"@A"}]}])",
         "scenes/Bad.json: object 'A': field 'engine.CameraStateSet.states[0].view': object 'A' has no component of the field's type"},
        {"unknown key in a state line",
         R"([{"type":"engine.CameraStateSet","states":[{"state":"Museum","camera":"@A"}]}])",
         "scenes/Bad.json: object 'A': field 'engine.CameraStateSet.states[0].camera': engine.CameraStateEntry has no field 'camera'"},
    };
    // This scene holds no camera view, so the count of 0 at the end of the loop can only be upset
    // by the broken scene.
    Write("scenes/Good.json", R"({"objects":[{"name":"Keep"}]})");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Write("scenes/Bad.json", std::string(R"({"objects":[{"name":"A","components":)") + c.components + "}]}");
        Build({"scenes/Good.json", "scenes/Bad.json"});
        ASSERT_TRUE(manager->LoadNow(0));
        // Capturing starts after the good scene has loaded, and a new capture is made for each
        // case, so errors of one case cannot satisfy another.
        LogCapture log;
        EXPECT_FALSE(manager->LoadNow(1));
        std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        // The expected text may stand anywhere among the errors, so further messages from the same
        // load do not fail the case.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end()) << "got: " << errors.front();
        // The good file has no "name" key, so its scene is named after the file. Finding it still
        // active shows that the failed load did not replace it.
        EXPECT_EQ(manager->ActiveScene()->GetName(), "Good");
        EXPECT_EQ(rig->ViewCount(), 0u);   // a scene that fails to load leaves no view behind
    }
}
