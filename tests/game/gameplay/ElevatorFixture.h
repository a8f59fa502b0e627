#pragma once
// The game runtime over a data folder and a save folder of the test's own (the advertising
// fixture's, so the interstitial pacing and the ad simulation are at hand), with an elevator
// scene: stops along x, a car with its trigger and player point, doors, a journal that notes
// every designer-event call and callback in order, and a player whose body stands in for the
// player controller at the elevator.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/store/StoreDatabase.h"
#include "engine/scene/TypeRegistry.h"
#include "game/ads/InterstitialLoader.h"
#include "game/gameplay/Elevator.h"
#include "game/gameplay/ElevatorRider.h"
#include "tests/game/ads/AdsFixture.h"

namespace elevator_tests {

// Every note of the running test, in order: designer-event calls and the stand-in's callbacks.
inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> notes;
    return notes;
}

// The designer-event target that notes its argument ("Note").
class JournalComponent final : public engine::Component
{
public:
    void Note(const std::string& text) { Journal().push_back(text); }
    static void Describe(engine::TypeBuilder<JournalComponent>& type)
    {
        type.Operation("Note", &JournalComponent::Note);
    }
};

// Plays the player controller's part at the elevator: listens to each car once however often
// it is registered, locks the stick when a ride starts, and at a stop unlocks it and then
// shows an interstitial when the pacing (if one is wired) is ready and one is loaded.
class PlayerStandIn final : public engine::Component, public Velloran::ElevatorRider
{
public:
    engine::Handle<Velloran::Monetization::InterstitialLoader> pacing;   // may be empty
    int registerCalls = 0;
    int unregisterCalls = 0;
    int locks = 0;   // open joystick locks

    void RegisterElevator(Velloran::Elevator& elevator) override
    {
        ++registerCalls;
        if (listening.contains(&elevator))
            return;
        listening[&elevator] = {elevator.StartedElevator.Subscribe([this] { OnStartedElevator(); }, this),
                                elevator.StoppedElevator.Subscribe([this] { OnStoppedElevator(); }, this)};
    }
    void UnregisterElevator(Velloran::Elevator& elevator) override
    {
        ++unregisterCalls;
        listening.erase(&elevator);
    }
    bool IsListeningTo(const Velloran::Elevator& elevator) const { return listening.contains(&elevator); }

    static void Describe(engine::TypeBuilder<PlayerStandIn>& type) { type.Field("pacing", &PlayerStandIn::pacing); }

private:
    void OnStartedElevator()
    {
        ++locks;
        Journal().push_back("started");
    }
    void OnStoppedElevator()
    {
        --locks;
        Journal().push_back("stopped");
        if (auto* loader = pacing.Get(); loader && loader->isInterstitialTimerReady && loader->interstitialReady)
            loader->ShowInterstitialAd();
    }

    std::map<const Velloran::Elevator*, std::pair<engine::Subscription, engine::Subscription>> listening;
};

// Where stop k stands, and how far apart the stops are.
inline engine::Vector3 StopPosition(int k) { return {20.0f * static_cast<float>(k), 0.0f, 10.0f}; }
// The player point, local to the car.
inline const engine::Vector3 PointOnCar{0.0f, 0.5f, 0.0f};
// Where the player stands when it steps on, from the car's position.
inline const engine::Vector3 StepOnOffset{1.0f, 0.0f, 1.0f};
// Where the player waits off every car.
inline const engine::Vector3 Away{-30.0f, 0.0f, -30.0f};

struct CarSetup
{
    int stops = 3;
    int currentStop = 0;
    float duration = 1.0f;
    int startedEvents = -1;   // entries in each event list; -1: one per stop
    int stoppedEvents = -1;
    bool playerPoint = true;
    std::string playerExtra;   // more components of the player, each with a leading comma
    std::string playerChildren = "[]";
    std::string pacing;        // the stand-in's "pacing" reference, or empty
};

// Entry k of an event list notes "<verb> k", and closes or opens door k when there is one.
inline std::string StopEvents(int count, const std::string& verb, const std::string& doorCall)
{
    std::string list;
    for (int k = 0; k < count; ++k)
    {
        std::string entry = R"([{"target": "@Journal:ElevatorTest.Journal", "call": "Note", "arg": ")" + verb + " " +
                            std::to_string(k) + R"("})";
        if (!doorCall.empty())
            entry += R"(, {"target": "@Doors/Door)" + std::to_string(k) + R"(:Velloran.ElevatorDoor", "call": ")" +
                     doorCall + R"("})";
        list += (k ? ", " : "") + entry + "]";
    }
    return "[" + list + "]";
}

