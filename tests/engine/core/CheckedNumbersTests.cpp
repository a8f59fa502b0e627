/*
 * Table tests for the checked conversions from double to int and int64_t, and from 64-bit integers
 * to int. A conversion answers with an optional: the same value when the target type can hold it
 * exactly, and empty otherwise. Nothing is rounded, clamped or wrapped, so the rows sit on both
 * sides of the limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/CheckedNumbers.h"

using engine::NarrowToInt;
using engine::ToWholeInt;
using engine::ToWholeInt64;

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(CheckedNumbers, OnlyWholeFiniteDoublesInsideTheIntRangeHaveAnIntValue)
{
    struct Case
    {
        double value;
        std::optional<int> expected;
    };
    // A double holds any int exactly, so the limits and their outside neighbours can be plain
    // literals. The bottom is spelled -2147483647 - 1 because 2147483648 does not fit an int and
    // would make the expression a wider type.
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {105.0, 105},
        {-7.0, -7},
        {2147483647.0, 2147483647},
        {-2147483648.0, -2147483647 - 1},
        {2147483648.0, std::nullopt},       // one past the top
        {-2147483649.0, std::nullopt},      // one below the bottom
        {1e30, std::nullopt},
        {-1e30, std::nullopt},
        {1e10, std::nullopt},
        {2.5, std::nullopt},
        {-0.5, std::nullopt},
        {0.9999999999, std::nullopt},
        {1e-300, std::nullopt},
        {std::numeric_limits<double>::denorm_min(), std::nullopt},
        {Infinity, std::nullopt},
        {-Infinity, std::nullopt},
        {NaN, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToWholeInt(c.value), c.expected) << c.value;
}

TEST(CheckedNumbers, The64BitFormEndsJustBelowTwoToThe63)
{
    struct Case
    {
        double value;
        std::optional<int64_t> expected;
    };
    // Below 2^63 doubles lie 1024 apart, above it 2048, so the neighbours here are 2^63 - 1024 and
    // -2^63 - 2048. Comparing value <= INT64_MAX would let 2^63 through, because the limit itself
    // rounds up to 2^63.
    const Case cases[] = {
        {1e10, 10000000000},
        {-9223372036854775808.0, std::numeric_limits<int64_t>::min()},
        {9223372036854774784.0, 9223372036854774784},   // the largest double below 2^63
        {9223372036854775808.0, std::nullopt},           // 2^63, what INT64_MAX rounds to as a double
        {-9223372036854777856.0, std::nullopt},          // the next double below -2^63
        {1e30, std::nullopt},
        {1.5, std::nullopt},
        {Infinity, std::nullopt},
        {NaN, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToWholeInt64(c.value), c.expected) << c.value;
}

TEST(CheckedNumbers, NarrowingKeepsOnlyValuesThatFitAnInt)
{
    EXPECT_EQ(NarrowToInt(int64_t{2147483647}), 2147483647);
    EXPECT_EQ(NarrowToInt(int64_t{-2147483648}), -2147483647 - 1);
    EXPECT_EQ(NarrowToInt(int64_t{2147483648}), std::nullopt);
    EXPECT_EQ(NarrowToInt(int64_t{-2147483649}), std::nullopt);
    EXPECT_EQ(NarrowToInt(std::numeric_limits<int64_t>::min()), std::nullopt);
    EXPECT_EQ(NarrowToInt(uint64_t{2147483647}), 2147483647);
    EXPECT_EQ(NarrowToInt(uint64_t{2147483648}), std::nullopt);
    // A plain cast would give -1, which looks like a good int.
    EXPECT_EQ(NarrowToInt(std::numeric_limits<uint64_t>::max()), std::nullopt);
}
