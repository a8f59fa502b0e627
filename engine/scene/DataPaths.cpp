/*
 * Keeps the data root in one function-local static, set on first use from SKARROW_DATA_DIR when
 * that is defined, else to "data".
 */
#include "engine/scene/DataPaths.h"

namespace engine {

namespace {

std::filesystem::path& RootPath()
{
#ifdef SKARROW_DATA_DIR
    static std::filesystem::path root = SKARROW_DATA_DIR;
#else
    static std::filesystem::path root = "data";
#endif
    return root;
}

} // namespace

const std::filesystem::path& DataPaths::Root() { return RootPath(); }
void DataPaths::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

} // namespace engine
