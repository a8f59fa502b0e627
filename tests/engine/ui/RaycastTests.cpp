#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/LayerSet.h"

using namespace engine;
using namespace ui_tests;

// Front to back: later siblings and children over what they follow, higher sorting orders over
// lower, whatever the hierarchy order of the canvases.
TEST_F(UiFixture, HitsComeFrontToBack)
{
    SceneObject& top = MakeCanvas("Top", 5);
    SceneObject& bottom = MakeCanvas("Bottom", 0);   // later in the hierarchy, but sorted below
    SceneObject& panel = MakeImage("Panel", bottom, {100, 100}, {400, 400});
    MakeImage("Icon", panel, {100, 100});
    MakeImage("Badge", bottom, {100, 100});
    MakeImage("Popup", top, {100, 100});

    EXPECT_EQ(HitNames({100, 100}), (Names{"Popup", "Badge", "Icon", "Panel"}));

    std::vector<UiHit> hits = events.Raycast({100, 100});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].drawOrder, 5);
    EXPECT_EQ(hits[1].drawOrder, 0);
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_GT(hits[i - 1].depth, hits[i].depth);

    // Equal sorting orders keep the hierarchy order: the later canvas draws on top.
    top.FindComponent<Canvas>()->drawOrder = 0;
    EXPECT_EQ(HitNames({100, 100}), (Names{"Badge", "Icon", "Panel", "Popup"}));

    // Only what lies under the point.
    EXPECT_EQ(HitNames({290, 290}), (Names{"Panel"}));
    EXPECT_TRUE(HitNames({400, 400}).empty());
}

TEST_F(UiFixture, CanvasesOfEveryLoadedSceneTakePart)
{
    Scene& hud = engine.CreateScene("Hud");
    MakeImage("Back", MakeCanvas("World"), {50, 50});
    MakeImage("Front", MakeCanvas("HudCanvas", 1, &hud), {50, 50});
    EXPECT_EQ(HitNames({50, 50}), (Names{"Front", "Back"}));
}

// What is switched off, hidden or let through is not hit; what is drawn and faded still is.
TEST_F(UiFixture, OnlyLiveRaycastTargetsUnderEnabledCanvasesAreHit)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& inactive = MakeImage("Inactive", canvas, {0, 0});
    SceneObject& disabled = MakeImage("Disabled", canvas, {0, 0});
    SceneObject& passThrough = MakeImage("PassThrough", canvas, {0, 0});
    SceneObject& hiddenParent = MakeRect("HiddenParent", canvas, {0, 0});
    MakeImage("UnderHidden", hiddenParent, {0, 0});
    SceneObject& noRect = canvas.GetScene().CreateObject("NoRect", &canvas.GetTransform());
    noRect.AttachComponent<Image>();
    MakeImage("Loose", scene.CreateObject("NotACanvas"), {0, 0});
    SceneObject& label = MakeRect("Label", canvas, {0, 0});
    label.AttachComponent<TextLabel>().text = "<color=#FF0030>Hi</color>";

    inactive.SetSelfActive(false);
    disabled.FindComponent<Image>()->SetEnabled(false);
    passThrough.FindComponent<Image>()->hittable = false;
    hiddenParent.SetSelfActive(false);

    EXPECT_EQ(HitNames({0, 0}), (Names{"Label"}));

    // Back on: hit again.
    inactive.SetSelfActive(true);
    hiddenParent.SetSelfActive(true);
    EXPECT_EQ(HitNames({0, 0}), (Names{"Label", "UnderHidden", "Inactive"}));

    // A disabled canvas, root or nested, hides its branch.
    SceneObject& nested = MakeCanvas("Nested");
    nested.GetTransform().SetParent(&canvas.GetTransform());
    MakeImage("InNested", nested, {0, 0});
    EXPECT_EQ(HitNames({0, 0}).front(), "InNested");
    nested.FindComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitNames({0, 0}), (Names{"Label", "UnderHidden", "Inactive"}));
    canvas.FindComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(HitNames({0, 0}).empty());
}

TEST_F(UiFixture, UiGroupsStopRaycastsButNotWhenMerelyFaded)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeImage("Back", canvas, {0, 0}, {300, 300});
    SceneObject& popup = MakeImage("Popup", canvas, {0, 0}, {200, 200});
    MakeImage("OkButton", popup, {0, 0});
    UiGroup& group = popup.AttachComponent<UiGroup>();

    group.SetAlpha(0.0f);
    group.interactable = false;
    EXPECT_EQ(HitNames({0, 0}), (Names{"OkButton", "Popup", "Back"}))
        << "a faded, locked group still catches touches";

    group.hittable = false;
    EXPECT_EQ(HitNames({0, 0}), (Names{"Back"}));

    // A disabled group has no say; a group above the canvas counts as well.
    group.SetEnabled(false);
    EXPECT_EQ(HitNames({0, 0}).size(), 3u);
    SceneObject& holder = scene.CreateObject("Holder");
    canvas.GetTransform().SetParent(&holder.GetTransform());
    holder.AttachComponent<UiGroup>().hittable = false;
    EXPECT_TRUE(HitNames({0, 0}).empty());
}

