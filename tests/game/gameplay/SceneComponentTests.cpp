// The small scene components: the new-bone picture by experience level, the scatter on
// enabling, and the skin picked on enabling.

#include "tests/game/gameplay/PlayerFixture.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/economy/XpManager.h"
#include "game/gameplay/MoveOnEnable.h"
#include "game/gameplay/SkinRandomizer.h"
#include "game/gameplay/XpWiseNewBoneViewer.h"

using engine::Vector3;
using namespace player_tests;

namespace {

// Writes small sprite assets for the picture tests and gives access to the one image they watch.
// The scatter and skin tests use only the base fixture's helpers and bring their own scenes.
class SceneComponents : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // Each sprite's image path carries the asset's name, so Shown() can tell which picture is
        // drawn. The files must exist before a scene that refers to them is started.
        for (const char* name : {"Designer", "Bone1", "Bone2", "Bone3"})
            Write(std::string("assets/Bones/") + name + ".json",
                  std::string(R"({"type": "engine.Sprite", "image": "ui/)") + name + R"(.png"})");
    }
    // The image starts with the Designer sprite, which is not in the viewer's list, so a picture
    // the viewer has not touched can be told from one it has set. Anything a test presets or
    // overwrites has to be in place before this call.
    void StartViewer()
    {
        Start(R"({"name": "Xp", "components": [{"type": "Qelvo.XpManager", "levelValueMapper": "asset:Economy/XpLevels"}]},
            {"name": "Canvas", "components": [{"type": "engine.Canvas"}], "children": [
              {"name": "NewBone", "components": [{"type": "engine.Image", "sprite": "asset:Bones/Designer"}]}]},
            {"name": "Viewer", "components": [{"type": "Velloran.XpWiseNewBoneViewer", "newBoneImage": "@Canvas/NewBone",
              "xpWiseSprite": ["asset:Bones/Bone1", "asset:Bones/Bone2", "asset:Bones/Bone3"]}]})",
              R"(["asset:Installers/XpSystemInstaller"])");
    }
    engine::Image& Picture() { return Get<engine::Image>("Canvas/NewBone"); }
    // An image without a sprite gives "none", so a failed comparison prints a readable word
    // instead of following a null pointer.
    std::string Shown() { return Picture().sprite ? Picture().sprite->image : "none"; }
};

TEST_F(SceneComponents, TheNewBonePictureFollowsTheLevelAndHidesForGoodBeyondTheList)
{
    StartViewer();
    EXPECT_EQ(Shown(), "ui/Designer.png");   // nothing drawn at start

    // Thresholds 10, 30, 60 (levels 1, 2, 3); at the curve's maximum, 3, the level stays.
    struct Step
    {
        // The amount awarded in this step, not the total.
        int xp;
        int level;
        const char* shown;
        bool active;
    };
    // The awards add up to 10, 30, 35, 60 and 160. Reaching a threshold exactly is enough for the
    // level, 35 stays on level 2, and the picture is the list entry at level - 1.
    const Step steps[] = {
        {10, 1, "ui/Bone1.png", true},  {20, 2, "ui/Bone2.png", true}, {5, 2, "ui/Bone2.png", true},
        {25, 3, "ui/Bone3.png", true},  {100, 3, "ui/Bone3.png", true},
    };
    for (const Step& step : steps)
    {
        Xp().AddXp(step.xp);
        EXPECT_EQ(Xp().GetCurrentLevel(), step.level);
        EXPECT_EQ(Shown(), step.shown) << "level " << step.level;
        EXPECT_EQ(Object("Canvas/NewBone").IsSelfActive(), step.active);
    }
}

