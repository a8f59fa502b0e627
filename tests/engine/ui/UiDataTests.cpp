/*
 * Loads interface objects from scene text and checks them as live components. One test loads a
 * well-formed shop scene, reads back its field values, references and layers, then aims points and
 * clicks at the same objects, so its last checks depend on the positions and wiring read earlier.
 * The other feeds in broken components and expects a refusal whose message names scene, object and
 * field. The fixture registers the types and writes the sprite assets before either test runs,
 * because the scene text refers to both by name.
 */
#include "tests/engine/scene/SceneFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayerSet.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTypes.h"

using namespace engine;
using namespace scene_tests;

namespace {

// Holds a layer mask, as the game's interface utilities do.
class MaskHolder final : public Component
{
public:
    // The default 128 is bit 7 alone. The scene's list [7, 5] turns into 128 + 32 = 160, so a load
    // that skipped the field would show.
    LayerSet layers{128};
    // The text given here is both the key in the scene data and the last part of the field name in
    // error messages, as in 'Test.MaskHolder.layers'.
    static void Describe(TypeBuilder<MaskHolder>& type) { type.Field("layers", &MaskHolder::layers); }
};

// A reference is an @ with the object's path, plus a component type after a colon where one is
// named; without it the type of the field picks the component. Asset references drop the folder
// and the ending, so asset:Ui/Panel is assets/Ui/Panel.json.
const char* shopScene = R"({
  "name": "Shop",
  "objects": [
    { "name": "EventSystem", "components": [ { "type": "engine.EventSystem" } ] },
    { "name": "Counter", "components": [ { "type": "Test.Probe" } ] },
    { "name": "Fx", "components": [ { "type": "engine.ParticleSystem" } ] },
    { "name": "Canvas", "components": [ { "type": "engine.Canvas", "drawOrder": 2 } ],
      "children": [
        { "name": "Row", "layer": 7, "position": [540, 300, 0],
          "components": [ { "type": "engine.UiRect", "size": [600, 120], "pivot": [0.5, 0] },
                          { "type": "engine.Image", "sprite": "asset:Ui/Panel", "color": "#20202080",
                            "fill": 1.5 },
                          { "type": "engine.RowLayout" } ],
          "children": [
            { "name": "Level", "position": [-140, 60, 0],
              "components": [ { "type": "engine.UiRect", "size": [120, 40] },
                              { "type": "engine.TextLabel", "text": "<color=#FF0030>lvl 0</color>",
                                "fontSize": 28, "alignment": "Right", "color": [1, 1, 0], "hittable": false } ] },
            { "name": "Buy", "position": [100, 60, 0],
              "components": [ { "type": "engine.UiRect", "size": [160, 80] },
                              { "type": "engine.Image", "hittable": true },
                              { "type": "engine.Button",
                                "onClick": [ { "target": "@Counter:Test.Probe", "call": "Add", "arg": 100 },
                                             { "target": "@Fx:engine.ParticleSystem", "call": "Play" } ] },
                              { "type": "engine.ShineEffect", "enabled": false } ] }
          ] },
        { "name": "Popup", "position": [540, 960, 0],
          "components": [ { "type": "engine.UiRect" },
                          { "type": "engine.UiGroup", "alpha": 0.25, "interactable": false, "hittable": false },
                          { "type": "engine.Image" },
                          { "type": "engine.Button", "interactable": false } ] },
        { "name": "List", "components": [ { "type": "engine.ScrollView", "content": "@Canvas/List/Content",
                                            "viewport": "@Canvas/List" },
                                          { "type": "engine.UiRect" } ],
          "children": [ { "name": "Content", "components": [ { "type": "engine.UiRect" } ] } ] }
      ] },
    { "name": "Utils", "components": [ { "type": "Test.MaskHolder", "layers": [7, 5] } ] }
  ]
})";

// Adds the interface types and three small assets to the scene fixture; each test writes its own
// scenes.
class UiDataTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        RegisterUiTypes(TypeRegistry::Global());
        TypeRegistry::Global().Component<MaskHolder>("Test.MaskHolder");
        Write("assets/Ui/Panel.json", R"({ "type": "engine.Sprite", "image": "ui/panel.png", "color": [1, 1, 1, 0.5] })");
        // No image is given, which is what makes this sprite a solid colour.
        Write("assets/Ui/Dot.json", R"({ "type": "engine.Sprite", "color": "#00FF00" })");
        // A readable asset of another type, so the sprite case below fails on the type and not on
        // a missing file.
        Write("assets/Ui/NotASprite.json", R"({ "type": "Test.Settings" })");
    }
};

} // namespace

