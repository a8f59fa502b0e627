// Flying consumables in a scene run by the game runtime: a button's designer event bursts ten
// consumables out of a source (its manager injected through a scene installer); they bounce
// around the source, home in on the consumer and go back to their pool, at several frame rates.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/scene/DesignerEvent.h"
#include "game/gameplay/CarriableObjectManager.h"
#include "game/gameplay/ConsumableObject.h"
#include "game/gameplay/ConsumableObjectSource.h"
#include "game/tools/EzPool.h"
#include "tests/game/gameplay/CarryEffectsFixture.h"

using carry_effects_tests::CarryEffectsFixture;
using engine::Vector3;

namespace {

// Stands in for the carry system's installer, which binds the manager from the scene.
class CarryInstallerStandIn final : public engine::Installer
{
public:
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::CarriableObjectManager>();
    }
    static void Describe(engine::TypeBuilder<CarryInstallerStandIn>&) {}
};

// Raises its designer event when clicked.
class Button final : public engine::Component
{
public:
    engine::DesignerEvent Clicked;
    void Click() { Clicked.Invoke(); }
    static void Describe(engine::TypeBuilder<Button>& type) { type.Field("Clicked", &Button::Clicked); }
};

const Vector3 SourcePosition{1.0f, 0.5f, 2.0f};
const Vector3 ConsumerPosition{6.0f, 2.0f, -8.0f};