// Doors: one per stop, 3 units up when open, `seconds` per move; the start stop's door opens at
// awake. Empty with `seconds` below 0.
inline std::string DoorObjects(const CarSetup& car, float seconds)
{
    if (seconds < 0.0f)
        return "";
    std::string doors;
    for (int k = 0; k < car.stops; ++k)
        doors += std::string(k ? ", " : "") + R"({"name": "Door)" + std::to_string(k) + R"(", "position": [9, 9, 9],
            "components": [{"type": "Velloran.ElevatorDoor", "openCloseDuration": )" + std::to_string(seconds) +
                 R"(, "isOpenAtAwake": )" + (k == car.currentStop ? "true" : "false") +
                 R"(, "openedPosition": [0, 3, 0], "closedPosition": [0, 0, 0]}]})";
    return R"(, {"name": "Doors", "children": [)" + doors + "]}";
}

inline std::string ElevatorObjects(const CarSetup& car, float doorSeconds = -1.0f)
{
    int started = car.startedEvents < 0 ? car.stops : car.startedEvents;
    int stopped = car.stoppedEvents < 0 ? car.stops : car.stoppedEvents;
    bool doors = doorSeconds >= 0.0f;
    std::string stopObjects;
    std::string stopRefs;
    for (int k = 0; k < car.stops; ++k)
    {
        engine::Vector3 at = StopPosition(k);
        stopObjects += std::string(k ? ", " : "") + R"({"name": "Stop)" + std::to_string(k) + R"(", "position": [)" +
                       std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + "]}";
        stopRefs += std::string(k ? ", " : "") + "\"@Stops/Stop" + std::to_string(k) + "\"";
    }
    std::string pacing = car.pacing.empty() ? "" : R"(, "pacing": ")" + car.pacing + "\"";
    return R"({"name": "Journal", "components": [{"type": "ElevatorTest.Journal"}]},
        {"name": "Stops", "children": [)" + stopObjects + R"(]},
        {"name": "Car", "position": [-50, 0, 0],
         "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
                        {"type": "Velloran.Elevator", "duration": )" + std::to_string(car.duration) +
           R"(, "playerPoint": )" + (car.playerPoint ? R"("@Car/Point")" : "null") +
           R"(, "stopWiseCustomEventOnStarted": )" + StopEvents(started, "left", doors ? "Close" : "") +
           R"(, "stopWiseCustomEventOnStopped": )" + StopEvents(stopped, "arrived", doors ? "Open" : "") +
           R"(, "currentStop": )" + std::to_string(car.currentStop) + R"(, "stops": [)" + stopRefs + R"(]}],
         "children": [{"name": "Point", "position": [0, 0.5, 0]}]},
        {"name": "Player", "tag": "Player", "position": [-30, 0, -30],
         "components": [{"type": "engine.RigidBody", "gravity": false}, {"type": "engine.SphereCollider", "radius": 0.5},
                        {"type": "ElevatorTest.Player")" + pacing + "}" + car.playerExtra + R"(],
         "children": )" + car.playerChildren + "}" + DoorObjects(car, doorSeconds);
}

class ElevatorFixture : public ads_tests::AdsFixture
{
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        frameTime = 0.02f;   // one physics step a frame
        Journal().clear();
        engine::TypeRegistry::Global().Component<JournalComponent>("ElevatorTest.Journal");
        engine::TypeRegistry::Global().Component<PlayerStandIn>("ElevatorTest.Player");
    }
    void TearDown() override
    {
        AdsFixture::TearDown();
        Journal().clear();
    }

    // Starts a scene of the car (and `more` objects, with a leading comma), without the
    // advertising installer unless asked.
    void StartCar(const CarSetup& car, float doorSeconds = -1.0f, const std::string& more = "",
                  const std::string& installers = "[]")
    {
        Start(ElevatorObjects(car, doorSeconds) + more, installers);
        player = engine::Handle<engine::SceneObject>(&Object("Player"));
    }

    // Ends the run and forgets what it stored and loaded, for the next case of a table.
    void Fresh()
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::StoreDatabase::CloseCurrent();
        std::filesystem::remove_all(folder / "saves");
        Journal().clear();
    }

    // The car wherever it hangs now (it moves under its stop at creation).
    Velloran::Elevator& Car()
    {
        Velloran::Elevator* car = Object("Stops").FindComponentInTree<Velloran::Elevator>(true);
        if (!car)
            throw std::runtime_error("no car under the stops");
        return *car;
    }
    engine::Transform& CarTransform() { return Car().GetTransform(); }
    engine::SceneObject& Player()
    {
        if (!player)
            throw std::runtime_error("the player is gone");
        return *player;
    }
    PlayerStandIn& Controller() { return *Player().FindComponent<PlayerStandIn>(); }

    // The player walks onto the car; the ride starts in the physics step of the next frame.
    void StepOn()
    {
        Player().GetTransform().SetPosition(CarTransform().Position() + StepOnOffset);
        Frame();
    }
    void StepOff()
    {
        Player().GetTransform().SetPosition(Away);
        Frame();
    }

    engine::Handle<engine::SceneObject> player;
};

} // namespace elevator_tests
