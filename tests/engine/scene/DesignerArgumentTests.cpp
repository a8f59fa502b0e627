// Designer calls whose constant argument names an object of the scene.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace engine;
using namespace scene_tests;

namespace {

// Records the objects its "PointAt" operation was called with.
class Pointer final : public Component
{
public:
    DesignerEvent Fired;
    std::vector<Handle<SceneObject>> pointedAt;

    void PointAt(Handle<SceneObject> target) { pointedAt.push_back(target); }

    static void Describe(TypeBuilder<Pointer>& type)
    {
        type.Field("Fired", &Pointer::Fired).Operation("PointAt", &Pointer::PointAt);
    }
};

class DesignerArgumentTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        TypeRegistry::Global().Component<Pointer>("Test.Pointer");
    }
};

} // namespace

TEST_F(DesignerArgumentTest, AnObjectArgumentResolvesToThatObject)
{
    // The stall comes after the caller in the file, and the caller's call targets a component.
    Write("scenes/Museum.json", R"({"objects": [
        {"name": "Caller", "components": [{"type": "Test.Pointer",
            "Fired": [{"target": "@Caller:Test.Pointer", "call": "PointAt", "arg": "@Museum/Stall"},
                      {"target": "@Caller", "call": "PointAt", "arg": "@Museum"},
                      {"target": "@Caller", "call": "PointAt", "arg": null}]}]},
        {"name": "Museum", "children": [{"name": "Stall"}]}]})");
    Build({"scenes/Museum.json"});
    ASSERT_TRUE(manager->LoadNow(0));
    Scene& scene = *manager->ActiveScene();
    Pointer& caller = *scene.FindObject("Caller")->FindComponent<Pointer>();

    caller.Fired.Invoke();
    caller.Fired.Invoke();
    ASSERT_EQ(caller.pointedAt.size(), 6u);
    EXPECT_EQ(caller.pointedAt[0].Get(), scene.FindObject("Museum/Stall"));
    EXPECT_EQ(caller.pointedAt[1].Get(), scene.FindObject("Museum"));
    EXPECT_TRUE(caller.pointedAt[2].IsEmpty());
    EXPECT_EQ(caller.pointedAt[3].Get(), scene.FindObject("Museum/Stall"));   // every call, not just the first

    // An argument naming no object fails the load with its place.
    Write("scenes/Bad.json", R"({"objects": [{"name": "Caller", "components": [{"type": "Test.Pointer",
        "Fired": [{"target": "@Caller", "call": "PointAt", "arg": "@Nowhere"}]}]}]})");
    Build({"scenes/Museum.json", "scenes/Bad.json"});
    LogCapture log;
    EXPECT_FALSE(manager->LoadNow(1));
    EXPECT_TRUE(log.Contains("scenes/Bad.json: object 'Caller': field 'Test.Pointer.Fired': no object at '@Nowhere'"))
        << (log.Lines().empty() ? std::string("no log") : log.Lines().front().text);
}
