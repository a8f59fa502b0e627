// Test entry point: a failed engine check becomes a test failure instead of an abort.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Assert.h"

namespace {

void ThrowingAssert(const char* condition, std::string_view message, const char* file, int line)
{
    throw std::logic_error(std::string(file) + ":" + std::to_string(line) + ": check failed: " + condition +
                           ": " + std::string(message));
}

} // namespace

int main(int argc, char** argv)
{
    engine::SetAssertHandler(&ThrowingAssert);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
