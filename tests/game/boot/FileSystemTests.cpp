/*
 * Tests saving, loading and deleting a small record as a JSON file in the persistent data folder,
 * which the fixture points at a temporary one. Failures come back as values, false from a save and
 * a default record from a load, and the reason goes to the log, so the tests of failures read
 * both.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/PersistentData.h"
#include "game/boot/FileSystem.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// The default values double as the answer of a failed load, so a saved record has to differ from
// Progress{} to prove that it was read.
struct Progress
{
    int level = 0;
    std::string name;
    friend bool operator==(const Progress&, const Progress&) = default;
};
// Stands in the namespace of Progress, where the JSON library finds the conversions by argument
// lookup. Reading needs both keys; a missing one throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Progress, level, name)

class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override { PersistentData::SetFolder(folder.Path()); }
    std::string Shown(const std::string& name) { return PersistentData::Folder().string() + "/" + name; }
    testing_support::TempDir folder;
};

} // namespace

TEST_F(FileSystemTest, RoundTripsARecordAsIndentedJson)
{
    Progress saved{7, "Rex"};
    EXPECT_TRUE(FileSystem<Progress>::SaveGameDataAsJSON(saved, "progress.json"));
    EXPECT_EQ(FileSystem<Progress>::LoadGameDataFromJSON("progress.json"), saved);
    std::string text = testing_support::ReadFile(folder / "progress.json");
    // Looks for the line break and the two spaces before the key, which compact output would lack.
    EXPECT_NE(text.find("\n  \"level\": 7"), std::string::npos) << text;
}

TEST_F(FileSystemTest, MissingAndBrokenFilesGiveTheDefault)
{
    LogCapture log;
    EXPECT_EQ(FileSystem<Progress>::LoadGameDataFromJSON("absent.json"), Progress{});
    // A missing file gives the default silently, unlike the two unreadable ones below.
    EXPECT_TRUE(log.Lines().empty());
    testing_support::WriteFile(folder / "broken.json", "not json");
    EXPECT_EQ(FileSystem<Progress>::LoadGameDataFromJSON("broken.json"), Progress{});
    // This is valid JSON but an array, so it passes the parser and fails when the fields are read.
    testing_support::WriteFile(folder / "shape.json", "[1, 2]");
    EXPECT_EQ(FileSystem<Progress>::LoadGameDataFromJSON("shape.json"), Progress{});
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"<color=orange>Could not load file.</color>",
                                                                    "<color=orange>Could not load file.</color>"}));
}

TEST_F(FileSystemTest, DeleteReportsOnlyWhatHappened)
{
    LogCapture log;
    FileSystem<Progress>::DeleteFile("absent.json");
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"<color=orange>Not Found: " + Shown("absent.json") + "</color>"}));
    ASSERT_TRUE(FileSystem<Progress>::SaveGameDataAsJSON({1, "a"}, "here.json"));
    // Drops whatever the save may have logged, so the list compared below holds the deletion
    // alone.
    log.Clear();
    FileSystem<Progress>::DeleteFile("here.json");
    EXPECT_FALSE(std::filesystem::exists(folder / "here.json"));
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"<color=cyan>Successfully Deleted: " + Shown("here.json") + "</color>"}));
}

TEST_F(FileSystemTest, AFailedWriteKeepsThePreviousFile)
{
    ASSERT_TRUE(FileSystem<Progress>::SaveGameDataAsJSON({1, "first"}, "slot.json"));
    // Takes the name of the temporary file with a folder, and the folder inside it keeps it from
    // being removed as an empty one. The write has to fail there, with slot.json untouched.
    std::filesystem::create_directories(folder / ".slot.json.tmp" / "blocker");
    LogCapture log;
    EXPECT_FALSE(FileSystem<Progress>::SaveGameDataAsJSON({2, "second"}, "slot.json"));
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"<color=orange>Could not create file.</color>"}));
    EXPECT_EQ(FileSystem<Progress>::LoadGameDataFromJSON("slot.json"), (Progress{1, "first"}));
}

TEST_F(FileSystemTest, NamesThatLeaveTheDataFolderAreRefused)
{
    // A step up, an absolute path, a path that goes down and then climbs out (a/../../b.json is
    // ../b.json), and no name at all.
    for (const char* name : {"../outside.json", "/tmp/outside.json", "a/../../b.json", ""})
    {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(FileSystem<Progress>::SaveGameDataAsJSON({1, "x"}, name));
        EXPECT_EQ(FileSystem<Progress>::LoadGameDataFromJSON(name), Progress{});
        FileSystem<Progress>::DeleteFile(name);
        // One error from the save, one from the load and one from the deletion.
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "outside.json"));
}
