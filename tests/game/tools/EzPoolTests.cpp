/*
 * Exercises the life of a pooled copy: made from a template, queued under its pool, taken out
 * inactive and unparented, and returned to the back of the queue. The first half works on EzPool
 * directly and pins its order, its limit and its live count; the later tests go through
 * PoolManager, which drops copies into the world, and through the installer that injects it. Pools
 * fill before their first frame, so a test sets up its pools, runs a frame and only then takes
 * copies.
 */
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/inject/InjectionService.h"
#include "engine/scene/SceneManager.h"
#include "game/tools/EzPool.h"
#include "game/tools/PoolManager.h"
#include "game/tools/PoolSystemInstaller.h"
#include "tests/game/tools/ToolsFixture.h"

using engine::Vector3;
using tools_tests::ToolsFixture;
using Velloran::PoolManager;

namespace {

// Receives the registry by injection, as the dig site and the converters do.
class PoolUser final : public engine::Component
{
public:
    PoolManager* poolManager = nullptr;
    // Keeps what the injected pointer held when OnCreate ran. A later injection would fill
    // poolManager but leave this null, so the two together show the order.
    PoolManager* seenAtCreation = nullptr;
    void OnCreate() override { seenAtCreation = poolManager; }
    static void Describe(engine::TypeBuilder<PoolUser>& type) { type.Inject("_poolManager", &PoolUser::poolManager); }
};

class PoolTest : public ToolsFixture
{
protected:
    void SetUp() override
    {
        // An override replaces the base version, so the fixture's own set-up has to be called by
        // hand, here before the template files are written.
        ToolsFixture::SetUp();
        Write("templates/Piece.json", R"({ "name": "Piece", "components": [ { "type": "EzPoolObject" } ] })");
        Write("templates/Bare.json", R"({ "name": "Bare" })");
    }

    // Builds a pool whose settings are assigned after attaching, which works because filling waits
    // for the first frame. Call it before Frame(). The object stands at (10, 0, 0) so that local
    // and world positions of a queued copy differ, and so that a drop at the pool's own place
    // would be noticed.
    EzPool& MakePool(int maxObjectCount, int startingPoolSize, const char* templateName = "Piece")
    {
        engine::SceneObject& object = scene.CreateObject("Pool");
        object.GetTransform().SetPosition({10, 0, 0});
        EzPool& pool = object.AttachComponent<EzPool>();
        pool.maxObjectCount = maxObjectCount;
        pool.startingPoolSize = startingPoolSize;
        pool.poolObject = engine::TemplateRef{templateName};
        return pool;
    }

    // Copies out of their pools and active: what the registry dropped into the world.
    int ActiveCopies() const
    {
        // Scanning the roots is enough: a queued copy is a child of its pool, even one returned
        // still active, and a copy taken but not yet activated fails the second test.
        int count = 0;
        for (engine::SceneObject* root : scene.RootObjects())
            if (root->FindComponent<EzPoolObject>() && root->IsSelfActive())
                ++count;
        return count;
    }

    // Before :: the name engine means the namespace, since that lookup skips variables; in
    // engine.CreateScene it is the fixture's member, which the base class has already constructed.
    engine::Scene& scene = engine.CreateScene("Pools");
};

} // namespace

TEST_F(PoolTest, AnUnlimitedPoolHandsOutAnyNumberAndKeepsNoLiveCount)
{
    EzPool& pool = MakePool(0, 0);
    Frame();
    std::set<EzPoolObject*> taken;
    for (int i = 0; i < 6; ++i)
    {
        EzPoolObject* copy = pool.GetPoolObject();
        ASSERT_NE(copy, nullptr);
        // A new copy for an empty queue, handed out inactive and unparented.
        EXPECT_FALSE(copy->GetObject().IsSelfActive());
        EXPECT_EQ(copy->GetObject().Parent(), nullptr);
        EXPECT_EQ(copy->pool.Get(), &pool);
        taken.insert(copy);
    }
    EXPECT_EQ(taken.size(), 6u);
    EXPECT_EQ(pool.AliveCount(), 0);
    EXPECT_EQ(pool.QueuedCount(), 0u);
}