TEST_F(SceneComponents, ALevelWithoutAPictureHidesTheImageForAsLongAsTheSceneRuns)
{
    // The saved state starts the player at the third threshold, so the next level up goes beyond
    // the three pictures.
    Preset("XpData", R"({"xp": 60, "level": 3})");
    // Replaces the level curve with one of five levels while the viewer still lists three sprites.
    Write("assets/Economy/XpLevels.json",
          R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [[1, 10], [2, 30], [3, 60], [4, 100], [5, 200]]}})");
    StartViewer();
    // 61 is still level 3. The award makes the viewer draw, since it leaves the designer's picture
    // alone at start.
    Xp().AddXp(1);
    EXPECT_EQ(Shown(), "ui/Bone3.png");
    // 61 + 50 = 111, past 100 but short of 200. Level 4 would need list index 3, and the last one
    // is 2.
    Xp().AddXp(50);   // level 4: no fourth picture
    ASSERT_EQ(Xp().GetCurrentLevel(), 4);
    EXPECT_FALSE(Object("Canvas/NewBone").IsSelfActive());
    // A further award at the same level must not bring the image back.
    Xp().AddXp(0);
    EXPECT_FALSE(Object("Canvas/NewBone").IsSelfActive());
}

// Level 0 has no entry: the picture stays as the designer set it, and the experience manager's
// other listeners and its save still follow.
TEST_F(SceneComponents, BelowLevelOneThePictureStaysAsItIsAndTheAwardGoesOn)
{
    StartViewer();
    int laterListener = 0;
    // Added after the scene has started, to show that a level with no list entry does not cut the
    // announcement short.
    Xp().ChangedXp.Add([&laterListener] { ++laterListener; });
    // 4 is below the first threshold of 10, so the level is 0 and level - 1 would be an index of
    // -1.
    Xp().AddXp(4);
    ASSERT_EQ(Xp().GetCurrentLevel(), 0);
    EXPECT_EQ(Shown(), "ui/Designer.png");
    EXPECT_TRUE(Object("Canvas/NewBone").IsSelfActive());
    EXPECT_EQ(laterListener, 1);
    EXPECT_EQ(Stored("XpData"), R"({"level":0,"xp":4})");
}

// MoveOnEnable ---------------------------------------------------------------------------------------

float Yaw(const engine::Transform& transform)
{
    // The yaw is in degrees, which the whole-number check below depends on.
    return transform.Angles().y;
}

TEST_F(SceneComponents, EachEnableScattersAroundTheCreationPositionWithAWholeDegreeYaw)
{
    // The crate's y range is 0, so its height must not change. Still sets no moveRange and so
    // covers the zero range.
    Start(R"({"name": "Crate", "position": [10, 1, -4], "components": [{"type": "Velloran.MoveOnEnable", "moveRange": [2, 0, 3]}]},
             {"name": "Still", "position": [5, 2, 5], "components": [{"type": "Velloran.MoveOnEnable"}]})",
          "[]");
    engine::SceneObject& crate = Object("Crate");
    engine::SceneObject& still = Object("Still");
    const Vector3 origin(10, 1, -4);
    std::set<float> xs;
    // The first pass checks the placement made when the scene started; each later pass checks the
    // one made by the enable at the end of the pass before.
    for (int i = 0; i < 20; ++i)
    {
        Vector3 at = crate.GetTransform().Position();
        EXPECT_LE(std::abs(at.x - origin.x), 2.0f + 1e-4f);
        EXPECT_FLOAT_EQ(at.y, origin.y);
        EXPECT_LE(std::abs(at.z - origin.z), 3.0f + 1e-4f);
        xs.insert(at.x);
        // A pure yaw of whole degrees.
        engine::Quaternion turn = crate.GetTransform().Rotation();
        // A turn about the y axis alone leaves the quaternion's x and z at zero.
        EXPECT_NEAR(turn.x, 0.0f, 1e-6f);
        EXPECT_NEAR(turn.z, 0.0f, 1e-6f);
        float yaw = Yaw(crate.GetTransform());
        EXPECT_NEAR(yaw, std::round(yaw), 1e-3f);

        // A zero range puts it back exactly.
        EXPECT_EQ(still.GetTransform().Position(), Vector3(5, 2, 5));

        // Moved away while disabled: the next enable scatters around the creation position.
        crate.SetSelfActive(false);
        // The point is far outside the range, so a component that took its centre anew on enabling
        // would fail the next pass by about 90 units in x.
        crate.GetTransform().SetPosition({100, 100, 100});
        crate.SetSelfActive(true);
        still.SetSelfActive(false);
        still.GetTransform().SetPosition({-7, 0, 0});
        still.SetSelfActive(true);
    }
    // Half of the twenty is a loose bound that allows for repeats; a fixed spot would give a
    // single value.
    EXPECT_GT(xs.size(), 10u);   // not the same spot every time
    EXPECT_EQ(Get<Velloran::MoveOnEnable>("Crate").originalPosition, origin);
}

