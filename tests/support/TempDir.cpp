/*
 * Makes scratch folders that last as long as their object, and moves whole files to and from
 * strings byte for byte.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir()
{
    std::random_device device;
    std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::filesystem::path candidate = base / ("skarrow-test-" + std::to_string(device()));
        // False means that folder already exists, so another number is drawn; other failures throw
        // at once.
        if (std::filesystem::create_directory(candidate))
        {
            path = candidate;
            return;
        }
    }
    throw std::runtime_error("could not create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Passing an error_code keeps a failed removal from throwing out of the destructor, which
    // would terminate the tests.
    std::filesystem::remove_all(path, ignored);
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives an empty string.
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace testing_support