TEST_F(PoolTest, ALimitOfThreeLetsTwoOutAtOnce)
{
    EzPool& pool = MakePool(3, 0);
    Frame();
    EzPoolObject* first = pool.GetPoolObject();
    EzPoolObject* second = pool.GetPoolObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A take succeeds while the live count plus one stays below the limit. With a limit of 3 the
    // counts 0 and 1 pass, and at 2 the answer is null.
    EXPECT_EQ(pool.GetPoolObject(), nullptr);
    EXPECT_EQ(pool.AliveCount(), 2);

    first->ReturnToPool(true);
    EXPECT_EQ(pool.AliveCount(), 1);
    EXPECT_EQ(pool.GetPoolObject(), first);
    EXPECT_EQ(pool.GetPoolObject(), nullptr);

    // A limit of 1 lets none out.
    EzPool& single = MakePool(1, 2);
    Frame();
    // Two copies wait in the queue, yet 0 + 1 is not below 1: the limit decides, not the stock.
    EXPECT_EQ(single.GetPoolObject(), nullptr);
    EXPECT_EQ(single.AliveCount(), 0);
}

TEST_F(PoolTest, CopiesComeOutOldestFirst)
{
    EzPool& pool = MakePool(0, 2);
    EXPECT_EQ(pool.QueuedCount(), 0u);   // filled before the first frame, not at creation
    Frame();
    ASSERT_EQ(pool.QueuedCount(), 2u);
    EzPoolObject* a = pool.GetPoolObject();
    EzPoolObject* b = pool.GetPoolObject();
    EzPoolObject* c = pool.GetPoolObject();   // made for the empty queue
    ASSERT_TRUE(a && b && c);

    // Queued under the pool, keeping their world position.
    c->GetTransform().SetPosition({1, 2, 3});
    c->ReturnToPool(true);
    EXPECT_EQ(c->GetObject().Parent(), &pool.GetObject());
    // The world position survives the change of parent, so under a pool at (10, 0, 0) the local
    // position becomes (-9, 2, 3).
    EXPECT_EQ(c->GetTransform().Position(), Vector3(1, 2, 3));
    a->ReturnToPool(true);
    b->ReturnToPool(true);
    EXPECT_EQ(pool.GetPoolObject(), c);
    EXPECT_EQ(pool.GetPoolObject(), a);
    EzPoolObject* last = pool.GetPoolObject();
    EXPECT_EQ(last, b);
    EXPECT_EQ(last->GetObject().Parent(), nullptr);
}

TEST_F(PoolTest, PreFilledCopiesComeOutBeforeOneReturnedAfterThem)
{
    EzPool& pool = MakePool(0, 2);
    Frame();
    EzPoolObject* outside = pool.GetPoolObject();   // the first pre-filled copy
    // A null copy asks the pool to make one. The queue is now second, third, and the return below
    // puts the first copy behind both.
    pool.AddToPool(nullptr, true);                   // a third copy joins behind the second
    outside->ReturnToPool(true);
    EzPoolObject* one = pool.GetPoolObject();
    EzPoolObject* two = pool.GetPoolObject();
    EzPoolObject* three = pool.GetPoolObject();
    EXPECT_NE(one, outside);
    EXPECT_NE(two, outside);
    EXPECT_EQ(three, outside);
}

TEST_F(PoolTest, ReturningWithoutDeactivatingKeepsTheCopyActive)
{
    EzPool& pool = MakePool(0, 0);
    Frame();
    EzPoolObject* copy = pool.GetPoolObject();
    copy->GetObject().SetSelfActive(true);
    copy->ReturnToPool(false);
    EXPECT_TRUE(copy->GetObject().IsSelfActive());
    // Taking a copy does not touch its active flag. A copy returned with false therefore comes out
    // active, unlike a new one.
    EzPoolObject* again = pool.GetPoolObject();
    EXPECT_EQ(again, copy);
    EXPECT_TRUE(again->GetObject().IsSelfActive());
}

