// Shape renderers and materials read from scene and asset files.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace engine;
using namespace scene_tests;

namespace {

// Loads shape renderers and materials from files written by the tests, and checks the values read
// as well as the errors logged for bad data. The fixture registers the render types and writes the
// shared asset files; a test then adds its own files and loads a scene by index or an asset by
// path. An "asset:" reference leads from a renderer in a scene to a material in the asset
// database. The scene below gives shapes by name, by number and not at all, and lets two renderers
// name the same material.
const char* skeletonScene = R"({
  "name": "Museum",
  "objects": [
    { "name": "Pedestal",
      "components": [ { "type": "engine.ShapeRenderer", "shape": "Cylinder", "size": [2, 0.3, 2],
                        "material": "asset:Looks/Stone" } ],
      "children": [
        { "name": "Skull", "components": [ { "type": "engine.ShapeRenderer", "shape": "Sphere",
                                             "material": "asset:Looks/Hollow" } ] },
        { "name": "Spine", "components": [ { "type": "engine.ShapeRenderer", "shape": 3,
                                             "size": [0.2, 1.5, 0.2], "material": "asset:Looks/Hollow" } ] },
        { "name": "Floor", "components": [ { "type": "engine.ShapeRenderer", "shape": "Plane" } ] },
        { "name": "Crate", "components": [ { "type": "engine.ShapeRenderer" } ] }
      ] }
  ]
})";

class RenderDataTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because Write and the manager used by the tests belong to it.
        SceneFixture::SetUp();
        RegisterRenderTypes(TypeRegistry::Global());
        // Stone gives its colour as hex text and Hollow as a list of four numbers with alpha last,
        // so both notations are covered.
        Write("assets/Looks/Stone.json", R"({ "type": "engine.Material", "color": "#808080" })");
        Write("assets/Looks/Hollow.json",
              R"({ "type": "engine.Material", "color": [0.4, 0.4, 0.45, 0.5], "texture": "looks/hollow.png" })");
        // With no fields beyond its type, this file shows a material's defaults.
        Write("assets/Looks/Plain.json", R"({ "type": "engine.Material" })");
        // A file that loads as an asset but is no material. It lets a test tell a wrong type apart
        // from an asset that cannot be loaded.
        Write("assets/Looks/NotAMaterial.json", R"({ "type": "Test.Settings" })");
    }

    // Looks up a renderer by its object's path in the active scene; children are reached through
    // their parent, as in "Pedestal/Skull".
    ShapeRenderer& Renderer(const char* path)
    {
        SceneObject* object = manager->ActiveScene()->FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        ShapeRenderer* renderer = object ? object->FindComponent<ShapeRenderer>() : nullptr;
        EXPECT_NE(renderer, nullptr) << path;
        return *renderer;
    }
};

} // namespace