TEST_F(UiDataTest, InterfaceObjectsLoadFromASceneFileAndWork)
{
    Write("scenes/Shop.json", shopScene);
    Build({"scenes/Shop.json"});
    // The argument is the index in the build list. The test stops here on failure, since the next
    // line dereferences the active scene.
    ASSERT_TRUE(manager->LoadNow(0));
    Scene& scene = *manager->ActiveScene();

    EXPECT_EQ(scene.FindObject("Canvas")->FindComponent<Canvas>()->drawOrder, 2);

    SceneObject& row = *scene.FindObject("Canvas/Row");
    const UiRect& rowRect = *row.FindComponent<UiRect>();
    EXPECT_EQ(rowRect.size, Vector2(600, 120));
    // The rectangle is measured from the pivot: with pivot (0.5, 0) and size 600 by 120, x starts
    // at -0.5 * 600 = -300 and y at 0.
    EXPECT_EQ(rowRect.GetRect(), (Rect{-300, 0, 600, 120}));
    const Image& panel = *row.FindComponent<Image>();
    ASSERT_NE(panel.sprite, nullptr);
    EXPECT_EQ(panel.sprite->image, "ui/panel.png");
    EXPECT_FALSE(panel.sprite->IsSolidColor());
    EXPECT_FLOAT_EQ(panel.sprite->color.a, 0.5f);
    // The text colour #20202080 has hexadecimal channels: 20 is 32, so red is 32 / 255, about
    // 0.125.
    EXPECT_NEAR(panel.color.r, 32.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(panel.Fill(), 1.0f);   // 1.5 in the data, clamped
    EXPECT_NE(row.FindComponent<RowLayout>(), nullptr);
    EXPECT_TRUE(AssetDatabase::Global().Load<Sprite>("Ui/Dot")->IsSolidColor());

    const TextLabel& level = *scene.FindObject("Canvas/Row/Level")->FindComponent<TextLabel>();
    EXPECT_EQ(level.text, "<color=#FF0030>lvl 0</color>");   // tags kept as written
    EXPECT_FLOAT_EQ(level.fontSize, 28);
    EXPECT_EQ(level.alignment, TextAlignment::Right);
    // The data gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(level.color, Color(1, 1, 0, 1));
    EXPECT_FALSE(level.hittable);

    SceneObject& buy = *scene.FindObject("Canvas/Row/Buy");
    EXPECT_FALSE(buy.FindComponent<ShineEffect>()->IsEnabled());
    // The button's data names no layer and it stays on 0 although its parent is on 7: layers are
    // not inherited.
    EXPECT_EQ(buy.GetLayer(), 0);
    EXPECT_EQ(row.GetLayer(), 7);

    const UiGroup& group = *scene.FindObject("Canvas/Popup")->FindComponent<UiGroup>();
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.hittable);
    EXPECT_FALSE(scene.FindObject("Canvas/Popup")->FindComponent<Button>()->interactable);

    const ScrollView& list = *scene.FindObject("Canvas/List")->FindComponent<ScrollView>();
    // Content is a child of the scroll view's object, and the viewport is a component listed after
    // it, so both references must be resolved once the objects exist.
    EXPECT_EQ(list.content.Get(), scene.FindObject("Canvas/List/Content")->FindComponent<UiRect>());
    EXPECT_EQ(list.viewport.Get(), scene.FindObject("Canvas/List")->FindComponent<UiRect>());

    EXPECT_EQ(scene.FindObject("Utils")->FindComponent<MaskHolder>()->layers, LayerSet(128 | 32));

    // Children are placed relative to the row: (-140, 60) and (100, 60) from (540, 300).
    // The event system found in the scene hits the row and the button, but not the label that
    // lets touches through, nor the popup whose group does.
    EventSystem* events = EventSystem::Current();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events, scene.FindObject("EventSystem")->FindComponent<EventSystem>());
    // The button is centred on (640, 360) and spans 560 to 720 by 320 to 400; the row spans 240 to
    // 840 by 300 to 420. Both hold the point, and the front one comes first.
    std::vector<UiHit> hits = events->Raycast({640, 360});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.Get(), &buy);
    EXPECT_EQ(hits[1].object.Get(), &row);
    // This is the centre of the label, 540 - 140 = 400, so the single hit left is the row behind
    // it.
    EXPECT_EQ(events->Raycast({400, 360}).size(), 1u);
    EXPECT_TRUE(events->Raycast({540, 960}).empty());

    // The designer's wiring runs on a press.
    Probe& counter = *scene.FindObject("Counter")->FindComponent<Probe>();
    ParticleSystem& fx = *scene.FindObject("Fx")->FindComponent<ParticleSystem>();
    // The click returns the button that took it; the same point was hit-tested above.
    EXPECT_EQ(events->ClickAt({640, 360}), buy.FindComponent<Button>());
    EXPECT_EQ(counter.lastAdded, 100);
    EXPECT_TRUE(fx.IsPlaying());
    // The effect is still playing, so another Play would not raise its count. The counter is what
    // proves that the second press ran nothing.
    buy.FindComponent<Button>()->interactable = false;
    events->ClickAt({640, 360});
    EXPECT_EQ(counter.hits, 100);
    EXPECT_EQ(fx.EmissionCount(), 1);
}

