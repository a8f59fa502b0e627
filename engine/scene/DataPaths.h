#pragma once
// Where the designer data lives (data/ of the source tree unless the runner says otherwise).

#include <filesystem>

namespace engine {

class DataPaths
{
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
};

} // namespace engine
