#pragma once
// The persistent data folder: where the save store, the player preferences and the save files live.

#include <cstdint>
#include <filesystem>

namespace engine {

class PersistentData
{
public:
    // The folder in use: the one last given to SetFolder, else DefaultFolder(). It may not exist yet.
    static const std::filesystem::path& Folder();

    // $XDG_DATA_HOME/skarrow when that variable holds an absolute path, else ~/.local/share/skarrow.
    static std::filesystem::path DefaultFolder();

    // Points the game at another folder (the player's data-folder option, every test). A relative
    // path is made absolute now, so a later change of working directory does not move it. Always
    // counts as a change, even for the same path: the store reopens its database on next use.
    static void SetFolder(const std::filesystem::path& folder);

    // Creates the folder (and its parents) when it is missing. False, with `error` set, when it
    // cannot be created or the path is not a folder.
    static bool EnsureFolder(std::error_code& error);

    // Grows by one at every SetFolder, so users of the folder can tell that it changed.
    static uint64_t Generation();
};

} // namespace engine
