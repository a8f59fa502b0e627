/*
 * Covers integer preferences end to end: defaults, replacement, durability, deletion and
 * unreadable values. The tests share the fixture's per-test folder and one SQLite file, where
 * preferences and SaveStore records occupy separate tables. RawDatabase looks at that file from
 * outside the store's own connection, which is how a test proves a write was committed or plants a
 * value SetInt could not produce.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;
using store_tests::RawDatabase;

namespace {

class PreferencesTest : public store_tests::StoreTest
{
};

} // namespace

TEST_F(PreferencesTest, MissingKeyAnswersTheDefaultAndStoresNothing)
{
    LogCapture log;
    EXPECT_FALSE(Preferences::HasKey("CurrentLayer"));
    EXPECT_EQ(Preferences::GetInt("CurrentLayer"), 0);
    // A default other than 0 tells the caller's value apart from the built-in one; the HasKey
    // after it proves that answering did not store it.
    EXPECT_EQ(Preferences::GetInt("CurrentLevel", 1), 1);
    EXPECT_FALSE(Preferences::HasKey("CurrentLevel"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, IntegersRoundTripAndASetReplacesTheValue)
{
    const int values[] = {0, 1, 2, -1, -7, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int value : values)
    {
        // ASSERT stops at the first failed write, since the reads below would then test the
        // previous value.
        ASSERT_TRUE(Preferences::SetInt("HapticsKey", value));
        EXPECT_TRUE(Preferences::HasKey("HapticsKey"));
        EXPECT_EQ(Preferences::GetInt("HapticsKey", 12345), value);
    }
}

TEST_F(PreferencesTest, EachSetIsCommittedAtOnceAndSurvivesAReopen)
{
    ASSERT_TRUE(Preferences::SetInt("IsExhibitionDoorOpen", 1));
    {
        // Another connection sees it while ours is still open: nothing waits in memory.
        RawDatabase raw(DatabasePath());
        EXPECT_EQ(raw.QueryText("SELECT value FROM prefs WHERE key = 'IsExhibitionDoorOpen'"), "1");
    }
    // After this the value can no longer come from the earlier connection; GetInt reopens the
    // database by itself.
    engine::StoreDatabase::CloseCurrent();
    EXPECT_EQ(Preferences::GetInt("IsExhibitionDoorOpen"), 1);
}

TEST_F(PreferencesTest, PreferencesAndRecordsAreSeparateAndDeleteKeyRemovesOne)
{
    ASSERT_TRUE(Preferences::SetInt("CurrentLayer", 3));
    ASSERT_TRUE(Preferences::SetInt("SfxKey", 0));
    ASSERT_TRUE(engine::SaveStore::Save("CurrentLayer", 8));
    EXPECT_EQ(Preferences::GetInt("CurrentLayer"), 3);
    EXPECT_EQ(engine::SaveStore::Load<int>("CurrentLayer"), 8);

    EXPECT_TRUE(Preferences::DeleteKey("CurrentLayer"));
    EXPECT_FALSE(Preferences::HasKey("CurrentLayer"));
    EXPECT_EQ(Preferences::GetInt("CurrentLayer", -1), -1);
    // SfxKey holds 0, the same as the built-in default, so HasKey is what proves the row survived.
    EXPECT_TRUE(Preferences::HasKey("SfxKey"));
    EXPECT_EQ(engine::SaveStore::Load<int>("CurrentLayer"), 8);
    EXPECT_TRUE(Preferences::DeleteKey("never-there"));
}

TEST_F(PreferencesTest, AValueThatIsNotAnIntIsLoggedAnsweredWithTheDefaultAndKept)
{
    // The table must exist before raw SQL can insert into it, and opening the store creates it.
    ASSERT_NE(engine::StoreDatabase::Current(), nullptr);
    const char* badValues[] = {"'three'", "2.5", "1099511627776"};
    for (const char* bad : badValues)
    {
        SCOPED_TRACE(bad);
        {
            // The inner scope closes this connection before the store reads the row.
            RawDatabase raw(DatabasePath());
            raw.Execute(std::string("INSERT OR REPLACE INTO prefs (key, value) VALUES ('MusicKey', ") + bad + ")");
        }
        LogCapture log;
        EXPECT_EQ(Preferences::GetInt("MusicKey", 1), 1);
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find("\"MusicKey\""), std::string::npos);
        // The bad row stays in place; reading it neither deletes nor overwrites it.
        EXPECT_TRUE(Preferences::HasKey("MusicKey"));
    }
}
