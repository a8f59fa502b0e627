// Headless runs of a dig site through the game runtime: a shovel trigger breaks chunks in the
// physics step, the layers change, the pit is repainted and the floor moves down, pieces drop
// from the seeded random source, and the current layer comes back after a restart.

#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShapeRenderer.h"
#include "game/gameplay/DigLayer.h"
#include "game/gameplay/DiggableChunk.h"
#include "game/gameplay/Digger.h"
#include "game/tools/EzPool.h"
#include "tests/game/gameplay/DigSiteFixture.h"

using namespace dig_tests;
using engine::Vector3;

namespace {

class DigSiteScene : public DigSiteFixture
{
protected:
    void StartSite(const DigSiteShape& shape)
    {
        Start(ManagerObjects() + "," + DigSiteObject(shape) + "," + ShovelObjects);
    }

    bool LayerShown(int layer) { return Object("DigSite/Layer" + std::to_string(layer)).IsSelfActive(); }
    bool ChunkWhole(int layer, int chunk) { return Object(ChunkPath(layer, chunk)).IsActiveInTree(); }
    bool ChunkColliderOn(int layer, int chunk) { return Get<engine::BoxCollider>(ChunkPath(layer, chunk)).IsEnabled(); }
    float FloorY() { return Object("DigSite/Floor").GetTransform().LocalPosition().y; }
    const engine::Material* Wall(const char* name)
    {
        return Get<engine::ShapeRenderer>(std::string("DigSite/Walls/") + name).ShownMaterial();
    }
    const engine::Material* ChunkLook(int layer, int chunk)
    {
        return Get<engine::ShapeRenderer>(ChunkPath(layer, chunk)).ShownMaterial();
    }
    engine::Material* Odd() { return &MaterialAsset("Dig/Odd"); }
    engine::Material* Even() { return &MaterialAsset("Dig/Even"); }
    int StoredLayer() { return engine::Preferences::GetInt("CurrentLayer", -100); }
};

TEST_F(DigSiteScene, ANewGameHidesTheTopLayerAndStartsOnTheSecond)
{
    StartSite({});
    EXPECT_FALSE(LayerShown(0));
    EXPECT_TRUE(LayerShown(1));
    EXPECT_TRUE(LayerShown(2));
    EXPECT_EQ(Site().CurrentLayer(), 1);
    EXPECT_EQ(Site().RemainingChunks(), 4);
    EXPECT_EQ(StoredLayer(), 1);
    EXPECT_FLOAT_EQ(FloorY(), -0.32f);
    // The under-floor takes the look of the layer just finished (layer 0, even).
    EXPECT_EQ(Wall("North"), Even());
    EXPECT_EQ(Wall("South"), Even());
    // Only the current layer's colliders are switched on.
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_TRUE(ChunkColliderOn(1, c)) << c;
        EXPECT_FALSE(ChunkColliderOn(2, c)) << c;
    }
}

TEST_F(DigSiteScene, TheShovelBreaksChunksAndTheLastOfALayerMovesTheFloorAndRepaints)
{
    StartSite({});
    for (int c = 0; c < 3; ++c)
    {
        DigAt(ChunkPath(1, c));
        EXPECT_FALSE(ChunkWhole(1, c)) << c;
        EXPECT_EQ(Site().CurrentLayer(), 1);
        EXPECT_EQ(Site().RemainingChunks(), 3 - c);
    }
    EXPECT_EQ(Hits(), 3);
    EXPECT_TRUE(LayerShown(1));

    // The last chunk drops a piece, which lies on the floor and goes down with it.
    MakeNextChunkDrop();
    size_t before = Pieces().size();
    Vector3 lastChunk = Object(ChunkPath(1, 3)).GetTransform().Position();
    DigAt(ChunkPath(1, 3));

    EXPECT_FALSE(LayerShown(1));
    EXPECT_EQ(Site().CurrentLayer(), 2);
    EXPECT_EQ(Site().RemainingChunks(), 4);
    EXPECT_EQ(StoredLayer(), 2);
    EXPECT_FLOAT_EQ(FloorY(), -0.64f);
    // Layer 1 (odd) was finished.
    EXPECT_EQ(Wall("North"), Odd());
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(ChunkColliderOn(2, c)) << c;

    std::vector<Velloran::CarriableObject*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), before + 1);
    for (Velloran::CarriableObject* piece : pieces)
    {
        EXPECT_EQ(piece->GetTransform().Parent(), &Object("DigSite/Floor").GetTransform());
        EXPECT_TRUE(piece->GetCollider()->IsEnabled());
    }
    Velloran::CarriableObject* last = pieces.back();
    Vector3 at = last->GetTransform().Position();
    EXPECT_NEAR(at.x, lastChunk.x, 1e-5f);
    EXPECT_NEAR(at.y, lastChunk.y - 0.32f, 1e-5f);
    EXPECT_NEAR(at.z, lastChunk.z, 1e-5f);
    // Lying flat, turned by a whole number of degrees about the vertical only.
    engine::Quaternion turn = last->GetTransform().Rotation();
    float yaw = std::round(turn.Angles().y);
    EXPECT_LT(engine::Quaternion::Angle(turn, engine::Quaternion::Euler(0.0f, yaw, 0.0f)), 0.01f);
}

