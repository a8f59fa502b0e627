/*
 * Tests how a level number becomes the build index of a scene, and when the level is stored. The
 * fixture makes numbered empty scenes and wires the components by hand: LevelCounter works on the
 * level in its GameDataManager, and SceneChanger uses both to store the record and then load. With
 * first = sceneIndexOffset + 1, the expected index is first + (level - 1) mod n, where n is the
 * smaller of levelCount and the number of scenes from `first` on. Stores that a later one
 * overwrites are seen through a journal table.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PersistentData.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "game/boot/BootTypes.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameInitiator.h"
#include "game/boot/LevelCounter.h"
#include "game/boot/SceneChanger.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Every text stored under "GameData" from now on, in order, even when a later store overwrites
// it: a trigger on the store's table, added through a second connection to its file.
class GameDataJournal
{
public:
    // The store's file and its `records` table must exist already: the file is opened without the
    // flag that would create it, and a trigger needs its table.
    explicit GameDataJournal(const std::filesystem::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        // Waits up to 2 s for a lock held by the store's own connection instead of failing at
        // once.
        sqlite3_busy_timeout(db, 2000);
        // The trigger fires on inserts, so it relies on the store replacing a row by an insert; a
        // plain UPDATE would go unrecorded. `n` numbers the entries in the order they were
        // written.
        Execute("CREATE TABLE journal (n INTEGER PRIMARY KEY, value TEXT NOT NULL);"
                "CREATE TRIGGER journal_game_data AFTER INSERT ON records WHEN NEW.key = 'GameData' "
                "BEGIN INSERT INTO journal (value) VALUES (NEW.value); END;");
    }
    ~GameDataJournal() { sqlite3_close_v2(db); }
    // The destructor closes the connection, so a copy would close it a second time.
    GameDataJournal(const GameDataJournal&) = delete;
    GameDataJournal& operator=(const GameDataJournal&) = delete;

    std::vector<std::string> Stored()
    {
        std::vector<std::string> texts;
        sqlite3_stmt* statement = nullptr;
        // After a failed prepare there is no statement to step or finalize, so the failure is
        // reported and the list returned empty.
        if (sqlite3_prepare_v2(db, "SELECT value FROM journal ORDER BY n", -1, &statement, nullptr) != SQLITE_OK)
        {
            ADD_FAILURE() << sqlite3_errmsg(db);
            return texts;
        }
        // SQLite's text pointer is valid only until the next step, so the text is copied into a
        // string at once. The column is declared NOT NULL, so no null check is made.
        while (sqlite3_step(statement) == SQLITE_ROW)
            texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return texts;
    }

private:
    void Execute(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        // SQLite allocates the message and must free it as well. After a success it is null, which
        // sqlite3_free accepts.
        sqlite3_free(error);
    }

    sqlite3* db = nullptr;
};

class LevelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Ombrix::Lite::RegisterBootTypes(TypeRegistry::Global());
        PersistentData::SetFolder(saves.Path());
        previousRoot = DataPaths::Root();
        DataPaths::SetRoot(data.Path());
        manager = &engine.AddService<SceneManager>(engine);
    }
    void TearDown() override { DataPaths::SetRoot(previousRoot); }

    // Writes scenes S0, S1 and so on without objects and makes them the build list, so the number
    // in a name is also its build index. A test may call it again with another size to replace the
    // list.
    void BuildOf(int scenes)
    {
        std::vector<std::string> list;
        for (int i = 0; i < scenes; ++i)
        {
            std::string name = "scenes/S" + std::to_string(i) + ".json";
            std::filesystem::create_directories(data / "scenes");
            testing_support::WriteFile(data / name, R"({"objects":[]})");
            list.push_back(name);
        }
        manager->SetBuildList(list);
    }

    // A manager and a counter on one object, wired as the installer would.
    LevelCounter& MakeCounter()
    {
        SceneObject& object = engine.CreateScene("Test").CreateObject("Level");
        // Attaching the manager reads the stored record, or stores level 1 if there is none. A
        // second call within a test therefore starts from what has been stored by then.
        GameDataManager& data = object.AttachComponent<GameDataManager>();
        LevelCounter& counter = object.AttachComponent<LevelCounter>();
        counter._gameDataManager = &data;
        return counter;
    }

    // A manager, a counter and a changer on one object of the active scene, wired as the
    // installer would.
    SceneChanger& MakeChanger()
    {
        // Needs an active scene, so a test has to load one before it calls this.
        SceneObject& object = manager->ActiveScene()->CreateObject("Changer");
        GameDataManager& gameData = object.AttachComponent<GameDataManager>();
        LevelCounter& counter = object.AttachComponent<LevelCounter>();
        SceneChanger& changer = object.AttachComponent<SceneChanger>();
        counter._gameDataManager = &gameData;
        changer._gameDataManager = &gameData;
        changer._levelCounter = &counter;
        return changer;
    }

    testing_support::TempDir saves;
    testing_support::TempDir data;
    std::filesystem::path previousRoot;
    Engine engine;
    SceneManager* manager = nullptr;
};

} // namespace

TEST_F(LevelTest, FirstStartStoresLevelOneAtCreation)
{
    EXPECT_FALSE(SaveStore::HasKey("GameData"));
    // Attaching the components is enough to write the record; no frame has to run.
    LevelCounter& counter = MakeCounter();
    EXPECT_TRUE(SaveStore::HasKey("GameData"));
    EXPECT_EQ(counter._gameDataManager->GameData.currentVisualLevel, 1);
    EXPECT_EQ(*SaveStore::LoadText("GameData"), R"({"currentVisualLevel":1})");
}

TEST_F(LevelTest, LevelsLoopOverTheLevelScenes)
{
    struct Case
    {
        int scenes;
        int offset;
        std::vector<std::pair<int, int>> levelToIndex;
        int levelCount = 100;   // more than the build holds: every scene after the offset is a level
    };
    // In the row {6, 2} the first level scene is index 3 and three scenes are left, so level 6
    // gives 3 + (5 mod 3) = 5 and level 7 starts over at 3. In the row {8, 0} seven scenes follow
    // the splash, but levelCount 3 ends the loop early, so level 4 is back at 1.
    const Case cases[] = {
        // The shipped build: splash, one level scene, then the samples scenes, which no level
        // number may reach.
        {5, 0, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {9, 1}}, 1},
        {8, 0, {{1, 1}, {3, 3}, {4, 1}, {6, 3}, {7, 1}}, 3},
        {6, 0, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 1}, {7, 2}, {8, 3}, {9, 4}, {10, 5}, {11, 1}, {15, 5}, {16, 1}}},
        {2, 0, {{1, 1}, {2, 1}, {3, 1}, {9, 1}}},
        {6, 2, {{1, 3}, {2, 4}, {3, 5}, {4, 3}, {6, 5}, {7, 3}}},
        // The first level scene at build index 0 (the loader's LevelStartIndexInBuildSettings 0).
        {6, -1, {{1, 0}, {2, 1}, {6, 5}, {7, 0}, {12, 5}, {13, 0}}},
        {1, -1, {{1, 0}, {2, 0}, {5, 0}}},
        // A stored level at the int maximum: 1 + (2147483646 mod 5).
        {6, 0, {{std::numeric_limits<int>::max(), 2}}},
    };
    for (const Case& c : cases)
    {
        BuildOf(c.scenes);
        LevelCounter& counter = MakeCounter();
        counter.sceneIndexOffset = c.offset;
        counter.levelCount = c.levelCount;
        for (auto [level, index] : c.levelToIndex)
        {
            counter._gameDataManager->GameData.currentVisualLevel = level;
            // Step 0 asks for the index of the current level without moving on.
            EXPECT_EQ(counter.GetVisualLevelIdxInBuildSettings(0), index)
                << "scenes " << c.scenes << " offset " << c.offset << " level " << level;
        }
    }
}

TEST_F(LevelTest, AStepIsStoredAndTheActualLevelFolds)
{
    BuildOf(6);
    LevelCounter& counter = MakeCounter();
    counter._gameDataManager->GameData.currentVisualLevel = 5;
    // The step takes level 5 to 6, one past the five level scenes, so the index wraps to 1 while
    // the stored level goes on counting.
    EXPECT_EQ(counter.GetVisualLevelIdxInBuildSettings(1), 1);
    EXPECT_EQ(SaveStore::Load<GameData>("GameData").currentVisualLevel, 6);

    // The fold is 1 + (level - 1) mod 5: level 10 gives 1 + 4 = 5, and level 11 gives 1 + 0 = 1.
    const std::pair<int, int> folds[] = {{1, 1}, {5, 5}, {6, 1}, {10, 5}, {11, 1}};
    for (auto [level, actual] : folds)
        EXPECT_EQ(counter.GetActualLevel(level), actual) << level;
    // 0 is not a level here but asks for the stored one, and 6 folds to 1.
    EXPECT_EQ(counter.GetActualLevel(0), 1);   // the stored level, 6
}

TEST_F(LevelTest, SettingsThatWouldDivideByZeroOrReachTheSplashAreRefused)
{
    BuildOf(1);   // only the splash
    LevelCounter& counter = MakeCounter();
    LogCapture log;
    // -1 means that there is no scene to load, so a caller has to check for it before using the
    // index.
    EXPECT_EQ(counter.GetVisualLevelIdxInBuildSettings(0), -1);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"LevelCounter: the build of 1 scenes holds no level scene after build index 0"}));

    BuildOf(6);
    log.Clear();
    // 1 - 3 = -2 is below the lowest level, so level 1 takes its place in both the index and the
    // record.
    EXPECT_EQ(counter.GetVisualLevelIdxInBuildSettings(-3), 1);   // level -2 would be the splash
    EXPECT_EQ(counter._gameDataManager->GameData.currentVisualLevel, 1);
    EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"LevelCounter: level -2 is below 1; level 1 is used"}));

    // The fold divides by levelCount. At 0 the level comes back unfolded, with an error in the
    // log.
    counter.levelCount = 0;
    EXPECT_EQ(counter.GetActualLevel(7), 7);
    EXPECT_EQ(log.Texts(LogLevel::Error).back(), "LevelCounter: levelCount must be at least 1, it is 0");
}

TEST_F(LevelTest, AnOffsetBelowMinusOneHasNoLevelSceneAndSaysSo)
{
    BuildOf(6);
    LevelCounter& counter = MakeCounter();
    // The first level scene sits at offset + 1, here -2 + 1 = -1, which no build has. The offset
    // -1 tried afterwards puts it at index 0 and is the lowest one accepted.
    counter.sceneIndexOffset = -2;
    LogCapture log;
    EXPECT_EQ(counter.GetVisualLevelIdxInBuildSettings(0), -1);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"LevelCounter: sceneIndexOffset -2 puts the first level scene at build "
                                        "index -1, before the build's first scene"}));
    counter.sceneIndexOffset = -1;
    log.Clear();
    EXPECT_EQ(counter.GetVisualLevelIdxInBuildSettings(0), 0);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(LevelTest, TheLowestLevelIsOne)
{
    BuildOf(6);
    LevelCounter& counter = MakeCounter();
    struct Case
    {
        int level;
        int step;
        int levelAfter;
        int index;
        bool warned;
    };
    // Two rows would overflow an int if level and step were simply added. The one near the minimum
    // ends at level 1 with a warning; the one at the maximum stays there without one, at index 1 +
    // (2147483646 mod 5) = 2. The row {2, -1} lands exactly on 1 and so needs no warning.
    const Case cases[] = {
        {1, 0, 1, 1, false}, {2, -1, 1, 1, false}, {1, -1, 1, 1, true}, {3, -3, 1, 1, true},
        {std::numeric_limits<int>::min() + 1, -5, 1, 1, true},
        {std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max(), 2, false},   // held at the top
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.level) + " + " + std::to_string(c.step));
        counter._gameDataManager->GameData.currentVisualLevel = c.level;
        // A new capture for each case, so the number of warnings belongs to that case alone.
        LogCapture log;
        EXPECT_EQ(counter.GetVisualLevelIdxInBuildSettings(c.step), c.index);
        EXPECT_EQ(SaveStore::Load<GameData>("GameData").currentVisualLevel, c.levelAfter);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.warned ? 1u : 0u);
    }
}

TEST_F(LevelTest, ContinueLevelStoresTwiceAndLoadsTheNextLevelScene)
{
    BuildOf(6);
    // Starts on the last scene, S5, so the step to level 6 has to wrap round to build index 1.
    ASSERT_TRUE(manager->LoadNow(5));
    SceneChanger& changer = MakeChanger();
    // Opened after MakeChanger, whose first store of level 1 brings the table into being and stays
    // out of the journal this way.
    GameDataJournal journal(saves / StoreDatabase::FileName);
    changer._gameDataManager->GameData.currentVisualLevel = 5;   // not stored yet
    changer.ContinueLevel(1);
    // Level 5 first, then the step's level 6.
    EXPECT_EQ(journal.Stored(),
              (std::vector<std::string>{R"({"currentVisualLevel":5})", R"({"currentVisualLevel":6})"}));
    EXPECT_EQ(SaveStore::Load<GameData>("GameData").currentVisualLevel, 6);
    engine.Frame(0.02f);
    EXPECT_EQ(manager->ActiveScene()->BuildIndex(), 1);
}

TEST_F(LevelTest, LoadSceneStoresTheRecordBeforeItLoads)
{
    BuildOf(6);
    ASSERT_TRUE(manager->LoadNow(5));
    SceneChanger& changer = MakeChanger();
    GameDataJournal journal(saves / StoreDatabase::FileName);
    // Changed in memory alone. If LoadScene did not store it, the record would still hold level 1.
    changer._gameDataManager->GameData.currentVisualLevel = 4;   // not stored yet
    changer.LoadScene(2);
    // Read before a frame runs, which shows that the store comes ahead of the load.
    EXPECT_EQ(journal.Stored(), (std::vector<std::string>{R"({"currentVisualLevel":4})"}));
    EXPECT_EQ(manager->ActiveScene()->BuildIndex(), 5);   // the load comes at the end of the frame
    engine.Frame(0.02f);
    EXPECT_EQ(manager->ActiveScene()->BuildIndex(), 2);
    EXPECT_EQ(SaveStore::Load<GameData>("GameData").currentVisualLevel, 4);
}

TEST_F(LevelTest, SimpleStarterSetsTheFrameRateLogsAndSwitchesScene)
{
    std::filesystem::create_directories(data / "scenes");
    testing_support::WriteFile(data / "scenes/Splash.json",
                               R"({"objects":[{"name":"Starter","components":[{"type":"GameInitiator"}]}]})");
    testing_support::WriteFile(data / "scenes/Game.json", R"({"objects":[]})");
    manager->SetBuildList({"scenes/Splash.json", "scenes/Game.json"});
    LogCapture log;
    ASSERT_TRUE(manager->LoadNow(0));
    // Checked before a frame has run: the component does its work while the scene is being loaded,
    // and the switch to build index 1 follows with the frame.
    EXPECT_EQ(Time::FrameRateGoal(), 120);
    EXPECT_TRUE(log.Contains("Loading Game Scene: 1"));
    engine.Frame(1.0f / 120.0f);
    EXPECT_EQ(manager->ActiveScene()->GetName(), "Game");
    EXPECT_FALSE(std::filesystem::exists(saves / "SaveData"));   // no framework save file
}
