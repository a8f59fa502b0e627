/*
 * Loads a small level scene through the real engine and checks what SceneDataSaver writes to the
 * save store and applies from it. A first start, or one that finds an unusable or older record,
 * stores the scene's own states at once. A change restarts a one-second timer, and the record is
 * written when it finishes or when the scene unloads before that. Start can run several times in
 * one test: the store outlives the scene, so a second Start plays the next session.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game/tools/SceneDataSaver.h"
#include "game/tools/Timer.h"
#include "tests/game/tools/ToolsFixture.h"

using Qelvo::SceneDataSaver;
using Qelvo::SceneSaveData;

namespace {

// Two tracked objects: DoorA (active by design) and Room/Lamp (inactive by design); the saver last.
std::string LevelScene(int fileVersion)
{
    // An object's position in objectActiveStateData is its key in the record: DoorA is 0 and
    // Room/Lamp is 1. Stray has the same handler but is missing from the list, which makes it the
    // untracked case.
    return R"({ "objects": [
      { "name": "DoorA", "components": [ { "type": "Qelvo.ObjectActiveDataHandler" } ] },
      { "name": "Room", "children": [
          { "name": "Lamp", "active": false, "components": [ { "type": "Qelvo.ObjectActiveDataHandler" } ] } ] },
      { "name": "Stray", "components": [ { "type": "Qelvo.ObjectActiveDataHandler" } ] },
      { "name": "Saver", "components": [ { "type": "Qelvo.SceneDataSaver", "fileName": "LevelState",
          "fileVersion": )" + std::to_string(fileVersion) + R"(, "objectActiveStateData": [ "@DoorA", "@Room/Lamp" ] } ] }
    ] })";
}

class SaverTest : public tools_tests::ToolsFixture
{
protected:
    // Unloads the scene of an earlier call first, so a pending change is written before the new
    // scene reads the store. The counter is attached after the load, so a record stored during the
    // start is not counted in `saves`.
    engine::Scene* Start(int fileVersion = 0)
    {
        if (scene)
            engine.UnloadScene(*scene);
        scene = LoadScene("Level", LevelScene(fileVersion));
        saves = 0;
        if (scene)
            SaverTimer().Finished.Add([this] { ++saves; });
        return scene;
    }
    engine::SceneObject& Object(const char* path) { return *scene->FindObject(path); }
    SceneDataSaver& Saver() { return *Object("Saver").FindComponent<SceneDataSaver>(); }
    Qelvo::Timer& SaverTimer() { return *Object("Saver").FindComponent<Qelvo::Timer>(); }
    // Version -99 is used by no scene here, so the fallback can't pass for a stored record.
    static SceneSaveData Stored()
    {
        return engine::SaveStore::Load<SceneSaveData>("LevelState", SceneSaveData{-99, {}});
    }
    // The call's parentheses also keep the commas of the braced list from splitting the arguments
    // of EXPECT_EQ.
    static std::map<int, int> States(std::initializer_list<std::pair<const int, int>> states) { return states; }

    engine::Scene* scene = nullptr;
    int saves = 0;   // saves made through the debounce timer
};

} // namespace

TEST_F(SaverTest, TheFirstStartStoresTheDesignersStatesAtOnce)
{
    EXPECT_FALSE(engine::SaveStore::HasKey("LevelState"));
    ASSERT_NE(Start(), nullptr);
    SceneSaveData stored = Stored();
    EXPECT_EQ(stored.fileVersion, 0);
    EXPECT_EQ(stored.activeSelf, States({{0, 1}, {1, 0}}));
    // Pins the stored text itself: positions as string keys, flags as 1 and 0.
    EXPECT_EQ(engine::SaveStore::LoadText("LevelState").value_or(""),
              R"({"activeSelf":{"0":1,"1":0},"fileVersion":0})");
}

TEST_F(SaverTest, AChangeIsStoredOneSecondLaterAndRestoredAtTheNextStart)
{
    ASSERT_NE(Start(), nullptr);
    Frame();
    Object("DoorA").SetSelfActive(false);
    Object("Room/Lamp").SetSelfActive(true);
    // The timer takes one frame off inside its start call, leaving 0.875 s. Seven frames bring
    // that to zero, and the eighth raises Finished and saves.
    Frames(7);
    EXPECT_EQ(Stored().activeSelf, States({{0, 1}, {1, 0}}));
    Frame();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Stored().activeSelf, States({{0, 0}, {1, 1}}));

    ASSERT_NE(Start(), nullptr);
    EXPECT_FALSE(Object("DoorA").IsSelfActive());
    EXPECT_TRUE(Object("Room/Lamp").IsSelfActive());
    // Restoring records nothing.
    Frames(16);
    EXPECT_EQ(saves, 0);
}

TEST_F(SaverTest, ABurstOfTogglesIsSavedOnceWithTheLastState)
{
    ASSERT_NE(Start(), nullptr);
    Frame();
    engine::SceneObject& door = Object("DoorA");
    double lastToggle = 0.0;
    for (int toggle = 0; toggle < 5; ++toggle)   // within 0.5 s
    {
        // Five flips from active end on inactive. They are 0.125 s apart, so each one restarts the
        // one-second wait before it can run out.
        door.SetSelfActive(!door.IsSelfActive());
        lastToggle = Now();
        Frame();
    }
    double savedAt = -1.0;
    SaverTimer().Finished.Add([&] { savedAt = Now(); });
    // Twice the wait, so a second save left over from an earlier toggle would show up in the
    // count.
    Frames(16);
    EXPECT_EQ(saves, 1);
    EXPECT_DOUBLE_EQ(savedAt, lastToggle + 1.0);
    EXPECT_EQ(Stored().activeSelf, States({{0, 0}, {1, 0}}));
}

TEST_F(SaverTest, RaisingTheVersionDiscardsTheOldRecord)
{
    ASSERT_NE(Start(0), nullptr);
    Frame();
    Object("DoorA").SetSelfActive(false);
    // One frame more than the eight a save needs, so no change is pending when the next Start
    // unloads this scene.
    Frames(9);
    ASSERT_EQ(Stored().activeSelf, States({{0, 0}, {1, 0}}));

    // Version 1: the designer's initial states are kept and stored as the new record.
    ASSERT_NE(Start(1), nullptr);
    EXPECT_TRUE(Object("DoorA").IsSelfActive());
    EXPECT_EQ(Stored().fileVersion, 1);
    EXPECT_EQ(Stored().activeSelf, States({{0, 1}, {1, 0}}));

    // Later starts of version 1 apply it.
    Frame();
    Object("DoorA").SetSelfActive(false);
    Frames(9);
    ASSERT_NE(Start(1), nullptr);
    EXPECT_FALSE(Object("DoorA").IsSelfActive());
}

TEST_F(SaverTest, DeactivatingTheParentOfATrackedObjectStoresNothingNew)
{
    ASSERT_NE(Start(), nullptr);
    Frame();
    Object("Room/Lamp").SetSelfActive(true);
    Frames(9);
    ASSERT_EQ(Stored().activeSelf, States({{0, 1}, {1, 1}}));

    // The lamp's handler reports the lamp's own flag, which is still on.
    Object("Room").SetSelfActive(false);
    // Long enough for a save to land if the parent's change had started one. The check compares
    // the stored states and doesn't count saves.
    Frames(9);
    EXPECT_EQ(Stored().activeSelf, States({{0, 1}, {1, 1}}));
    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(Object("Room/Lamp").IsSelfActive());
}

TEST_F(SaverTest, UntrackedObjectsAreIgnored)
{
    ASSERT_NE(Start(), nullptr);
    Frame();
    Object("Stray").SetSelfActive(false);
    // Calls the saver directly for an object that is not in its list. IsFinished staying true
    // shows that neither this call nor Stray's change started the timer.
    Saver().UpdateData(Object("Room"), false);
    EXPECT_TRUE(SaverTimer().IsFinished);
    Frames(9);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(Stored().activeSelf, States({{0, 1}, {1, 0}}));
}

TEST_F(SaverTest, AChangeJustBeforeTheSceneUnloadsIsNotLost)
{
    ASSERT_NE(Start(), nullptr);
    Frame();
    Object("DoorA").SetSelfActive(false);
    Frames(4);   // half the debounce
    engine.UnloadScene(*scene);
    // The scene is gone after the unload; a later Start would otherwise unload it a second time
    // through this pointer.
    scene = nullptr;
    EXPECT_EQ(Stored().activeSelf, States({{0, 0}, {1, 0}}));
}

TEST_F(SaverTest, TeardownWithoutAPendingChangeWritesNothing)
{
    ASSERT_NE(Start(), nullptr);
    Frame();
    Object("DoorA").SetSelfActive(false);
    Frames(9);   // saved by the debounce
    // Plants a record that differs from the saver's states. A write at teardown would replace it
    // with both positions, {0: 0, 1: 0}.
    ASSERT_TRUE(engine::SaveStore::SaveText("LevelState", R"({"fileVersion":0,"activeSelf":{"0":1}})"));
    engine.UnloadScene(*scene);
    scene = nullptr;
    EXPECT_EQ(Stored().activeSelf, States({{0, 1}}));
}

// Numbers that are not whole or don't fit an int are unreadable, never cut or cast: a version of
// 0.5 would pass for 0, and 1e10 cast to an int is undefined.
TEST_F(SaverTest, AnUnreadableRecordIsReplacedByTheScenesStates)
{
    // Each record breaks one thing: a key that is no number, a state out of range, a fractional
    // state, a fractional version, a version out of range, and no states at all.
    const char* records[] = {
        R"({"fileVersion":0,"activeSelf":{"zero":0}})",
        R"({"fileVersion":0,"activeSelf":{"0":1e10}})",
        R"({"fileVersion":0,"activeSelf":{"0":0.9}})",
        R"({"fileVersion":0.5,"activeSelf":{"0":0}})",
        R"({"fileVersion":1e30,"activeSelf":{"0":0}})",
        R"({"fileVersion":0})",
    };
    for (const char* record : records)
    {
        SCOPED_TRACE(record);
        ASSERT_TRUE(engine::SaveStore::SaveText("LevelState", record));
        engine::LogCapture log;
        // From the second record on, this unloads the previous scene after the new record was
        // planted. That scene has no pending change, so its teardown leaves the planted text for
        // the new one to read.
        ASSERT_NE(Start(), nullptr);
        EXPECT_TRUE(Object("DoorA").IsSelfActive());
        EXPECT_EQ(Stored().activeSelf, States({{0, 1}, {1, 0}}));
        EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    }
}

TEST_F(SaverTest, APositionMissingFromTheRecordLeavesItsObjectAlone)
{
    // Only position 1 is recorded. DoorA keeps the scene's active flag, while the lamp is switched
    // on against its inactive one.
    ASSERT_TRUE(engine::SaveStore::SaveText("LevelState", R"({"fileVersion":0,"activeSelf":{"1":1}})"));
    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(Object("DoorA").IsSelfActive());
    EXPECT_TRUE(Object("Room/Lamp").IsSelfActive());
}

TEST_F(SaverTest, LogActiveStateColoursTheLine)
{
    ASSERT_NE(Start(), nullptr);
    engine::LogCapture log;
    // The number is the position in the saver's list. The line shows the object's own name, so
    // position 1 reads Lamp and not Room/Lamp.
    Saver().LogActiveState("Check: ", 0, true);
    Saver().LogActiveState("Check: ", 1, false);
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"<color=#00FF00>Check: DoorA is active</color>",
                                        "<color=#FF0000>Check: Lamp is inactive</color>"}));
}
