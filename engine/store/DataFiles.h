#pragma once
// Files in the persistent data folder: the save file, its hash file, the JSON file utility's files.
//
// Failures are the file system's: every operation that can fail throws
// std::filesystem::filesystem_error carrying the path and the system's error code, so the save
// system can hand the error on to its caller. Main thread only.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace engine {

class DataFiles
{
public:
    // Names --------------------------------------------------------------------------------------
    // The path of `fileName` inside the persistent data folder. The name may hold subfolders
    // ("slots/one.json") but must stay inside: empty names, absolute paths, ".." parts, backslashes
    // and NUL bytes throw std::invalid_argument with a message naming the refused name.
    static std::filesystem::path Resolve(std::string_view fileName);

    // Queries ------------------------------------------------------------------------------------
    // True when `path` is an existing regular file (a folder is not a file). Never throws.
    static bool Exists(const std::filesystem::path& path);
    // Size in bytes.
    static std::uintmax_t Length(const std::filesystem::path& path);

    // Reading ------------------------------------------------------------------------------------
    // The whole file as bytes, no newline translation.
    static std::string ReadText(const std::filesystem::path& path);
    // A binary input stream positioned at the start (for hashing without a second copy).
    static std::ifstream OpenRead(const std::filesystem::path& path);

    // Writing ------------------------------------------------------------------------------------
    // Replaces the file's contents with `text`, atomically: a crash leaves the old file or the new
    // one, never a mix, and a failed write leaves the old file as it was. For a file inside the
    // persistent data folder, missing folders on the way (the data folder itself included) are
    // created first.
    static void WriteText(const std::filesystem::path& path, std::string_view text);
    // Makes the file exist and be empty (an existing file is emptied), as atomically as WriteText.
    static void Create(const std::filesystem::path& path);
    // Removes the file; a file that is not there is no error.
    static void Delete(const std::filesystem::path& path);
};

} // namespace engine