// SkinRandomizer -------------------------------------------------------------------------------------

TEST_F(SceneComponents, EachEnablePicksExactlyOneBodyAndOneHead)
{
    // All five children start active, so finding one body and one head also proves that the others
    // were switched off.
    Start(R"({"name": "Visitor", "components": [{"type": "Velloran.SkinRandomizer",
                 "body": ["@Visitor/Body0", "@Visitor/Body1", "@Visitor/Body2"], "head": ["@Visitor/Head0", "@Visitor/Head1"]}],
              "children": [{"name": "Body0"}, {"name": "Body1"}, {"name": "Body2"}, {"name": "Head0"}, {"name": "Head1"}]})",
          "[]");
    engine::SceneObject& visitor = Object("Visitor");
    std::set<std::string> bodies;
    std::set<std::string> heads;
    // Returns how many of the numbered children are active and adds their names to `seen`, which
    // gathers the picks over all rounds.
    auto shown = [this](const std::string& prefix, int count, std::set<std::string>& seen) {
        int active = 0;
        for (int i = 0; i < count; ++i)
            if (Object("Visitor/" + prefix + std::to_string(i)).IsSelfActive())
            {
                ++active;
                seen.insert(prefix + std::to_string(i));
            }
        return active;
    };
    // With even picks, the chance that one of the three bodies never turns up in thirty rounds is
    // about 3 * (2/3)^30, or 1 in 60,000.
    for (int i = 0; i < 30; ++i)
    {
        EXPECT_EQ(shown("Body", 3, bodies), 1);
        EXPECT_EQ(shown("Head", 2, heads), 1);
        visitor.SetSelfActive(false);
        visitor.SetSelfActive(true);
    }
    EXPECT_EQ(bodies.size(), 3u);
    EXPECT_EQ(heads.size(), 2u);
}

TEST_F(SceneComponents, AnEmptyListIsReportedOnceAndTheOtherListIsStillPicked)
{
    // The capture has to begin before the scene starts, because the first pick already happens
    // then.
    engine::LogCapture log;
    // The body field is left out, which gives an empty list.
    Start(R"({"name": "Visitor", "components": [{"type": "Velloran.SkinRandomizer", "head": ["@Visitor/Head0", "@Visitor/Head1"]}],
              "children": [{"name": "Head0"}, {"name": "Head1"}]})",
          "[]");
    auto heads = [this] {
        return int(Object("Visitor/Head0").IsSelfActive()) + int(Object("Visitor/Head1").IsSelfActive());
    };
    EXPECT_EQ(heads(), 1);
    Object("Visitor").SetSelfActive(false);
    Object("Visitor").SetSelfActive(true);
    Get<Velloran::SkinRandomizer>("Visitor").Randomize();
    EXPECT_EQ(heads(), 1);
    // Three picks have run by now, at the start, on the second enable and by the direct call, and
    // together they leave one line in the log.
    EXPECT_EQ(log.Count("SkinRandomizer on 'Visitor': body is empty; no body is picked"), 1);
}

} // namespace
