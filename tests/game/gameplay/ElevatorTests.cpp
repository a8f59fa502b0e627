// The elevator through the runtime: physics triggers start rides, the car goes one stop on in a
// cycle with the designer events of the stop left and the stop reached, the player rides on the
// car's point and is handed back, a second entry during a ride starts nothing, a stop gives the
// interstitial pacing its chance, and broken designer data is reported without a crash.

#include "tests/game/gameplay/ElevatorFixture.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

using namespace elevator_tests;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class ElevatorRides : public ElevatorFixture
{
protected:
    // One whole ride from where the car is: on, the ride, off again.
    void Ride(float duration = 1.0f)
    {
        StepOn();
        RunFor(duration + 0.1);
        StepOff();
    }
};

TEST_F(ElevatorRides, EachStepOnGoesOneStopOnInACycleWithTheEventsOfTheStopLeftAndTheStopReached)
{
    struct Case
    {
        const char* name;
        int stops;
        int currentStop;
        int rides;
    };
    const Case cases[] = {
        {"three stops from the first, round and once more", 3, 0, 4},
        {"three stops from the last: back to the first", 3, 2, 1},
        {"one stop: rides onto itself", 1, 0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CarSetup car;
        car.stops = c.stops;
        car.currentStop = c.currentStop;
        StartCar(car);
        // At creation the car hangs under its start stop, at the stop.
        EXPECT_EQ(CarTransform().Parent(), &Object("Stops/Stop" + std::to_string(c.currentStop)).GetTransform());
        ExpectNear(CarTransform().Position(), StopPosition(c.currentStop), 1e-5f, "start");

        int at = c.currentStop;
        for (int ride = 0; ride < c.rides; ++ride)
        {
            int next = (at + 1) % c.stops;
            Journal().clear();
            StepOn();
            // Chosen at once, at the start of the ride.
            EXPECT_TRUE(Car().IsRiding());
            EXPECT_EQ(Car().currentStop, next);
            EXPECT_EQ(Journal(), (std::vector<std::string>{"left " + std::to_string(at), "started"}));
            RunFor(1.1);
            EXPECT_FALSE(Car().IsRiding());
            EXPECT_EQ(Journal(), (std::vector<std::string>{"left " + std::to_string(at), "started",
                                                           "arrived " + std::to_string(next), "stopped"}))
                << "ride " << ride;
            EXPECT_EQ(CarTransform().Parent(), &Object("Stops/Stop" + std::to_string(next)).GetTransform());
            ExpectNear(CarTransform().Position(), StopPosition(next), 1e-5f, "arrival");
            EXPECT_EQ(Controller().locks, 0);
            StepOff();
            at = next;
        }
        // Each entry registered the player with the car and each exit unregistered it.
        EXPECT_EQ(Controller().registerCalls, c.rides);
        EXPECT_EQ(Controller().unregisterCalls, c.rides);
        EXPECT_FALSE(Controller().IsListeningTo(Car()));
        Fresh();
    }
}

TEST_F(ElevatorRides, ThePlayerRidesOnThePointWhileTheCarMovesLinearlyAndIsHandedBackAtTheStop)
{
    StartCar(CarSetup{});
    StepOn();
    engine::Transform& body = Player().GetTransform();
    engine::Transform& point = Object("Stops/Stop0/Car/Point").GetTransform();
    EXPECT_EQ(body.Parent(), &point);
    EXPECT_EQ(Controller().locks, 1);
    // Stepped on at the offset from the car; relative to the point that is p = offset - point.
    // The slide goes to p + (point's local position - p) x 0.75 over 0.65 s.
    Vector3 p = StepOnOffset - PointOnCar;
    Vector3 pulled = p + (PointOnCar - p) * 0.75f;

    RunFor(0.5);   // linear: halfway there at half the time (within a frame of 20 units a second)
    ExpectNear(CarTransform().Position(), (StopPosition(0) + StopPosition(1)) * 0.5f, 0.45f, "halfway");
    EXPECT_TRUE(Car().IsRiding());
    RunFor(0.2);   // the slide has ended
    ExpectNear(body.LocalPosition(), pulled, 1e-4f, "pulled onto the point");
    RunFor(0.4);

    // Back at the scene's root, standing where the car brought it, the stick free again.
    EXPECT_EQ(body.Parent(), nullptr);
    Vector3 onCar = StopPosition(1) + PointOnCar + pulled;
    ExpectNear(body.Position(), onCar, 1e-4f, "handed back");
    EXPECT_EQ(Controller().locks, 0);
    RunFor(0.5);
    ExpectNear(body.Position(), onCar, 1e-4f, "stays");
}

// A second entry while the car rides, from a second collider of the player's body: entering in
// the same step, or switched on (inside the trigger) halfway through the ride.
TEST_F(ElevatorRides, AnEntryDuringARideStartsNoSecondRide)
{
    struct Case
    {
        const char* name;
        bool enabledAtStart;
    };
    const Case cases[] = {{"both colliders at once", true}, {"the second switched on mid-ride", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CarSetup car;
        car.playerExtra = std::string(R"(, {"type": "engine.BoxCollider", "isTrigger": true, "enabled": )") +
                          (c.enabledAtStart ? "true" : "false") + "}";
        StartCar(car);
        StepOn();
        if (!c.enabledAtStart)
        {
            RunFor(0.4);
            Player().FindComponent<engine::BoxCollider>()->SetEnabled(true);
            Frame();
            EXPECT_EQ(Controller().registerCalls, 2);
        }
        RunFor(1.5);

        // One stop on, each event once, and the player off the car at its old parent.
        EXPECT_EQ(Car().currentStop, 1);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"left 0", "started", "arrived 1", "stopped"}));
        EXPECT_EQ(Player().GetTransform().Parent(), nullptr);
        ExpectNear(CarTransform().Position(), StopPosition(1), 1e-5f, "car");
        EXPECT_EQ(Controller().locks, 0);
        EXPECT_TRUE(Controller().IsListeningTo(Car()));

        // Stepping off (both colliders leave) and on again rides on to the next stop.
        StepOff();
        EXPECT_FALSE(Controller().IsListeningTo(Car()));
        Journal().clear();
        Ride();
        EXPECT_EQ(Car().currentStop, 2);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"left 1", "started", "arrived 2", "stopped"}));
        Fresh();
    }
}

