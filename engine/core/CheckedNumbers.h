#pragma once
// Whole numbers from outside data (designer files, saves, store rows, input scripts, the command
// line). Casting a double that is out of range, infinite or not a number to an integer is
// undefined behaviour, and a fraction would be cut silently; these answer "no value" instead,
// and the caller reports the number as unreadable (and falls back to its default).

#include <cstdint>
#include <optional>

namespace engine {

// `value` as an int when it is finite, whole (no fraction) and inside the int range.
std::optional<int> ToWholeInt(double value);

// `value` as a 64-bit int when it is finite, whole and inside that range (2^63 itself is not).
std::optional<int64_t> ToWholeInt64(double value);

// `value` as an int when it fits; for integers read as 64 bits (JSON, SQLite).
std::optional<int> NarrowToInt(int64_t value);
std::optional<int> NarrowToInt(uint64_t value);

} // namespace engine