TEST_F(PoolTest, ADoubleReturnNeverHandsOneCopyToTwoCallers)
{
    EzPool& pool = MakePool(0, 0);
    Frame();
    EzPoolObject* copy = pool.GetPoolObject();
    copy->ReturnToPool(true);
    copy->ReturnToPool(true);
    EXPECT_EQ(pool.QueuedCount(), 1u);
    EzPoolObject* first = pool.GetPoolObject();
    // The queue held the copy once despite two returns, so this take finds it empty and makes
    // another.
    EzPoolObject* second = pool.GetPoolObject();
    EXPECT_EQ(first, copy);
    EXPECT_NE(second, copy);
}

TEST_F(PoolTest, EveryReturnToALimitedPoolLowersTheLiveCount)
{
    // The pool does not check that a returned copy was out: two returns of one take leave the
    // count one lower than before the take, so one more copy may go out.
    EzPool& pool = MakePool(3, 0);
    Frame();
    EzPoolObject* copy = pool.GetPoolObject();
    copy->ReturnToPool(true);
    copy->ReturnToPool(true);
    EXPECT_EQ(pool.AliveCount(), -1);
    std::set<EzPoolObject*> out;
    // The count climbs from -1 through 0 and 1 to 2, where the limit of 3 stops it after three
    // takes. The loop ends because of that limit; on an unlimited pool it would never see null.
    for (EzPoolObject* next = pool.GetPoolObject(); next; next = pool.GetPoolObject())
        out.insert(next);
    EXPECT_EQ(out.size(), 3u);   // three distinct copies, none handed out twice
    EXPECT_EQ(pool.AliveCount(), 2);
}

TEST_F(PoolTest, ACopyReturnedToAnotherPoolLeavesTheFirstQueue)
{
    EzPool& first = MakePool(0, 1);
    EzPool& second = MakePool(0, 0);
    Frame();
    EzPoolObject* copy = first.GetPoolObject();
    copy->ReturnToPool(true);
    // The copy still sits in the first queue at this point. Adding it elsewhere has to remove it
    // there and rebind its pool handle, or both pools could hand it out.
    second.AddToPool(copy, true);
    EXPECT_EQ(first.QueuedCount(), 0u);
    EXPECT_EQ(second.QueuedCount(), 1u);
    EXPECT_EQ(copy->pool.Get(), &second);
    EXPECT_NE(first.GetPoolObject(), copy);
    EXPECT_EQ(second.GetPoolObject(), copy);
}

TEST_F(PoolTest, ATemplateWithoutAPoolHandleGivesNothingAndKeepsTheCount)
{
    engine::LogCapture log;
    EzPool& pool = MakePool(3, 0, "Bare");
    Frame();
    EXPECT_EQ(pool.GetPoolObject(), nullptr);
    // A failed take must not count as live, or failures alone would use up the limit.
    EXPECT_EQ(pool.AliveCount(), 0);
    EXPECT_TRUE(log.Contains("Pool 'Pool': template 'Bare' has no EzPoolObject component"));
}

TEST_F(PoolTest, PoolsReadFromSceneData)
{
    engine::Scene* loaded = LoadScene("Data", R"({ "objects": [ { "name": "Pool", "components": [
        { "type": "EzPool", "maxObjectCount": 5, "startingPoolSize": 3, "poolObject": "template:Piece" } ] } ] })");
    ASSERT_NE(loaded, nullptr);
    Frame();
    EzPool* pool = loaded->FindFirstComponent<EzPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->QueuedCount(), 3u);
    EXPECT_EQ(pool->GetObject().GetTransform().ChildCount(), 3);
    int out = 0;
    // Three copies come from the queue and a fourth is made; with a limit of 5 the fifth take
    // returns null and ends the loop.
    while (pool->GetPoolObject())
        ++out;
    EXPECT_EQ(out, 4);
}