// The game keeps the hits whose object's layer is in its mask.
TEST_F(UiFixture, HitsCarryTheirObjectsLayers)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeImage("World", canvas, {0, 0}).SetLayer(5);
    MakeImage("Gui", canvas, {0, 0}).SetLayer(7);

    const LayerSet guiOnly(128);
    EXPECT_TRUE(guiOnly.Contains(7));
    EXPECT_FALSE(guiOnly.Contains(5));
    EXPECT_FALSE(LayerSet::Everything().Contains(32));
    EXPECT_FALSE(LayerSet::Everything().Contains(-1));
    EXPECT_EQ(LayerSet::FromLayers({0, 7, 40}), LayerSet(129));

    std::vector<std::string> kept;
    for (const UiHit& hit : events.Raycast({0, 0}))
        if (guiOnly.Contains(hit.object->GetLayer()))
            kept.push_back(hit.object->GetName());
    EXPECT_EQ(kept, (Names{"Gui"}));
}

TEST_F(UiFixture, ScreenPointsMapIntoARectanglesLocalSpace)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& block = MakeRect("Block", canvas, {200, 100}, {100, 50});
    UiRect& rect = *block.FindComponent<UiRect>();
    rect.pivot = {0, 0};
    EXPECT_EQ(rect.GetRect(), (Rect{0, 0, 100, 50}));

    Vector2 local;
    ASSERT_TRUE(rect.ScreenToLocal({230, 140}, local));
    EXPECT_EQ(local, Vector2(30, 40));

    // Lower and left edges are inside, upper and right ones are not.
    struct Case
    {
        Vector2 point;
        bool inside;
    };
    const Case edges[] = {{{200, 100}, true}, {{299.9f, 149.9f}, true}, {{300, 120}, false},
                          {{250, 150}, false}, {{199.9f, 120}, false}};
    for (const Case& c : edges)
        EXPECT_EQ(rect.ContainsScreenPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;

    // Centred pivot, doubled scale and a quarter turn: local axes follow the transform.
    rect.pivot = {0.5f, 0.5f};
    block.GetTransform().SetLocalScale({2, 2, 1});
    block.GetTransform().SetAngles({0, 0, 90});
    ASSERT_TRUE(rect.ScreenToLocal({200, 140}, local));
    EXPECT_NEAR(local.x, 20, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
    EXPECT_TRUE(rect.ContainsScreenPoint({200, 190}));    // 90 px up is 45 local px along x
    EXPECT_FALSE(rect.ContainsScreenPoint({260, 100}));   // 60 px right is -30 local px along y

    // Its place and scale come through the parents too; the depth it sits at does not matter.
    block.GetTransform().SetAngles({0, 0, 0});
    block.GetTransform().SetLocalScale({1, 1, 1});
    canvas.GetTransform().SetPosition({0, 0, 30});
    ASSERT_TRUE(rect.ScreenToLocal({230, 140}, local));
    EXPECT_NEAR(local.x, 30, 1e-4);
    EXPECT_NEAR(local.y, 40, 1e-4);
}

TEST_F(UiFixture, FlattenedOrEdgeOnRectanglesCatchNothing)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& popup = MakeImage("Popup", canvas, {0, 0});
    UiRect& rect = *popup.FindComponent<UiRect>();
    Vector2 local{7, 7};

    popup.GetTransform().SetLocalScale({0, 0, 0});   // a popup shrunk away
    EXPECT_FALSE(rect.ScreenToLocal({0, 0}, local));
    EXPECT_TRUE(HitNames({0, 0}).empty());
    EXPECT_TRUE(HitNames({400, 400}).empty());

    popup.GetTransform().SetLocalScale({1, 1, 1});
    popup.GetTransform().SetAngles({0, 90, 0});   // seen edge-on
    EXPECT_FALSE(rect.ScreenToLocal({0, 0}, local));
    EXPECT_EQ(local, Vector2(7, 7));
    EXPECT_TRUE(HitNames({0, 0}).empty());
}

// A tap goes to the top-most hit's nearest enabled button, and nowhere else.
TEST_F(UiFixture, ATapPressesTheTopMostButton)
{
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& lower = MakeImage("Lower", canvas, {0, 0}, {300, 300});
    SceneObject& upper = MakeImage("Upper", canvas, {0, 0});
    SceneObject& caption = MakeRect("Caption", upper, {0, 0});
    caption.AttachComponent<TextLabel>().text = "Sell";
    Button& lowerButton = lower.AttachComponent<Button>();
    Button& upperButton = upper.AttachComponent<Button>();
    int lowerClicks = 0;
    int upperClicks = 0;
    lowerButton.Clicked.Add([&] { ++lowerClicks; });
    upperButton.Clicked.Add([&] { ++upperClicks; });

    EXPECT_EQ(events.ClickAt({0, 0}), &upperButton);   // the caption on top passes it up
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);

    // A locked button on top still takes the tap: nothing below is pressed.
    upperButton.interactable = false;
    EXPECT_EQ(events.ClickAt({0, 0}), &upperButton);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);

    // A disabled button is passed over, and so is a graphic that lets touches through.
    upperButton.SetEnabled(false);
    EXPECT_EQ(events.ClickAt({0, 0}), nullptr);
    caption.FindComponent<TextLabel>()->hittable = false;
    upper.FindComponent<Image>()->hittable = false;
    EXPECT_EQ(events.ClickAt({0, 0}), &lowerButton);
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_EQ(events.ClickAt({500, 500}), nullptr);
}

TEST_F(UiFixture, TheCurrentEventSystemIsTheOldestEnabledOne)
{
    EXPECT_EQ(EventSystem::Current(), &events);
    SceneObject& second = scene.CreateObject("Second");
    EventSystem& other = second.AttachComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(), &events);

    events.SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), &other);
    events.SetEnabled(true);
    EXPECT_EQ(EventSystem::Current(), &other);

    engine.DestroyImmediate(second);
    EXPECT_EQ(EventSystem::Current(), &events);
    events.GetObject().SetSelfActive(false);
    EXPECT_EQ(EventSystem::Current(), nullptr);
}
