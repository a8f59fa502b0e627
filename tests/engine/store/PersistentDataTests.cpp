/*
 * Checks how the process-wide data folder is chosen, changed and created. The default comes from
 * environment variables, which ScopedEnv swaps for one scope and then puts back. SetFolder records
 * a path and moves the generation counter without touching the disk; the directory appears when
 * EnsureFolder is called.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/store/PersistentData.h"
#include "tests/support/TempDir.h"

using engine::PersistentData;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        // Copied into a string before the variable changes, because setenv and unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An empty optional means the variable was unset, which differs from set but empty, so it
        // is removed again instead of becoming "".
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Held as a bare pointer, so the name must outlive the object; string literals do.
    const char* name;
    std::optional<std::string> previous;
};

} // namespace

TEST(PersistentData, DefaultFolderIsTheXdgDataHomeElseTheHomeShareFolder)
{
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(PersistentData::DefaultFolder(), std::filesystem::path("/srv/data/skarrow"));
    }
    // Unset, empty and relative values must all fall through to HOME.
    const char* ignored[] = {nullptr, "", "relative/data"};
    for (const char* value : ignored)
    {
        ScopedEnv xdg("XDG_DATA_HOME", value);
        EXPECT_EQ(PersistentData::DefaultFolder(), std::filesystem::path("/home/player/.local/share/skarrow"))
            << (value ? value : "(unset)");
    }
}

TEST(PersistentData, SetFolderStoresAnAbsoluteFolderAndAlwaysCountsAsAChange)
{
    testing_support::TempDir dir;
    uint64_t before = PersistentData::Generation();
    PersistentData::SetFolder(dir.Path() / "saves" / "");
    EXPECT_EQ(PersistentData::Folder(), dir.Path() / "saves");
    EXPECT_GT(PersistentData::Generation(), before);

    // The same folder set again must still raise the counter.
    before = PersistentData::Generation();
    PersistentData::SetFolder(dir.Path() / "saves");
    EXPECT_GT(PersistentData::Generation(), before);

    PersistentData::SetFolder("relative-saves");
    EXPECT_EQ(PersistentData::Folder(), std::filesystem::current_path() / "relative-saves");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "relative-saves"));
    // The folder outlives this test, so the relative one is replaced here.
    PersistentData::SetFolder(dir.Path());
}

TEST(PersistentData, EnsureFolderCreatesTheFolderWithItsParentsAndFailsOnAFile)
{
    testing_support::TempDir dir;
    PersistentData::SetFolder(dir.Path() / "a" / "b" / "skarrow");
    std::error_code error;
    EXPECT_TRUE(PersistentData::EnsureFolder(error)) << error.message();
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "a" / "b" / "skarrow"));
    EXPECT_TRUE(PersistentData::EnsureFolder(error));   // already there

    testing_support::WriteFile(dir.Path() / "file", "x");
    PersistentData::SetFolder(dir.Path() / "file");
    EXPECT_FALSE(PersistentData::EnsureFolder(error));
    EXPECT_TRUE(error);
    // A directory cannot be created beneath a regular file.
    PersistentData::SetFolder(dir.Path() / "file" / "below");
    EXPECT_FALSE(PersistentData::EnsureFolder(error));
    EXPECT_TRUE(error);
}
