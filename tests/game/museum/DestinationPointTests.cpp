// Destination points in a scene: registering by kind when enabled, random points per kind,
// unregistering, and a destroyed point leaving the registry.

#include <map>

#include "engine/core/Engine.h"
#include "tests/game/museum/MuseumFixture.h"

using namespace museum_tests;

namespace {

class DestinationPoints : public MuseumFixture
{
protected:
    void StartPoints()
    {
        Start(Floor() + "," + Point("Entry1", "Entry", -15, 0) + "," + Point("Exit1", "Exit", 15, -4) + "," +
              Point("Exit2", "Exit", 15, 0) + "," + Point("Exit3", "Exit", 15, 4) + "," +
              Point("StallA", "Stall_A", -5, 10) + "," +
              R"({"name": "Late", "active": false, "components": [{"type": "DestinationPoint", "DestinationType": "Exhibition"}]})");
    }
    DestinationPoint* P(const std::string& name) { return &Get<DestinationPoint>(name); }
};

TEST_F(DestinationPoints, PointsRegisterByKindWhenEnabledAndAreHandedOutUniformly)
{
    StartPoints();
    DestinationPointsManager& registry = Registry();
    EXPECT_EQ(registry.PointsOf(DestinationType::Exit),
              (std::vector<DestinationPoint*>{P("Exit1"), P("Exit2"), P("Exit3")}))
        << "in registration order";
    EXPECT_EQ(registry.PointsOf(DestinationType::Entry), (std::vector<DestinationPoint*>{P("Entry1")}));

    // A kind nobody registered yields none; a point that starts inactive joins when enabled.
    EXPECT_EQ(registry.GetRandomDestinationPoint(DestinationType::Stall_B), nullptr);
    EXPECT_EQ(registry.GetRandomDestinationPoint(DestinationType::Exhibition), nullptr);
    EXPECT_FALSE(Get<DestinationPoint>("Late").IsRegistered());
    Object("Late").SetSelfActive(true);
    EXPECT_EQ(registry.GetRandomDestinationPoint(DestinationType::Exhibition), P("Late"));

    // A group of one always yields that point; a group of three yields each about a third of
    // the time, every draw anew.
    std::map<DestinationPoint*, int> drawn;
    for (int i = 0; i < 600; ++i)
    {
        EXPECT_EQ(registry.GetRandomDestinationPoint(DestinationType::Stall_A), P("StallA"));
        ++drawn[registry.GetRandomDestinationPoint(DestinationType::Exit)];
    }
    ASSERT_EQ(drawn.size(), 3u);
    for (const auto& [point, count] : drawn)
    {
        EXPECT_GT(count, 140) << point->GetObject().GetName();
        EXPECT_LT(count, 260) << point->GetObject().GetName();
    }
}

TEST_F(DestinationPoints, EnablingAgainKeepsAPointOnceAndUnregisteringTakesItOutUntilTheNextEnable)
{
    StartPoints();
    DestinationPointsManager& registry = Registry();

    // Disabling does not unregister; enabling again does not add it twice.
    Object("Exit1").SetSelfActive(false);
    EXPECT_EQ(registry.PointsOf(DestinationType::Exit).size(), 3u);
    Object("Exit1").SetSelfActive(true);
    EXPECT_EQ(registry.PointsOf(DestinationType::Exit),
              (std::vector<DestinationPoint*>{P("Exit1"), P("Exit2"), P("Exit3")}));

    P("Exit1")->Unregister();
    EXPECT_FALSE(P("Exit1")->IsRegistered());
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(registry.GetRandomDestinationPoint(DestinationType::Exit), P("Exit1"));
    P("Exit1")->Unregister();   // not there: nothing happens
    EXPECT_EQ(registry.PointsOf(DestinationType::Exit), (std::vector<DestinationPoint*>{P("Exit2"), P("Exit3")}));

    // The next enable puts it back, at the end of its group.
    Object("Exit1").SetSelfActive(false);
    Object("Exit1").SetSelfActive(true);
    EXPECT_EQ(registry.PointsOf(DestinationType::Exit),
              (std::vector<DestinationPoint*>{P("Exit2"), P("Exit3"), P("Exit1")}));

    // A kind whose only point left yields none again.
    P("StallA")->Unregister();
    EXPECT_EQ(registry.GetRandomDestinationPoint(DestinationType::Stall_A), nullptr);
}

TEST_F(DestinationPoints, ADestroyedPointLeavesTheRegistry)
{
    StartPoints();
    engine::Destroy(Object("Exit2"));
    engine::Destroy(Object("StallA"));
    Frame();
    DestinationPointsManager& registry = Registry();
    EXPECT_EQ(registry.PointsOf(DestinationType::Exit), (std::vector<DestinationPoint*>{P("Exit1"), P("Exit3")}));
    EXPECT_TRUE(registry.PointsOf(DestinationType::Stall_A).empty());
    for (int i = 0; i < 100; ++i)
        EXPECT_NE(registry.GetRandomDestinationPoint(DestinationType::Exit), nullptr) << "a point that is gone";
    EXPECT_EQ(registry.GetRandomDestinationPoint(DestinationType::Stall_A), nullptr);
}

} // namespace