// A ride shorter than the player's 0.65 s slide onto the point: the player is handed back where
// the slide ends, and the slide does not go on moving it from its old parent.
TEST_F(ElevatorRides, ARideShorterThanTheSlideHandsThePlayerBackWhereTheSlideEnds)
{
    CarSetup car;
    car.duration = 0.3f;
    StartCar(car);
    StepOn();
    RunFor(0.4);
    EXPECT_FALSE(Car().IsRiding());
    Vector3 p = StepOnOffset - PointOnCar;
    Vector3 onCar = StopPosition(1) + PointOnCar + p + (PointOnCar - p) * 0.75f;
    engine::Transform& body = Player().GetTransform();
    EXPECT_EQ(body.Parent(), nullptr);
    ExpectNear(body.Position(), onCar, 1e-4f, "handed back");
    RunFor(0.5);
    ExpectNear(body.Position(), onCar, 1e-4f, "still there after the slide's time");
}

TEST_F(ElevatorRides, ColliderThatIsNotThePlayersIsIgnored)
{
    // A crate with no body, and one whose body carries no player: neither rides nor registers.
    const std::string crates = R"(,
        {"name": "Loose", "position": [-40, 0, 0], "components": [{"type": "engine.SphereCollider", "radius": 0.5}]},
        {"name": "Boxed", "position": [-40, 0, 5], "components": [{"type": "engine.RigidBody", "gravity": false},
                                                                   {"type": "engine.SphereCollider", "radius": 0.5}]})";
    StartCar(CarSetup{}, -1.0f, crates);
    for (const char* name : {"Loose", "Boxed"})
    {
        Object(name).GetTransform().SetPosition(CarTransform().Position() + StepOnOffset);
        RunFor(0.2);
        EXPECT_FALSE(Car().IsRiding()) << name;
    }
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Car().currentStop, 0);
}