// Each case puts one faulty component list on an object named A and expects one exact error.
TEST_F(UiDataTest, BrokenInterfaceDataIsRefusedWithItsPlace)
{
    // The components text is a whole JSON array, pasted into the scene as it stands; expected is
    // the full log text, not a part of it.
    struct Case
    {
        const char* what;
        const char* components;
        const char* expected;
    };
    // References to @A point back at the object under test. In the scroll view case A has no
    // rectangle, so the object is found but the component is not. In the layer case 3 is valid and
    // 40 alone is reported.
    const Case cases[] = {
        {"fill as text", R"([{"type":"engine.Image","fill":"full"}])",
         "scenes/Bad.json: object 'A': field 'engine.Image.fill': expected a number, found a text"},
        {"unknown alignment", R"([{"type":"engine.TextLabel","alignment":"Middle"}])",
         "scenes/Bad.json: object 'A': field 'engine.TextLabel.alignment': 'Middle' is not a value of engine.TextAlignment"},
        {"sprite of another type", R"([{"type":"engine.Image","sprite":"asset:Ui/NotASprite"}])",
         "scenes/Bad.json: object 'A': field 'engine.Image.sprite': asset 'asset:Ui/NotASprite' is not of the field's type"},
        {"layer out of range", R"([{"type":"Test.MaskHolder","layers":[3, 40]}])",
         "scenes/Bad.json: object 'A': field 'Test.MaskHolder.layers': layer 40 is outside 0..31"},
        {"mask as text", R"([{"type":"Test.MaskHolder","layers":"UI"}])",
         "scenes/Bad.json: object 'A': field 'Test.MaskHolder.layers': expected a layer mask (a whole number or a list of layers), found a text"},
        {"content not a rectangle", R"([{"type":"engine.ScrollView","content":"@A"}])",
         "scenes/Bad.json: object 'A': field 'engine.ScrollView.content': object 'A' has no component of the field's type"},
        {"unknown operation", R"([{"type":"engine.Button","onClick":[{"target":"@A:engine.Button","call":"Press"}]}])",
         "scenes/Bad.json: object 'A': field 'engine.Button.onClick': engine.Button has no operation 'Press' that designer events may call"},
    };
    // The scene has no name of its own, so it takes that of its file, which the last check of the
    // loop relies on.
    Write("scenes/Good.json", R"({"objects":[{"name":"Keep"}]})");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Write("scenes/Bad.json", std::string(R"({"objects":[{"name":"A","components":)") + c.components + "}]}");
        Build({"scenes/Good.json", "scenes/Bad.json"});
        // The good scene is loaded first in every round, so there is an active scene for the
        // refused load to leave alone.
        ASSERT_TRUE(manager->LoadNow(0));
        // Capturing starts after the good load, so the errors collected come from the broken
        // scene.
        LogCapture log;
        EXPECT_FALSE(manager->LoadNow(1));
        std::vector<std::string> errors = log.Texts(LogLevel::Error);
        // Must stop the test when empty, because the failure message below reads the first error.
        ASSERT_FALSE(errors.empty());
        // The expected error may stand anywhere among those logged, but has to match one of them
        // completely.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end()) << "got: " << errors.front();
        // A refused load must not replace or empty the scene that was running.
        EXPECT_EQ(manager->ActiveScene()->GetName(), "Good");
    }
}