std::string Scene(int poolLimit)
{
    return R"({"name": "Carry", "components": [{"type": "Velloran.CarriableObjectManager",
                  "objectConsumer": "@Consumer:Velloran.ObjectConsumer", "consumablePool": ["@Pools/Coins"]}]},
        {"name": "Pools", "position": [0, -20, 0], "children": [
            {"name": "Coins", "components": [{"type": "EzPool", "poolObject": "template:Coin", "maxObjectCount": )" +
           std::to_string(poolLimit) + R"(}]}]},
        {"name": "Consumer", "position": [6, 2, -8], "components": [{"type": "Velloran.ObjectConsumer"}]},
        {"name": "Source", "position": [1, 0.5, 2], "components": [{"type": "Velloran.ConsumableObjectSource"}]},
        {"name": "Button", "components": [{"type": "ConsumableTest.Button", "Clicked": [
            {"target": "@Source:Velloran.ConsumableObjectSource", "call": "SpawnConsumables", "arg": 10}]}]})";
}

// What one consumable did, frame by frame, while it was out of its pool.
struct Flight
{
    engine::Handle<engine::SceneObject> object;
    std::vector<double> times;        // seconds since the burst, after each frame it was seen active
    std::vector<Vector3> positions;   // its position then
    double returnedAt = -1.0;         // seconds since the burst of the first frame it was back, or -1
    bool queued = false;              // back in its pool's queue then
};

class Consumables : public CarryEffectsFixture
{
protected:
    void SetUp() override
    {
        CarryEffectsFixture::SetUp();
        engine::TypeRegistry::Global().Asset<CarryInstallerStandIn>("ConsumableTest.Installer");
        engine::TypeRegistry::Global().Component<Button>("ConsumableTest.Button");
        Write("assets/Installers/CarryInstaller.json", R"({"type": "ConsumableTest.Installer"})");
        Write("templates/Coin.json",
              R"({"name": "Coin", "components": [{"type": "EzPoolObject"}, {"type": "Velloran.ConsumableObject"}]})");
    }

    void StartScene(int poolLimit = 0) { Start(Scene(poolLimit), R"(["asset:Installers/CarryInstaller"])"); }
    EzPool& Pool() { return Get<EzPool>("Pools/Coins"); }

    // The consumables out of their pool and shown.
    std::vector<engine::SceneObject*> Flying()
    {
        std::vector<engine::SceneObject*> flying;
        for (engine::SceneObject* root : runtime->ActiveScene()->RootObjects())
            if (root->FindComponent<Velloran::ConsumableObject>() && root->IsSelfActive())
                flying.push_back(root);
        return flying;
    }

    // Runs frames of `frame` seconds for `seconds`, following each consumable of `flights`.
    void Follow(std::vector<Flight>& flights, double burstAt, double seconds, double frame)
    {
        while (Now() < burstAt + seconds)
        {
            runtime->Frame(frame);
            for (Flight& flight : flights)
            {
                engine::SceneObject* object = flight.object.Get();
                if (!object || flight.returnedAt >= 0.0)
                    continue;
                if (object->IsSelfActive())
                {
                    flight.times.push_back(Now() - burstAt);
                    flight.positions.push_back(object->GetTransform().Position());
                }
                else
                {
                    flight.returnedAt = Now() - burstAt;
                    flight.queued = object->FindComponent<EzPoolObject>()->IsQueued();
                }
            }
        }
    }

    std::vector<Flight> Burst()
    {
        Get<Button>("Button").Click();
        std::vector<Flight> flights;
        for (engine::SceneObject* object : Flying())
            flights.push_back({engine::Handle<engine::SceneObject>(object)});
        return flights;
    }
};

// The point where a flight landed: where it was just before the homing began at 0.95 s.
Vector3 LandingOf(const Flight& flight)
{
    Vector3 landing;
    for (size_t i = 0; i < flight.times.size() && flight.times[i] < 0.95 - 1e-6; ++i)
        landing = flight.positions[i];
    return landing;
}

TEST_F(Consumables, ABurstBouncesAroundTheSourceHomesInOnTheConsumerAndGoesBackToItsPool)
{
    // The homing pull is 5 % of the way per frame whatever the frame rate, so fewer frames leave
    // more of the way before the last one, which arrives.
    struct Case
    {
        int framesPerSecond;
        double leftBeforeLastLow;    // share of the landing point's distance left before the last frame
        double leftBeforeLastHigh;
    };
    const Case cases[] = {{30, 0.36, 0.40}, {60, 0.13, 0.15}, {200, 0.0010, 0.0016}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.framesPerSecond);
        const double frame = 1.0 / test.framesPerSecond;
        StartScene();

        const double burstAt = Now();
        std::vector<Flight> flights = Burst();
        ASSERT_EQ(flights.size(), 10u);   // all ten in the frame of the burst
        for (const Flight& flight : flights)
            EXPECT_EQ(flight.object.Get()->GetTransform().Position(), SourcePosition);

        Follow(flights, burstAt, 1.75, frame);
        std::set<std::pair<float, float>> landings;
        for (const Flight& flight : flights)
        {
            ASSERT_GE(flight.returnedAt, 0.0);
            EXPECT_TRUE(flight.queued);
            EXPECT_GE(flight.returnedAt, 1.6 - 1e-6);
            EXPECT_LE(flight.returnedAt, 1.6 + 2 * frame + 1e-6);

            // Landed within 3 units of the source in x and z, at its height.
            const Vector3 landing = LandingOf(flight);
            EXPECT_LE(std::fabs(landing.x - SourcePosition.x), 3.0f);
            EXPECT_LE(std::fabs(landing.z - SourcePosition.z), 3.0f);
            EXPECT_EQ(landing.y, SourcePosition.y);
            landings.insert({landing.x, landing.z});

            // Homing: each frame closes 5 % of what is left, the last one arrives.
            const float start = Vector3::Distance(landing, ConsumerPosition);
            std::vector<float> left;
            for (size_t i = 0; i < flight.times.size(); ++i)
                if (flight.times[i] >= 0.95 - 1e-6)
                    left.push_back(Vector3::Distance(flight.positions[i], ConsumerPosition));
            ASSERT_GE(left.size(), 2u);
            EXPECT_NEAR(static_cast<double>(left.size()), 0.65 * test.framesPerSecond, 1.0);
            EXPECT_EQ(flight.positions.back(), ConsumerPosition);
            float previous = start;
            for (size_t i = 0; i + 1 < left.size(); ++i)
            {
                EXPECT_NEAR(left[i] / previous, 0.95f, 1e-4f) << "homing frame " << i;
                previous = left[i];
            }
            const double share = left[left.size() - 2] / start;
            EXPECT_GE(share, test.leftBeforeLastLow);
            EXPECT_LE(share, test.leftBeforeLastHigh);
        }
        EXPECT_EQ(landings.size(), 10u);
        EXPECT_EQ(Pool().QueuedCount(), 10u);
        EXPECT_TRUE(Flying().empty());

        // The next burst flies the same ten copies again.
        std::vector<Flight> again = Burst();
        EXPECT_EQ(again.size(), 10u);
        EXPECT_EQ(Pool().QueuedCount(), 0u);
        std::set<engine::SceneObject*> first;
        std::set<engine::SceneObject*> second;
        for (size_t i = 0; i < flights.size(); ++i)
            first.insert(flights[i].object.Get());
        for (const Flight& flight : again)
            second.insert(flight.object.Get());
        EXPECT_EQ(first, second);
        runtime.reset();
    }
}

TEST_F(Consumables, AConsumerThatMovesDuringTheHomingIsFollowed)
{
    StartScene();
    const double burstAt = Now();
    std::vector<Flight> flights = Burst();
    ASSERT_EQ(flights.size(), 10u);
    engine::SceneObject& coin = *flights[0].object.Get();
    RunUntil(burstAt, 0.9, 1.0f / 60);

    engine::Transform& consumer = Object("Consumer").GetTransform();
    Vector3 before = coin.GetTransform().Position();
    Vector3 lastGoal;
    int pulls = 0;
    for (;;)
    {
        consumer.SetPosition(consumer.Position() + Vector3{0.1f, 0.0f, 0.05f});
        const Vector3 goal = consumer.Position();
        runtime->Frame(1.0 / 60);
        if (!coin.IsSelfActive())
            break;
        const Vector3 now = coin.GetTransform().Position();
        if (now != before && now != goal)   // a homing frame before the last: 5 % toward where it is now
        {
            const Vector3 expected = before + (goal - before) * 0.05f;
            EXPECT_NEAR(now.x, expected.x, 1e-4f);
            EXPECT_NEAR(now.y, expected.y, 1e-4f);
            EXPECT_NEAR(now.z, expected.z, 1e-4f);
            ++pulls;
        }
        before = now;
        lastGoal = goal;
        ASSERT_LT(Now(), burstAt + 2.0);
    }
    EXPECT_GE(pulls, 38);
    EXPECT_EQ(before, lastGoal);   // last seen on the consumer, far from where it started
    EXPECT_GT(Vector3::Distance(lastGoal, ConsumerPosition), 3.0f);
}

TEST_F(Consumables, APoolAtItsLimitSkipsConsumablesAndTheRestStillFly)
{
    StartScene(4);   // a limit of 4 lets three out at once
    Velloran::ConsumableObjectSource& source = Get<Velloran::ConsumableObjectSource>("Source");
    source.SpawnConsumables(0);
    source.SpawnConsumables(-5);
    EXPECT_TRUE(Flying().empty());

    const double burstAt = Now();
    std::vector<Flight> flights = Burst();
    EXPECT_EQ(flights.size(), 3u);
    Follow(flights, burstAt, 1.7, 0.02);
    for (const Flight& flight : flights)
    {
        EXPECT_TRUE(flight.queued);
        EXPECT_EQ(flight.positions.back(), ConsumerPosition);
    }
    EXPECT_EQ(Pool().QueuedCount(), 3u);
    EXPECT_EQ(Pool().AliveCount(), 0);
    EXPECT_EQ(Burst().size(), 3u);
}

} // namespace
