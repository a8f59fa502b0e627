/*
 * Finds the folder with the game's data, starting from the path of the running executable.
 * FindDataFolder asks DataFolderCandidates for a short ordered list and returns the first folder
 * that passes HoldsGameData, collecting the rejected ones for its error text. The file system
 * queries take an error code, so a missing or unreadable path leads to a fallback or a plain no.
 */
#include "app/DataFolder.h"

#include <algorithm>
#include <system_error>

namespace skarrow {

namespace {

// Both set by the build: the data's place relative to the installed executable's folder, and
// the build tree and source data of this build.
#ifndef SKARROW_INSTALLED_DATA
#define SKARROW_INSTALLED_DATA "../share/skarrow"
#endif

// Resolves links and dots even when the tail of the path doesn't exist; on an error only the
// path's text is tidied.
std::filesystem::path Canonical(const std::filesystem::path& path)
{
    std::error_code code;
    std::filesystem::path result = std::filesystem::weakly_canonical(path, code);
    return code ? path.lexically_normal() : result;
}

// Compares whole path components, so /a/build2 is not inside /a/build, which a text prefix test
// would accept. Both paths must be canonical already, and an empty folder contains nothing.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    (void)unused;
    return !folder.empty() && end == folder.end();
}

} // namespace

std::filesystem::path ExecutablePath(const char* fallback)
{
    std::error_code code;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", code);
    if (!code && !self.empty())
        return self;
    return fallback ? std::filesystem::absolute(fallback, code) : std::filesystem::path();
}

std::vector<std::filesystem::path> DataFolderCandidates(const std::filesystem::path& executable)
{
    std::filesystem::path exe = Canonical(executable);
    std::vector<std::filesystem::path> candidates{Canonical(exe.parent_path() / SKARROW_INSTALLED_DATA)};
#if defined(SKARROW_BUILD_DIR) && defined(SKARROW_DATA_DIR)
    if (IsInside(exe, Canonical(SKARROW_BUILD_DIR)))
        candidates.push_back(Canonical(SKARROW_DATA_DIR));
#endif
    return candidates;
}

bool HoldsGameData(const std::filesystem::path& folder)
{
    std::error_code code;
    return std::filesystem::is_regular_file(folder / "build.json", code);
}

std::optional<std::filesystem::path> FindDataFolder(const std::filesystem::path& executable, std::string& error)
{
    std::string looked;
    for (const std::filesystem::path& candidate : DataFolderCandidates(executable))
    {
        if (HoldsGameData(candidate))
            return candidate;
        looked += (looked.empty() ? "" : " and ") + candidate.string();
    }
    error = "no game data found: looked for build.json in " + looked;
    return std::nullopt;
}

} // namespace skarrow
