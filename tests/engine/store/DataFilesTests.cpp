/*
 * Checks how data files are named, written, read and deleted, using a temporary folder as the
 * game's data folder. Resolve turns a name into a path inside that folder or refuses it, and the
 * other calls take the path. Writes go through a temporary file that is renamed over the target,
 * so the tests look for three things: the complete new content, the old content after a failure,
 * and no stray files. Failures must arrive as filesystem errors that carry the path the caller
 * asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/store/DataFiles.h"
#include "engine/store/PersistentData.h"
#include "tests/support/TempDir.h"

using engine::DataFiles;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

class DataFilesTest : public testing::Test
{
protected:
    // The data folder is a global setting, so it is pointed at a new directory before each test.
    void SetUp() override { engine::PersistentData::SetFolder(dir.Path()); }

    // Directory order is unspecified, so the names are sorted before comparing. Hidden names are
    // included, which is how a leftover ".SaveData.tmp" would be noticed.
    std::vector<std::string> FolderListing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::TempDir dir;
};

// Returns the error so that a test can inspect its path and code. If nothing is thrown, it records
// a failure and returns a placeholder with an empty path and no error code, so the test carries
// on. Exceptions of other types pass through.
template <class F>
std::filesystem::filesystem_error CatchFileError(F&& call)
{
    try
    {
        call();
    }
    catch (const std::filesystem::filesystem_error& error)
    {
        return error;
    }
    ADD_FAILURE() << "no filesystem_error thrown";
    return std::filesystem::filesystem_error("none", std::error_code());
}

} // namespace

TEST_F(DataFilesTest, ResolveKeepsNamesInsideTheDataFolder)
{
    struct Accepted
    {
        std::string name;
        std::filesystem::path expected;
    };
    // "." parts are dropped from the result. The name "..hidden" is allowed because only a part
    // that is exactly ".." means the parent folder.
    const Accepted accepted[] = {
        {"SaveData", "SaveData"},
        {"SaveData_hash", "SaveData_hash"},
        {"level.json", "level.json"},
        {"slots/one.json", "slots/one.json"},
        {"./a", "a"},
        {"a/./b", "a/b"},
        {"..hidden", "..hidden"},
    };
    for (const Accepted& a : accepted)
        EXPECT_EQ(DataFiles::Resolve(a.name), dir.Path() / a.expected) << a.name;

    // Any ".." part is refused, even in "a/../b", which would stay inside the folder. Backslashes
    // are refused too, though on Linux they are ordinary characters in a name. The last entry
    // needs its explicit length, because a string built from the bare literal would stop at the
    // zero byte and become "a".
    const std::string refused[] = {
        "", "/etc/passwd", "..", "../SaveData", "a/../../x", "a/../b", "a\\b", "..\\x", "a/", ".", "./",
        std::string("a\0b", 3),
    };
    for (const std::string& name : refused)
    {
        try
        {
            DataFiles::Resolve(name);
            ADD_FAILURE() << "accepted \"" << name << "\"";
        }
        catch (const std::invalid_argument& error)
        {
            std::string message = error.what();
            EXPECT_EQ(message.rfind("File name \"", 0), 0u) << message;
            EXPECT_NE(message.find("is refused"), std::string::npos) << message;
        }
    }
}

TEST_F(DataFilesTest, WrittenBytesReadBackExactly)
{
    // The literal is 13 bytes: 9 of JSON, a CR LF pair and a two-byte UTF-8 letter. With the zero
    // byte and "tail" the text is 18 bytes, so newline translation or a stop at the zero would
    // change the length.
    const std::string text = std::string("{\"a\":\"1\"}\r\n\xc3\xa9", 13) + std::string(1, '\0') + "tail";
    std::filesystem::path file = DataFiles::Resolve("SaveData");
    EXPECT_FALSE(DataFiles::Exists(file));
    DataFiles::WriteText(file, text);

    EXPECT_TRUE(DataFiles::Exists(file));
    EXPECT_EQ(DataFiles::Length(file), text.size());
    EXPECT_EQ(DataFiles::ReadText(file), text);
    std::ifstream stream = DataFiles::OpenRead(file);
    // The extra parentheses around the first argument matter: without them this line would declare
    // a function instead of a string.
    std::string streamed((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(streamed, text);
}

TEST_F(DataFilesTest, WriteReplacesTheWholeFileAndLeavesNothingElseBehind)
{
    std::filesystem::path file = DataFiles::Resolve("SaveData");
    DataFiles::WriteText(file, std::string(10000, 'a'));
    // Overwriting in place without truncating would leave 9995 of the old letters after "short".
    DataFiles::WriteText(file, "short");
    EXPECT_EQ(ReadFile(file), "short");
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"SaveData"});

    DataFiles::Create(file);   // an existing file is emptied
    EXPECT_TRUE(DataFiles::Exists(file));
    EXPECT_EQ(DataFiles::Length(file), 0u);
    DataFiles::Create(DataFiles::Resolve("SaveData_hash"));
    EXPECT_EQ(ReadFile(dir.Path() / "SaveData_hash"), "");
    EXPECT_EQ(FolderListing(), (std::vector<std::string>{"SaveData", "SaveData_hash"}));
}

TEST_F(DataFilesTest, WritingCreatesAMissingDataFolder)
{
    engine::PersistentData::SetFolder(dir.Path() / "new" / "skarrow");
    DataFiles::WriteText(DataFiles::Resolve("SaveData"), "{}");
    // The slots folder is missing as well, so folders below the data folder must also be created
    // on demand.
    DataFiles::WriteText(DataFiles::Resolve("slots/one.json"), "[]");
    EXPECT_EQ(ReadFile(dir.Path() / "new" / "skarrow" / "SaveData"), "{}");
    EXPECT_EQ(ReadFile(dir.Path() / "new" / "skarrow" / "slots" / "one.json"), "[]");
}

TEST_F(DataFilesTest, DeleteRemovesAFileAndIgnoresAMissingOne)
{
    std::filesystem::path file = DataFiles::Resolve("SaveData");
    WriteFile(file, "x");
    DataFiles::Delete(file);
    EXPECT_FALSE(DataFiles::Exists(file));
    // Deleting a file that is already gone counts as success, so callers needn't check first.
    EXPECT_NO_THROW(DataFiles::Delete(file));

    std::filesystem::create_directory(dir.Path() / "folder");
    EXPECT_FALSE(DataFiles::Exists(dir.Path() / "folder"));
    // The folder is empty, so a plain std::filesystem::remove would delete it. Delete has to
    // notice that it is no file and throw.
    std::filesystem::filesystem_error error = CatchFileError([&] { DataFiles::Delete(dir.Path() / "folder"); });
    EXPECT_EQ(error.path1(), dir.Path() / "folder");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "folder"));
}

TEST_F(DataFilesTest, ReadingAMissingFileThrowsTheFileSystemErrorWithItsPath)
{
    std::filesystem::path missing = DataFiles::Resolve("missing.json");
    // The plus sign turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    auto calls = {
        +[](const std::filesystem::path& p) { DataFiles::ReadText(p); },
        +[](const std::filesystem::path& p) { DataFiles::Length(p); },
        +[](const std::filesystem::path& p) { DataFiles::OpenRead(p); },
    };
    for (auto call : calls)
    {
        std::filesystem::filesystem_error error = CatchFileError([&] { call(missing); });
        // OpenRead has to raise this itself: a standard stream that fails to open just sets a
        // flag, with no path and no exception.
        EXPECT_EQ(error.path1(), missing);
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
}

// The old file must survive any failed write untouched, and the failure must reach the caller.
TEST_F(DataFilesTest, AFailedWriteThrowsAndKeepsTheOldFile)
{
    std::filesystem::path file = DataFiles::Resolve("SaveData");
    DataFiles::WriteText(file, "old content");

    // The temporary file's place is taken by a folder: the write can't even start.
    std::filesystem::create_directory(dir.Path() / ".SaveData.tmp");
    std::filesystem::filesystem_error error = CatchFileError([&] { DataFiles::WriteText(file, "new content"); });
    // The error names the file the caller asked to write, not the temporary one that could not be
    // opened.
    EXPECT_EQ(error.path1(), file);
    EXPECT_EQ(ReadFile(file), "old content");
    // Clears the obstacle, so that the next failure has a different cause.
    std::filesystem::remove(dir.Path() / ".SaveData.tmp");

    // The target is a folder with something in it: written, but the rename fails.
    std::filesystem::path folder = dir.Path() / "Taken";
    // The content makes sure the folder can't be replaced: a file can't be renamed over a
    // directory.
    std::filesystem::create_directories(folder / "inside");
    error = CatchFileError([&] { DataFiles::WriteText(folder, "new content"); });
    EXPECT_EQ(error.path1(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
    // By now the temporary file had been written, so the failed rename also has to clean it up.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / ".Taken.tmp"));

    // A folder that does not exist outside the data folder is not created.
    error = CatchFileError([&] { DataFiles::WriteText(dir.Path() / ".." / "no-such-folder-here" / "x", "y"); });
    // The code must be set, which also rules out the placeholder that CatchFileError returns when
    // nothing was thrown.
    EXPECT_TRUE(error.code());
    EXPECT_EQ(ReadFile(file), "old content");
}