// The interstitial chance at a stop, with the real pacing and the ad simulation.
TEST_F(ElevatorRides, AStopShowsAnInterstitialOnlyWhenThePacingIsReadyAndOneIsLoaded)
{
    struct Case
    {
        const char* name;
        int firstInterstitialTimer;   // seconds
        const char* fill;             // the simulation's fill rate
        size_t shown;
    };
    const Case cases[] = {
        {"ready and loaded", 1, "1", 1},
        {"the pacing's first 180 s not yet passed", 180, "1", 0},
        {"ready, but no interstitial loaded", 1, "0", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::LogCapture quiet;   // the manager's lines
        Simulate(std::string(R"("startSeconds": 0.2, "loadSeconds": 0.5, "displaySeconds": 4, "fillRate": )") + c.fill);
        CarSetup car;
        car.pacing = "@Pacing:Velloran.Monetization.InterstitialLoader";
        std::string ads = "," + ads_tests::ManagerObject() +
                          R"(, {"name": "Pacing", "components": [{"type": "Velloran.Monetization.InterstitialLoader",
                                  "firstInterstitialTimer": )" +
                          std::to_string(c.firstInterstitialTimer) + "}]}";
        StartCar(car, -1.0f, ads, R"(["asset:Installers/MonetizationInstaller"])");
        RunFor(2.0);
        StepOn();
        RunFor(0.9);   // not at the start of the ride
        EXPECT_EQ(CountOf(engine::AdServiceCall::Kind::Present, ads_tests::InterstitialUnit), 0u);
        RunFor(0.3);
        EXPECT_EQ(Journal().back(), "stopped");
        auto shows = CallsOf(engine::AdServiceCall::Kind::Present, ads_tests::InterstitialUnit);
        ASSERT_EQ(shows.size(), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(shows.back().placement, std::optional<std::string>("Default"));
        }
        Fresh();
    }
}

TEST_F(ElevatorRides, BrokenDesignerDataIsReportedByObjectAndTheCarDoesWhatItCan)
{
    struct Case
    {
        const char* name;
        CarSetup car;
        const char* line;   // part of the report
        bool rides;
        int stopAfterRide;
        std::vector<std::string> journal;   // of one step on
    };
    auto setup = [](auto change) {
        CarSetup car;
        change(car);
        return car;
    };
    const Case cases[] = {
        {"no stops", setup([](CarSetup& c) { c.stops = 0; }), "Elevator on 'Car' has no stops; it never rides", false,
         0, {}},
        {"no player point", setup([](CarSetup& c) { c.playerPoint = false; }),
         "Elevator on 'Car' has no playerPoint; it never rides", false, 0, {}},
        {"a start stop past the end", setup([](CarSetup& c) { c.currentStop = 7; }),
         "Elevator on 'Car': currentStop 7 is outside stops 0 to 2; the car starts at stop 2", true, 0,
         {"left 2", "started", "arrived 0", "stopped"}},
        {"short event lists", setup([](CarSetup& c) {
             c.startedEvents = 0;
             c.stoppedEvents = 1;
         }),
         "Elevator on 'Car': stopWiseCustomEventOnStarted has 0 entries for 3 stops; the stops without one raise "
         "nothing",
         true, 1, {"started", "stopped"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        StartCar(c.car);
        EXPECT_TRUE(log.Contains(c.line));
        if (c.car.stops == 0)
        {
            // The car stays where the scene put it.
            Object("Car").GetTransform().SetPosition({-50, 0, 0});
            Player().GetTransform().SetPosition(Vector3{-50, 0, 0} + StepOnOffset);
            Frame();
            EXPECT_FALSE(Object("Car").FindComponent<Velloran::Elevator>()->IsRiding());
            EXPECT_EQ(Controller().registerCalls, 0);
            Fresh();
            continue;
        }
        StepOn();
        EXPECT_EQ(Car().IsRiding(), c.rides);
        RunFor(1.2);
        EXPECT_EQ(Car().currentStop, c.stopAfterRide);
        EXPECT_EQ(Journal(), c.journal);
        EXPECT_EQ(Player().GetTransform().Parent(), nullptr);
        Fresh();
    }
}

} // namespace