TEST_F(DigSiteScene, TheLastLayerIsRebuiltWithTheOtherLookAndItsNextPassCountsTheChunkBrokenAtTheChange)
{
    PresetLayer(2);
    StartSite({});
    ASSERT_EQ(Site().CurrentLayer(), 2);

    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(DigNext());
    // All chunks whole again but the one broken at the change; layers in even, walls in odd.
    EXPECT_EQ(Site().CurrentLayer(), 2);
    EXPECT_FALSE(Site().IsEven());
    EXPECT_EQ(Site().RemainingChunks(), 3);
    EXPECT_FALSE(ChunkWhole(2, 3));
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_TRUE(ChunkWhole(2, c)) << c;
        EXPECT_EQ(Get<Velloran::DiggableChunk>(ChunkPath(2, c)).Health(), 1);
    }
    for (int l = 0; l < 3; ++l)
        EXPECT_EQ(ChunkLook(l, 0), Even()) << "hidden layers are repainted too";
    EXPECT_EQ(Wall("North"), Odd());
    EXPECT_EQ(StoredLayer(), 2);
    EXPECT_FLOAT_EQ(FloorY(), -0.64f);

    // The next pass needs three breaks, and swaps the looks back.
    ASSERT_TRUE(DigNext());
    ASSERT_TRUE(DigNext());
    EXPECT_EQ(Site().RemainingChunks(), 1);
    EXPECT_EQ(ChunkLook(2, 0), Even());
    ASSERT_TRUE(DigNext());
    EXPECT_TRUE(Site().IsEven());
    EXPECT_EQ(Site().RemainingChunks(), 3);
    EXPECT_EQ(ChunkLook(2, 0), Odd());
    EXPECT_EQ(Wall("South"), Even());
    EXPECT_EQ(Hits(), 7);
}

TEST_F(DigSiteScene, ARestartAtLayerThreeComesBackWithItsFloorAndEveryChunkWhole)
{
    PresetLayer(3);
    StartSite({5, 4, 4, {}});
    for (int l = 0; l < 3; ++l)
        EXPECT_FALSE(LayerShown(l)) << l;
    EXPECT_TRUE(LayerShown(3));
    EXPECT_TRUE(LayerShown(4));
    EXPECT_EQ(Site().CurrentLayer(), 3);
    EXPECT_EQ(Site().RemainingChunks(), 4);
    EXPECT_NEAR(FloorY(), -0.96f, 1e-6f);
    EXPECT_EQ(Wall("North"), Even());   // layer 2, an even one, was the last one finished
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_TRUE(ChunkWhole(3, c)) << c;
        EXPECT_TRUE(ChunkColliderOn(3, c)) << c;
        EXPECT_FALSE(ChunkColliderOn(4, c)) << c;
    }
}

TEST_F(DigSiteScene, TheCurrentLayerSurvivesARestartAndBrokenChunksComeBackWhole)
{
    StartSite({});
    for (int i = 0; i < 5; ++i)   // all of layer 1 and one chunk of layer 2
        ASSERT_TRUE(DigNext());
    ASSERT_EQ(Site().CurrentLayer(), 2);
    EXPECT_FALSE(ChunkWhole(2, 0));

    Restart();
    EXPECT_EQ(Site().CurrentLayer(), 2);
    EXPECT_FALSE(LayerShown(0));
    EXPECT_FALSE(LayerShown(1));
    EXPECT_FLOAT_EQ(FloorY(), -0.64f);
    EXPECT_EQ(Site().RemainingChunks(), 4);
    EXPECT_TRUE(ChunkWhole(2, 0));
    EXPECT_TRUE(Site().IsEven());
}