TEST_F(RenderDataTest, RenderersAndMaterialsComeFromSceneAndAssetFiles)
{
    Write("scenes/Museum.json", skeletonScene);
    Build({"scenes/Museum.json"});
    ASSERT_TRUE(manager->LoadNow(0));

    ShapeRenderer& pedestal = Renderer("Pedestal");
    EXPECT_EQ(pedestal.shape, PrimitiveShape::Cylinder);
    EXPECT_EQ(pedestal.size, Vector3(2, 0.3f, 2));
    ASSERT_NE(pedestal.AssignedMaterial(), nullptr);
    // The resource path is the reference without its "asset:" prefix. The file behind it is
    // assets/Looks/Stone.json, so the folder and the extension are left out as well.
    EXPECT_EQ(pedestal.AssignedMaterial()->ResourcePath(), "Looks/Stone");
    // Hex 80 is 128, so the red part is 128 / 255, about 0.502. The text has no digits for alpha,
    // which then comes out as 1.
    EXPECT_NEAR(pedestal.ShownColor().r, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(pedestal.ShownColor().a, 1.0f);

    ShapeRenderer& skull = Renderer("Pedestal/Skull");
    ShapeRenderer& spine = Renderer("Pedestal/Spine");
    EXPECT_EQ(skull.shape, PrimitiveShape::Sphere);
    // Skull gives no size in the file, so this is the default.
    EXPECT_EQ(skull.size, Vector3(1, 1, 1));
    // The file has the number 3 here, which stands for Capsule. Reordering the enum's values would
    // change what such files mean.
    EXPECT_EQ(spine.shape, PrimitiveShape::Capsule);
    // One asset, shared by reference.
    EXPECT_EQ(skull.AssignedMaterial(), spine.AssignedMaterial());
    EXPECT_EQ(skull.AssignedMaterial()->texture, "looks/hollow.png");
    // The shown colour keeps the material's alpha of 0.5 along with its three colour parts.
    EXPECT_EQ(skull.ShownColor(), Color(0.4f, 0.4f, 0.45f, 0.5f));

    EXPECT_EQ(Renderer("Pedestal/Floor").shape, PrimitiveShape::Plane);
    ShapeRenderer& crate = Renderer("Pedestal/Crate");
    EXPECT_EQ(crate.shape, PrimitiveShape::Box);
    // Without a material the pointer is null, and the shown colour falls back to white rather than
    // needing one.
    EXPECT_EQ(crate.AssignedMaterial(), nullptr);
    EXPECT_EQ(crate.ShownColor(), Color::White());

    // No scene refers to this asset, so it is loaded straight from the database. White is here the
    // material's own default, unlike the crate's white, which comes from having no material.
    Material* plain = AssetDatabase::Global().Load<Material>("Looks/Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->color, Color::White());
    EXPECT_TRUE(plain->texture.empty());
}

TEST_F(RenderDataTest, BrokenRendererDataIsRefusedWithItsPlace)
{
    struct Case
    {
        const char* what;
        const char* components;
        const char* expected;
    };
    // The two material cases must stay distinct: NotAMaterial exists with another type, while no
    // file is written for Gone. "Cube" is refused because the enum's name for that shape is Box,
    // and names have to match.
    const Case cases[] = {
        {"unknown shape", R"([{"type":"engine.ShapeRenderer","shape":"Cube"}])",
         "scenes/Bad.json: object 'A': field 'engine.ShapeRenderer.shape': 'Cube' is not a value of engine.PrimitiveShape"},
        {"size of two numbers", R"([{"type":"engine.ShapeRenderer","size":[1, 2]}])",
         "scenes/Bad.json: object 'A': field 'engine.ShapeRenderer.size': expected a list of 3 numbers, found a list"},
        {"material of another type", R"([{"type":"engine.ShapeRenderer","material":"asset:Looks/NotAMaterial"}])",
         "scenes/Bad.json: object 'A': field 'engine.ShapeRenderer.material': asset 'asset:Looks/NotAMaterial' is not of the field's type"},
        {"missing material", R"([{"type":"engine.ShapeRenderer","material":"asset:Looks/Gone"}])",
         "scenes/Bad.json: object 'A': field 'engine.ShapeRenderer.material': the asset 'asset:Looks/Gone' could not be loaded"},
        {"unknown field", R"([{"type":"engine.ShapeRenderer","mesh":"cube"}])",
         "scenes/Bad.json: object 'A': field 'engine.ShapeRenderer.mesh': engine.ShapeRenderer has no field 'mesh'"},
    };
    Write("scenes/Good.json", R"({"objects":[{"name":"Keep"}]})");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The pieces join into a scene with one object 'A' whose component list is the case's
        // text. The first piece is made a std::string because two plain literals cannot be added.
        Write("scenes/Bad.json", std::string(R"({"objects":[{"name":"A","components":)") + c.components + "}]}");
        // The list is built again for every case, after the bad file has been rewritten. Index 0
        // is the good scene and index 1 the broken one.
        Build({"scenes/Good.json", "scenes/Bad.json"});
        ASSERT_TRUE(manager->LoadNow(0));
        LogCapture log;
        EXPECT_FALSE(manager->LoadNow(1));
        std::vector<std::string> errors = log.Texts(LogLevel::Error);
        // Stops the test when nothing was logged, since the failure message below reads the first
        // error.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end()) << "got: " << errors.front();
        EXPECT_EQ(manager->ActiveScene()->GetName(), "Good");
    }
}

TEST_F(RenderDataTest, ABrokenMaterialFileIsReportedWithItsField)
{
    // Text is a valid form for a colour, as Stone shows, so it is the content "red" that is
    // refused and not the kind of value.
    Write("assets/Looks/Broken.json", R"({ "type": "engine.Material", "color": "red" })");
    LogCapture log;
    // A failed load yields null. No scene is involved, so the reported place is the asset file and
    // the field, without an object name.
    EXPECT_EQ(AssetDatabase::Global().Load<Material>("Looks/Broken"), nullptr);
    std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // Calling rfind with position 0 tests only the start of the text, so the rest of the message
    // is left open. Unlike the scene cases, the error has to be the first one logged.
    EXPECT_EQ(errors.front().rfind("assets/Looks/Broken.json: field 'color': expected a colour", 0), 0u) << errors.front();
}
