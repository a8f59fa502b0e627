#include "engine/store/PersistentData.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace engine {

namespace {

struct FolderState
{
    std::optional<std::filesystem::path> folder;   // empty until first asked or set
    uint64_t generation = 1;
};

FolderState& State()
{
    static FolderState state;
    return state;
}

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    // No home at all (a bare service account): the working directory is the least surprising place.
    return std::filesystem::current_path();
}

} // namespace

const std::filesystem::path& PersistentData::Folder()
{
    FolderState& state = State();
    if (!state.folder)
        state.folder = DefaultFolder();
    return *state.folder;
}

std::filesystem::path PersistentData::DefaultFolder()
{
    // The XDG rules say a relative value is invalid and must be ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
    {
        std::filesystem::path base(dataHome);
        if (base.is_absolute())
            return base / "skarrow";
    }
    return HomeFolder() / ".local" / "share" / "skarrow";
}

void PersistentData::SetFolder(const std::filesystem::path& folder)
{
    FolderState& state = State();
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ignored);
    std::filesystem::path normal = (absolute.empty() ? folder : absolute).lexically_normal();
    // "/data/skarrow/" and "/data/skarrow" are one folder; keep the form without the trailing slash.
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    state.folder = normal;
    ++state.generation;
}

bool PersistentData::EnsureFolder(std::error_code& error)
{
    error.clear();
    const std::filesystem::path& folder = Folder();
    if (std::filesystem::is_directory(folder, error))
        return true;
    error.clear();
    std::filesystem::create_directories(folder, error);
    if (error)
        return false;
    if (!std::filesystem::is_directory(folder, error))
    {
        if (!error)
            error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

uint64_t PersistentData::Generation()
{
    return State().generation;
}

} // namespace engine