// A stored index outside the layers (a save from a scene with more of them, or a broken
// value) comes back on the nearest layer that exists, with a warning naming the site.
TEST_F(DigSiteScene, AStoredLayerOutsideTheListStartsOnTheNearestLayer)
{
    struct Case
    {
        int stored;
        int current;
        float floor;
    };
    for (Case c : {Case{7, 2, -0.64f}, Case{3, 2, -0.64f}, Case{-2, 1, -0.32f}})
    {
        SCOPED_TRACE(c.stored);
        FreshFolders();
        PresetLayer(c.stored);
        engine::LogCapture log;
        StartSite({});
        EXPECT_EQ(Site().CurrentLayer(), c.current);
        EXPECT_FLOAT_EQ(FloorY(), c.floor);
        EXPECT_FALSE(LayerShown(0));
        EXPECT_TRUE(LayerShown(c.current));
        EXPECT_EQ(StoredLayer(), c.current);
        EXPECT_TRUE(log.Contains("DigResetter on 'DigSite': stored \"CurrentLayer\" " + std::to_string(c.stored) +
                                 " is outside layers 0 to 2; digging goes on at layer " +
                                 std::to_string(c.stored < 0 ? 0 : 2)));
        // And it digs on as usual.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(DigNext());
        EXPECT_EQ(Site().CurrentLayer(), 2);
    }
}

TEST_F(DigSiteScene, ASiteSwitchedOffAndOnMidLayerStillChangesLayerAtItsLastChunk)
{
    StartSite({});
    DigAt(ChunkPath(1, 0));
    DigAt(ChunkPath(1, 1));
    ASSERT_EQ(Site().RemainingChunks(), 2);

    Site().SetEnabled(false);
    Frames(2);
    Site().SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Site().RemainingChunks(), 2);
    EXPECT_TRUE(ChunkColliderOn(1, 2));

    DigAt(ChunkPath(1, 2));
    DigAt(ChunkPath(1, 3));
    EXPECT_EQ(Site().CurrentLayer(), 2);
    EXPECT_FALSE(LayerShown(1));
}

TEST_F(DigSiteScene, ASingleLayerIsEndlessFromTheStart)
{
    StartSite({1, 3, 3, {}});
    EXPECT_EQ(Site().CurrentLayer(), 0);
    EXPECT_TRUE(LayerShown(0));
    EXPECT_EQ(Site().RemainingChunks(), 3);
    EXPECT_EQ(StoredLayer(), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(DigNext());
    EXPECT_EQ(Site().RemainingChunks(), 2);
    EXPECT_TRUE(LayerShown(0));
}

TEST_F(DigSiteScene, ContactsAreIgnoredWhileDiggingIsOffAndWithObjectsThatAreNoChunks)
{
    StartSite({});
    auto& digger = Get<Velloran::Digger>("Shovel");
    digger.CanDig = false;
    DigAt(ChunkPath(1, 0));
    EXPECT_TRUE(ChunkWhole(1, 0));
    EXPECT_EQ(Hits(), 0);

    // A piece lying in the pit is touched, not broken.
    digger.CanDig = true;
    Shovel().GetTransform().SetPosition({-10, 0, 0});
    Frames(1);
    MakeNextChunkDrop();
    DigAt(ChunkPath(1, 1));
    ASSERT_EQ(Pieces().size(), 1u);
    Shovel().GetTransform().SetPosition({-10, 0, 0});
    Frames(1);
    Shovel().GetTransform().SetPosition(Pieces()[0]->GetTransform().Position());
    Frames(1);
    EXPECT_EQ(Hits(), 1);
    EXPECT_EQ(Site().RemainingChunks(), 3);
}

// A site without layers is bad data: reported once at load; its chunks still break and count.
TEST_F(DigSiteScene, ASiteWithoutLayersIsReportedAndItsChunksStillBreak)
{
    engine::LogCapture log;
    Start(ManagerObjects() + R"(,
        {"name": "DigSite", "components": [{"type": "Velloran.DigResetter", "floor": "@DigSite/Floor",
                                             "startingChunksCount": 2, "layers": []}],
         "children": [{"name": "Floor"},
                      {"name": "Loose", "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [1, 0.2, 1]},
                                                       {"type": "Velloran.DiggableChunk"}]}]},)" +
          ShovelObjects);
    EXPECT_TRUE(log.Contains("DigResetter on 'DigSite' has no layers; the dig site stays as it is"));
    EXPECT_EQ(Site().RemainingChunks(), 2);
    DigAt("DigSite/Loose");
    EXPECT_FALSE(Object("DigSite/Loose").IsSelfActive());
    EXPECT_EQ(Site().RemainingChunks(), 1);
    Shovel().GetTransform().SetPosition({-10, 0, 0});
    Frames(1);
    Get<Velloran::DiggableChunk>("DigSite/Loose").Revive();
    DigAt("DigSite/Loose");
    EXPECT_EQ(Site().RemainingChunks(), 2);
    EXPECT_EQ(Hits(), 2);
}

