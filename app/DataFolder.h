#pragma once
// Where the player finds the game's designer data: next to its own executable, so an installed
// or moved player keeps working, or in the source tree when it runs from its build tree.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace skarrow {

// The player's own executable (from /proc/self/exe); `fallback` (argv[0]) when that can't be read.
std::filesystem::path ExecutablePath(const char* fallback);

// The folders that may hold the data, in the order they are tried: the installed layout
// (<prefix>/share/skarrow beside <prefix>/bin), then, for an executable inside the build tree
// it was built in, the source tree's data/.
std::vector<std::filesystem::path> DataFolderCandidates(const std::filesystem::path& executable);

// A folder holds the data when its build list (build.json) is there.
bool HoldsGameData(const std::filesystem::path& folder);

// The first candidate that holds the data; nothing, with `error` naming every folder tried,
// when none does.
std::optional<std::filesystem::path> FindDataFolder(const std::filesystem::path& executable, std::string& error);

} // namespace skarrow
