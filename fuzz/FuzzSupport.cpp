/*
 * Gives a fuzz program a private folder named after its process id, a copy of the designer data
 * inside it, and helpers for files, text and logging. Both folders are made on first use and kept
 * between inputs.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"

namespace fuzz {
namespace {

struct Scratch
{
    std::filesystem::path folder;
    Scratch()
    {
        folder = std::filesystem::temp_directory_path() / ("skarrow-fuzz-" + std::to_string(::getpid()));
        // Clears leftovers of an earlier process that had the same id.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~Scratch()
    {
        // The error-code overload reports failure without throwing, since an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

} // namespace

const std::filesystem::path& ScratchFolder()
{
    static Scratch scratch;
    return scratch.folder;
}

const std::filesystem::path& DataCopy()
{
    static const std::filesystem::path copy = [] {
        std::filesystem::path target = ScratchFolder() / "data";
        std::filesystem::copy(SKARROW_DATA_DIR, target, std::filesystem::copy_options::recursive);
        return target;
    }();
    return copy;
}

void SilenceLog()
{
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A view, not a copy: it is valid only as long as `data`, and zero bytes inside are kept.
std::string_view AsText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
