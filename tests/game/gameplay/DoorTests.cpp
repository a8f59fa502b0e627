// The doors through the runtime: elevator doors slide on the clock when the car's per-stop events
// close and open them, start where the designer set them and turn back from wherever they are;
// the exhibition door, once opened, is open again at every later start.

#include "tests/game/gameplay/ElevatorFixture.h"

#include <string>
#include <vector>

#include "engine/store/Preferences.h"
#include "game/gameplay/ElevatorDoor.h"
#include "game/gameplay/ExhibitionDoor.h"

using namespace elevator_tests;
using Velloran::ElevatorDoor;
using Velloran::ExhibitionDoor;

namespace {

class Doors : public ElevatorFixture
{
protected:
    float Height(const std::string& path) { return Object(path).GetTransform().LocalPosition().y; }
};

// Leaving stop k closes door k, arriving at stop k opens it; 0.5 s per move, 3 units of travel.
TEST_F(Doors, TheCarsStopEventsCloseTheDoorLeftAndOpenTheDoorReachedOnTheClock)
{
    StartCar(CarSetup{}, 0.5f);
    EXPECT_EQ(Height("Doors/Door0"), 3.0f);   // the car's stop: open at awake
    EXPECT_EQ(Height("Doors/Door1"), 0.0f);
    EXPECT_EQ(Height("Doors/Door2"), 0.0f);

    StepOn();   // the ride, and the close, start in this frame
    RunFor(0.25);
    EXPECT_NEAR(Height("Doors/Door0"), 1.5f, 0.13f);   // linear: halfway, within a frame of 6 units/s
    RunFor(0.3);
    EXPECT_EQ(Height("Doors/Door0"), 0.0f);
    EXPECT_EQ(Height("Doors/Door1"), 0.0f);   // still riding
    while (Car().IsRiding())
        Frame();
    // Arrived at 1.0 s: door 1 starts opening in the frame the car stops.
    EXPECT_NEAR(Height("Doors/Door1"), 0.0f, 0.13f);
    RunFor(0.25);
    EXPECT_NEAR(Height("Doors/Door1"), 1.5f, 0.13f);
    RunFor(0.3);
    EXPECT_EQ(Height("Doors/Door1"), 3.0f);
    EXPECT_EQ(Height("Doors/Door0"), 0.0f);
    EXPECT_EQ(Height("Doors/Door2"), 0.0f);
}

TEST_F(Doors, ADoorStartsWhereTheDesignerSetItAndTurnsBackFromWhereverItIs)
{
    auto door = [](const char* name, float seconds, bool open) {
        return std::string(R"({"name": ")") + name + R"(", "position": [9, 9, 9], "components": [{"type": "Velloran.ElevatorDoor",
            "openCloseDuration": )" +
               std::to_string(seconds) + R"(, "isOpenAtAwake": )" + (open ? "true" : "false") +
               R"(, "openedPosition": [0, 3, 0], "closedPosition": [1, 0, 0]}]})";
    };
    Start(door("Open", 1.0f, true) + ", " + door("Closed", 1.0f, false) + ", " + door("Instant", 0.0f, false), "[]");
    EXPECT_EQ(Object("Open").GetTransform().LocalPosition(), (engine::Vector3{0, 3, 0}));
    EXPECT_EQ(Object("Closed").GetTransform().LocalPosition(), (engine::Vector3{1, 0, 0}));

    // Opening, then closing at 0.4 s: back from 40 % of the way, over a whole move's time.
    ElevatorDoor& closed = Get<ElevatorDoor>("Closed");
    closed.Open();
    RunFor(0.4);
    engine::Vector3 turned = Object("Closed").GetTransform().LocalPosition();
    EXPECT_NEAR(turned.y, 1.2f, 0.07f);
    closed.Close();
    RunFor(0.5);
    EXPECT_NEAR(Height("Closed"), turned.y * 0.5f, 0.04f);
    RunFor(0.52);
    EXPECT_EQ(Object("Closed").GetTransform().LocalPosition(), (engine::Vector3{1, 0, 0}));
    RunFor(0.6);   // nothing left of the opening moves it again
    EXPECT_EQ(Object("Closed").GetTransform().LocalPosition(), (engine::Vector3{1, 0, 0}));

    // No duration: the move lands at its first frame.
    Get<ElevatorDoor>("Instant").Open();
    Frame();
    EXPECT_EQ(Object("Instant").GetTransform().LocalPosition(), (engine::Vector3{0, 3, 0}));
}

// Opened by walking into a volume whose designer event calls the door; the door's own event
// takes the wall away and notes it.
TEST_F(Doors, TheExhibitionDoorOnceOpenedIsOpenAgainAtEveryStart)
{
    const std::string objects = R"({"name": "Journal", "components": [{"type": "ElevatorTest.Journal"}]},
        {"name": "Exhibition",
         "components": [{"type": "Velloran.ExhibitionDoor", "OnOpenExhibitionDoor": [
             {"target": "@Exhibition/Wall", "call": "SetSelfActive", "arg": false},
             {"target": "@Journal:ElevatorTest.Journal", "call": "Note", "arg": "opened"}]}],
         "children": [{"name": "Wall"}]},
        {"name": "Entrance", "position": [10, 0, 0],
         "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                        {"type": "TriggerEnterCustomEvents", "compareTag": "Player", "EnteredTrigger": [
                            {"target": "@Exhibition:Velloran.ExhibitionDoor", "call": "OpenExhibitionDoor"}]}]},
        {"name": "Player", "tag": "Player", "components": [{"type": "engine.SphereCollider", "radius": 0.5}]})";
    Start(objects, "[]");
    // A new game: closed, and nothing stored yet.
    EXPECT_EQ(Get<ExhibitionDoor>("Exhibition")._isOpen, 0);
    EXPECT_TRUE(Object("Exhibition/Wall").IsSelfActive());
    EXPECT_FALSE(engine::Preferences::HasKey("IsExhibitionDoorOpen"));
    EXPECT_TRUE(Journal().empty());

    Object("Player").GetTransform().SetPosition({10, 0, 0});
    Frame();
    EXPECT_EQ(Journal(), std::vector<std::string>{"opened"});
    EXPECT_FALSE(Object("Exhibition/Wall").IsSelfActive());
    EXPECT_EQ(Get<ExhibitionDoor>("Exhibition")._isOpen, 1);
    EXPECT_EQ(engine::Preferences::GetInt("IsExhibitionDoorOpen", -1), 1);

    for (int run = 2; run <= 3; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        Journal().clear();
        Restart();   // the player starts away from the entrance
        EXPECT_EQ(Journal(), std::vector<std::string>{"opened"});   // at creation, once
        EXPECT_FALSE(Object("Exhibition/Wall").IsSelfActive());
        EXPECT_EQ(Get<ExhibitionDoor>("Exhibition")._isOpen, 1);
        EXPECT_EQ(engine::Preferences::GetInt("IsExhibitionDoorOpen", -1), 1);
    }

    // Opening an open door raises its event again and stores 1 again.
    engine::Preferences::SetInt("IsExhibitionDoorOpen", 0);
    Get<ExhibitionDoor>("Exhibition").OpenExhibitionDoor();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"opened", "opened"}));
    EXPECT_EQ(engine::Preferences::GetInt("IsExhibitionDoorOpen", -1), 1);
}

} // namespace