TEST_F(PoolTest, ShowerResourceDropsAtOnceThenEveryTenthOfASecond)
{
    EzPool& money = MakePool(0, 0);
    PoolManager& registry = scene.CreateObject("Registry").AttachComponent<PoolManager>();
    registry.ResourcePools().emplace_back(&money);
    // Frames of 0.05 s: 0.1 s is two frames.
    engine.Frame(0.05f);

    registry.ShowerResource(0, {4, 0, 4}, 0);
    registry.ShowerResource(0, {4, 0, 4}, -2);
    EXPECT_EQ(ActiveCopies(), 0);

    registry.ShowerResource(0, {4, 0, 4}, 3);
    std::vector<int> counts{ActiveCopies()};
    for (int frame = 0; frame < 6; ++frame)
    {
        engine.Frame(0.05f);
        counts.push_back(ActiveCopies());
    }
    // The first entry is taken before any frame runs, so it shows the immediate drop. The others
    // follow at frames 2 and 4, and the last two frames show that nothing comes after the third.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3, 3, 3}));
    for (engine::SceneObject* root : scene.RootObjects())
    {
        if (root->FindComponent<EzPoolObject>())
        {
            EXPECT_EQ(root->GetTransform().Position(), Vector3(4, 0, 4));
        }
    }
}

TEST_F(PoolTest, DropResourceIgnoresIdsOutsideTheListAndDropMoneyUsesTheRegistryPosition)
{
    EzPool& money = MakePool(0, 0);
    engine::SceneObject& holder = scene.CreateObject("Registry");
    holder.GetTransform().SetPosition({-3, 1, 2});
    PoolManager& registry = holder.AttachComponent<PoolManager>();
    registry.ResourcePools().emplace_back(&money);
    Frame();

    // The list holds one pool, so 0 is its sole valid id; 1 and -1 lie just outside on either
    // side.
    registry.DropResource(1, {0, 0, 0});
    registry.DropResource(-1, {0, 0, 0});
    EXPECT_EQ(ActiveCopies(), 0);

    registry.DropMoney();
    ASSERT_EQ(ActiveCopies(), 1);
    for (engine::SceneObject* root : scene.RootObjects())
    {
        if (root->FindComponent<EzPoolObject>())
        {
            EXPECT_EQ(root->GetTransform().Position(), Vector3(-3, 1, 2));
        }
    }
}

TEST_F(PoolTest, TheInstallerBindsTheFirstRegistryOfTheSceneInactiveOnesIncluded)
{
    // The type name has to be registered and both services added before the scene loads, because
    // loading creates the components and runs the installers.
    engine::TypeRegistry::Global().Component<PoolUser>("ToolsTest.PoolUser");
    auto& manager = engine.AddService<engine::SceneManager>(engine);
    engine.AddService<engine::InjectionService>(engine);
    Write("assets/Installers/PoolSystemInstaller.json", R"({ "type": "PoolSystemInstaller" })");
    // The registry sits after its user in the file and on an inactive object, with an active one
    // behind it. A search limited to active objects would bind Spare instead.
    Write("scenes/Game.json", R"({ "installers": [ "asset:Installers/PoolSystemInstaller" ], "objects": [
        { "name": "Digger", "components": [ { "type": "ToolsTest.PoolUser" } ] },
        { "name": "Pools", "active": false, "components": [ { "type": "Velloran.PoolManager" } ] },
        { "name": "Spare", "components": [ { "type": "Velloran.PoolManager" } ] } ] })");
    manager.SetBuildList({"scenes/Game.json"});
    ASSERT_TRUE(manager.LoadNow(0));
    engine::Scene* game = manager.ActiveScene();
    PoolUser* user = game->FindObject("Digger")->FindComponent<PoolUser>();
    PoolManager* first = game->FindObject("Pools")->FindComponent<PoolManager>();
    EXPECT_EQ(user->seenAtCreation, first);
}