// Hits 0.4 s apart keep the player digging; 0.5 s without one ends it, once.
TEST_F(DigSiteScene, TheDiggerTellsWhenThePlayerStartsAndStopsDigging)
{
    StartSite({1, 8, 8, {}});
    auto& digger = Get<Velloran::Digger>("Shovel");
    std::vector<double> entered;
    std::vector<double> exited;
    digger.EnteredDigSite.Add([&] { entered.push_back(Now()); });
    digger.ExitedDigSite.Add([&] { exited.push_back(Now()); });
    int digged = 0;
    digger.DiggedChunk.Add([&] { ++digged; });
    ClearSounds();

    for (int c = 0; c < 4; ++c)
    {
        DigAt(ChunkPath(0, c));
        Frames(19);   // 0.4 s per hit
    }
    EXPECT_EQ(entered.size(), 4u);
    EXPECT_EQ(digged, 4);
    EXPECT_TRUE(exited.empty());

    Frames(30);
    ASSERT_EQ(exited.size(), 1u);
    double sinceLastHit = exited[0] - entered.back();
    EXPECT_GE(sinceLastHit, 0.5 - 1e-6);
    EXPECT_LE(sinceLastHit, 0.5 + 2 * FrameTime + 1e-6);

    // Each hit restarted the dig sound with its pitch spread.
    std::vector<engine::PlayRecord> digs = Played("Dig");
    ASSERT_EQ(digs.size(), 4u);
    for (const engine::PlayRecord& play : digs)
    {
        EXPECT_FALSE(play.oneShot);
        EXPECT_GE(play.pitch, 0.7f);
        EXPECT_LE(play.pitch, 1.3f);
    }
}

// One broken chunk in ten drops a piece; the kind comes from the experience level: level 0 and 1
// only kind 0, level L kinds 0 to L - 1 alike. A level past the pools draws among the kinds there
// are, at the same one-in-ten rate.
TEST_F(DigSiteScene, OneChunkInTenDropsAPieceOfAKindTheLevelUnlocks)
{
    struct Case
    {
        int level;
        int kinds;
    };
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{4, 4}, Case{10, 4}})
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        FreshFolders();
        PresetXpLevel(c.level);
        StartSite({1, 10, 10, {}});
        const int breaks = 2000;
        for (int i = 0; i < breaks; ++i)
            ASSERT_TRUE(DigNext());
        ASSERT_EQ(Hits(), breaks);

        std::map<int, int> byKind;
        for (Velloran::CarriableObject* piece : Pieces())
            ++byKind[piece->Id];
        int drops = 0;
        for (auto [kind, count] : byKind)
        {
            EXPECT_LT(kind, c.kinds);
            drops += count;
        }
        EXPECT_GE(drops, 150);
        EXPECT_LE(drops, 250);
        for (int kind = 0; kind < c.kinds; ++kind)
        {
            EXPECT_GE(byKind[kind], drops / c.kinds * 6 / 10) << "kind " << kind;
            EXPECT_LE(byKind[kind], drops / c.kinds * 14 / 10) << "kind " << kind;
        }
    }
}

TEST_F(DigSiteScene, APoolAtItsLimitDropsNothingAndTheChunkStillCounts)
{
    PresetXpLevel(2);
    Start(ManagerObjects(/*kind1Limit=*/1) + "," + DigSiteObject({1, 10, 10, {}}) + "," + ShovelObjects);
    for (int i = 0; i < 600; ++i)
        ASSERT_TRUE(DigNext());
    int kind0 = 0;
    for (Velloran::CarriableObject* piece : Pieces())
    {
        EXPECT_EQ(piece->Id, 0);
        ++kind0;
    }
    EXPECT_GT(kind0, 10);
    EXPECT_EQ(Get<EzPool>("Pools/Kind1").AliveCount(), 0);
    EXPECT_EQ(Hits(), 600);
    // Every break counted: 600 = 10, then 65 passes of 9, then 5 of the next pass.
    EXPECT_EQ(Site().RemainingChunks(), 4);
}

