// Shape renderers and their materials: the shared asset and a renderer's own copy.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/tween/TweenDriver.h"

using namespace engine;

namespace {

class RendererTest : public ::testing::Test
{
protected:
    // The asset database is global to the process, so materials made in one test would still be
    // there in the next without this. It runs before the fixture's members are destroyed, so the
    // engine and its scene still exist while the assets go.
    void TearDown() override { AssetDatabase::Global().Clear(); }

    Material& MakeAsset(Color color)
    {
        Material& material = AssetDatabase::Global().CreateInstance<Material>();
        material.color = color;
        return material;
    }
    ShapeRenderer& MakeRenderer(const char* name, Material* material)
    {
        ShapeRenderer& renderer = scene.CreateObject(name).AttachComponent<ShapeRenderer>();
        renderer.SetMaterial(material);
        return renderer;
    }

    // Must stay declared before scene, whose initializer calls into it; members are built in
    // declaration order.
    Engine engine;
    Scene& scene = engine.CreateScene("Shapes");
};

const Color Bone{0.9f, 0.85f, 0.7f, 1.0f};
const Color Red{1, 0, 0, 1};

} // namespace

TEST_F(RendererTest, ARenderersOwnCopyChangesOnlyThatRenderer)
{
    Material& shared = MakeAsset(Bone);
    shared.texture = "bones/femur.png";
    ShapeRenderer& first = MakeRenderer("First", &shared);
    ShapeRenderer& second = MakeRenderer("Second", &shared);
    EXPECT_EQ(first.ShownMaterial(), &shared);
    // Assigning a material makes no copy; the first OwnMaterial() call below does.
    EXPECT_FALSE(first.HasOwnMaterial());

    Material& own = first.OwnMaterial();
    EXPECT_NE(&own, &shared);
    EXPECT_EQ(&first.OwnMaterial(), &own);   // made once
    EXPECT_EQ(own.CopiedFrom(), &shared);
    EXPECT_EQ(own.texture, "bones/femur.png");
    EXPECT_TRUE(own.ResourcePath().empty());
    own.color = Red;

    // ShownColor() now reads the copy, while AssignedMaterial() still names the asset the copy was
    // made from.
    EXPECT_EQ(first.ShownColor(), Red);
    EXPECT_EQ(first.AssignedMaterial(), &shared);
    EXPECT_EQ(shared.color, Bone);
    EXPECT_EQ(second.ShownColor(), Bone);
    EXPECT_EQ(second.ShownMaterial(), &shared);
}

TEST_F(RendererTest, SettingAMaterialDropsTheOwnCopy)
{
    Material& hollow = MakeAsset({0.3f, 0.3f, 0.3f, 0.5f});
    Material& bone = MakeAsset(Bone);
    ShapeRenderer& renderer = MakeRenderer("Bone", &hollow);
    renderer.OwnMaterial().color = Red;
    renderer.SetMaterial(&bone);
    EXPECT_FALSE(renderer.HasOwnMaterial());
    EXPECT_EQ(renderer.ShownMaterial(), &bone);
    // The red copy went with the hollow material, so this call makes a fresh one from bone and the
    // colour shown is Bone, not Red.
    EXPECT_EQ(renderer.OwnMaterial().CopiedFrom(), &bone);
    EXPECT_EQ(renderer.ShownColor(), Bone);

    renderer.SetMaterial(nullptr);
    EXPECT_EQ(renderer.ShownMaterial(), nullptr);
    // With no material assigned there is still a defined colour to draw with, and OwnMaterial()
    // still returns a usable material.
    EXPECT_EQ(renderer.ShownColor(), Color::White());
    EXPECT_EQ(renderer.OwnMaterial().color, Color::White());   // nothing to copy: a plain white one
    EXPECT_EQ(renderer.OwnMaterial().CopiedFrom(), nullptr);
}

TEST_F(RendererTest, AnUnloadedAssetLeavesTheRendererWithoutOne)
{
    Material& shared = MakeAsset(Bone);
    ShapeRenderer& renderer = MakeRenderer("Bone", &shared);
    Material& own = renderer.OwnMaterial();
    // The own copy must outlive its source: the reference taken above is read again after the
    // unload. Both links to the asset, the renderer's and the copy's, turn null instead of
    // dangling.
    AssetDatabase::Global().Unload(shared);
    EXPECT_EQ(renderer.AssignedMaterial(), nullptr);
    EXPECT_EQ(own.CopiedFrom(), nullptr);
    EXPECT_EQ(renderer.ShownColor(), Bone);   // the copy keeps its look
}

TEST_F(RendererTest, ATintOfTheOwnCopyLeavesTheAssetAndEndsWithTheRenderer)
{
    TweenDriver& tweens = engine.AddService<TweenDriver>(engine);
    Material& shared = MakeAsset(Bone);
    ShapeRenderer& tinted = MakeRenderer("Tinted", &shared);
    ShapeRenderer& plain = MakeRenderer("Plain", &shared);
    tweens.Tint(tinted.OwnMaterial(), Red, 0.5f);
    // Runs for the tint's full 0.5 s in steps of 0.05 s, so the comparison below sees the end
    // colour and not a blend.
    engine.RunFor(0.5f, 0.05f);
    EXPECT_EQ(tinted.ShownColor(), Red);
    EXPECT_EQ(plain.ShownColor(), Bone);
    EXPECT_EQ(shared.color, Bone);

    TweenHandle fade = tweens.Fade(tinted.OwnMaterial(), 0.0f, 1.0f);
    engine.RunFor(0.2f, 0.05f);
    // The object goes 0.2 s into the 1 s fade, while the tween still targets the material copy of
    // its renderer.
    engine.Destroy(tinted.GetObject());
    engine.RunFor(1.0f, 0.05f);
    EXPECT_TRUE(fade.IsEmpty());
}
