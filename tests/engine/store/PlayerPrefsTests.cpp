/*
 * Runs the integer preferences against a real SQLite file in the folder the fixture sets for each
 * test. Values go in through PlayerPrefs and are checked through it, or through RawDatabase, a
 * second connection that also plants rows of the wrong kind. The file is shared with SaveStore,
 * but preferences sit in their own prefs table.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using store_tests::RawDatabase;

namespace {

class PlayerPrefsTest : public store_tests::StoreTest
{
};

} // namespace

TEST_F(PlayerPrefsTest, MissingKeyAnswersTheDefaultAndStoresNothing)
{
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLayer"));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLayer"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevel"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsTest, IntegersRoundTripAndASetReplacesTheValue)
{
    // The two int limits show that the full range survives storage, sign included.
    const int values[] = {0, 1, 2, -1, -7, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int value : values)
    {
        ASSERT_TRUE(PlayerPrefs::SetInt("HapticsKey", value));
        EXPECT_TRUE(PlayerPrefs::HasKey("HapticsKey"));
        // 12345 is not among the values, so a lookup that fell back to the default would fail
        // here.
        EXPECT_EQ(PlayerPrefs::GetInt("HapticsKey", 12345), value);
    }
}

TEST_F(PlayerPrefsTest, EachSetIsCommittedAtOnceAndSurvivesAReopen)
{
    ASSERT_TRUE(PlayerPrefs::SetInt("IsExhibitionDoorOpen", 1));
    {
        // Another connection sees it while ours is still open: nothing waits in memory.
        RawDatabase raw(DatabasePath());
        EXPECT_EQ(raw.QueryText("SELECT value FROM prefs WHERE key = 'IsExhibitionDoorOpen'"), "1");
    }
    // Drops the open connection, so the next read has to come from the file.
    engine::StoreDatabase::CloseCurrent();
    EXPECT_EQ(PlayerPrefs::GetInt("IsExhibitionDoorOpen"), 1);
}

TEST_F(PlayerPrefsTest, PreferencesAndRecordsAreSeparateAndDeleteKeyRemovesOne)
{
    ASSERT_TRUE(PlayerPrefs::SetInt("CurrentLayer", 3));
    ASSERT_TRUE(PlayerPrefs::SetInt("SfxKey", 0));
    // The same key goes into both tables with different values, 3 and 8, so a mix-up would show.
    ASSERT_TRUE(engine::SaveStore::Save("CurrentLayer", 8));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLayer"), 3);
    EXPECT_EQ(engine::SaveStore::Load<int>("CurrentLayer"), 8);

    EXPECT_TRUE(PlayerPrefs::DeleteKey("CurrentLayer"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLayer"));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLayer", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("SfxKey"));
    EXPECT_EQ(engine::SaveStore::Load<int>("CurrentLayer"), 8);
    // Deleting an absent key counts as success.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("never-there"));
}

TEST_F(PlayerPrefsTest, AValueThatIsNotAnIntIsLoggedAnsweredWithTheDefaultAndKept)
{
    // Opens the store first, because RawDatabase opens without the create flag and the INSERT
    // needs the prefs table.
    ASSERT_NE(engine::StoreDatabase::Current(), nullptr);
    // Text, a fraction, and 2^40, which is an integer but too large for a 32-bit int.
    const char* badValues[] = {"'three'", "2.5", "1099511627776"};
    for (const char* bad : badValues)
    {
        SCOPED_TRACE(bad);
        {
            RawDatabase raw(DatabasePath());
            raw.Execute(std::string("INSERT OR REPLACE INTO prefs (key, value) VALUES ('MusicKey', ") + bad + ")");
        }
        // Created anew in each round, so the count of one error belongs to this value alone.
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("MusicKey", 1), 1);
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find("\"MusicKey\""), std::string::npos);
        EXPECT_TRUE(PlayerPrefs::HasKey("MusicKey"));
    }
}