// A pool whose template has no carriable item gets its copy back, so its limit is not used up
// by copies nobody holds.
TEST_F(DigSiteScene, APoolHandingOutSomethingElseGetsItsCopyBack)
{
    Write("templates/Fossil0.json", R"({"name": "Stone", "components": [{"type": "EzPoolObject"}]})");
    engine::LogCapture log;
    StartSite({1, 10, 10, {}});
    EzPool& stones = Get<EzPool>("Pools/Kind0");
    stones.maxObjectCount = 2;   // one copy out at a time
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(DigNext());
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(stones.AliveCount(), 0);
    EXPECT_EQ(stones.QueuedCount(), 1u);
    int warnings = 0;
    for (const std::string& line : log.Texts(engine::LogLevel::Warning))
        warnings += line.find("': the pool for kind 0 hands out objects without a CarriableObject") != std::string::npos;
    EXPECT_GE(warnings, 10);   // about one break in ten asked the pool, and each one got its copy
}

// The player runs across the pit on a scripted finger drag: the shovel under the character
// breaks the four chunks of the layer on its way, the layer changes at the last one, and the
// player stops digging half a second after the last hit.
TEST_F(DigSiteScene, ThePlayerRunsOverThePitAndTheShovelBreaksTheLayerOnItsWay)
{
    const char* player = R"(
    {"name": "Canvas", "children": [
      {"name": "Joystick", "components": [{"type": "Joystick", "_innerCircle": "@Canvas/Joystick/Knob",
                                           "_outerCircle": "@Canvas/Joystick/Ring"}],
       "children": [{"name": "Ring", "active": false}, {"name": "Knob", "active": false}]}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "engine.BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Wall", "position": [12, 1, 0], "components": [{"type": "engine.BoxCollider", "size": [0.5, 2, 10]}]},
    {"name": "Player", "tag": "Player", "position": [0, 0.5, 0],
     "components": [{"type": "engine.RigidBody"}, {"type": "engine.SphereCollider", "radius": 0.5},
                    {"type": "JoystickControlledCharacter", "_joystick": "@Canvas/Joystick", "_meshRoot": "@Player/Mesh"}],
     "children": [{"name": "Mesh"},
                  {"name": "Shovel", "position": [0.8, -0.3, 0], "components": [
                      {"type": "engine.BoxCollider", "isTrigger": true, "size": [0.4, 0.2, 0.4]},
                      {"type": "Velloran.Digger"}]}]})";
    Start(ManagerObjects() + "," + DigSiteObject({3, 4, 4, {2, 0.5f, 0}}) + "," + player);
    auto& digger = Get<Velloran::Digger>("Player/Shovel");
    std::vector<double> entered;
    std::vector<double> exited;
    digger.EnteredDigSite.Add([&] { entered.push_back(Now()); });
    digger.ExitedDigSite.Add([&] { exited.push_back(Now()); });
    ASSERT_EQ(Site().CurrentLayer(), 1);

    engine::ScriptedPointer& finger = runtime->GetService<engine::InputService>()->Script();
    double start = runtime->GetClock().unscaledTime;
    finger.PressAt(start + 0.1, {540, 500});
    finger.DragAt(start + 0.1, {540, 500}, {640, 500}, 0.2, 5);
    finger.ReleaseAt(start + 2.5, {640, 500});
    while (runtime->GetClock().unscaledTime < start + 3.5)
        runtime->Frame(1.0f / 60.0f);

    EXPECT_GT(Object("Player").GetTransform().Position().x, 10.0f);   // it ran past the pit
    EXPECT_EQ(entered.size(), 4u);
    EXPECT_EQ(Site().CurrentLayer(), 2);
    EXPECT_FALSE(LayerShown(1));
    EXPECT_FLOAT_EQ(FloorY(), -0.64f);
    EXPECT_EQ(StoredLayer(), 2);
    // The next layer lies below the shovel's reach.
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(ChunkWhole(2, c)) << c;
    ASSERT_EQ(exited.size(), 1u);
    EXPECT_NEAR(exited[0] - entered.back(), 0.5, 0.04);
}

} // namespace
